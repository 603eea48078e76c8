/*
 * Compiles a line-based text source into binary print-form script bytes, and prints such bytes
 * back as that text. Compiler::Run splits the source into lines, Tokenize splits each line into
 * words and quoted texts, and Line or Section checks each operand against its range before Emit
 * appends the record's bytes. A section header is written with a zero record count that EndSection
 * patches once the next section or the end of input arrives. Open blocks, the last drawing kind
 * and the text mode persist on the Compiler from line to line. In the other direction,
 * ReadPrintScript reads the bytes and RecordLine prints each record in the same syntax.
 */
#include "print/ScriptSource.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "base/Cp1252.h"
#include "print/ScriptReader.h"
#include "print/ScriptRecord.h"

namespace varlo {
namespace {

// A name's index in its table is the byte stored in the record. Bytes past a table's end are
// written and read as plain numbers instead.
constexpr const char* kBrushStyles[] = {"solid", "clear", "horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"};
constexpr const char* kPenStyles[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "none"};
constexpr const char* kFonts[] = {"Arial", "ArialNarrow", "Courier", "Times"};

// The quoted flag separates a text such as "5" from the number 5. The quoted and unquoted helpers
// in Line each accept only one of the two.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted texts; false when a quote is not closed or an escape is bad.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    // The tokenizer treats tab, space and carriage return as separators, so a line ending in CRLF
    // splits the same as one ending in LF.
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A "//" starts a comment only between tokens. Inside a quoted text the inner loop
        // consumes it as ordinary characters.
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
        if (c != '"') {
            // An unquoted word runs to the next whitespace, so a quote inside a word such as ab"c
            // stays part of that word.
            std::size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string_view::npos) end = line.size();
            out.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
            continue;
        }
        // Characters gather here as UTF-8 apart from escaped bytes, which are marked so the
        // conversion below can skip them.
        std::string utf8;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char d = line[i++];
            if (d == '"') {
                closed = true;
                break;
            }
            if (d != '\\') {
                utf8 += d;
                continue;
            }
            // A backslash at the very end of the line leaves closed false, so the error reports a
            // missing closing quote.
            if (i >= line.size()) break;
            char e = line[i++];
            if (e == 'r') utf8 += '\r';
            else if (e == 'n') utf8 += '\n';
            else if (e == '"' || e == '\\') utf8 += e;
            else if (e == 'x' && i + 2 <= line.size()) {
                // Exactly two hex digits are required. When fewer than two characters remain, the
                // branch is not taken and "\x" is reported as an unknown escape. The end-pointer
                // check refuses a single digit followed by a non-hex character, as in \x4g.
                unsigned v = 0;
                auto [p, ec] = std::from_chars(line.data() + i, line.data() + i + 2, v, 16);
                if (ec != std::errc() || p != line.data() + i + 2) {
                    error = "a bad \\x escape";
                    return false;
                }
                // A byte given by number is a Windows-1252 byte; keep it apart from the UTF-8 around it.
                utf8 += '\x01';
                utf8 += static_cast<char>(v);
                i += 2;
            } else {
                error = std::string("an unknown escape \\") + e;
                return false;
            }
        }
        if (!closed) {
            error = "a text without its closing quote";
            return false;
        }
        // Convert the UTF-8 pieces, keeping the escaped bytes as they are.
        std::string bytes, piece;
        // For example, "a\x80b" gathers 'a', marker, 0x80, 'b'. The result is Utf8ToCp1252("a"),
        // then the raw byte 0x80, then Utf8ToCp1252("b").
        for (std::size_t k = 0; k < utf8.size(); ++k) {
            if (utf8[k] == '\x01' && k + 1 < utf8.size()) {
                bytes += Utf8ToCp1252(piece);
                piece.clear();
                bytes += utf8[++k];
            } else {
                piece += utf8[k];
            }
        }
        bytes += Utf8ToCp1252(piece);
        out.push_back({bytes, true});
    }
    return true;
}

