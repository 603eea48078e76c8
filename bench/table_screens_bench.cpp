// Speed of the table screens against their baselines in the same process: Next from the introduction into the
// choice table (2103) with n share assets against the core's own year calculation on the same return, and the
// CGT schedule screen (2107, 78 read-only boxes) against a bare form with as many boxes and labels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "cgt/CgtSchedule.h"
#include "interview/TFrameWnd.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "ShareYear.h"
#include "platform/PlatformServices.h"

using namespace varlo;

namespace {

ScriptedMessageService g_messages;

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}


// Baseline: the whole year in core, as varlo-cgt recalc --auto-choices computes it.
void BM_CoreYear(benchmark::State& state) {
    FieldTable year;
    FillShareYear(year, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        FieldTable f = year;
        state.ResumeTiming();
        Worksheets w(f);
        benchmark::DoNotOptimize(RecalculateYear(f, w, true));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CoreYear)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// Next on 2102 until the choice table is painted; Prev back is not timed.
void BM_NextIntoChoiceTable(benchmark::State& state) {
    ScopedPlatform platform{PlatformServices{&g_messages}};
    TModule module;
    ModuleStartArgs args;
    args.position = 2102;
    module.Run(args);
    FillShareYear(module.Fields(), static_cast<int>(state.range(0)));
    Settle();
    TFrameWnd& frame = *module.Frame();
    for (auto _ : state) {
        frame.NextButton()->click();
        module.MainForm()->repaint();
        Settle();
        state.PauseTiming();
        if (module.Position().ScreenId() != 2103) state.SkipWithError("Next did not reach the choice table");
        frame.PrevButton()->click();
        Settle();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NextIntoChoiceTable)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// Baseline: a form of the screen's size with 78 read-only boxes and their labels, created, shown and painted.
void BM_BareFormWith78Boxes(benchmark::State& state) {
    for (auto _ : state) {
        QWidget form;
        form.resize(800, 575);
        for (int i = 0; i < 78; ++i) {
            auto* label = new QLabel(QStringLiteral("Label %1").arg(i), &form);
            label->setGeometry(16, 10 + i * 24, 200, 20);
            auto* edit = new QLineEdit(QString::number(i * 100), &form);
            edit->setReadOnly(true);
            edit->setGeometry(240, 10 + i * 24, 80, 20);
        }
        form.show();
        form.repaint();
        Settle();
    }
}
BENCHMARK(BM_BareFormWith78Boxes)->Unit(benchmark::kMillisecond);

// The schedule screen shown from 2106 (the return holds a computed schedule) and painted; the way back untimed.
void BM_ShowSchedule(benchmark::State& state) {
    ScopedPlatform platform{PlatformServices{&g_messages}};
    TModule module;
    ModuleStartArgs args;
    args.position = 2102;
    module.Run(args);
    FillShareYear(module.Fields(), 20);
    if (RecalculateYear(module.Fields(), module.Sheets(), true)) state.SkipWithError("the year was refused");
    TFrameWnd& frame = *module.Frame();
    for (auto _ : state) {
        module.Position().SetFromScreenId(2107);
        frame.ShowCurrentScreen();
        module.MainForm()->repaint();
        Settle();
        state.PauseTiming();
        module.Position().SetFromScreenId(2102);
        frame.ShowCurrentScreen();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowSchedule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
