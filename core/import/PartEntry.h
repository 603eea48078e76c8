#pragma once
// How one matched part is entered on the share screens so that its worksheet's gain is the exact gain of its
// cents, rounded once as the worksheet rounds a gain (half to even). The screens take the proceeds in whole
// dollars and the calculation rounds each cost element to whole dollars, so entered as traded a part could be
// a dollar out; the cents of the brokerage and of the proceeds are carried into the purchase element instead,
// which is the one element whose rounding then decides the gain.
//
// PartResults gives the worksheet's whole-dollar results for an entry without a window, by the arithmetic the
// calculation screen uses; the optimiser weighs parts with it and a test holds it to the real calculation.

#include <cstdint>

#include "base/Extended.h"
#include "import/TradeMatcher.h"

namespace varlo {

struct PartEntry {
    Cents purchase = 0;      // cost element 1: the cost, with the carried cents
    Cents buyBrokerage = 0;  // cost element 2A, whole dollars
    Cents saleBrokerage = 0; // cost element 2B, whole dollars
    std::int64_t proceedsDollars = 0;
};

// The part's exact gain in cents: proceeds less cost and both brokerages; a loss is negative.
Cents ExactGain(const MatchedPart& part);
// The exact gain in whole dollars, halves to even, as the worksheet rounds a gain.
std::int64_t RoundedGain(Cents exactGain);

PartEntry EntryFor(const MatchedPart& part);

// What the worksheet's calculation gives, in whole dollars, and which methods it opens.
struct PartResults {
    bool heldOverAYear = false;    // the discount method (otherwise the other method)
    bool indexationOpen = false;   // bought before the indexation freeze and held a year
    std::int64_t gain = 0;         // discount or other column: 0 when under a dollar
    std::int64_t indexedGain = 0;  // indexed column when open: 0 when under a dollar
    std::int64_t loss = 0;         // capital loss: 0 when none
};
// `factor`, when above 0, is the indexation factor of the purchase already looked up.
PartResults ResultsOf(const PartEntry& entry, const CalendarDate& acquired, const CalendarDate& disposed,
                      Extended factor = 0);
// The indexation factor the calculation gives a cost incurred on `acquired` for an event on `disposed`.
Extended PurchaseFactor(const CalendarDate& acquired, const CalendarDate& disposed);

} // namespace varlo