// Accepts decimal with an optional minus sign, or hex after 0x. For example, "0x1f" gives 31. "0x"
// alone is too short for hex and fails as decimal at the 'x', and trailing characters such as
// "12a" are refused.
std::optional<long> Number(const std::string& s) {
    long v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        b += 2;
        base = 16;
    }
    auto [p, ec] = std::from_chars(b, e, v, base);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
}

// The Compiler is single-use: its state starts at the field defaults, and Run is meant to be
// called once per instance, as CompilePrintScript does.
class Compiler {
public:
    CompileResult Run(std::string_view source) {
        CompileResult result;
        std::size_t pos = 0;
        // line_ counts every line from 1, including blank and comment-only lines, so error
        // messages name the line as it appears in the source.
        while (pos <= source.size() && result.error.empty()) {
            std::size_t end = source.find('\n', pos);
            if (end == std::string_view::npos) end = source.size();
            ++line_;
            std::string_view text = source.substr(pos, end - pos);
            pos = end + 1;
            std::vector<Token> tokens;
            std::string error;
            // Line is called only for lines with tokens, so Line can rely on t[0] existing.
            if (!Tokenize(text, tokens, error) || (!tokens.empty() && !Line(tokens, error))) {
                result.error = "line " + std::to_string(line_) + ": " + error;
                return result;
            }
            if (end == source.size()) break;
        }
        std::string error;
        // Finishing the last section here patches its record count and catches a block left open
        // at the end of input.
        if (!EndSection(error)) {
            result.error = "end of script: " + error;
            return result;
        }
        if (sectionCount_ == 0) {
            result.error = "the script has no section";
            return result;
        }
        // bytes is filled only on success. Every error return leaves it empty, with the message in
        // error.
        result.bytes = std::move(out_);
        return result;
    }

private:
    bool Fail(std::string& error, std::string why) {
        error = std::move(why);
        return false;
    }

