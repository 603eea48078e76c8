// The lowest net capital gain: the loss split against every lawful split, the search against every method
// choice, and the figure it promises against the schedule's own arithmetic on the table it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/DecimalText.h"
#include "cgt/AutoChoices.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "cgt/LowestChoices.h"

using namespace varlo;

namespace {

using i64 = std::int64_t;

std::tuple<i64, i64, i64> Key(const LossSplit& s) { return {s.netGain, s.Applied(), s.other}; }

// The most the gains can take, by trying every amount of collectable loss on the collectable gains.
i64 BruteMostApplied(const GainBuckets& g, i64 pc, i64 po) {
    i64 collectable = g.fullCollectable + g.discountCollectable;
    i64 all = collectable + g.fullOther + g.discountNonActive + g.discountActive;
    i64 most = 0;
    for (i64 c = 0; c <= std::min(pc, collectable); ++c) most = std::max(most, c + std::min(po, all - c));
    return most;
}

// Every lawful split of the pools over the lines, by brute force.
std::optional<LossSplit> BruteSplit(const GainBuckets& g, i64 pc, i64 po) {
    std::optional<LossSplit> best;
    i64 gF = g.fullCollectable + g.fullOther, gN = g.discountCollectable + g.discountNonActive, gA = g.discountActive;
    for (i64 f = 0; f <= gF; ++f)
        for (i64 n = 0; n <= gN; ++n)
            for (i64 a = 0; a <= gA; ++a)
                if (auto s = SplitAt(g, pc, po, f, n, a); s && (!best || SplitBetter(*s, *best))) best = s;
    return best;
}

TEST(LowestLossSplit, EqualsEveryLawfulSplit) {
    std::mt19937 rng(2005);
    auto small = [&](int hi) { return static_cast<i64>(std::uniform_int_distribution<int>(0, hi)(rng)); };
    for (int year = 0; year < 4000; ++year) {
        GainBuckets g{small(9), small(9), small(12), small(11), small(11)};
        if (year % 5 == 0) g.fullCollectable = g.discountCollectable = 0;
        i64 pc = year % 3 == 0 ? 0 : small(25), po = year % 7 == 0 ? 0 : small(40);
        std::optional<LossSplit> brute = BruteSplit(g, pc, po);
        ASSERT_TRUE(brute) << year;
        LossSplit fast = BestLossSplit(g, pc, po);
        ASSERT_EQ(fast.Applied(), BruteMostApplied(g, pc, po)) << year;
        ASSERT_EQ(Key(fast), Key(*brute)) << "year " << year << ": " << g.fullCollectable << ' ' << g.discountCollectable
                                          << ' ' << g.fullOther << ' ' << g.discountNonActive << ' '
                                          << g.discountActive << " pools " << pc << ' ' << po;
    }
}

// Every loss goes where a gain can take it, even where the dollar it reduces is one the schedule's rounding
// would have kept anyway: a collectable loss is not carried forward while a collectable gain could take it.
TEST(LowestLossSplit, AppliesEveryLossAGainCanTake) {
    struct Case {
        const char* what;
        GainBuckets g;
        i64 pc, po;
        i64 net, collectable, other;
    };
    const Case cases[] = {
        // The other loss on the discount line, the collectable loss on the collectable gain.
        {"odd discount remainder", {1, 0, 0, 2, 0}, 1, 1, 1, 1, 1},
        // Lyn: the coin takes the jewellery loss and 173 of the share loss, the licence the other 27.
        {"Lyn's year", {673, 0, 0, 800, 0}, 500, 200, 387, 500, 200},
        // Collectable losses beyond the collectable gains are carried; other losses still go to other gains.
        {"collectable pool too large", {10, 4, 20, 0, 0}, 30, 5, 15, 14, 5},
        // Gains smaller than the pools: all of them covered, collectable losses first.
        {"gains all covered", {3, 2, 4, 0, 6}, 100, 100, 0, 5, 10},
        // A collectable discount gain must take the collectable loss the full-weight gain cannot.
        {"collectable loss needs the discount line", {2, 8, 50, 0, 0}, 10, 0, 50, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LossSplit s = BestLossSplit(c.g, c.pc, c.po);
        EXPECT_EQ(s.netGain, c.net);
        EXPECT_EQ(s.collectable, c.collectable);
        EXPECT_EQ(s.other, c.other);
        EXPECT_EQ(s.Applied(), BruteMostApplied(c.g, c.pc, c.po));
    }
}

struct Row {
    std::string type;
    std::string indexed, discount, other, loss;
    bool choice = false;
    std::string canDefer, deferAutomatic, defer;
};

int AddRow(ChoiceTable& t, const Row& r, int number) {
    GridList& g = t.Grid();
    int row = g.AppendRow();
    g.SetCell(ccGrouping, row, "Manual");
    g.SetCell(ccDescription, row, "Row " + std::to_string(number));
    g.SetCell(ccAssetType, row, r.type);
    g.SetCell(ccIndexed, row, r.indexed);
    g.SetCell(ccDiscount, row, r.discount);
    g.SetCell(ccChoiceRequired, row, r.choice ? "Yes" : "No");
    g.SetCell(ccOther, row, r.other);
    g.SetCell(ccLoss, row, r.loss);
    g.SetCell(ccCanDefer, row, r.canDefer.empty() ? "No" : r.canDefer);
    g.SetCell(ccDeferAutomatic, row, r.deferAutomatic);
    g.SetCell(ccDefer, row, r.defer);
    g.SetCell(ccSource, row, "1201");
    g.SetCell(ccNumber, row, std::to_string(number));
    g.SetCell(ccRowCode, row, "C");
    if (r.choice) {
        Extended i = CellValue(r.indexed), d = CellValue(r.discount);
        if (d > 0) g.SetCell(ccIndexFactor, row, FormatFixed(i / d * 100, 5, 18));
    }
    return row;
}

// A random year: share parcels with both methods (some with no indexed gain), gains of one method only,
// collectables and personal use assets, types the schedule leaves out, losses of both kinds, deferrals.
std::vector<Row> RandomYear(std::mt19937& rng, int choices) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const char* kTypes[] = {"SN", "UN", "RN", "P", "ON", "A", "A", "SA", "UA", "RA", "G", "OA"};
    auto type = [&] { return std::string(kTypes[pick(0, 11)]); };
    std::vector<Row> rows;
    bool big = pick(0, 3) == 0;
    auto amount = [&] { return big ? pick(50, 5000) : pick(1, 60); };
    for (int i = 0; i < choices; ++i) {
        Row r;
        r.type = type();
        r.choice = true;
        int d = amount();
        int kind = pick(0, 9);
        int indexed = kind == 0 ? 0 : kind == 1 ? d : kind == 2 ? pick(0, d / 2) : pick(d / 2, d);
        r.indexed = indexed == 0 && pick(0, 1) ? "0.0011" : std::to_string(indexed);
        r.discount = std::to_string(d);
        if (pick(0, 12) == 0) r.canDefer = "Yes", r.defer = pick(0, 1) ? "Yes" : "";
        rows.push_back(r);
    }
    for (int i = pick(0, 4); i > 0; --i) {
        Row r;
        r.type = pick(0, 9) == 0 ? "" : type();
        int kind = pick(0, 2);
        (kind == 0 ? r.indexed : kind == 1 ? r.discount : r.other) = std::to_string(amount());
        if (pick(0, 8) == 0) r.canDefer = "Yes", r.defer = pick(0, 1) ? "No" : "";
        rows.push_back(r);
    }
    for (int i = pick(0, 3); i > 0; --i) {
        Row r;
        r.type = type();
        // Now and then a loss larger than every gain of the year.
        r.loss = std::to_string(pick(0, 5) == 0 ? amount() * 20 : amount());
        rows.push_back(r);
    }
    std::shuffle(rows.begin(), rows.end(), rng);
    return rows;
}

struct Year {
    FieldTable fields;
    ChoiceTable table;
};

void FillYear(Year& y, const std::vector<Row>& rows, const std::vector<int>& order, int prior920, int prior921) {
    if (prior920) y.fields.SetFieldVal(920, prior920);
    if (prior921) y.fields.SetFieldVal(921, prior921);
    for (int i : order) AddRow(y.table, rows[i], i);
    y.table.Recompute(y.fields);
}

// The row cells the choices decide, by row identity.
std::map<std::string, std::vector<std::string>> Decided(const ChoiceTable& t) {
    std::map<std::string, std::vector<std::string>> out;
    for (int r = 0; r < t.Grid().RowCount(); ++r)
        out[t.Grid().Cell(ccDescription, r)] = {t.Grid().Cell(ccMethod, r), t.Grid().Cell(ccDefer, r),
                                                t.Grid().Cell(ccCollectableApplied, r),
                                                t.Grid().Cell(ccOtherApplied, r)};
    return out;
}

TEST(LowestChoices, EqualsExhaustiveEnumeration) {
    std::mt19937 rng(1999);
    long long vectors = 0;
    for (int year = 0; year < 2500; ++year) {
        int choices = std::uniform_int_distribution<int>(0, 14)(rng);
        std::vector<Row> rows = RandomYear(rng, choices);
        int p920 = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? std::uniform_int_distribution<int>(1, 80)(rng) : 0;
        int p921 = std::uniform_int_distribution<int>(0, 2)(rng) == 0 ? std::uniform_int_distribution<int>(1, 400)(rng) : 0;
        std::vector<int> order(rows.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);

        Year y;
        FillYear(y, rows, order, p920, p921);
        LowestResult result = MakeLowestChoices(y.table, y.fields);
        ASSERT_TRUE(result.proven) << year;

        // The same year with its deferrals settled, searched again and enumerated.
        LowestProblem p = ReadLowestProblem(y.table, y.fields);
        std::size_t free = 0;
        for (const LowestRow& r : p.rows) free += r.counted && r.choice;
        std::optional<LossSplit> best;
        for (std::uint32_t m = 0; m < (1u << free); ++m) {
            std::vector<bool> indexed(free);
            for (std::size_t b = 0; b < free; ++b) indexed[b] = (m >> b) & 1;
            LossSplit s = BestLossSplit(BucketsFor(p, indexed), p.collectablePool, p.otherPool);
            if (!best || SplitBetter(s, *best)) best = s;
            ++vectors;
        }
        LowestSolution sol = SolveLowest(p);
        ASSERT_TRUE(best);
        ASSERT_EQ(Key(sol.split), Key(*best)) << "year " << year;
        // For the methods chosen, the losses applied are the most the gains can take and what is carried
        // forward the least any lawful application leaves.
        const i64 most = BruteMostApplied(BucketsFor(p, sol.indexed), p.collectablePool, p.otherPool);
        ASSERT_EQ(sol.split.Applied(), most) << year;

        // The figure promised is the schedule's, the table may be left, and the fixed order is never lower.
        EXPECT_EQ(result.lowest, static_cast<Extended>(best->netGain)) << year;
        EXPECT_EQ(ScheduleGainBeforeConcessions(y.table), static_cast<Extended>(best->netGain)) << year;
        EXPECT_LE(result.lowest, result.fixedOrder) << year;
        EXPECT_EQ(Truncate(y.table.Grid().ColumnTotal(ccCollectableApplied)), best->collectable) << year;
        EXPECT_EQ(Truncate(y.table.Grid().ColumnTotal(ccOtherApplied)), best->other) << year;
        const auto& left = y.table.Unapplied();
        EXPECT_EQ(left[0][0] + left[0][1] + left[1][0] + left[1][1],
                  static_cast<Extended>(p.collectablePool + p.otherPool - most))
            << year;
        std::optional<TableRefusal> refusal = y.table.Validate(y.fields);
        // Gains outside the schedule's lines take no losses, as with the fixed order, so the check on
        // unapplied losses may still stop such a year.
        bool outside = false;
        for (int r = 0; r < y.table.Grid().RowCount(); ++r) outside |= y.table.Row(r).assetType == "Z";
        if (!outside) {
            EXPECT_FALSE(refusal) << year << ": " << refusal->message;
        }

        // Row order changes nothing.
        std::shuffle(order.begin(), order.end(), rng);
        Year shuffled;
        FillYear(shuffled, rows, order, p920, p921);
        MakeLowestChoices(shuffled.table, shuffled.fields);
        EXPECT_EQ(Decided(shuffled.table), Decided(y.table)) << year;
    }
    EXPECT_GT(vectors, 1'000'000);
}

// The tax office's year for Lyn: shares loss 200, jewellery loss 500, a coin held under a year with a gain of
// 673 and a licence with a discount gain of 800. The fixed order leaves 173 of the coin's gain and halves
// 800 - 200; the lowest puts the whole jewellery loss and 173 of the share loss on the coin and the other 27 on
// the licence. Leaving 774 of the licence instead would give the schedule the same 387 but carry a dollar of
// jewellery loss that the coin could take, which the law does not allow.
TEST(LowestChoices, LynsYear) {
    Year y;
    std::vector<Row> rows(4);
    rows[0].type = "SN", rows[0].loss = "200";
    rows[1].type = "A", rows[1].loss = "500";
    rows[2].type = "A", rows[2].other = "673";
    rows[3].type = "ON", rows[3].discount = "800";
    FillYear(y, rows, {0, 1, 2, 3}, 0, 0);
    LowestResult r = MakeLowestChoices(y.table, y.fields);
    EXPECT_TRUE(r.proven);
    EXPECT_EQ(r.lowest, 387);
    EXPECT_EQ(r.fixedOrder, 473);
    EXPECT_EQ(y.table.Grid().Cell(ccCollectableApplied, 2), "500");
    EXPECT_EQ(y.table.Grid().Cell(ccOtherApplied, 2), "173");
    EXPECT_EQ(y.table.Grid().Cell(ccOtherApplied, 3), "27");
    EXPECT_EQ(y.table.Unapplied()[1][0], 0);
    EXPECT_EQ(y.table.Unapplied()[1][1], 0);
    EXPECT_FALSE(y.table.Validate(y.fields));
}

// A budget too small to finish still gives lawful choices, and says it has not proved them lowest.
TEST(LowestChoices, BudgetRunsOut) {
    std::mt19937 rng(7);
    Year y;
    std::vector<Row> rows;
    for (int i = 0; i < 30; ++i) {
        Row r;
        r.type = "SN", r.choice = true;
        int d = std::uniform_int_distribution<int>(1000, 9000)(rng);
        r.discount = std::to_string(d);
        r.indexed = std::to_string(d * 3 / 4);
        rows.push_back(r);
    }
    Row loss;
    loss.type = "SN", loss.loss = "50000";
    rows.push_back(loss);
    std::vector<int> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    FillYear(y, rows, order, 0, 0);
    LowestResult r = MakeLowestChoices(y.table, y.fields, 5);
    EXPECT_FALSE(r.proven);
    EXPECT_EQ(LowestReport(r).rfind("Lowest found; not proven: net capital gain on the schedule $", 0), 0u);
    EXPECT_FALSE(y.table.Validate(y.fields));
    EXPECT_EQ(ScheduleGainBeforeConcessions(y.table), r.lowest);
}

} // namespace
