// Speed of recalculating a whole year, as `varlo-cgt recalc --auto-choices` does: every share worksheet
// recalculated, the choice table built, the automatic choices, validation, the choices stored and the
// schedule computed. Returns of n share assets, mixed gains (short-held, discount-only and either-method)
// and losses. Figures are read, never asserted; the complexity fit shows how the cost grows.
#include <benchmark/benchmark.h>

#include <string>

#include "ShareYear.h"
#include "cgt/AutoChoices.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "cgt/FiguresCheck.h"

using namespace varlo;

namespace {

FieldTable YearOf(int assets) {
    FieldTable f;
    FillShareYear(f, assets);
    return f;
}

void BM_RecalcYearWithAutoChoices(benchmark::State& state) {
    const FieldTable year = YearOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        FieldTable f = year;
        state.ResumeTiming();
        Worksheets w(f);
        std::optional<TableRefusal> refusal = RecalculateYear(f, w, true);
        if (refusal) state.SkipWithError(refusal->message.c_str());
        benchmark::DoNotOptimize(f.GetFieldVal(1578));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecalcYearWithAutoChoices)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// What Close adds when it checks whether the return's figures are stale: the year of a computed return worked
// again on a copy of its fields, with the stored choices, and compared. Read against the recalculation above.
void BM_CheckReturnFigures(benchmark::State& state) {
    FieldTable year = YearOf(static_cast<int>(state.range(0)));
    Worksheets w(year);
    if (RecalculateYear(year, w, true)) state.SkipWithError("the year was refused");
    for (auto _ : state) {
        FiguresCheck check = CheckReturnFigures(year);
        if (!check.UpToDate()) state.SkipWithError("a computed year reads as stale");
        benchmark::DoNotOptimize(check.differences.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckReturnFigures)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
