#include "base/DecimalText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/Money.h"

namespace varlo {
namespace {

// value = 0.d1d2d3... x 10^exponent, digits without leading zeros (empty digits for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Amounts are mostly whole dollars or cents. When the value is the nearest Extended to c / 10^k for a whole
// c of at most 17 digits, its 17 significant digits are c's: the value lies within half a unit in the 64th
// bit of c / 10^k, far inside half a unit in the 17th digit. Those digits come from c without the general
// conversion, which formats through the C library.
// The whole number an Extended holds, read from its bits: nullopt for zero, a fraction, 2^64 and above, and the
// encodings that are not normal numbers (which x87 arithmetic does not take as values either).
std::optional<std::uint64_t> ExactWhole(Extended magnitude) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    std::uint64_t mantissa = 0; // with its explicit integer bit, the top one
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    const int exponent = (bytes[8] | bytes[9] << 8) & 0x7FFF;
    if (!(mantissa >> 63) || exponent == 0 || exponent == 0x7FFF) return std::nullopt;
    const int shift = 16383 + 63 - exponent; // value = mantissa / 2^shift
    if (shift < 0 || shift > 63) return std::nullopt;
    if (shift > 0 && (mantissa & ((std::uint64_t{1} << shift) - 1)) != 0) return std::nullopt;
    return mantissa >> shift;
}

bool ShortDecimal(Extended magnitude, Decimal& d) {
    constexpr Extended kLimit = 1e17L;
    constexpr Extended kScales[] = {1, 10, 100, 1000, 10000};
    if (!(magnitude < kLimit)) return false;
    auto take = [&](std::uint64_t whole, int k) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, whole);
        d.digits.assign(buf, res.ptr);
        d.exponent = static_cast<int>(d.digits.size()) - k;
        while (d.digits.back() == '0') d.digits.pop_back();
    };
    // A whole amount (most are) is the first scale's case, read from the bits without the x87 round trip.
    if (std::optional<std::uint64_t> whole = ExactWhole(magnitude)) {
        take(*whole, 0);
        return true;
    }
    for (int k = 0; k < 5; ++k) {
        Extended scaled = magnitude * kScales[k];
        if (!(scaled < kLimit)) return false;
        // Any near whole number will do as the candidate: the test below is exact.
        auto whole = static_cast<std::uint64_t>(scaled + 0.5L);
        if (whole == 0 || static_cast<Extended>(whole) / kScales[k] != magnitude) continue;
        take(whole, k);
        return true;
    }
    return false;
}

// Digits with at most one point, 19 digits at most: the whole number c of those digits and the power of ten
// k after the point are both exact Extendeds, so the one rounding of c / 10^k is the correctly rounded value
// the general conversion gives, without the C library's work.
std::optional<Extended> ShortParse(std::string_view text) {
    static constexpr auto kPowers = [] {
        std::array<Extended, 20> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    std::uint64_t whole = 0;
    int digits = 0, afterPoint = -1;
    for (char c : text) {
        if (c == '.' && afterPoint < 0) {
            afterPoint = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 19) return std::nullopt;
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            if (afterPoint >= 0) ++afterPoint;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    Extended value = static_cast<Extended>(whole);
    return afterPoint > 0 ? value / kPowers[afterPoint] : value;
}

Decimal ToDecimal(Extended value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    if (ShortDecimal(std::fabs(value), d)) return d;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    std::string_view s(buf, res.ptr - buf); // d.ddddddddddddddddde+XX
    auto e = s.find('e');
    d.digits.push_back(s[0]);
    d.digits.append(s.substr(2, e - 2));
    int exp10 = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp10);
    d.exponent = exp10 + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `count` leading digits, rounding half away from zero; count may be <= 0.
void RoundDigits(Decimal& d, int count) {
    if (count >= static_cast<int>(d.digits.size())) return;
    if (count < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
            d.digits.pop_back();
            if (count == 0) d.digits = "1";
        } else {
            d.digits[i] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

std::string Scientific(Decimal d, int precision) {
    RoundDigits(d, precision);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += "E" + std::to_string(d.exponent - 1);
    return out;
}

} // namespace

std::string FormatPlainFixed(Extended value, int decimals) {
    // More digits than any 80-bit value has before its point.
    constexpr int kAllDigits = 5000;
    return FormatFixed(value, decimals, kAllDigits);
}

std::string FormatFixed(Extended value, int decimals, int precision) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    Decimal d = ToDecimal(value);
    // At most `precision` significant digits survive, also in the fraction.
    RoundDigits(d, std::min(precision, d.exponent + decimals));
    if (d.exponent > precision) return Scientific(d, precision);
    // Written in place: amounts are formatted by the thousand for a large return.
    const int n = static_cast<int>(d.digits.size());
    std::string out;
    if (d.negative && n > 0) out += '-';
    if (d.exponent <= 0) {
        out += '0';
    } else if (n >= d.exponent) {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exponent));
    } else {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent - n), '0');
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            int idx = d.exponent + i;
            out += idx >= 0 && idx < n ? d.digits[idx] : '0';
        }
    }
    return out;
}

std::string FormatGeneral(Extended value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    Decimal d = ToDecimal(value);
    RoundDigits(d, 18);
    if (d.digits.empty()) return "0";
    if (d.exponent > 18 || d.exponent < -4) return Scientific(d, 18);
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent), '0');
        out += d.digits;
    } else if (n <= d.exponent) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent - n), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exponent));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.exponent));
    }
    return out;
}

std::string FormatShown(Extended value) {
    if (ShownAsZero(value)) return "0";
    return FormatGeneral(value);
}

std::optional<Extended> ParseDecimal(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (std::optional<Extended> value = ShortParse(text)) return negative ? -*value : *value;
    // from_chars takes neither a sign nor a bare leading "."; both are numbers here.
    std::string body(text);
    if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
    if (body.front() == '.') body.insert(body.begin(), '0');
    Extended value = 0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return std::nullopt;
    return negative ? -value : value;
}

} // namespace varlo
