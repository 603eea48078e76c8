#include "import/PartEntry.h"

#include "cgt/AssetVocabulary.h"
#include "cgt/IndexTable.h"

namespace varlo {
namespace {

// a / b to the nearest whole number, halves to even; b above 0.
std::int64_t DivNearestEven(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b, r = a % b;
    if (r < 0) r += b, --q; // floor division
    if (2 * r > b || (2 * r == b && (q & 1))) ++q;
    return q;
}

} // namespace

Cents ExactGain(const MatchedPart& part) { return part.proceeds - part.cost - part.buyBrokerage - part.saleBrokerage; }

std::int64_t RoundedGain(Cents exactGain) { return DivNearestEven(exactGain, 100); }

PartEntry EntryFor(const MatchedPart& part) {
    PartEntry e;
    const Cents cost = part.cost + part.buyBrokerage + part.saleBrokerage;
    std::int64_t proceedsDollars = part.proceeds / 100;
    // The brokerage keeps its dollars in its own element while the purchase element can carry its cents.
    std::int64_t buyDollars = part.buyBrokerage / 100, saleDollars = part.saleBrokerage / 100;
    Cents purchase = cost - 100 * (buyDollars + saleDollars) - (part.proceeds - 100 * proceedsDollars);
    if (purchase < 0) { // a parcel cheaper than its brokerage's dollars: everything in the purchase element
        buyDollars = saleDollars = 0;
        purchase = cost - (part.proceeds - 100 * proceedsDollars);
    }
    if (purchase < 0) { // cheaper still than the proceeds' cents: the proceeds round up instead
        ++proceedsDollars;
        purchase += 100;
    }
    // The worksheet's gain is proceeds less the whole-dollar elements; the purchase element rounds to what
    // makes that the exact gain rounded once. It can miss only on a half dollar, and a half dollar would
    // also round the loss column's total differently, so one cent towards the target settles both.
    const std::int64_t target = proceedsDollars - buyDollars - saleDollars - RoundedGain(ExactGain(part));
    if (purchase % 100 == 50) purchase += target * 100 > purchase ? 1 : -1;
    e.purchase = purchase;
    e.buyBrokerage = buyDollars * 100;
    e.saleBrokerage = saleDollars * 100;
    e.proceedsDollars = proceedsDollars;
    return e;
}

Extended PurchaseFactor(const CalendarDate& acquired, const CalendarDate& disposed) {
    return IndexationFactor(IndexNumber(disposed), IndexNumber(acquired));
}

PartResults ResultsOf(const PartEntry& e, const CalendarDate& acquired, const CalendarDate& disposed, Extended factor) {
    PartResults r;
    const int years = WholeYearsHeld(acquired, disposed);
    r.heldOverAYear = years > 0;
    // Bought before the freeze and sold after it: the purchase elements are indexed, the sale's is not.
    r.indexationOpen = r.heldOverAYear && acquired < kIndexationFreeze;
    const std::int64_t purchase = DivNearestEven(e.purchase, 100);
    const std::int64_t buy = e.buyBrokerage / 100, sale = e.saleBrokerage / 100;
    const std::int64_t gain = e.proceedsDollars - (purchase + buy + sale);
    r.gain = gain >= 1 ? gain : 0;
    // The loss column totals the elements with their cents before rounding.
    const std::int64_t loss = DivNearestEven(e.purchase + e.buyBrokerage + e.saleBrokerage, 100) - e.proceedsDollars;
    r.loss = loss > 0 ? loss : 0;
    if (r.indexationOpen) {
        if (!(factor > 0)) factor = PurchaseFactor(acquired, disposed);
        Extended indexed = NearestEven(static_cast<Extended>(purchase) * factor) +
                           NearestEven(static_cast<Extended>(buy) * factor) +
                           static_cast<Extended>(sale); // incurred on the sale, after the freeze
        std::int64_t indexedGain = e.proceedsDollars - static_cast<std::int64_t>(NearestEven(indexed));
        r.indexedGain = indexedGain >= 1 ? indexedGain : 0;
    }
    return r;
}

} // namespace varlo
