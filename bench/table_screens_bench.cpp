// Speed of the table screens against their baselines in the same process: Next from the introduction into the
// choice table (2103), Next into each of 2104 to 2107 with Varlo's choices made, and the whole run of the table
// screens from 2102 to the end, with n share assets, against the core's own year calculation on the same
// return; and the CGT schedule screen (2107, 78 read-only boxes) against a bare form with as many boxes and
// labels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdlib>
#include <map>
#include <optional>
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


// The share year of n assets, made once per size.
const FieldTable& Year(int assets) {
    static std::map<int, FieldTable> years;
    auto [it, added] = years.try_emplace(assets);
    if (added) FillShareYear(it->second, assets);
    return it->second;
}

// The module started at 2102 on a share year, walked through the table screens as a person would.
class TableRun {
public:
    explicit TableRun(int assets) {
        ModuleStartArgs args;
        args.position = 2102;
        module_.Run(args);
        module_.Fields() = Year(assets);
        Settle();
    }
    int Screen() { return module_.Position().ScreenId(); }
    void Next() { Press(module_.Frame()->NextButton()); }
    void Prev() { Press(module_.Frame()->PrevButton()); }
    // "Let Varlo make all choices" on the choice table, answering its question Yes.
    void LetVarloChoose() {
        auto* button = module_.MainForm()->findChild<QPushButton*>(QStringLiteral("ApplyLossBtn"));
        if (!button) return;
        g_messages.QueueAnswer(MsgResult::Yes);
        Press(button);
    }
    // From 2102 to the screen before `target`, with Varlo's choices made on the way.
    bool WalkTo(int target) {
        Next();
        if (Screen() != 2103) return false;
        LetVarloChoose();
        while (Screen() != target && Screen() < 2107) Next();
        return Screen() == target;
    }

private:
    void Press(QPushButton* button) {
        button->click();
        if (QWidget* main = module_.MainForm()) main->repaint();
        Settle();
    }
    ScopedPlatform platform_{PlatformServices{&g_messages}};
    TModule module_;
};

// Next into `target` (2104 to 2107) from the screen before it, Varlo's choices made; the way back is not timed.
void NextInto(benchmark::State& state, int target) {
    TableRun run(static_cast<int>(state.range(0)));
    if (!run.WalkTo(target)) return state.SkipWithError("the walk did not reach the screen");
    run.Prev();
    int before = run.Screen();
    for (auto _ : state) {
        run.Next();
        state.PauseTiming();
        if (run.Screen() != target) state.SkipWithError("Next did not reach the screen");
        run.Prev();
        if (run.Screen() != before) state.SkipWithError("Prev did not go back");
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
void BM_NextInto2104(benchmark::State& state) { NextInto(state, 2104); }
void BM_NextInto2105(benchmark::State& state) { NextInto(state, 2105); }
void BM_NextInto2106(benchmark::State& state) { NextInto(state, 2106); }
void BM_NextInto2107(benchmark::State& state) { NextInto(state, 2107); }
BENCHMARK(BM_NextInto2104)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_NextInto2105)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_NextInto2106)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_NextInto2107)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole table run: Next from 2102, Varlo's choices, Next through 2104 to 2107 and Next off the schedule,
// which ends the interview. Starting the module on the year is not timed.
void BM_WholeTableRun(benchmark::State& state) {
    int assets = static_cast<int>(state.range(0));
    (void)Year(assets);
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<TableRun> run(std::in_place, assets);
        state.ResumeTiming();
        bool reached = run->WalkTo(2107);
        run->Next();
        state.PauseTiming();
        if (!reached) state.SkipWithError("the run did not reach the schedule");
        run.reset();
        Settle();
        state.ResumeTiming();
    }
    state.SetComplexityN(assets);
}
BENCHMARK(BM_WholeTableRun)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(3);

// Baseline: the whole year in core, as varlo-cgt recalc --auto-choices computes it.
void BM_CoreYear(benchmark::State& state) {
    const FieldTable& year = Year(static_cast<int>(state.range(0)));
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
