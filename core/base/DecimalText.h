#pragma once
// Decimal text of Extended values, independent of the C locale. Conversions go through
// 18 significant decimal digits (what an 80-bit value carries), then round by the mode asked for.

#include <optional>
#include <string>
#include <string_view>

#include "base/Extended.h"

namespace varlo {

// Fixed notation with `decimals` places, keeping at most `precision` significant digits, rounded half away
// from zero; a value with more than `precision` digits before the point comes out in general scientific
// form ("1.2345679E8").
std::string FormatFixed(Extended value, int decimals, int precision);

// Fixed notation with `decimals` places and every digit before the point: never the scientific form, which a
// reader that keeps only digits would take for another number.
std::string FormatPlainFixed(Extended value, int decimals);

// Shortest general form that reads back to the same value within 18 digits ("1234.5", "0.0011", "1E20").
std::string FormatGeneral(Extended value);

// A stored amount as a person sees it, in the shortest form: the explicit zero (and anything too small for a
// box to show) is "0", never the marker itself; every other value as FormatGeneral. Every report that
// prints a field's figure goes through here.
std::string FormatShown(Extended value);

// A decimal number with "." as separator: optional blanks around, optional sign, digits, fraction and
// exponent. nullopt when the text is not a number.
std::optional<Extended> ParseDecimal(std::string_view text);

} // namespace varlo