    // Reads "name value" pairs after the positional words into the map of the record's keys.
    bool Line(const std::vector<Token>& t, std::string& error) {
        // A section line is handled before the in-section check, because it is what opens a
        // section.
        const std::string& kind = t[0].text;
        if (t[0].quoted) return Fail(error, "a line starts with a text");
        if (kind == "section") return Section(t, error);
        if (!inSection_) return Fail(error, "a record before the first section");
        ScriptRecord r;
        std::size_t next = 1;
        // num consumes the next token as a number within lo..hi. A quoted token counts as missing,
        // so a text cannot stand in for a number.
        auto num = [&](long lo, long hi, const char* what, long& v) {
            if (next >= t.size() || t[next].quoted) return Fail(error, std::string("missing ") + what);
            std::optional<long> n = Number(t[next].text);
            if (!n) return Fail(error, std::string("not a number for ") + what + ": " + t[next].text);
            if (*n < lo || *n > hi)
                return Fail(error, std::string(what) + " " + t[next].text + " is outside " + std::to_string(lo) +
                                       ".." + std::to_string(hi));
            v = *n;
            ++next;
            return true;
        };
        auto word = [&](const char* expected) {
            if (next >= t.size() || t[next].quoted || t[next].text != expected)
                return Fail(error, std::string("expected \"") + expected + "\"");
            ++next;
            return true;
        };
        // named accepts a table name and stores its index, or any number from 0 to 255. For
        // example, "dash" gives 1, and "7" gives 7 for a pen style past the table.
        auto named = [&](const char* const* names, int count, const char* what, long& v) {
            if (next < t.size() && !t[next].quoted)
                for (int i = 0; i < count; ++i)
                    if (t[next].text == names[i]) {
                        v = i;
                        ++next;
                        return true;
                    }
            return num(0, 255, what, v);
        };
        // The limit is 32766 because Emit writes the size plus 1 as the length. The reader takes
        // that length as signed 16-bit and needs it positive, so 32767 is the largest length it
        // accepts.
        auto text = [&]() {
            if (next >= t.size() || !t[next].quoted) return Fail(error, "missing the text in quotes");
            if (t[next].text.size() > 32766) return Fail(error, "the text is too long");
            r.hasText = true;
            r.text = t[next].text;
            ++next;
            return true;
        };
        // Optional "key value" pairs, in any order.
        auto options = [&](std::initializer_list<std::pair<const char*, long*>> keys,
                           std::initializer_list<std::pair<long, long>> ranges) {
            while (next < t.size()) {
                bool found = false;
                auto range = ranges.begin();
                for (auto [key, target] : keys) {
                    if (!t[next].quoted && t[next].text == key) {
                        ++next;
                        if (!num(range->first, range->second, key, *target)) return false;
                        found = true;
                        break;
                    }
                    ++range;
                }
                if (!found) return Fail(error, "unexpected \"" + t[next].text + "\"");
            }
            return true;
        };
        // put writes value as a 16-bit little-endian number at offset at.
        auto put = [&](std::size_t at, long v) { r.SetInt16(at, static_cast<int>(v)); };

        if (kind.size() == 1 && IsGeometryKind(kind[0])) {
            r.bytes[0] = static_cast<std::uint8_t>(kind[0]);
            long l, tp, rt, b;
            // In an R layout, the top is an offset that may be negative and the fourth value is a
            // height. In an A layout, both are absolute positions on the body.
            bool flow = layout_ == 'R';
            if (!num(0, kBodyWidth, "left", l) || !num(flow ? -kBodyHeight : 0, kBodyHeight, "top", tp) ||
                !num(0, kBodyWidth, "right", rt) || !num(0, kBodyHeight, flow ? "height" : "bottom", b))
                return false;
            put(2, l), put(4, tp), put(6, rt), put(8, b);
        } else if (kind == "A") {
            r.bytes[0] = 'A';
            long brush, bstyle, pen, width, pstyle;
            if (!word("brush") || !num(0, 27, "brush colour", brush) || !named(kBrushStyles, 8, "brush style", bstyle) ||
                !word("pen") || !num(0, 27, "pen colour", pen) || !num(0, 255, "pen width", width) ||
                !named(kPenStyles, 6, "pen style", pstyle))
                return false;
            r.bytes[2] = static_cast<std::uint8_t>(brush), r.bytes[3] = static_cast<std::uint8_t>(bstyle);
            r.bytes[4] = static_cast<std::uint8_t>(pen), r.bytes[5] = static_cast<std::uint8_t>(width);
            r.bytes[6] = static_cast<std::uint8_t>(pstyle);
        } else if (kind == "F") {
            r.bytes[0] = 'F';
            long bg, font, size, colour, mode, spacing = 0, style = 0;
            if (!word("bg") || !num(0, 27, "background colour", bg) || !word("font") ||
                !named(kFonts, 4, "font", font) || !word("size") || !num(1, 255, "size", size) || !word("style"))
                return false;
            if (next >= t.size()) return Fail(error, "missing the style");
            // The style token is split on '+': "bold+italic" gives 3 and "regular+bold" gives 1. A
            // trailing '+' yields an empty part, which is refused as an unknown style.
            for (std::size_t a = 0, b; a <= t[next].text.size(); a = b + 1) {
                b = t[next].text.find('+', a);
                if (b == std::string::npos) b = t[next].text.size();
                std::string part = t[next].text.substr(a, b - a);
                if (part == "bold") style |= 1;
                else if (part == "italic") style |= 2;
                else if (part == "underline") style |= 4;
                else if (part != "regular") return Fail(error, "unknown style \"" + part + "\"");
            }
            ++next;
            if (!word("colour") || !num(0, 27, "text colour", colour) || !word("mode") || !num(0, 255, "mode", mode) ||
                !options({{"spacing", &spacing}}, {{-32768, 32767}}))
                return false;
            r.bytes[2] = static_cast<std::uint8_t>(bg), r.bytes[3] = static_cast<std::uint8_t>(font);
            r.bytes[4] = static_cast<std::uint8_t>(size), r.bytes[5] = static_cast<std::uint8_t>(style);
            r.bytes[6] = static_cast<std::uint8_t>(colour), r.bytes[7] = static_cast<std::uint8_t>(mode);
            put(8, spacing);
            // The text mode is remembered so that later S and E records in the same section can be
            // checked against it. Section resets it to 0.
            mode_ = static_cast<int>(mode);
        } else if (kind == "T") {
            r.bytes[0] = 'T';
            // The offsets are optional, read only when the next token is unquoted. boxed stays -1
            // when absent. When given, it sets byte 10 plus flag byte 11, the flag RecordLine
            // checks.
            long dx = 0, dy = 0, boxed = -1;
            if (next < t.size() && !t[next].quoted) {
                if (!num(-kBodyWidth, kBodyWidth, "x offset", dx) || !num(-kBodyHeight, kBodyHeight, "y offset", dy))
                    return false;
            }
            if (!text() || !options({{"boxed", &boxed}}, {{0, 255}})) return false;
            put(2, dx), put(4, dy);
            if (boxed >= 0) r.bytes[10] = static_cast<std::uint8_t>(boxed), r.bytes[11] = 1;
        } else if (kind == "@") {
            r.bytes[0] = '@';
            long dx, dy;
            if (!num(-kBodyWidth, kBodyWidth, "x offset", dx) || !num(-kBodyHeight, kBodyHeight, "y offset", dy))
                return false;
            put(2, dx), put(4, dy);
            // This uses the same rule the reader applies, with lastDrawing_ kept as the reader
            // keeps lastDrawingKind. If the two disagreed, the reader would take text bytes for
            // the next record, or a record for a text.
            bool wantsText = CarriesText('@', lastDrawing_);
            if (wantsText && !text()) return Fail(error, "an \"@\" after a \"T\" repeats with a text of its own");
            if (next < t.size()) return Fail(error, wantsText ? "unexpected words after the text" : "an \"@\" carries a text only after a \"T\"");
        } else if (kind == "S" || kind == "E") {
            r.bytes[0] = static_cast<std::uint8_t>(kind[0]);
            // mark defaults to 11, the value RecordLine leaves out, so records printed without a
            // mark compile back to the same byte.
            long field, entries = 0, column = 0, format = 0, frame = 0, mark = 11;
            if (!num(1, 2312, "field", field) ||
                !options({{"entries", &entries}, {"column", &column}, {"format", &format}, {"frame", &frame}, {"mark", &mark}},
                         {{0, 255}, {0, 32767}, {0, 255}, {0, 255}, {0, 255}}))
                return false;
            if (format == 9 && entries == 0) return Fail(error, "format 9 needs entries per row above 0");
            if (mode_ == 6) return Fail(error, "a field record under text mode 6 (its filled text would read offsets)");
            r.bytes[2] = static_cast<std::uint8_t>(entries);
            put(3, field), put(5, column);
            r.bytes[7] = static_cast<std::uint8_t>(format), r.bytes[8] = static_cast<std::uint8_t>(frame);
            r.bytes[9] = static_cast<std::uint8_t>(mark);
        } else if (kind == "P") {
            r.bytes[0] = 'P';
            long a, b, c, d;
            if (!num(-kBodyWidth, kBodyWidth, "x1", a) || !num(-kBodyHeight, kBodyHeight, "y1", b) ||
                !num(-kBodyWidth, kBodyWidth, "x2", c) || !num(-kBodyHeight, kBodyHeight, "y2", d))
                return false;
            put(2, a), put(4, b), put(6, c), put(8, d);
        } else if (kind == "I") {
            r.bytes[0] = 'I';
            long dx, dy, pct;
            if (!num(-kBodyWidth, kBodyWidth, "x offset", dx) || !num(-kBodyHeight, kBodyHeight, "y offset", dy) ||
                !num(1, 32767, "percent", pct) || !text())
                return false;
            put(2, dx), put(4, dy), put(10, pct);
        } else if (kind == "J") {
            r.bytes[0] = 'J';
            long n;
            if (!num(0, 32767, "jump number", n)) return false;
            put(2, n);
        } else if (kind == "B" || kind == "H" || kind == "K" || kind == "G") {
            // Blocks do not nest. openBlock_ holds the letter of the one open block, or 0.
            if (openBlock_) return Fail(error, std::string("block \"") + kind + "\" inside block \"" + openBlock_ + "\"");
            r.bytes[0] = static_cast<std::uint8_t>(kind[0]);
            long height;
            if (!word("height") || !num(0, kBodyHeight, "height", height)) return false;
            // The height is stored at offsets 3–4, and byte 2 is left 0.
            put(3, height);
            if (kind == "G") {
                long list, entries, min = 0, suppress = 0;
                if (!word("list") || !num(1, 2312, "list field", list) || !word("entries") ||
                    !num(1, 32767, "entries per row", entries) ||
                    !options({{"min", &min}, {"suppress", &suppress}}, {{0, 32767}, {0, 2312}}))
                    return false;
                put(5, list), put(7, entries), put(9, min), put(11, suppress);
            }
            openBlock_ = kind[0];
        } else if (kind == "b" || kind == "h" || kind == "k" || kind == "g") {
            // A lowercase letter closes the uppercase block of the same letter: 'g' - 'a' + 'A' is
            // 'G'.
            if (openBlock_ != kind[0] - 'a' + 'A') return Fail(error, "\"" + kind + "\" closes no open block of its kind");
            r.bytes[0] = static_cast<std::uint8_t>(kind[0]);
            openBlock_ = 0;
        } else if (kind == "raw") {
            // A raw record takes its 18 bytes as given, then a text only when CarriesText asks for
            // one. Any other text after it fails at the leftover check below.
            for (std::size_t i = 0; i < kScriptRecordSize; ++i) {
                long v;
                if (!num(0, 255, "byte", v)) return false;
                r.bytes[i] = static_cast<std::uint8_t>(v);
            }
            // A raw header is refused because only Section writes headers and patches their record
            // counts.
            if (r.Kind() == '!') return Fail(error, "a raw section header");
            if (CarriesText(r.Kind(), lastDrawing_) && !text()) return false;
        } else {
            return Fail(error, "unknown record \"" + kind + "\"");
        }
        // Every operand must be consumed, so stray words after a record are an error rather than
        // ignored.
        if (next < t.size()) return Fail(error, "unexpected \"" + t[next].text + "\"");
        // The last drawing kind is tracked here only after the record is accepted, so a failing
        // line never changes it.
        if (!IsRepeatTransparent(r.Kind())) lastDrawing_ = r.Kind();
        Emit(r);
        ++records_;
        return true;
    }

