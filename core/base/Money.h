#pragma once
// Money as people read it, in one place: grouped with a dollar sign for messages, reports and labels
// ("$8,612", "-$1,234.50"), or plain for a grid cell ("1234.50"); and the one rule for a stored amount that is
// shown as zero. Whole cents (the trade import's amounts) take an exact integer path; Extended amounts go
// through FormatFixed's 18 digits.

#include <cstdint>
#include <string>

#include "base/Extended.h"

namespace varlo {

enum class TMoneyForm {
    mfGrouped, // "$1,234.50", "-$1,234"
    mfPlain,   // "1234.50", "-1234.50"
};

// `decimals` places, rounded half away from zero; an amount with more than `precision` digits before the point
// comes out in FormatFixed's scientific form, ungrouped.
std::string FormatMoney(Extended value, int decimals, int precision = 18, TMoneyForm form = TMoneyForm::mfGrouped);
// Whole cents with 2 decimals, or whole dollars (decimals 0: the cents must be a whole number of dollars; any
// part of a dollar is dropped toward zero).
std::string FormatMoneyCents(std::int64_t cents, int decimals, TMoneyForm form = TMoneyForm::mfGrouped);

// A stored amount shown as zero: the explicit zero, and anything of its size or less either side of 0.
bool ShownAsZero(Extended value);

} // namespace varlo
