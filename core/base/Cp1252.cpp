#include "base/Cp1252.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace varlo {
namespace {

// Code points of 0x80..0x9F; 0 marks the five unassigned bytes, which map to the C1 control of the same value.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t ToCodePoint(unsigned char c) {
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] != 0) return kHigh[c - 0x80];
    return c;
}

// The byte of a character Windows-1252 holds; nothing for any other.
std::optional<char> ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp || (kHigh[i] == 0 && cp == static_cast<char32_t>(0x80 + i)))
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// Decodes the UTF-8 sequence at text[i]: its code point and length, or the byte itself (length 1) when
// it is malformed, which callers take as Latin-1.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t i, bool& malformed) {
    auto b = static_cast<unsigned char>(text[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    bool ok = len > 0 && i + len <= text.size();
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; ok && k < len; ++k) {
        auto cont = static_cast<unsigned char>(text[i + k]);
        ok = (cont & 0xC0) == 0x80;
        cp = (cp << 6) | (cont & 0x3F);
    }
    malformed = !ok;
    if (!ok) return {b, 1};
    return {cp, static_cast<std::size_t>(len)};
}

} // namespace

bool Cp1252Holds(char32_t cp) { return ByteOf(cp).has_value(); }

std::optional<char32_t> FirstUnheldCharacter(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        bool malformed = false;
        auto [cp, len] = DecodeAt(utf8, i, malformed);
        if (!malformed && !Cp1252Holds(cp)) return cp;
        i += len;
    }
    return std::nullopt;
}

std::string DescribeCharacter(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    std::string out = "\"";
    // A control character or a lone surrogate is named by its code alone.
    if (cp >= 0x20 && cp != 0x7F && !(cp >= 0xD800 && cp < 0xE000) && cp <= 0x10FFFF) {
        AppendUtf8(out, cp);
        return out + "\" (" + code + ")";
    }
    return code;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Runs of ASCII, which is most of any text here, are the same bytes in both and go across whole.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
        out.append(text.data() + i, run - i);
        if (run == text.size()) break;
        AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(text[run])));
        i = run + 1;
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool malformed = false;
        auto [cp, len] = DecodeAt(text, i, malformed);
        out += malformed ? static_cast<char>(cp) : ByteOf(cp).value_or('?');
        i += len;
    }
    return out;
}

} // namespace varlo