    bool Section(const std::vector<Token>& t, std::string& error) {
        // Closing the previous section first patches its count before the new header moves
        // headerAt_.
        if (!EndSection(error)) return false;
        long number, condition, height, keep;
        std::size_t next = 1;
        auto num = [&](const char* key, long lo, long hi, long& v) {
            if (next + 1 >= t.size() + 0 || t[next].text != key) return Fail(error, std::string("expected \"") + key + "\"");
            std::optional<long> n = Number(t[next + 1].text);
            if (!n || *n < lo || *n > hi) return Fail(error, std::string("bad ") + key + " \"" + t[next + 1].text + "\"");
            v = *n;
            next += 2;
            return true;
        };
        if (t.size() < 2) return Fail(error, "missing the section number");
        std::optional<long> n = Number(t[1].text);
        if (!n || *n < 1 || *n > 255) return Fail(error, "bad section number");
        number = *n;
        next = 2;
        if (!num("condition", 0, 9999, condition)) return false;
        // Conditions 0, 1 and 9999 pass. Any other value must be a field number no higher than
        // 2312, so 2313 to 9998 are refused.
        if (condition > 1 && condition != kCondNever && condition > 2312) return Fail(error, "condition is no field");
        if (next + 1 >= t.size() || t[next].text != "layout" || (t[next + 1].text != "A" && t[next + 1].text != "R"))
            return Fail(error, "expected \"layout A\" or \"layout R\"");
        layout_ = t[next + 1].text[0];
        next += 2;
        if (!num("height", 0, kBodyHeight, height) || !num("keep", 0, kBodyHeight, keep)) return false;
        if (next < t.size()) return Fail(error, "unexpected \"" + t[next].text + "\"");
        // The header's offset is kept so that EndSection can write the record count into bytes 3–4
        // later.
        headerAt_ = out_.size();
        ScriptRecord h;
        h.bytes[0] = '!';
        h.bytes[2] = static_cast<std::uint8_t>(number);
        h.SetInt16(5, static_cast<int>(condition));
        h.bytes[7] = static_cast<std::uint8_t>(layout_);
        h.SetInt16(8, static_cast<int>(height));
        h.SetInt16(10, static_cast<int>(keep));
        Emit(h);
        // Setting lastDrawing_ to '!' matches the reader, which also records the header's kind. An
        // "@" directly after a header therefore carries no text.
        lastDrawing_ = '!';
        inSection_ = true;
        records_ = 0;
        mode_ = 0;
        ++sectionCount_;
        return true;
    }

