#pragma once
// The 80-bit amount type and its rounding modes. Amounts never pass through double:
// a value read from a file and written back keeps its 10 bytes exactly.
// Rounding is always spelled at the call site by its mode.

#include <cmath>
#include <cstdint>
#include <limits>

namespace varlo {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the 80-bit x87 extended format");

// An amount entered or computed as zero, as distinct from 0 which means empty.
inline constexpr Extended kExplicitZero = 0.0011L;
// Amounts of smaller magnitude show empty.
inline constexpr Extended kEmptyThreshold = 0.001L;
// A plain label on a screen shows no amount up to this magnitude, the explicit zero included: a label
// reports a figure, and a figure of nothing is left blank there.
inline constexpr Extended kLabelBlankThreshold = 0.01L;

// Whole number nearest to x, halves to the even neighbour.
Extended NearestEven(Extended x);
// Whole number nearest to x, halves away from zero.
Extended HalfAwayFromZero(Extended x);
// Whole number towards zero.
Extended Truncate(Extended x);

// x to `decimals` places: the whole part kept, the fraction scaled, rounded half to even and scaled back.
// Values that hold no fraction (beyond 2^63 in magnitude, or not finite) and decimals beyond the 18 an 80-bit
// value carries come back as they are; decimals below 0 count as 0.
Extended RoundDecimalsNearestEven(Extended x, int decimals);

// NearestEven clamped to the 32-bit range (NaN gives 0).
std::int32_t NearestEvenInt32(Extended x);

} // namespace varlo
