// Speed of recalculating a whole year, as `varlo-cgt recalc --auto-choices` does: every share worksheet
// recalculated, the choice table built, the automatic choices, validation, the choices stored and the
// schedule computed. Returns of n share assets, mixed gains (short-held, discount-only and either-method)
// and losses. Figures are read, never asserted; the complexity fit shows how the cost grows.
#include <benchmark/benchmark.h>

#include <string>

#include "cgt/AutoChoices.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"

using namespace varlo;

namespace {

FieldTable YearOf(int assets) {
    FieldTable f;
    Worksheets w(f);
    static const char* kAcquired[] = {"15/08/2003", "15/08/2002", "15/03/1987", "15/08/2003"};
    for (int i = 0; i < assets; ++i) {
        int kind = i % 4;
        const char* acquired = kAcquired[kind];
        int cost = 1000 + (i % 97) * 10;
        int proceeds = kind == 3 ? cost / 2 : cost * 2; // every fourth is a loss
        w.ClearWorksheetBlocks();
        f.SetFieldStr(710, "Co " + std::to_string(i));
        f.SetFieldStr(714, i % 8 == 1 ? "SA" : "SN");
        f.SetFieldStr(726, acquired);
        f.SetFieldStr(739, "15/09/2004");
        f.SetFieldVal(742, Extended(proceeds));
        f.SetFieldLst(737, {"1 - Purchase/Acquisition cost", acquired, "", "shares", std::to_string(cost) + ".00", "",
                            "", ""});
        w.StoreWorksheetAndEnd(451, i + 1);
    }
    f.SetFieldVal(921, Extended(5000));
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

} // namespace