    bool EndSection(std::string& error) {
        if (!inSection_) return true;
        if (openBlock_) return Fail(error, std::string("block \"") + openBlock_ + "\" is not closed");
        if (records_ > 65535) return Fail(error, "a section holds more than 65535 records");
        // The count goes into bytes 3–4 little-endian, where ReadSectionHeader reads it with
        // UInt16(3).
        out_[headerAt_ + 3] = static_cast<std::uint8_t>(records_ & 0xff);
        out_[headerAt_ + 4] = static_cast<std::uint8_t>(records_ >> 8);
        inSection_ = false;
        return true;
    }

    // The length written counts the closing 0 byte. For example, the text "ab" is written as 3, 0,
    // 'a', 'b', 0.
    void Emit(const ScriptRecord& r) {
        out_.insert(out_.end(), r.bytes.begin(), r.bytes.end());
        if (!r.hasText) return;
        int length = static_cast<int>(r.text.size()) + 1;
        out_.push_back(static_cast<std::uint8_t>(length & 0xff));
        out_.push_back(static_cast<std::uint8_t>(length >> 8));
        out_.insert(out_.end(), r.text.begin(), r.text.end());
        out_.push_back(0);
    }

    std::vector<std::uint8_t> out_;
    int line_ = 0;
    bool inSection_ = false;
    std::size_t headerAt_ = 0;
    long records_ = 0;
    int sectionCount_ = 0;
    char layout_ = 'A';
    char lastDrawing_ = 0;
    char openBlock_ = 0;
    int mode_ = 0;
};

