// Showing the calculation screen (2016) for a parcel with 1,000 cost elements against the core calculation
// alone in the same process: the screen should add no more than the calculation's own time again.
// Figures are read, never asserted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "cgt/WorksheetCalculation.h"
#include "interview/TFrameWnd.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"

using namespace varlo;

namespace {

ScriptedMessageService g_messages;

// A parcel of shares bought over 15 years with 1,000 costs of every kind, sold in the income year.
void ParcelInBlocks(FieldTable& t) {
    static const char* kItems[] = {"1 - Purchase/Acquisition cost", "2A - Incidentals re holding and acquisition",
                                   "3A - Non-capital costs of ownership", "4 - Capital expenditure - increases value",
                                   "2B - Incidentals re specific CGT event", "6C - Adjustments to the cost base"};
    t.SetFieldStr(710, "Parcel");
    t.SetFieldStr(714, "SN");
    t.SetFieldStr(726, "01/01/1990");
    t.SetFieldStr(739, "15/08/2004");
    t.SetFieldVal(742, Extended(2000000));
    StringList list;
    for (int i = 0; i < 1000; ++i) {
        const char* item = kItems[i % 6];
        CalendarDate d{1990 + (i / 12) % 15, 1 + i % 12, 1 + i % 28};
        std::string amount = item[0] == '6' ? "-12.50" : std::to_string(100 + i) + ".25";
        for (const std::string& text : {std::string(item), d.Format(), std::string(), std::string("element"), amount,
                                        std::string(i % 5 == 0 ? "10" : ""), std::string(), std::string()})
            list.push_back(text);
    }
    t.SetFieldLst(737, list);
}

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Baseline: the calculation varlo-cgt calc makes, stored into the blocks.
void BM_CoreCalculation(benchmark::State& state) {
    FieldTable t;
    ParcelInBlocks(t);
    for (auto _ : state) {
        WorksheetCalculation calc = RecalculateCurrent(t, ckShares);
        benchmark::DoNotOptimize(calc);
    }
}
BENCHMARK(BM_CoreCalculation)->Unit(benchmark::kMillisecond);

// The whole show of 2016: the worksheet opened, calculated, loaded into the boxes and both grids, painted.
void BM_ShowCalculationScreen(benchmark::State& state) {
    ScopedPlatform platform{PlatformServices{&g_messages}};
    TModule module;
    ModuleStartArgs args;
    args.position = 2004;
    module.Run(args);
    ParcelInBlocks(module.Fields());
    module.Sheets().StoreWorksheet(ckShares, 1);
    module.Sheets().ClearWorksheetBlocks();
    TFrameWnd& frame = *module.Frame();
    module.Position().SetFromScreenId(2016);
    for (auto _ : state) {
        module.screenMemory.clear(); // every show calculates afresh
        // The show paints what it changed, in its own event processing and the settling after it; a forced
        // repaint of the whole window here would paint every widget a second time.
        frame.ShowCurrentScreen();
        Settle();
    }
    if (module.Position().ScreenId() != 2016 || !frame.CurrentScreen()) state.SkipWithError("2016 did not show");
}
BENCHMARK(BM_ShowCalculationScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
