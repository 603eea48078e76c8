#include "cgt/LowestChoices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>

#include "base/DecimalText.h"
#include "base/Money.h"
#include "cgt/AssetClass.h"
#include "cgt/AutoChoices.h"
#include "cgt/CgtSchedule.h"
#include "store/FieldNames.h"

namespace varlo {

namespace {

using i64 = std::int64_t;

// Amounts beyond a trillion dollars are not amounts of a return; clamping keeps every sum of millions of rows
// inside 64 bits.
constexpr i64 kAmountLimit = 1'000'000'000'000LL;

i64 Dollars(Extended x) {
    x = Truncate(x);
    if (!(x > -static_cast<Extended>(kAmountLimit))) return -kAmountLimit; // NaN too
    if (x > static_cast<Extended>(kAmountLimit)) return kAmountLimit;
    return static_cast<i64>(x);
}

// What a discount line adds once the schedule has halved it and truncated the discount.
i64 HalfUp(i64 x) { return x - x / 2; }

TLowestClass ClassOf(const AssetClass& c) {
    if (c.Collectable()) return lcCollectable;
    if (!c.Known()) return lcNone;
    return c.active ? lcActive : lcNonActive;
}

// A row's place in the fixed order that breaks ties: what it holds, then where it comes from.
using RowKey = std::tuple<int, int, std::string, std::string, std::string>;
RowKey KeyOf(const ChoiceRow& row) {
    return {row.Source(), row.Number(), row.rowCode, row.description, row.assetType};
}

void AddFull(GainBuckets& b, TLowestClass cls, i64 gain) {
    (cls == lcCollectable ? b.fullCollectable : b.fullOther) += gain;
}

void AddDiscount(GainBuckets& b, TLowestClass cls, i64 gain) {
    if (cls == lcCollectable)
        b.discountCollectable += gain;
    else if (cls == lcNonActive)
        b.discountNonActive += gain;
    else
        b.discountActive += gain;
}

// A choice row whose method does not depend on the losses: indexation when it gives at most half the discount
// gain (it then also absorbs losses at full weight), the discount when it is no larger than the indexed gain.
enum TDominance { dmFree, dmIndexed, dmDiscount };
TDominance Dominance(const LowestRow& r) {
    if (2 * r.indexed <= r.discount) return dmIndexed;
    if (r.indexed >= r.discount) return dmDiscount;
    return dmFree;
}

// Branch and bound over the free choice rows, taken in order of what indexation saves per dollar of indexed
// gain. The bound drops the rounding and lets a row take both methods in part (see Bound).
class LowestSearch {
public:
    struct Item {
        i64 indexed, discount;
        TLowestClass cls;
        int index; // into the solution's method vector
    };

    LowestSearch(std::vector<Item> items, GainBuckets fixed, i64 pc, i64 po, long long budget)
        : items_(std::move(items)), fixed_(fixed), pc_(pc), po_(po), budget_(budget) {
        std::size_t n = items_.size();
        for (int c = 0; c < 2; ++c) {
            preI_[c].assign(n + 1, 0);
            preP_[c].assign(n + 1, 0);
            preD_[c].assign(n + 1, 0);
            for (std::size_t i = 0; i < n; ++i) {
                bool mine = (items_[i].cls == lcCollectable) == (c == 0);
                preI_[c][i + 1] = preI_[c][i] + (mine ? items_[i].indexed : 0);
                preP_[c][i + 1] = preP_[c][i] + (mine ? items_[i].discount - items_[i].indexed : 0);
                preD_[c][i + 1] = preD_[c][i] + (mine ? items_[i].discount : 0);
            }
        }
        choice_.assign(n, false);
    }

    void Run() {
        std::array<i64, 2> room{};
        i64 t = 0;
        rootBound_ = Bound(0, fixed_, room, t).netGain;
        Search(fixed_, t);
    }
    i64 RootBound() const { return rootBound_; }