// Quote reverses Tokenize's quoted texts. Control bytes and 0x7f become \x escapes, which Tokenize
// turns back into raw bytes. Every other byte is converted from Windows-1252 to UTF-8 one at a
// time. For example, byte 0x09 prints as \x09.
std::string Quote(const std::string& cp1252) {
    std::string out = "\"";
    for (unsigned char c : cp1252) {
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += Cp1252ToUtf8(std::string(1, static_cast<char>(c)));
        }
    }
    return out + "\"";
}

// A value past the table prints as a number, which named in the compiler accepts back.
std::string Name(const char* const* names, int count, int v) {
    return v < count ? names[v] : std::to_string(v);
}

std::string Hex(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02x", v);
    return buf;
}

// RecordLine prints a record in the compiler's syntax, leaving out options at their default
// values. Kinds it does not know fall back to a raw line.
std::string RecordLine(const ScriptRecord& r) {
    std::string k(1, r.Kind());
    auto n = [](int v) { return " " + std::to_string(v); };
    char kind = r.Kind();
    if (IsGeometryKind(kind)) {
        return k + n(r.Left()) + n(r.Top()) + n(r.Right()) + n(r.Bottom());
    }
    switch (kind) {
    case 'A':
        return "A brush" + n(r.Byte(2)) + " " + Name(kBrushStyles, 8, r.Byte(3)) + " pen" + n(r.Byte(4)) + n(r.Byte(5)) +
               " " + Name(kPenStyles, 6, r.Byte(6));
    case 'F': {
        std::string style;
        for (auto [bit, word] : {std::pair{1, "bold"}, {2, "italic"}, {4, "underline"}})
            if (r.Byte(5) & bit) style += (style.empty() ? "" : "+") + std::string(word);
        std::string line = "F bg" + n(r.Byte(2)) + " font " + Name(kFonts, 4, r.Byte(3)) + " size" + n(r.Byte(4)) +
                           " style " + (style.empty() ? "regular" : style) + " colour" + n(r.Byte(6)) + " mode" +
                           n(r.Byte(7));
        if (r.Int16(8)) line += " spacing" + n(r.Int16(8));
        return line;
    }
    case 'T': {
        std::string line = "T";
        // The offsets are printed only when one is nonzero, because the compiler defaults both to
        // 0 when they are absent.
        if (r.Int16(2) || r.Int16(4)) line += n(r.Int16(2)) + n(r.Int16(4));
        line += " " + Quote(r.text);
        // boxed is printed only when flag byte 11 is set, matching how the compiler writes it.
        if (r.Byte(11)) line += " boxed " + Hex(r.Byte(10));
        return line;
    }
    case '@':
        // Whether the text is printed follows the text flag the reader set, not the record's own
        // bytes.
        return "@" + n(r.Int16(2)) + n(r.Int16(4)) + (r.hasText ? " " + Quote(r.text) : "");
    case 'S':
    case 'E': {
        std::string line = k + n(r.Field());
        if (r.EntriesPerRow()) line += " entries" + n(r.EntriesPerRow());
        if (r.Column()) line += " column" + n(r.Column());
        if (r.Format()) line += " format" + n(r.Format());
        if (r.FrameOptions()) line += " frame " + Hex(r.FrameOptions());
        if (r.Byte(9) != 11) line += " mark" + n(r.Byte(9));
        return line;
    }
    case 'P':
        return "P" + n(r.Int16(2)) + n(r.Int16(4)) + n(r.Int16(6)) + n(r.Int16(8));
    case 'I':
        return "I" + n(r.Int16(2)) + n(r.Int16(4)) + n(r.Int16(10)) + " " + Quote(r.text);
    case 'J':
        return "J" + n(r.Int16(2));
    case 'B':
    case 'H':
    case 'K':
        return k + " height" + n(r.Int16(3));
    case 'G': {
        std::string line = "G height" + n(r.Int16(3)) + " list" + n(r.Int16(5)) + " entries" + n(r.Int16(7));
        if (r.Int16(9)) line += " min" + n(r.Int16(9));
        if (r.Int16(11)) line += " suppress" + n(r.Int16(11));
        return line;
    }
    case 'b':
    case 'h':
    case 'k':
    case 'g':
        return k;
    // Any other kind prints as its 18 raw bytes plus its text. The compiler refuses this only for
    // a header kind.
    default: {
        std::string line = "raw";
        for (std::uint8_t b : r.bytes) line += n(b);
        if (r.hasText) line += " " + Quote(r.text);
        return line;
    }
    }
}

} // namespace

