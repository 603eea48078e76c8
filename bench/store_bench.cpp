// Speed of the worksheet swap and of clearing a large table. Figures are compared against the baseline
// in the same run (copying the blocks' slots by hand), never asserted.
#include <benchmark/benchmark.h>

#include "store/Worksheets.h"

using namespace varlo;

namespace {

constexpr int kKind = 451;

// A worksheet of 140 fields: all of 710..749 and 1100..1199, of mixed types.
void FillBlocks(FieldTable& t, int seed) {
    for (int n = 710; n <= 749; ++n) {
        if (n % 3 == 0)
            t.SetFieldStr(n, "Text field number " + std::to_string(n + seed));
        else
            t.SetFieldVal(n, static_cast<Extended>(n * 1.5 + seed));
    }
    for (int n = 1100; n <= 1199; ++n) {
        if (n % 10 == 0)
            t.SetFieldLst(n, {"01/07/2004", "Cost", "100", "", "x"});
        else if (n % 7 == 0)
            t.SetFieldChecked(n);
        else
            t.SetFieldVal(n, static_cast<Extended>(n + seed));
    }
}

void BM_CopyBlocksBaseline(benchmark::State& state) {
    FieldTable t;
    FillBlocks(t, 0);
    std::vector<Slot> copy(140);
    for (auto _ : state) {
        int i = 0;
        for (int n = 710; n <= 749; ++n) copy[i++] = t.SlotAt(n);
        for (int n = 1100; n <= 1199; ++n) copy[i++] = t.SlotAt(n);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyBlocksBaseline);

void BM_StoreWorksheet140(benchmark::State& state) {
    FieldTable t;
    Worksheets w(t);
    for (int k = 1; k <= state.range(0); ++k) {
        FillBlocks(t, k);
        (void)w.StoreWorksheet(kKind, k);
    }
    // One in the middle of the kind, as a person editing any one of them would store it.
    int middle = static_cast<int>(state.range(0) + 1) / 2;
    w.LoadWorksheet(kKind, middle);
    for (auto _ : state) (void)w.StoreWorksheet(kKind, middle);
}
BENCHMARK(BM_StoreWorksheet140)->Arg(1)->Arg(100)->Arg(10000);

void BM_LoadWorksheet140(benchmark::State& state) {
    FieldTable t;
    Worksheets w(t);
    for (int k = 1; k <= state.range(0); ++k) {
        FillBlocks(t, k);
        (void)w.StoreWorksheet(kKind, k);
    }
    int middle = static_cast<int>(state.range(0) + 1) / 2;
    for (auto _ : state) w.LoadWorksheet(kKind, middle);
}
BENCHMARK(BM_LoadWorksheet140)->Arg(1)->Arg(100)->Arg(10000);

void BM_ClearAllFields2000Worksheets(benchmark::State& state) {
    FieldTable source;
    Worksheets w(source);
    for (int k = 1; k <= 2000; ++k) {
        FillBlocks(source, k);
        (void)w.StoreWorksheet(kKind + k % 12, (k - 1) / 12 + 1);
    }
    for (auto _ : state) {
        state.PauseTiming();
        FieldTable t = source;
        state.ResumeTiming();
        t.ClearAllFields();
        benchmark::DoNotOptimize(t.FieldType(kKind + 751));
    }
}
BENCHMARK(BM_ClearAllFields2000Worksheets)->Unit(benchmark::kMillisecond);

} // namespace