    bool Found() const { return found_; }
    const LossSplit& Best() const { return best_; }
    const std::vector<bool>& BestChoice() const { return bestChoice_; }
    bool Exhausted() const { return exhausted_; }
    long long Nodes() const { return nodes_; }

private:
    // Twice the relaxed net gain of one class of gains (0 collectable, 1 the rest): its decided full-weight
    // and discount gains, its undecided rows from k on, and a pool usable on any of its gains. Indexed gains
    // fill the pool in search order, the last in part; what the pool leaves is halved if discounted.
    long double TwiceRelaxed(int c, std::size_t k, i64 f0, i64 d0, i64 pool, i64* room = nullptr) const {
        const std::vector<i64>& pi = preI_[c];
        const std::vector<i64>& pp = preP_[c];
        const std::vector<i64>& pd = preD_[c];
        const std::size_t n = items_.size();
        i64 iSuffix = pi[n] - pi[k], dSuffix = pd[n] - pd[k];
        i64 capacity = pool - f0;
        if (room) *room = capacity;
        if (capacity <= 0) return static_cast<long double>(f0 + d0 + dSuffix - pool) + (f0 - pool);
        if (iSuffix <= capacity) return static_cast<long double>(std::max<i64>(0, f0 + iSuffix + d0 - pool));
        std::size_t j = std::upper_bound(pi.begin() + k, pi.end(), pi[k] + capacity) - pi.begin() - 1;
        i64 filled = pi[j] - pi[k], saved = pp[j] - pp[k];
        long double part = static_cast<long double>(capacity - filled) / items_[j].indexed;
        long double twice = static_cast<long double>(f0 + d0 + dSuffix - pool - saved) -
                            part * static_cast<long double>(items_[j].discount - items_[j].indexed);
        return std::max<long double>(0, twice);
    }