CompileResult CompilePrintScript(std::string_view source) { return Compiler().Run(source); }

// For a damaged script, the sections read before the damage are printed, followed by a line
// starting with "//". Tokenize skips that line, so the output can still be compiled.
std::string DecompilePrintScript(const std::vector<std::uint8_t>& bytes) {
    PrintScript script = ReadPrintScript(bytes);
    std::string out;
    for (const ScriptSection& s : script.sections) {
        const SectionHeader& h = s.header;
        out += "section " + std::to_string(h.number) + " condition " + std::to_string(h.condition) + " layout " +
               std::string(1, h.layout) + " height " + std::to_string(h.height) + " keep " +
               std::to_string(h.keepTogether) + "\n";
        int depth = 0;
        for (const ScriptRecord& r : s.records) {
            char k = r.Kind();
            // Closing records print at the outer depth and opening records deepen the lines after
            // them. For example, B, T, b prints as "  B", "    T", "  b".
            if (k == 'b' || k == 'h' || k == 'g' || k == 'k') depth = 0;
            out += std::string(2 + 2 * depth, ' ') + RecordLine(r) + "\n";
            if (k == 'B' || k == 'H' || k == 'G' || k == 'K') depth = 1;
        }
    }
    if (script.damaged)
        out += "// damaged at byte " + std::to_string(script.stoppedAt) + ": " + script.problem + "\n";
    return out;
}

} // namespace varlo
