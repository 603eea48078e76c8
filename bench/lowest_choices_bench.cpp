// The lowest choices on a large year, against the fixed-order automatic choices on the same table in the same
// run: 4,000 rows, 1,000 of them free to use either method, the rest gains of one method and losses, and a
// loss pool that falls inside the range the indexed gains can fill (where the choice is a knapsack).
// The argument is the loss pool as a percentage of the year's gains. A dynamic programme over whole dollars of
// the pool on the same rows is measured beside them: its cost grows with the pool, the search's does not.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/DecimalText.h"
#include "cgt/AutoChoices.h"
#include "cgt/ChoiceTable.h"
#include "cgt/LowestChoices.h"

using namespace varlo;

namespace {

struct BigYear {
    FieldTable fields;
    ChoiceTable table;
};

// 4,000 rows: every fourth a choice row, every fourth a loss, the rest gains of one method; shares, real
// estate, active assets and a few collectables.
void FillBigYear(BigYear& y, int lossPercent) {
    std::mt19937 rng(2005);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const char* kTypes[] = {"SN", "SN", "UN", "RN", "ON", "SA", "RA", "A"};
    GridList& g = y.table.Grid();
    long long gains = 0;
    std::vector<int> lossRows;
    for (int i = 0; i < 4000; ++i) {
        int r = g.AppendRow();
        std::string type = kTypes[pick(0, 7)];
        g.SetCell(ccGrouping, r, "Shares");
        g.SetCell(ccDescription, r, "Parcel " + std::to_string(i));
        g.SetCell(ccAssetType, r, type);
        g.SetCell(ccSource, r, "451");
        g.SetCell(ccNumber, r, std::to_string(i + 1));
        g.SetCell(ccRowCode, r, "C");
        g.SetCell(ccCanDefer, r, "No");
        int d = pick(200, 20000);
        switch (i % 4) {
        case 0: { // either method: the indexed gain between half and all of the discount gain
            int indexed = d / 2 + pick(1, d / 2 - 1);
            g.SetCell(ccIndexed, r, Whole10(indexed));
            g.SetCell(ccDiscount, r, Whole10(d));
            g.SetCell(ccChoiceRequired, r, "Yes");
            g.SetCell(ccIndexFactor, r, FormatFixed(Extended(indexed) / d * 100, 5, 18));
            gains += indexed;
            break;
        }
        case 1:
            g.SetCell(ccDiscount, r, Whole10(d));
            g.SetCell(ccChoiceRequired, r, "No");
            gains += d;
            break;
        case 2:
            g.SetCell(ccOther, r, Whole10(d / 3));
            g.SetCell(ccChoiceRequired, r, "No");
            gains += d / 3;
            break;
        default:
            g.SetCell(ccChoiceRequired, r, "No");
            lossRows.push_back(r);
            break;
        }
    }
    long long pool = gains * lossPercent / 100;
    for (int r : lossRows) g.SetCell(ccLoss, r, Whole10(pool / static_cast<long long>(lossRows.size())));
    y.table.Recompute(y.fields);
}

void BM_FixedOrderChoices(benchmark::State& state) {
    BigYear y;
    FillBigYear(y, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ChoiceTable t = y.table;
        MakeAllChoicesAsAnswered(t, y.fields);
        benchmark::DoNotOptimize(t.NetCapitalGain());
    }
}
BENCHMARK(BM_FixedOrderChoices)->Arg(5)->Arg(15)->Arg(25)->Arg(35)->Arg(45)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_LowestChoices(benchmark::State& state) {
    BigYear y;
    FillBigYear(y, static_cast<int>(state.range(0)));
    LowestResult last;
    for (auto _ : state) {
        ChoiceTable t = y.table;
        last = MakeLowestChoices(t, y.fields);
        benchmark::DoNotOptimize(last.lowest);
    }
    state.counters["nodes"] = static_cast<double>(last.nodes);
    state.counters["proven"] = last.proven;
    state.counters["lowest"] = static_cast<double>(last.lowest);
    state.counters["fixed_order"] = static_cast<double>(last.fixedOrder);
    state.counters["bound"] = static_cast<double>(last.bound);
}
BENCHMARK(BM_LowestChoices)->Arg(5)->Arg(15)->Arg(25)->Arg(35)->Arg(45)->Arg(60)->Unit(benchmark::kMillisecond);

// The dynamic programme's core alone, on the same rows: for every whole dollar of the pool the indexed gains
// can fill, the least discounted gain. One pool, no rounding: an exact programme carries more state than this.
void BM_DollarProgrammeCore(benchmark::State& state) {
    BigYear y;
    FillBigYear(y, static_cast<int>(state.range(0)));
    LowestProblem p = ReadLowestProblem(y.table, y.fields);
    std::int64_t pool = p.otherPool + p.collectablePool;
    std::vector<std::pair<std::int64_t, std::int64_t>> items;
    for (const LowestRow& r : p.rows)
        if (r.counted && r.choice) items.push_back({r.indexed, r.discount});
    for (auto _ : state) {
        std::vector<std::int64_t> least(static_cast<std::size_t>(pool) + 1, INT64_MAX / 2);
        least[0] = 0;
        for (const auto& [indexed, discount] : items) {
            for (std::int64_t f = pool; f >= 0; --f) {
                std::int64_t keep = least[f] + discount;
                std::int64_t to = std::min(pool, f + indexed);
                least[to] = std::min(least[to], least[f]);
                least[f] = keep;
            }
        }
        benchmark::DoNotOptimize(least.data());
    }
    state.counters["pool_dollars"] = static_cast<double>(pool);
}
BENCHMARK(BM_DollarProgrammeCore)->Arg(5)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