    // The lowest any completion of the first k decisions can reach, as (net gain, applied, other applied):
    // no rounding, fractional methods, and other losses split between the two classes at the best point
    // (each class's relaxed gain is convex in its pool, so the split is found by bisection on the slope).
    LossSplit Bound(std::size_t k, const GainBuckets& b, std::array<i64, 2>& room, i64& t) const {
        auto at = [&](i64 t, std::array<i64, 2>* r = nullptr) {
            return TwiceRelaxed(0, k, b.fullCollectable, b.discountCollectable, pc_ + t, r ? &(*r)[0] : nullptr) +
                   TwiceRelaxed(1, k, b.fullOther, b.discountNonActive + b.discountActive, po_ - t,
                                r ? &(*r)[1] : nullptr);
        };
        // The least t where giving the collectable gains one more dollar stops helping, searched outwards from
        // the parent's split (it seldom moves far) and then by bisection.
        auto helps = [&](i64 t) { return at(t + 1) < at(t); };
        i64 lo = 0, hi = po_;
        t = std::clamp<i64>(t, 0, po_);
        if (t < po_ && helps(t)) {
            lo = t + 1;
            for (i64 step = 1; lo < hi; step *= 2) {
                i64 probe = std::min(hi, t + step);
                if (probe < po_ && helps(probe)) {
                    lo = probe + 1;
                } else {
                    hi = probe;
                    break;
                }
            }
        } else {
            hi = t;
            for (i64 step = 1; lo < hi; step *= 2) {
                i64 probe = std::max(lo, t - step);
                if (probe < po_ && helps(probe)) {
                    lo = probe + 1;
                    break;
                }
                hi = probe;
            }
        }
        while (lo < hi) {
            i64 mid = lo + (hi - lo) / 2;
            if (helps(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        t = lo;
        long double twice = at(lo, &room);
        LossSplit bound;
        // Whole dollars: a bound a hair below a whole number may round up to it.
        bound.netGain = static_cast<i64>(std::ceil(twice / 2 - 1e-4L));
        // Every loss is applied unless every gain is covered, and other losses cover what collectable ones cannot.
        const std::size_t n = items_.size();
        i64 leastGains = b.fullCollectable + b.fullOther + b.discountCollectable + b.discountNonActive +
                         b.discountActive + (preI_[0][n] - preI_[0][k]) + (preI_[1][n] - preI_[1][k]);
        i64 applied = std::min(po_, leastGains);
        bound.other = std::max<i64>(0, std::min(po_, leastGains - pc_));
        bound.collectable = applied - bound.other;
        return bound;
    }

    // Depth first, with the nodes still to visit on a stack of its own: a year may hold more choice rows than
    // the call stack has room for.
    struct Node {
        std::size_t k;      // rows decided
        GainBuckets b;      // with their gains
        i64 t;              // the parent's split of other losses, where the bound starts looking
        bool takeIndexed;   // the decision on row k - 1
    };
    void Search(const GainBuckets& root, i64 t0) {
        std::vector<Node> pending{{0, root, t0, false}};
        while (!pending.empty()) {
            Node node = pending.back();
            pending.pop_back();
            if (++nodes_ > budget_) {
                exhausted_ = true;
                return;
            }
            const std::size_t k = node.k;
            if (k > 0) choice_[k - 1] = node.takeIndexed;
            if (k == items_.size()) {
                LossSplit s = BestLossSplit(node.b, pc_, po_);
                if (!found_ || SplitBetter(s, best_)) {
                    found_ = true;
                    best_ = s;
                    bestChoice_ = choice_;
                }
                continue;
            }
            std::array<i64, 2> room{};
            i64 t = node.t;
            LossSplit bound = Bound(k, node.b, room, t);
            if (found_ && !SplitBetter(bound, best_)) continue;
            const Item& it = items_[k];
            GainBuckets indexed = node.b, discounted = node.b;
            AddFull(indexed, it.cls, it.indexed);
            AddDiscount(discounted, it.cls, it.discount);
            // The side the relaxation takes first: indexation while the pool still has room for the whole gain.
            bool indexFirst = it.indexed <= room[it.cls == lcCollectable ? 0 : 1];
            pending.push_back({k + 1, indexFirst ? discounted : indexed, t, !indexFirst});
            pending.push_back({k + 1, indexFirst ? indexed : discounted, t, indexFirst});
        }
    }

    std::vector<Item> items_;
    GainBuckets fixed_;
    i64 pc_, po_;
    long long budget_;
    std::array<std::vector<i64>, 2> preI_, preP_, preD_;
    std::vector<bool> choice_, bestChoice_;
    LossSplit best_;
    bool found_ = false, exhausted_ = false;
    long long nodes_ = 0;
    i64 rootBound_ = 0;
};

// Spreads `amount` over the rows of one bucket in the tie-break order, each row up to its gain; the collectable
// part first, then the other. Amounts are written into the applied columns, an amount of 0 as an empty cell.
struct BucketFill {
    std::vector<std::pair<int, i64>> rows; // table row, gain
    void Spread(ChoiceTable& table, i64 collectable, i64 other) const {
        std::vector<std::pair<i64, i64>> put(rows.size(), {0, 0});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            i64 room = rows[i].second;
            i64 c = std::min(room, collectable);
            collectable -= c;
            i64 o = std::min(room - c, other);
            other -= o;
            put[i] = {c, o};
        }
        std::vector<ChoiceRow>& tableRows = table.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ChoiceRow& row = tableRows[rows[i].first];
            row.collectableApplied = put[i].first ? ChoiceAmount::General(put[i].first) : ChoiceAmount();
            row.otherApplied = put[i].second ? ChoiceAmount::General(put[i].second) : ChoiceAmount();
        }
    }
};

} // namespace

bool SplitBetter(const LossSplit& a, const LossSplit& b) {
    return std::make_tuple(a.netGain, a.Applied(), a.other) < std::make_tuple(b.netGain, b.Applied(), b.other);
}

i64 MostApplied(const GainBuckets& g, i64 pc, i64 po) {
    pc = std::max<i64>(0, pc);
    po = std::max<i64>(0, po);
    const i64 collectable = g.fullCollectable + g.discountCollectable;
    const i64 all = collectable + g.fullOther + g.discountNonActive + g.discountActive;
    // The smallest cut between the pools and the gains they may reduce: both pools, every gain, or the other
    // pool with the collectable gains (all a collectable loss can reach).
    return std::min({pc + po, all, po + collectable});
}

std::optional<LossSplit> SplitAt(const GainBuckets& g, i64 pc, i64 po, i64 sF, i64 sN, i64 sA) {
    const i64 gF = g.fullCollectable + g.fullOther, gN = g.discountCollectable + g.discountNonActive,
              gA = g.discountActive;
    if (sF < 0 || sN < 0 || sA < 0 || sF > gF || sN > gN || sA > gA) return std::nullopt;
    const i64 total = sF + sN + sA;
    // Losses reduce the year's gains as far as the gains allow; only where they go is a choice.
    if (total != MostApplied(g, pc, po)) return std::nullopt;
    // What of the applied amounts may lie on collectable gains, where collectable losses can go; as much of it
    // as they reach is theirs, which keeps other losses (free to reduce any later gain) to carry forward.
    const i64 room = std::min(g.fullCollectable, sF) + std::min(g.discountCollectable, sN);
    LossSplit s;
    s.sF = sF, s.sN = sN, s.sA = sA;
    s.collectable = std::min(std::max<i64>(0, pc), room);
    s.other = total - s.collectable;
    if (s.other > std::max<i64>(0, po)) return std::nullopt;
    s.netGain = (gF - sF) + HalfUp(gN - sN) + HalfUp(gA - sA);
    return s;
}

LossSplit BestLossSplit(const GainBuckets& g, i64 pc, i64 po) {
    pc = std::max<i64>(0, pc);
    po = std::max<i64>(0, po);
    const i64 gF = g.fullCollectable + g.fullOther, gN = g.discountCollectable + g.discountNonActive,
              gA = g.discountActive;
    const i64 fc = g.fullCollectable;
    const i64 applied = MostApplied(g, pc, po);
    // What of the collectable losses must lie on collectable gains for every loss to find a gain.
    const i64 need = std::max<i64>(0, applied - po);
    std::optional<LossSplit> best;
    auto consider = [&](i64 sF, i64 sN, i64 sA) {
        std::optional<LossSplit> s = SplitAt(g, pc, po, sF, sN, sA);
        if (s && (!best || SplitBetter(*s, *best))) best = s;
    };
    // Full-weight gains take as much as they can while the collectable discount gains keep room for what the
    // collectable losses need. A dollar moved from them to a discount line saves at most half a dollar, plus
    // a dollar of rounding per line, so two steps back can tie (and leave more room for collectable losses)
    // but never win. On the discount lines only the parity of each remainder matters, so the ends of the
    // range and their neighbours cover every case.
    const i64 mostF = std::min(gF, applied - std::max<i64>(0, need - fc));
    for (i64 sF = mostF; sF >= 0 && sF >= mostF - 2; --sF) {
        const i64 left = applied - sF;
        const i64 leastN = std::max<i64>(0, need - std::min(fc, sF));
        const i64 lo = std::max({leastN, left - gA, i64{0}}), hi = std::min(gN, left);
        for (i64 sN : {lo, lo + 1, hi - 1, hi})
            if (sN >= lo && sN <= hi) consider(sF, sN, left - sN);
    }
    if (best) return *best;
    // Unreachable for whole-dollar inputs; nothing applied is the safe answer.
    LossSplit none;
    none.netGain = gF + HalfUp(gN) + HalfUp(gA);
    return none;
}

LowestProblem ReadLowestProblem(const ChoiceTable& table, const FieldTable& fields) {
    LowestProblem p;
    const std::vector<ChoiceRow>& rows = table.Rows();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ChoiceRow& v = rows[r];
        LowestRow row;
        row.row = r;
        row.cls = ClassOf(v.cls);
        row.choice = v.IsChoice();
        row.indexed = Dollars(v.indexed.Whole());
        row.discount = Dollars(v.discount.Whole());
        row.other = Dollars(v.other.Whole());
        bool gainRow = !v.Deferred() && !(v.loss.Whole() > 0) && row.cls != lcNone;
        if (row.choice)
            row.counted = gainRow && row.indexed >= 0 && row.discount >= 0;
        else
            row.counted = gainRow && v.ChoiceRequired() == TChoiceRequired::crNo &&
                          (row.indexed > 0 || row.discount > 0 || row.other > 0);
        p.rows.push_back(row);
    }
    p.collectablePool = std::max<i64>(0, Dollars(table.CurrentCollectableLosses() + fields.GetFieldVal(kFieldPriorCollectableLosses)));
    p.otherPool = std::max<i64>(0, Dollars(table.CurrentOtherLosses() + fields.GetFieldVal(kFieldPriorOtherLosses)));
    return p;
}

GainBuckets BucketsFor(const LowestProblem& p, const std::vector<bool>& indexed) {
    GainBuckets b;
    std::size_t i = 0;
    for (const LowestRow& r : p.rows) {
        if (!r.counted) continue;
        if (r.choice) {
            bool idx = i < indexed.size() && indexed[i];
            ++i;
            if (idx)
                AddFull(b, r.cls, r.indexed);
            else
                AddDiscount(b, r.cls, r.discount);
        } else if (r.indexed > 0) {
            AddFull(b, r.cls, r.indexed);
        } else if (r.discount > 0) {
            AddDiscount(b, r.cls, r.discount);
        } else {
            AddFull(b, r.cls, r.other);
        }
    }
    return b;
}

LowestSolution SolveLowest(const LowestProblem& p, long long nodeBudget) {
    LowestSolution sol;
    std::vector<LowestSearch::Item> items;
    std::vector<bool> methods;
    for (const LowestRow& r : p.rows) {
        if (!r.counted || !r.choice) continue;
        TDominance d = Dominance(r);
        methods.push_back(d == dmIndexed);
        if (d == dmFree) items.push_back({r.indexed, r.discount, r.cls, static_cast<int>(methods.size() - 1)});
    }
    std::vector<bool> fixedMethods = methods;
    GainBuckets fixed;
    {
        // The buckets without the free rows.
        LowestProblem withoutFree = p;
        std::vector<bool> m;
        std::size_t i = 0;
        for (LowestRow& r : withoutFree.rows) {
            if (!r.counted || !r.choice) continue;
            if (Dominance(r) == dmFree) r.counted = false;
            else m.push_back(methods[i]);
            ++i;
        }
        fixed = BucketsFor(withoutFree, m);
    }
    // Most saved per dollar of indexed gain first; ties in a fixed order of the amounts and the class (rows that
    // agree on all three are interchangeable).
    std::stable_sort(items.begin(), items.end(), [](const LowestSearch::Item& a, const LowestSearch::Item& b) {
        __int128 lhs = static_cast<__int128>(a.discount - a.indexed) * b.indexed;
        __int128 rhs = static_cast<__int128>(b.discount - b.indexed) * a.indexed;
        if (lhs != rhs) return lhs > rhs;
        return std::tie(a.indexed, a.discount, a.cls) < std::tie(b.indexed, b.discount, b.cls);
    });
    LowestSearch search(items, fixed, p.collectablePool, p.otherPool, nodeBudget);
    search.Run();
    sol.nodes = search.Nodes();
    sol.proven = !search.Exhausted();
    sol.bound = search.RootBound();
    sol.indexed = fixedMethods;
    if (search.Found()) {
        for (std::size_t k = 0; k < items.size(); ++k) sol.indexed[items[k].index] = search.BestChoice()[k];
        sol.split = search.Best();
    } else {
        // The budget ran out before any complete choice: the relaxation's own order.
        for (const auto& it : items) sol.indexed[it.index] = false;
        sol.split = BestLossSplit(BucketsFor(p, sol.indexed), p.collectablePool, p.otherPool);
    }
    return sol;
}

LowestResult MakeLowestChoices(ChoiceTable& table, FieldTable& fields, long long nodeBudget) {
    // Deferral questions still open are answered as the automatic deferral choice answers them.
    for (ChoiceRow& row : table.Rows())
        if (row.CanDefer() && !row.DeferAutomatic() && row.Defer() == TDeferAnswer::daUnanswered) AnswerDeferral(row);
    table.Recompute(fields);
    const Extended concessions = StoredConcessions(fields);

    LowestResult result;
    {
        ChoiceTable fixedOrder = table;
        MakeAllChoicesAsAnswered(fixedOrder, fields);
        result.fixedOrder = ScheduleNetCapitalGain(fixedOrder, fields);
    }

    table.ClearColumns(ccCollectableApplied, ccTransferredApplied);
    LowestProblem p = ReadLowestProblem(table, fields);
    LowestSolution sol = SolveLowest(p, nodeBudget);
    result.proven = sol.proven;
    result.nodes = sol.nodes;
    result.bound = sol.bound - concessions;

    // Methods: the search's for the rows it weighed; the fixed rule for choice rows that are no gain this year.
    std::vector<std::vector<std::pair<RowKey, std::pair<int, i64>>>> buckets(5);
    enum { bFC, bFO, bDC, bDN, bDA };
    std::size_t i = 0;
    std::vector<ChoiceRow>& rows = table.Rows();
    for (const LowestRow& r : p.rows) {
        ChoiceRow& row = rows[r.row];
        if (r.choice && !r.counted) {
            row.SetMethod(r.discount / 2 > r.indexed ? TMethod::mdIndexed : TMethod::mdDiscount);
            continue;
        }
        if (!r.counted) continue;
        bool full;
        i64 gain;
        if (r.choice) {
            full = sol.indexed[i++];
            gain = full ? r.indexed : r.discount;
            row.SetMethod(full ? TMethod::mdIndexed : TMethod::mdDiscount);
        } else if (r.indexed > 0) {
            full = true, gain = r.indexed;
        } else if (r.discount > 0) {
            full = false, gain = r.discount;
        } else {
            full = true, gain = r.other;
        }
        int bucket = full ? (r.cls == lcCollectable ? bFC : bFO)
                          : (r.cls == lcCollectable ? bDC : r.cls == lcNonActive ? bDN : bDA);
        buckets[bucket].push_back({KeyOf(row), {r.row, gain}});
    }

    // The split's amounts by bucket: collectable gains take what they can of both kinds of loss first.
    const LossSplit& s = sol.split;
    GainBuckets g = BucketsFor(p, sol.indexed);
    bool covered = s.sF >= g.fullCollectable && s.sN >= g.discountCollectable;
    i64 onFC = covered ? g.fullCollectable : std::min(g.fullCollectable, s.sF);
    i64 onDC = covered ? g.discountCollectable : std::min(g.discountCollectable, s.sN);
    i64 cFC = std::min(s.collectable, onFC), cDC = s.collectable - cFC;
    const i64 amounts[5][2] = {{cFC, onFC - cFC}, {0, s.sF - onFC}, {cDC, onDC - cDC}, {0, s.sN - onDC}, {0, s.sA}};
    for (int b = 0; b < 5; ++b) {
        std::sort(buckets[b].begin(), buckets[b].end());
        BucketFill fill;
        for (const auto& entry : buckets[b]) fill.rows.push_back(entry.second);
        fill.Spread(table, amounts[b][0], amounts[b][1]);
    }
    table.Recompute(fields);
    result.lowest = ScheduleNetCapitalGain(table, fields);
    return result;
}

std::string LowestReport(const LowestResult& r) {
    auto money = [](Extended v) { return FormatMoney(v, 0, 18); };
    std::string text = r.proven ? "Lowest net capital gain on the schedule: "
                                : "Lowest found; not proven: net capital gain on the schedule ";
    text += money(r.lowest);
    if (r.lowest < r.fixedOrder)
        return text + ", " + money(r.fixedOrder - r.lowest) + " lower than the fixed-order choices (" +
               money(r.fixedOrder) + ").";
    return text + (r.proven ? "; the fixed-order choices were already lowest." : ", as the fixed-order choices.");
}

std::optional<TableRefusal> RecalculateYearLowest(FieldTable& fields, Worksheets& worksheets, LowestResult& result) {
    ChoiceTable table;
    table.Build(fields, worksheets);
    table.Recompute(fields);
    result = MakeLowestChoices(table, fields);
    return LeaveChoiceTable(fields, worksheets, table);
}

} // namespace varlo
