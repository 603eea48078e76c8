#pragma once
// Which units of which parcels the year's sales took, chosen with the method of every part and the losses of
// the whole year so that the schedule's net capital gain is the lowest the law allows.
//
// How it is exact: the year's figure depends on a security's parts only through two whole-dollar sums, its
// full-weight gains less its losses (M) and its discounted gains (D), and it never falls when either rises.
// So for every security the search keeps only the pairs (M, D) that no other assignment of its sales beats
// in both, found by a dynamic programme over its sales in date order whose state is the units left in each
// parcel (every split of every sale, unit by unit, and both methods where indexation is open); the parts'
// cents depend only on that state, so every pair is the worksheets' own. The securities' pairs are added
// together keeping again only the unbeaten sums, and the year's figure is taken at each with the lawful loss
// application (LawfulNetGain). The lowest of those is the lowest of all assignments.
//
// A security whose programme outgrows the work budget is weighed instead by a few orders of taking (the fixed
// orders and weighted ones); the result then says it is the lowest found and not proven.

#include <cstdint>
#include <string>
#include <vector>

#include "import/TradeMatcher.h"

namespace varlo {

// Whole-dollar gains of the year by where losses may go and how the schedule counts them.
struct YearBuckets {
    std::int64_t fullCollectable = 0, discountCollectable = 0; // the collectables line
    std::int64_t fullOther = 0;                                // indexed and other method, not collectable
    std::int64_t discountNonActive = 0, discountActive = 0;    // the two discount lines besides collectables
};

// The lowest net capital gain the buckets allow with the losses applied lawfully: every loss reduces gains as
// far as gains allow, collectable losses only collectable gains, the taxpayer choosing which gains; then the
// discount halves each discount line's remainder, rounded down per line.
std::int64_t LawfulNetGain(const YearBuckets& gains, std::int64_t collectableLosses, std::int64_t otherLosses);

enum TYearClass { ycCollectable, ycNonActive, ycActive };

// The rest of the year as the return holds it, besides the trades being imported.
struct YearRest {
    YearBuckets gains; // gains whose method is settled
    struct Choice {    // a gain that may use indexation or the discount
        TYearClass cls = ycNonActive;
        std::int64_t indexed = 0, discount = 0;
    };
    std::vector<Choice> choices;
    std::int64_t currentCollectableLosses = 0, priorCollectableLosses = 0;
    std::int64_t currentLosses = 0, priorLosses = 0; // other capital losses; prior: net capital losses
};

// A part's two ways of counting: full weight (other or indexed method; a loss is a negative amount) and discount.
struct PartWeight {
    std::int64_t full = 0, discount = 0;
};

// The year's lowest figure when the imported parts are the given ones, their methods and the losses chosen.
std::int64_t YearNetGain(const std::vector<MatchedPart>& parts, const YearRest& rest);

struct OrderFigure {
    TMatchOrder order = moFifo;
    std::int64_t netGain = 0;
};

struct ParcelChoice {
    TradeMatch match;                 // parts by sale date, then file order, then parcel bought
    std::int64_t netGain = 0;         // the year's figure with these parts
    bool proven = true;               // false: a security outgrew the budget; the lowest found
    std::vector<OrderFigure> fixed;   // the fixed orders' figures, in the order of TMatchOrder
    long long work = 0;               // states and pairs weighed
};

inline constexpr long long kParcelWorkBudget = 2'000'000; // per security; the year's, 10 times that

// Sales before the income year took their parcels first in, first out (the earlier returns say which); the
// year's sales are chosen. The trades must outlive the result.
ParcelChoice ChooseParcels(const std::vector<Trade>& trades, const YearRest& rest,
                           long long workBudget = kParcelWorkBudget);

// For the record: the year's figure against first in, first out and the best fixed order.
std::vector<std::string> ParcelChoiceLines(const ParcelChoice& choice);

} // namespace varlo
