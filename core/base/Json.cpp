#include "base/Json.h"

#include <cstdio>

#include "base/Cp1252.h"

namespace varlo {
namespace {

class Parser {
public:
    Parser(std::string_view text, std::string& error) : text_(text), error_(error) {}

    std::optional<JsonValue> Document() {
        JsonValue value;
        if (!Value(value, 0)) return std::nullopt;
        SkipBlanks();
        if (pos_ != text_.size()) return Fail("text after the value");
        return value;
    }

private:
    std::nullopt_t Fail(const char* reason) {
        if (error_.empty()) error_ = std::string(reason) + " at offset " + std::to_string(pos_);
        return std::nullopt;
    }
    bool Failed(const char* reason) {
        Fail(reason);
        return false;
    }
    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r'))
            ++pos_;
    }
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return Failed("unknown word");
        pos_ += word.size();
        return true;
    }

    bool Value(JsonValue& out, int depth) {
        if (depth > kJsonMaxDepth) return Failed("nested too deep");
        SkipBlanks();
        if (pos_ >= text_.size()) return Failed("value expected");
        char c = text_[pos_];
        switch (c) {
        case '{': return Object(out, depth);
        case '[': return Array(out, depth);
        case '"': out.kind = JsonValue::Kind::String; return String(out.text);
        case 't': out.kind = JsonValue::Kind::Bool; out.boolean = true; return Literal("true");
        case 'f': out.kind = JsonValue::Kind::Bool; out.boolean = false; return Literal("false");
        case 'n': out.kind = JsonValue::Kind::Null; return Literal("null");
        default: out.kind = JsonValue::Kind::Number; return Number(out.text);
        }
    }

    bool Object(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Object;
        ++pos_;
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, true;
        for (;;) {
            SkipBlanks();
            if (pos_ >= text_.size() || text_[pos_] != '"') return Failed("member name expected");
            std::string name;
            if (!String(name)) return false;
            SkipBlanks();
            if (pos_ >= text_.size() || text_[pos_] != ':') return Failed("':' expected");
            ++pos_;
            JsonValue value;
            if (!Value(value, depth + 1)) return false;
            out.members.push_back({std::move(name), std::move(value)});
            SkipBlanks();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, true;
            return Failed("',' or '}' expected");
        }
    }

    bool Array(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Array;
        ++pos_;
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, true;
        for (;;) {
            JsonValue value;
            if (!Value(value, depth + 1)) return false;
            out.items.push_back(std::move(value));
            SkipBlanks();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, true;
            return Failed("',' or ']' expected");
        }
    }

    bool Digits() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    bool Number(std::string& out) {
        std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        if (!Digits()) return Failed("number expected");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!Digits()) return Failed("digits expected after '.'");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!Digits()) return Failed("exponent expected");
        }
        out.assign(text_.substr(start, pos_ - start));
        return true;
    }

    bool Hex4(unsigned& v) {
        if (pos_ + 4 > text_.size()) return Failed("\\u needs four hexadecimal digits");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_++];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return Failed("\\u needs four hexadecimal digits");
            v = v << 4 | static_cast<unsigned>(d);
        }
        return true;
    }

    bool String(std::string& out) {
        ++pos_; // the opening quote
        for (;;) {
            if (pos_ >= text_.size()) return Failed("unterminated string");
            char c = text_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return Failed("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return Failed("unterminated string");
            char e = text_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp;
                if (!Hex4(cp)) return false;
                if (cp >= 0xD800 && cp < 0xDC00) {
                    unsigned low;
                    if (text_.substr(pos_, 2) != "\\u") return Failed("unpaired surrogate");
                    pos_ += 2;
                    if (!Hex4(low)) return false;
                    if (low < 0xDC00 || low >= 0xE000) return Failed("unpaired surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp < 0xE000) {
                    return Failed("unpaired surrogate");
                }
                AppendUtf8(out, cp);
                break;
            }
            default: return Failed("unknown escape");
            }
        }
    }

    std::string_view text_;
    std::string& error_;
    std::size_t pos_ = 0;
};

} // namespace

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const JsonMember& m : members)
        if (m.name == name) return &m.value;
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string& error) {
    error.clear();
    return Parser(text, error).Document();
}

void AppendJsonQuoted(std::string& out, std::string_view text) {
    out += '"';
    // Runs that need no escape go across whole: most text has none.
    auto plain = [](char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = i;
        while (run < text.size() && plain(text[run])) ++run;
        out.append(text.data() + i, run - i);
        if (run == text.size()) break;
        char c = text[run];
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        }
        }
        i = run + 1;
    }
    out += '"';
}

std::string JsonQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    AppendJsonQuoted(out, text);
    return out;
}

} // namespace varlo
