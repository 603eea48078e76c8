#include "base/Money.h"

#include <cmath>

#include "base/DecimalText.h"

namespace varlo {

namespace {

// Digits as FormatFixed gives them ("-1234.50"), grouped and with the sign before the dollar.
std::string Dressed(std::string fixed, TMoneyForm form) {
    if (form == TMoneyForm::mfPlain) return fixed;
    if (fixed.find('E') != std::string::npos || fixed.find('N') != std::string::npos) return fixed;
    bool negative = !fixed.empty() && fixed[0] == '-';
    if (negative) fixed.erase(0, 1);
    std::size_t point = fixed.find('.');
    std::string whole = fixed.substr(0, point), grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    if (point != std::string::npos) grouped += fixed.substr(point);
    return (negative ? "-$" : "$") + grouped;
}

} // namespace

std::string FormatMoney(Extended value, int decimals, int precision, TMoneyForm form) {
    return Dressed(FormatFixed(value, decimals, precision), form);
}

std::string FormatMoneyCents(std::int64_t cents, int decimals, TMoneyForm form) {
    bool negative = cents < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    if (decimals > 0) {
        std::string part = std::to_string(magnitude % 100);
        if (part.size() < 2) part.insert(0, "0");
        text += "." + part;
    }
    return Dressed(std::move(text), form);
}

bool ShownAsZero(Extended value) { return std::fabs(value) <= kExplicitZero; }

} // namespace varlo
