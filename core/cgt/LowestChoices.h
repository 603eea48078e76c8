#pragma once
// The lowest net capital gain the choice table allows this year, found exactly: the method of every row that
// may use either, and the collectable and other losses applied to each gain.
//
// The measure is the schedule's net capital gain: each row's net truncated, the discount halved and truncated
// once per line (non-active, active). For every choice of methods the losses reduce the gains as far as the
// gains allow; only where they go is free. Among choices with the lowest figure the search keeps the most
// losses to carry forward (a method's smaller gain absorbs less), then the most other losses (they reduce any
// later gain; collectable losses only collectable gains), then the first it meets in a fixed order of the
// rows' contents and identities, so that the table's row order never changes the result.
//
// The rules kept: collectable losses reduce only collectable gains; other losses reduce any gain; no loss is
// kept back while a gain it could reduce remains; deferral answers stand; a row's method is free only where the
// table says a choice is required. Rows the schedule does not count as gains (deferred rows, loss rows, asset
// types outside the schedule's lines) receive no losses.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cgt/ChoiceTable.h"
#include "store/Worksheets.h"

namespace varlo {

// Whole-dollar gains of the year by where losses may go and how the schedule counts them: full weight
// (indexation and other method) and discounted, collectable or not, non-active or active.
struct GainBuckets {
    std::int64_t fullCollectable = 0, discountCollectable = 0;
    std::int64_t fullOther = 0, discountNonActive = 0, discountActive = 0;
};

// How the two loss pools are spread over the buckets, and what it gives. Losses applied to the discount lines
// are sN (collectables and other non-active gains, one line) and sA (active gains).
struct LossSplit {
    std::int64_t sF = 0, sN = 0, sA = 0;
    std::int64_t collectable = 0, other = 0; // losses applied from each pool
    std::int64_t netGain = 0;                // the schedule's net capital gain before concessions
    std::int64_t Applied() const { return collectable + other; }
};

// Lower is better: net capital gain, then losses applied (more carried forward), then other losses applied.
bool SplitBetter(const LossSplit& a, const LossSplit& b);

// The most losses the gains can take: collectable losses only on collectable gains, other losses on any.
std::int64_t MostApplied(const GainBuckets& g, std::int64_t collectablePool, std::int64_t otherPool);
// The split at given line amounts, when it is lawful: the losses applied are the most the gains can take.
std::optional<LossSplit> SplitAt(const GainBuckets& g, std::int64_t collectablePool, std::int64_t otherPool,
                                 std::int64_t sF, std::int64_t sN, std::int64_t sA);
// The best lawful split for fixed methods.
LossSplit BestLossSplit(const GainBuckets& g, std::int64_t collectablePool, std::int64_t otherPool);

// One row of the table as the search sees it.
enum TLowestClass { lcNone, lcCollectable, lcNonActive, lcActive };
struct LowestRow {
    int row = 0;
    TLowestClass cls = lcNone;
    bool choice = false; // the method is the search's to choose
    bool counted = false; // a gain the schedule counts, which may receive losses
    std::int64_t indexed = 0, discount = 0, other = 0;
};

// The table reduced to what the search needs: its rows, the pools and the fixed gains.
struct LowestProblem {
    std::vector<LowestRow> rows;
    std::int64_t collectablePool = 0, otherPool = 0;
};
LowestProblem ReadLowestProblem(const ChoiceTable& table, const FieldTable& fields);

// The buckets of the counted rows, with `indexed[i]` the method of the i-th choice row among them.
GainBuckets BucketsFor(const LowestProblem& p, const std::vector<bool>& indexed);

struct LowestSolution {
    std::vector<bool> indexed; // per counted choice row, in the order of LowestProblem::rows
    LossSplit split;
    bool proven = true;
    long long nodes = 0;
    std::int64_t bound = 0; // no choice can go below this
};
inline constexpr long long kLowestNodeBudget = 2'000'000;
LowestSolution SolveLowest(const LowestProblem& p, long long nodeBudget = kLowestNodeBudget);

struct LowestResult {
    bool proven = true;          // false: the budget ran out, the figure is the lowest found
    Extended lowest = 0;         // the schedule's net capital gain with the choices made
    Extended fixedOrder = 0;     // ... with "Let Varlo make all choices" on the same deferral answers
    Extended bound = 0;          // no choice can go below this
    long long nodes = 0;
};

// Answers the deferral questions still open as the automatic deferral choice would, then replaces every row's
// method and loss cells with the lowest choices and recomputes. Concessions stored in the schedule count in
// both figures.
LowestResult MakeLowestChoices(ChoiceTable& table, FieldTable& fields, long long nodeBudget = kLowestNodeBudget);

// What the lowest choices gave, against the fixed order, in one sentence for the screen and the command line.
std::string LowestReport(const LowestResult& result);

// The whole year as RecalculateYear computes it, with the lowest choices made before the table is left.
[[nodiscard]] std::optional<TableRefusal> RecalculateYearLowest(FieldTable& fields, Worksheets& worksheets,
                                                                LowestResult& result);

} // namespace varlo
