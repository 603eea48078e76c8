/*
 * Checks parcel choice and loss application against exhaustive searches. A dollar-by-dollar brute
 * force over the year's gain buckets checks LawfulNetGain. EveryAssignment enumerates each
 * unit-by-unit matching of sales to parcels, and YearOf::Lowest tries every method for parts and
 * choices whose method is open; together they check ChooseParcels and YearNetGain. Trades are
 * built with Buy and Sell, then sorted by date before matching. Parts point into the trade
 * vectors, so those vectors must not change while the parts are in use. Fixed seeds give the same
 * random files on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>

#include "cgt/AssetVocabulary.h"
#include "import/PartEntry.h"
#include "optimise/ParcelOptimiser.h"

using namespace varlo;

namespace {

using i64 = std::int64_t;

// ---- The loss application ----------------------------------------------------------------------------------

// Every lawful way of applying the two pools, dollar by dollar: each pool applied as far as the gains it may
// reduce allow, spread over them in every way.
i64 LowestByEverySplit(const YearBuckets& g, i64 collectable, i64 other) {
    // best always gets replaced, because the split putting all collectable losses on the full
    // collectable gain first, and the rest on the discounted one, always fits.
    i64 best = std::numeric_limits<i64>::max();
    // Collectable losses reduce only collectable gains and must be used as far as those gains
    // allow, so the amount applied is the smaller of the two; e.g. {4, 10, ...} with 6 of losses
    // applies all 6.
    const i64 cTotal = std::min(collectable, g.fullCollectable + g.discountCollectable);
    // cF goes to the collectable gain without discount and the rest, cD, to the discounted one; a
    // split whose cD exceeds that gain is skipped.
    for (i64 cF = 0; cF <= std::min(cTotal, g.fullCollectable); ++cF) {
        i64 cD = cTotal - cF;
        if (cD > g.discountCollectable) continue;
        // Collectable gain left without discount joins the other full gains, and discounted
        // collectable gain left joins the non-active discounted line, so the other losses see
        // three pools: full, non-active discounted and active discounted.
        const i64 fullLeft = g.fullCollectable - cF + g.fullOther;
        const i64 nonActiveLeft = g.discountCollectable - cD + g.discountNonActive;
        // Other losses are used as far as the three pools allow; the nested loops try each oF and
        // oN, and the remainder oA goes to the active line.
        const i64 oTotal = std::min(other, fullLeft + nonActiveLeft + g.discountActive);
        for (i64 oF = 0; oF <= std::min(oTotal, fullLeft); ++oF)
            for (i64 oN = 0; oN <= std::min(oTotal - oF, nonActiveLeft); ++oN) {
                i64 oA = oTotal - oF - oN;
                if (oA > g.discountActive) continue;
                i64 n = nonActiveLeft - oN, a = g.discountActive - oA;
                // Each discounted line left is halved on its own, keeping the larger half: n - n /
                // 2 leaves 4 of 7 and 3 of 5. So 2 of losses spread 1 and 1 over 7 and 5 gives 3 +
                // 2 = 5, while both on the 7 gives 3 + 3 = 6.
                best = std::min(best, fullLeft - oF + (n - n / 2) + (a - a / 2));
            }
    }
    return best;
}

TEST(ParcelOptimiserTest, TheLossApplicationIsTheLowestLawfulSplit) {
    struct Case {
        const char* what;
        YearBuckets g;
        i64 collectable, other, expected;
    };
    // Each case is checked against the function and the brute force, so the table checks both;
    // e.g. 6 of other losses on {0, 0, 10, 20, 0} leave 4 full plus 20 halved, 14, where putting
    // them on the discounted gain would leave 10 + 7 = 17.
    const Case cases[] = {
        {"no losses: each discount line halved, rounded down", {0, 0, 10, 7, 5}, 0, 0, 10 + 4 + 3},
        {"a loss goes to the gain without discount first", {0, 0, 10, 20, 0}, 0, 6, 4 + 10},
        {"what is left reduces the discounted gain", {0, 0, 10, 20, 0}, 0, 16, 0 + 7},
        {"spread so both discount lines are even", {0, 0, 0, 7, 5}, 0, 2, 5},
        {"collectable losses only against collectables", {0, 0, 10, 0, 0}, 9, 0, 10},
        {"collectable losses: collectable gains without discount first", {4, 10, 0, 0, 0}, 6, 0, 4},
        {"more losses than gains", {1, 2, 3, 4, 5}, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LawfulNetGain(c.g, c.collectable, c.other), c.expected);
        EXPECT_EQ(LowestByEverySplit(c.g, c.collectable, c.other), c.expected);
    }
    // A fixed seed gives the same 400 cases each run; gains of at most 9 and losses of at most 12
    // and 30 keep the brute force's nested loops small.
    std::mt19937 random(175);
    auto pick = [&](i64 high) { return std::uniform_int_distribution<i64>(0, high)(random); };
    for (int n = 0; n < 400; ++n) {
        YearBuckets g{pick(9), pick(9), pick(9), pick(9), pick(9)};
        i64 collectable = pick(12), other = pick(30);
        // ASSERT stops at the first mismatch, and the streamed buckets and losses name the failing
        // case.
        ASSERT_EQ(LawfulNetGain(g, collectable, other), LowestByEverySplit(g, collectable, other))
            << g.fullCollectable << " " << g.discountCollectable << " " << g.fullOther << " " << g.discountNonActive
            << " " << g.discountActive << " losses " << collectable << " " << other;
    }
}

// ---- Trade files -------------------------------------------------------------------------------------------

Trade Buy(const std::string& code, CalendarDate d, i64 units, Cents consideration, Cents brokerage = 0) {
    // Brokerage defaults to zero; line keeps its default until a test numbers the trades after
    // sorting.
    Trade t;
    t.date = d, t.code = code, t.side = tsBuy, t.units = units, t.consideration = consideration, t.brokerage = brokerage;
    return t;
}
Trade Sell(const std::string& code, CalendarDate d, i64 units, Cents consideration, Cents brokerage = 0) {
    // A sale is a buy with its side flipped, so both share one set of field assignments.
    Trade t = Buy(code, d, units, consideration, brokerage);
    t.side = tsSell;
    return t;
}

// Returns the figure reported for one fixed order, or -1 when c.fixed has no entry for it, which
// fails any comparison with a figure other than -1.
i64 Figure(const ParcelChoice& c, TMatchOrder order) {
    for (const OrderFigure& f : c.fixed)
        if (f.order == order) return f.netGain;
    return -1;
}

TEST(ParcelOptimiserTest, SplittingASaleAbsorbsTheLossAtFullWeight) {
    // 200 bought May 2002 at $20 and 200 in December 2004 at $24; 200 sold in April 2005 at $30; $600 of
    // prior-year losses. The old parcel gives a discounted $2,000, the new one $1,200 in full; 100 of each
    // give $600 in full, which the loss absorbs exactly, and $1,000 halved.
    std::vector<Trade> trades{Buy("EX", {2002, 5, 15}, 200, 400000), Buy("EX", {2004, 12, 15}, 200, 480000),
                              Sell("EX", {2005, 4, 15}, 200, 600000)};
    for (std::size_t i = 0; i < trades.size(); ++i) trades[i].line = static_cast<int>(i) + 2;
    YearRest rest;
    rest.priorLosses = 600;
    ParcelChoice c = ChooseParcels(trades, rest);
    EXPECT_TRUE(c.proven);
    // Worked: FIFO takes the 2002 parcel, $2,000 less $600 halved, 700; LIFO and HIFO take the
    // dearer December parcel, $1,200 in full less $600, 600; the split gives $600 in full,
    // absorbed, plus $1,000 halved, 500.
    EXPECT_EQ(c.netGain, 500);
    EXPECT_EQ(Figure(c, moFifo), 700);
    EXPECT_EQ(Figure(c, moLifo), 600);
    EXPECT_EQ(Figure(c, moHifo), 600);
    EXPECT_EQ(Figure(c, moMinCgt), 700);
    // The split shows as two parts of 100 units, one from each parcel.
    ASSERT_EQ(c.match.parts.size(), 2u);
    EXPECT_EQ(c.match.parts[0].units, 100);
    EXPECT_EQ(c.match.parts[1].units, 100);
    // With LIFO and HIFO tied at $600, the line names lifo as the best fixed order.
    EXPECT_EQ(ParcelChoiceLines(c), (std::vector<std::string>{
                                        "the lowest net capital gain of the year: $500; first in, first out: $700; "
                                        "the best fixed order (lifo): $600"}));
}

TEST(ParcelOptimiserTest, OverTheBudgetItSaysSoAndKeepsToTheBestFixedOrder) {
    std::vector<Trade> trades{Buy("EX", {2002, 5, 15}, 200, 400000), Buy("EX", {2004, 12, 15}, 200, 480000),
                              Sell("EX", {2005, 4, 15}, 200, 600000)};
    YearRest rest;
    rest.priorLosses = 600;
    // A budget of 10 is too small to finish the search on this file, so the result is the best
    // found, which must still be no worse than LIFO's $600.
    ParcelChoice c = ChooseParcels(trades, rest, 10);
    EXPECT_FALSE(c.proven);
    EXPECT_LE(c.netGain, 600);
    ASSERT_EQ(ParcelChoiceLines(c).size(), 1u);
    // rfind at position 0 matches only at the start, so this checks that the line begins with the
    // not-proven wording, whatever figure follows.
    EXPECT_EQ(ParcelChoiceLines(c)[0].rfind("lowest found; not proven: net capital gain $", 0), 0u) << ParcelChoiceLines(c)[0];
    // Alone, without the rest of the year, the order weighs the file's own trades.
    EXPECT_EQ(MatchOrderNamed("lowest"), moLowest);
    TradeMatch alone = MatchTrades(trades, moLowest);
    // With an empty YearRest there are no losses to absorb, so the old parcel's $2,000 halved,
    // 1,000, beats the new parcel's $1,200 in full; the split that won above would give 600 + 500
    // = 1,100.
    EXPECT_EQ(YearNetGain(alone.parts, YearRest{}), 1000); // all from the 2002 parcel: $2,000 halved
}

// ---- Against every assignment ------------------------------------------------------------------------------

struct YearOf {
    // Held by reference, so a YearOf built before its YearRest is filled reads the values set
    // later.
    const YearRest& rest;

    // The lowest figure of the parts, every method and every choice of the rest's taken each way.
    i64 Lowest(const std::vector<MatchedPart>& parts) const {
        // full gathers gains and losses that take no discount, discount the gains that take only
        // the discount, and open the parts that may take either method, as pairs of indexed gain
        // and discount-method gain.
        i64 full = 0, discount = 0;
        std::vector<std::pair<i64, i64>> open; // indexed, discount
        for (const MatchedPart& p : parts) {
            // Parts bought before kEarliestCgtDate or on kIndexationFreeze itself add nothing, and
            // parts sold before the 2005 income year belong to an earlier year.
            if (p.buy->date < kEarliestCgtDate || p.buy->date == kIndexationFreeze) continue;
            if (p.sale->date < kIncomeYear2005.start) continue; // an earlier year's
            PartResults r = ResultsOf(EntryFor(p), p.buy->date, p.sale->date);
            // A loss reduces full; a part held a year or less is a full gain; a longer-held part
            // with indexation open and a positive indexed gain is open; without indexation open
            // its gain is discounted; with indexation open and no positive indexed gain it adds
            // nothing.
            if (r.loss > 0)
                full -= r.loss;
            else if (!r.heldOverAYear)
                full += r.gain;
            else if (r.indexationOpen && r.indexedGain > 0)
                open.emplace_back(r.indexedGain, r.gain);
            else if (!r.indexationOpen)
                discount += r.gain;
        }
        // One bit per open part and per choice of the rest, a set bit taking the indexed figure;
        // these tests keep n at most 12, so the shift fits in 64 bits and 2^n masks stay cheap.
        const std::size_t n = open.size() + rest.choices.size();
        i64 best = std::numeric_limits<i64>::max();
        for (std::uint64_t mask = 0; mask < (std::uint64_t{1} << n); ++mask) {
            YearBuckets g = rest.gains;
            i64 m = full, d = discount;
            for (std::size_t i = 0; i < open.size(); ++i)
                (mask >> i & 1 ? m : d) += mask >> i & 1 ? open[i].first : open[i].second;
            for (std::size_t i = 0; i < rest.choices.size(); ++i) {
                const YearRest::Choice& c = rest.choices[i];
                bool indexed = mask >> (open.size() + i) & 1;
                i64 amount = indexed ? c.indexed : c.discount;
                // Indexed choices go to a full bucket, collectable ones to fullCollectable and
                // non-active and active ones to fullOther; discount choices go to the discount
                // bucket of their class.
                switch (c.cls) {
                case ycCollectable: (indexed ? g.fullCollectable : g.discountCollectable) += amount; break;
                case ycNonActive: (indexed ? g.fullOther : g.discountNonActive) += amount; break;
                case ycActive: (indexed ? g.fullOther : g.discountActive) += amount; break;
                }
            }
            i64 other = rest.currentLosses + rest.priorLosses;
            // The parts' full sum is netted first: a positive remainder joins the full other
            // gains, while a net loss adds to the other losses; e.g. m = -50 with 100 of prior
            // losses gives other = 150.
            if (m >= 0)
                g.fullOther += m;
            else
                other -= m;
            // The parts' discount-method gains count as non-active discounted gains.
            g.discountNonActive += d;
            // Collectable losses of both years form one pool, passed apart from the other losses.
            best = std::min(best, LawfulNetGain(g, rest.currentCollectableLosses + rest.priorCollectableLosses, other));
        }
        return best;
    }
};

// Every assignment of one security's sales, unit by unit: the parts of each, their cents shared out in the
// order the parcels were bought.
void EveryAssignment(const std::vector<const Trade*>& list, std::vector<std::vector<MatchedPart>>& out) {
    // parcels and left hold the buys seen so far and their unsold units; parts is the assignment
    // being built and is copied into out once every sale is placed.
    std::vector<const Trade*> parcels;
    std::vector<i64> left;
    std::vector<MatchedPart> parts;
    std::function<void(std::size_t)> next = [&](std::size_t at) {
        // Buys before the next sale become parcels it may draw on; list is in date order, so a
        // sale never draws on a later buy.
        while (at < list.size() && list[at]->side == tsBuy) {
            parcels.push_back(list[at]);
            left.push_back(list[at]->units);
            ++at;
        }
        // No sale remains, so the current parts are one complete assignment.
        if (at == list.size()) {
            out.push_back(parts);
            return;
        }
        const Trade& sale = *list[at];
        std::vector<i64> take(parcels.size(), 0);
        // place picks take[i] for each parcel in turn, units being what the sale still needs; a
        // full pass that leaves units nonzero is dropped, so only assignments covering the whole
        // sale go on.
        std::function<void(std::size_t, i64)> place = [&](std::size_t i, i64 units) {
            if (i == parcels.size()) {
                if (units != 0) return;
                std::size_t mark = parts.size();
                i64 fromSale = 0;
                for (std::size_t j = 0; j < parcels.size(); ++j) {
                    if (take[j] == 0) continue;
                    const Trade& buy = *parcels[j];
                    // fromParcel counts units that earlier sales took from this parcel, so this
                    // part's cents are the slice after theirs; fromSale does the same across this
                    // sale's parts, in parcel order.
                    i64 fromParcel = buy.units - left[j];
                    MatchedPart p;
                    p.buy = &buy, p.sale = &sale, p.units = take[j];
                    p.cost = ShareBetween(buy.consideration, fromParcel, fromParcel + take[j], buy.units);
                    p.buyBrokerage = ShareBetween(buy.brokerage, fromParcel, fromParcel + take[j], buy.units);
                    p.proceeds = ShareBetween(sale.consideration, fromSale, fromSale + take[j], sale.units);
                    p.saleBrokerage = ShareBetween(sale.brokerage, fromSale, fromSale + take[j], sale.units);
                    fromSale += take[j];
                    parts.push_back(p);
                }
                for (std::size_t j = 0; j < parcels.size(); ++j) left[j] -= take[j];
                // After the later sales are placed, the state is undone: parcels and left drop
                // buys pushed deeper in, taken units return, and parts shrinks to mark, so the
                // next choice starts from the same state.
                std::size_t parcelCount = parcels.size();
                next(at + 1);
                parcels.resize(parcelCount), left.resize(parcelCount);
                for (std::size_t j = 0; j < parcels.size(); ++j) left[j] += take[j];
                parts.resize(mark);
                return;
            }
            // u runs from zero to what the parcel still holds, capped by what the sale needs; e.g.
            // 3 units over parcels holding 2 and 2 yields only (1, 2) and (2, 1).
            for (i64 u = 0; u <= std::min(units, left[i]); ++u) {
                take[i] = u;
                place(i + 1, units - u);
            }
            // take[i] returns to zero so the vector is all zeros again when this level returns.
            take[i] = 0;
        };
        place(0, sale.units);
    };
    next(0);
}

TEST(ParcelOptimiserTest, TheLowestOrderIsTheLowestOfEveryAssignment) {
    // A fixed seed gives the same 300 files on every run.
    std::mt19937 random(20040701);
    auto pick = [&](i64 low, i64 high) { return std::uniform_int_distribution<i64>(low, high)(random); };
    auto date = [&](int fromYear, int toYear) {
        CalendarDate d{static_cast<int>(pick(fromYear, toYear)), static_cast<int>(pick(1, 12)), static_cast<int>(pick(1, 28))};
        // A date equal to kIndexationFreeze is replaced by a fixed other date, so no parcel falls
        // on the date YearOf::Lowest passes over.
        return d == kIndexationFreeze ? CalendarDate{1999, 9, 20} : d;
    };
    int belowFifo = 0, belowEveryFixed = 0, splits = 0;
    for (int file = 0; file < 300; ++file) {
        SCOPED_TRACE("file " + std::to_string(file));
        std::vector<Trade> trades;
        const int securities = static_cast<int>(pick(1, 3));
        for (int s = 0; s < securities; ++s) {
            const std::string code = std::string(1, static_cast<char>('A' + s));
            std::vector<Trade> own;
            const int parcels = static_cast<int>(pick(1, 4));
            for (int p = 0; p < parcels; ++p) {
                // Before the freeze, after it, and within twelve months of the year's sales.
                CalendarDate d = pick(0, 2) == 0 ? date(1995, 1999) : pick(0, 1) ? date(2000, 2003)
                                                                          : CalendarDate{2004, static_cast<int>(pick(1, 11)), 15};
                // One to three units per parcel and per sale keep EveryAssignment's count small;
                // the extra 0 to 99 cents make considerations uneven, so sharing cents between
                // units is exercised.
                i64 units = pick(1, 3);
                own.push_back(Buy(code, d, units, units * pick(100, 4000) + pick(0, 99), pick(0, 1) ? pick(0, 1500) : 0));
            }
            std::stable_sort(own.begin(), own.end(), [](const Trade& a, const Trade& b) { return a.date < b.date; });
            // held counts the security's unsold units, so no sale exceeds what remains, and sales
            // stop once it reaches zero.
            i64 held = 0;
            for (const Trade& t : own) held += t.units;
            const int sales = static_cast<int>(pick(1, 3));
            std::vector<CalendarDate> dates;
            for (int k = 0; k < sales; ++k) dates.push_back(CalendarDate{static_cast<int>(pick(2004, 2005)), 0, 0});
            for (CalendarDate& d : dates) {
                // Sales fall in December 2004 or January to June 2005; pick(12, 12) always gives
                // 12.
                d.month = static_cast<int>(d.year == 2004 ? pick(12, 12) : pick(1, 6));
                d.day = static_cast<int>(pick(1, 28));
            }
            std::sort(dates.begin(), dates.end());
            for (const CalendarDate& d : dates) {
                if (held == 0) break;
                i64 units = pick(1, std::min<i64>(held, 3));
                held -= units;
                own.push_back(Sell(code, d, units, units * pick(100, 5000) + pick(0, 99), pick(0, 1) ? pick(0, 1500) : 0));
            }
            for (Trade& t : own) trades.push_back(t);
        }
        // Every parcel is bought before December 2004 and every sale falls after, so each sale may take any.
        std::stable_sort(trades.begin(), trades.end(), [](const Trade& a, const Trade& b) { return a.date < b.date; });
        for (std::size_t i = 0; i < trades.size(); ++i) trades[i].line = static_cast<int>(i) + 2;

        YearRest rest;
        // Half the files carry gains from the rest of the year; each choice has an indexed figure
        // between 1 and its discount figure.
        if (pick(0, 1)) rest.gains = {pick(0, 300), pick(0, 300), pick(0, 300), pick(0, 300), pick(0, 300)};
        for (int c = static_cast<int>(pick(0, 2)); c > 0; --c) {
            i64 discount = pick(1, 400);
            rest.choices.push_back({static_cast<TYearClass>(pick(0, 2)), pick(1, discount), discount});
        }
        rest.currentLosses = pick(0, 1) ? pick(0, 800) : 0;
        rest.priorLosses = pick(0, 1) ? pick(0, 2000) : 0;
        // Each year's collectable losses appear in about one file in four.
        rest.currentCollectableLosses = pick(0, 3) == 0 ? pick(0, 200) : 0;
        rest.priorCollectableLosses = pick(0, 3) == 0 ? pick(0, 200) : 0;

        // Every assignment: the securities' assignments taken together.
        std::map<std::string, std::vector<const Trade*>> bySecurity;
        // Pointers into trades, which is not changed after this, so the parts' buy and sale
        // pointers stay valid.
        for (const Trade& t : trades) bySecurity[t.code].push_back(&t);
        std::vector<std::vector<std::vector<MatchedPart>>> each;
        for (auto& [code, list] : bySecurity) {
            each.emplace_back();
            EveryAssignment(list, each.back());
        }
        YearOf year{rest};
        i64 lowest = std::numeric_limits<i64>::max();
        std::vector<MatchedPart> all;
        // combine takes one assignment per security and evaluates their concatenation, so lowest
        // is the minimum over the product of all securities' assignments.
        std::function<void(std::size_t)> combine = [&](std::size_t s) {
            if (s == each.size()) {
                lowest = std::min(lowest, year.Lowest(all));
                return;
            }
            for (const std::vector<MatchedPart>& a : each[s]) {
                std::size_t mark = all.size();
                all.insert(all.end(), a.begin(), a.end());
                combine(s + 1);
                all.resize(mark);
            }
        };
        combine(0);

        // With the default budget these small files are expected to be searched to the end, giving
        // a proven figure.
        ParcelChoice c = ChooseParcels(trades, rest);
        ASSERT_TRUE(c.match.faults.empty());
        EXPECT_TRUE(c.proven);
        EXPECT_EQ(c.netGain, lowest);
        // The parts it returns give its figure, and take each sale's units from parcels held at its date.
        EXPECT_EQ(year.Lowest(c.match.parts), c.netGain);
        // sold and taken sum units per trade: each sale must be covered exactly, and no parcel may
        // give more units than it bought.
        std::map<const Trade*, i64> sold, taken;
        for (const MatchedPart& p : c.match.parts) {
            EXPECT_LT(p.buy->date, p.sale->date);
            sold[p.sale] += p.units;
            taken[p.buy] += p.units;
        }
        for (const Trade& t : trades) {
            if (t.side == tsSell) {
                EXPECT_EQ(sold[&t], t.units);
            } else {
                EXPECT_LE(taken[&t], t.units);
            }
        }
        i64 bestFixed = std::numeric_limits<i64>::max();
        // Each fixed order's reported figure must equal the brute-force figure of its own parts,
        // and the chosen figure may not exceed any of them.
        for (TMatchOrder order : {moFifo, moLifo, moHifo, moMinCgt}) {
            i64 fixed = year.Lowest(MatchTrades(trades, order).parts);
            EXPECT_EQ(Figure(c, order), fixed) << MatchOrderName(order);
            EXPECT_LE(c.netGain, fixed) << MatchOrderName(order);
            bestFixed = std::min(bestFixed, fixed);
        }
        // The counters find files where choosing beats FIFO or every fixed order, and parts taking
        // only some of a sale's units; the thresholds at the end require enough of each.
        belowFifo += c.netGain < Figure(c, moFifo);
        belowEveryFixed += c.netGain < bestFixed;
        for (const MatchedPart& p : c.match.parts) splits += p.units < p.sale->units;
    }
    // The files are ones where choosing matters.
    EXPECT_GT(belowFifo, 30);
    EXPECT_GT(belowEveryFixed, 5);
    EXPECT_GT(splits, 30);
}


// Many parts whose method is open, beside settled gains and losses and a rest of the year near where the
// losses run out: the year's figure is the lowest of every method of every part and every choice of the
// rest, though the search drops the sums it can bound away.
TEST(ParcelOptimiserTest, TheYearsFigureIsTheLowestOfEveryMethod) {
    // A fixed seed; each security is bought once and sold in full on 1 March 2005, one part each.
    std::mt19937 random(19990921);
    auto pick = [&](i64 low, i64 high) { return std::uniform_int_distribution<i64>(low, high)(random); };
    for (int file = 0; file < 200; ++file) {
        SCOPED_TRACE("file " + std::to_string(file));
        std::vector<Trade> trades;
        const int open = static_cast<int>(pick(4, 10)), settled = static_cast<int>(pick(0, 4));
        for (int i = 0; i < open + settled; ++i) {
            const std::string code = "S" + std::to_string(i);
            // Open: bought before the freeze and held for years; settled: bought since, held long or not.
            CalendarDate bought = i < open ? CalendarDate{static_cast<int>(pick(1990, 1998)), static_cast<int>(pick(1, 12)), 10}
                                           : CalendarDate{static_cast<int>(pick(2002, 2004)), 6, 10};
            const i64 units = pick(1, 500), cost = units * pick(100, 3000);
            trades.push_back(Buy(code, bought, units, cost, pick(0, 3000)));
            // Proceeds run from 50% to 300% of cost, so parts range from losses to large gains.
            trades.push_back(Sell(code, {2005, 3, 1}, units, cost * pick(50, 300) / 100, pick(0, 3000)));
        }
        std::stable_sort(trades.begin(), trades.end(), [](const Trade& a, const Trade& b) { return a.date < b.date; });
        // With one buy and one sale per security, FIFO gives the only assignment there is.
        const std::vector<MatchedPart> parts = MatchTrades(trades, moFifo).parts;
        YearRest rest;
        YearOf year{rest};
        // The losses near what the parts gain without the discount, where the absorption turns.
        const i64 around = std::max<i64>(0, YearNetGain(parts, YearRest{}));
        // Prior losses reach up to twice that figure plus 100, so files fall both short of and
        // past the point where the losses run out.
        rest.priorLosses = pick(0, 2 * around + 100);
        rest.currentLosses = pick(0, 1) ? pick(0, 500) : 0;
        if (pick(0, 1)) rest.gains = {pick(0, 300), pick(0, 300), pick(0, 300), pick(0, 300), pick(0, 300)};
        for (int c = static_cast<int>(pick(0, 2)); c > 0; --c) {
            i64 discount = pick(1, 4000);
            rest.choices.push_back({static_cast<TYearClass>(pick(0, 2)), pick(1, discount), discount});
        }
        rest.priorCollectableLosses = pick(0, 3) == 0 ? pick(0, 300) : 0;
        // At most 10 open parts and 2 choices, so at most 4,096 masks.
        const i64 lowest = year.Lowest(parts);
        EXPECT_EQ(YearNetGain(parts, rest), lowest);
    }
}


// Past the work budget the order is the lowest found: its figure is what its parts give (the earlier years'
// sales counting nothing), and never above first in, first out, which takes those sales as it does; without
// them, never above any fixed order.
TEST(ParcelOptimiserTest, NotProvenIsNeverAboveTheFixedOrders) {
    // A fixed seed; budgets and counts below rely on these same 150 files.
    std::mt19937 random(20050630);
    auto pick = [&](i64 low, i64 high) { return std::uniform_int_distribution<i64>(low, high)(random); };
    int withEarlier = 0;
    for (int file = 0; file < 150; ++file) {
        SCOPED_TRACE("file " + std::to_string(file));
        std::vector<Trade> trades;
        for (int s = 0, securities = static_cast<int>(pick(1, 4)); s < securities; ++s) {
            const std::string code = "S" + std::to_string(s);
            i64 held = 0;
            // Two to six buys of 50 to 400 units, none after June 2004, so held is at least 100
            // before any sale.
            for (int b = 0, buys = static_cast<int>(pick(2, 6)); b < buys; ++b) {
                CalendarDate d{static_cast<int>(pick(1996, 2004)), static_cast<int>(pick(1, 12)), 15};
                if (d.year == 2004 && d.month > 6) d.month = 6;
                const i64 units = pick(50, 400);
                held += units;
                trades.push_back(Buy(code, d, units, units * pick(500, 3000), pick(0, 3000)));
            }
            // With held at least 100, held / 3 is at least 33, so the range is never empty.
            if (pick(0, 1)) { // a sale before the year
                const i64 units = pick(1, held / 3);
                held -= units;
                trades.push_back(Sell(code, {2004, 6, 28}, units, units * pick(500, 4000), pick(0, 3000)));
            }
            // held > 1 keeps held / 2 at least 1; each in-year sale takes at most half of what is
            // left.
            for (int k = 0, sales = static_cast<int>(pick(1, 4)); k < sales && held > 1; ++k) {
                const i64 units = pick(1, held / 2);
                held -= units;
                trades.push_back(Sell(code, {2005, static_cast<int>(pick(1, 6)), 1}, units, units * pick(300, 5000), pick(0, 3000)));
            }
        }
        std::stable_sort(trades.begin(), trades.end(), [](const Trade& a, const Trade& b) { return a.date < b.date; });
        for (std::size_t i = 0; i < trades.size(); ++i) trades[i].line = static_cast<int>(i) + 2;
        // earlier marks files with a sale before the 2005 income year.
        const bool earlier = std::any_of(trades.begin(), trades.end(), [](const Trade& t) {
            return t.side == tsSell && t.date < kIncomeYear2005.start;
        });
        withEarlier += earlier;
        YearRest rest;
        rest.priorLosses = pick(0, 1) ? pick(0, 200000) : 0;
        // A budget of 50 is expected to stop the search on every file, so each result is not
        // proven.
        ParcelChoice c = ChooseParcels(trades, rest, 50);
        ASSERT_TRUE(c.match.faults.empty());
        EXPECT_FALSE(c.proven);
        // The figure must match the brute-force figure of its own parts, in which sales before the
        // year count nothing.
        EXPECT_EQ(YearOf{rest}.Lowest(c.match.parts), c.netGain);
        EXPECT_LE(c.netGain, Figure(c, moFifo));
        // Files with an earlier sale are bounded by FIFO alone; every fixed order is checked only
        // on files without one.
        if (earlier) continue;
        for (const OrderFigure& f : c.fixed) EXPECT_LE(c.netGain, f.netGain) << MatchOrderName(f.order);
    }
    // More than 30 files must have an earlier sale, so the FIFO-only case is exercised.
    EXPECT_GT(withEarlier, 30);
}

} // namespace
