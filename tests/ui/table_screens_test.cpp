// The table screens on the real module: each bound to its field both ways, the choice table's buttons with
// their questions answered Yes and No, and a refusal that leaves the return as it was and the user's edits on
// the screen. Returns come from the recalc fixtures, loaded the way `varlo-cgt load` loads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <set>

#include "NotificationRecorder.h"
#include "base/Json.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "cgt/ConcessionTable.h"
#include "cgt/FiguresCheck.h"
#include "cgt/AssetVocabulary.h"
#include "interview/ScreenTable.h"
#include "module/TMainForm.h"
#include "controls/TTaxEdit.h"
#include "controls/TTextLbl.h"
#include "controls/TXGrid.h"
#include "controls/TXGridInplaceEdit.h"
#include "interview/TFrameWnd.h"
#include "interview/TNavigatorFrame.h"
#include "module/TModule.h"
#include "printing/TPreviewForm.h"
#include "platform/PlatformServices.h"
#include "screens/TableRows.h"
#include "store/DataFile.h"
#include "store/ReturnJson.h"

using namespace varlo;

namespace {

struct TableScreensTest : ::testing::Test {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    NotificationRecorder host;
    std::unique_ptr<TModule> owned = std::make_unique<TModule>();
    TModule& module = *owned;

    // The module started at 2102 on the fixture's return.
    void Start(const char* fixture, int position = 2102) {
        ModuleStartArgs args;
        args.notifyTarget = &host;
        args.commandLine = "host.exe";
        args.position = 2102;
        module.Run(args);
        if (fixture) {
            QFile file(QStringLiteral(VARLO_RECALC_DIR "/%1.json").arg(fixture));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            std::string error;
            std::optional<JsonValue> json = ParseJson(file.readAll().toStdString(), error);
            ASSERT_TRUE(json) << error;
            InterviewPosition ignored;
            ASSERT_TRUE(LoadReturnJson(*json, module.Fields(), ignored, error)) << error;
        }
        if (position != 2102) Go(position);
    }
    void Go(int id) {
        module.Position().SetFromScreenId(id);
        Frame().ShowCurrentScreen();
        Process();
    }
    TFrameWnd& Frame() { return *module.Frame(); }
    int ScreenId() { return module.Position().ScreenId(); }
    FieldTable& Fields() { return module.Fields(); }
    void Process() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    template <typename T = QWidget>
    T* Find(const char* name) {
        return Frame().CurrentScreen() ? Frame().CurrentScreen()->findChild<T*>(name) : nullptr;
    }
    TXGrid& Grid() { return *Find<TXGrid>("XGrid1"); }
    // The data row whose description starts so (grid rows from 1), 0 when none.
    int RowOf(const std::string& description, int column = ccDescription) {
        for (int r = 1; r < Grid().RowCount(); ++r)
            if (Grid().Cell(column, r).rfind(description, 0) == 0) return r;
        return 0;
    }
    // The whole return, every amount with its ten bytes (the position left out).
    std::string Bytes() { return DumpReturnJson(Fields(), InterviewPosition{}); }
    std::string Last() { return messages.Messages().empty() ? std::string() : messages.Messages().back().text; }
    std::string Label(const char* name) { return Find<QLabel>(name)->text().toStdString(); }
};

} // namespace

TEST_F(TableScreensTest, ChoiceTableShowsTheYearAndLeavesTheReturnTotalsAlone) {
    Start("year");
    Fields().SetFieldVal(1578, 777); // what the last schedule said
    Fields().SetFieldVal(174, 777);
    Frame().NextButton()->click();
    ASSERT_EQ(ScreenId(), 2103);
    EXPECT_TRUE(Frame().Navigator()->isVisibleTo(&Frame()));
    // Old Co, Tulip Ltd and the two manual rows, in source order.
    EXPECT_EQ(Grid().RowCount(), 5);
    EXPECT_EQ(RowOf("Old Co"), 1);
    EXPECT_EQ(Grid().Cell(ccChoiceRequired, RowOf("Old Co")), "Yes");
    EXPECT_EQ(Grid().Cell(ccNetGain, RowOf("Tulip")), "    800.00");
    // Old Co waits for its method: no total is the net capital gain yet.
    EXPECT_EQ(Label("NetCapGainLabel"), "");
    EXPECT_FALSE(Find<TTextLbl>("TextLbl2")->isVisibleTo(Frame().CurrentScreen()));
    Grid().SetCell(ccMethod, RowOf("Old Co"), "Indexed");
    ASSERT_TRUE(Grid().MoveTo(ccIndexed, RowOf("Stamp")));
    EXPECT_EQ(Label("NetCapGainLabel"), "$4,140");
    EXPECT_TRUE(Find<TTextLbl>("TextLbl2")->isVisibleTo(Frame().CurrentScreen()));
    EXPECT_EQ(Find<TXGrid>("XGrid2")->Cell(0, 1), "Prior Years");
    EXPECT_EQ(Find<TXGrid>("XGrid2")->Cell(2, 1), "       100");
    // A change worked in by a click shows at once, and still nothing reaches the return's totals.
    Grid().SetCell(ccOtherApplied, RowOf("Tulip"), "100");
    ASSERT_TRUE(Grid().MoveTo(ccIndexed, RowOf("Tulip")));
    EXPECT_EQ(Grid().Cell(ccNetGain, RowOf("Tulip")), "    700.00");
    EXPECT_EQ(Label("NetCapGainLabel"), "$4,040");
    EXPECT_EQ(Fields().GetFieldVal(1578), 777);
    Frame().PrevButton()->click();
    EXPECT_EQ(ScreenId(), 2102);
    EXPECT_EQ(Fields().GetFieldVal(1578), 777);
    EXPECT_EQ(Fields().GetFieldVal(174), 777);
    // The frame kept the table as shown, for printing.
    EXPECT_EQ(Fields().GetFieldLst(803)->size(), 4u * ccColumnCount);
}

// The choice table keeps the section, description and asset type in place while it scrolls, the concession
// table the description and the three gains: shown by the fixed view, never entered.
TEST_F(TableScreensTest, ChoiceAndConcessionTablesFixTheirLeadingColumns) {
    struct Case {
        const char* fixture;
        int screen;
        int fixedCols;
        QString description; // how the first row's starts, in its fixed column
        int descriptionCol;
    } cases[] = {{"year", 2103, 3, "Old Co", ccDescription}, {"small_business", 2104, 4, "Active Co", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        owned = std::make_unique<TModule>();
        TModule& m = *owned;
        ModuleStartArgs args;
        args.notifyTarget = &host;
        args.position = 2102;
        m.Run(args);
        QFile file(QStringLiteral(VARLO_RECALC_DIR "/%1.json").arg(c.fixture));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::string error;
        std::optional<JsonValue> json = ParseJson(file.readAll().toStdString(), error);
        ASSERT_TRUE(json) << error;
        InterviewPosition ignored;
        ASSERT_TRUE(LoadReturnJson(*json, m.Fields(), ignored, error)) << error;
        ASSERT_FALSE(RecalculateYear(m.Fields(), m.Sheets(), true));
        m.Position().SetFromScreenId(c.screen);
        m.Frame()->ShowCurrentScreen();
        Process();
        TXGrid& grid = *m.Frame()->CurrentScreen()->findChild<TXGrid*>("XGrid1");
        EXPECT_EQ(grid.FixedCols(), c.fixedCols);
        auto* fixed = grid.findChild<QTableView*>("FixedColumns");
        ASSERT_NE(fixed, nullptr);
        EXPECT_TRUE(fixed->isVisibleTo(&grid));
        for (int col = 0; col < grid.ColCount(); ++col) {
            const bool shownFixed = col < c.fixedCols && grid.ColWidth(col) >= 0;
            EXPECT_EQ(!fixed->isColumnHidden(col), shownFixed) << col;
            EXPECT_TRUE(grid.isColumnHidden(col) || col >= c.fixedCols) << col;
        }
        EXPECT_TRUE(fixed->model()->index(0, c.descriptionCol).data().toString().startsWith(c.description));
        ASSERT_TRUE(grid.MoveTo(c.descriptionCol, 1));
        EXPECT_GE(grid.Col(), c.fixedCols);
    }
}

// One case per module: the fixture's return, the table as it opens, maybe a choice typed, then the button.
struct ChoiceButtonCase {
    const char* fixture;
    const char* button;
    const char* question;
    const char* row;
    int column;
    const char* typed; // a choice the user made before pressing, or nullptr
    const char* afterYes;
    MsgResult answer;
};

class ChoiceTableButtons : public TableScreensTest, public ::testing::WithParamInterface<ChoiceButtonCase> {};

TEST_P(ChoiceTableButtons, AskFirstAndActOnlyOnYes) {
    const ChoiceButtonCase& c = GetParam();
    Start(c.fixture, 2103);
    ASSERT_EQ(ScreenId(), 2103);
    int row = RowOf(c.row);
    ASSERT_GT(row, 0);
    if (c.typed) {
        Grid().SetCell(c.column, row, c.typed);
        ASSERT_TRUE(Grid().MoveTo(ccDescription, row));
    }
    GridList before = RowsOf(Grid());
    std::string shownBefore = Label("NetCapGainLabel");
    messages.Clear();
    messages.QueueAnswer(c.answer);
    Find<QPushButton>(c.button)->click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    const MessageRequest& asked = messages.Messages().front();
    EXPECT_EQ(asked.text.rfind(c.question, 0), 0u) << asked.text;
    EXPECT_NE(asked.text.find("\r\n\r\nDo you wish to continue?"), std::string::npos);
    EXPECT_EQ(asked.icon, MsgIcon::Question);
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    if (c.answer == MsgResult::No) {
        EXPECT_EQ(RowsOf(Grid()).ToList(), before.ToList());
        EXPECT_EQ(Label("NetCapGainLabel"), shownBefore);
        return;
    }
    EXPECT_EQ(Grid().Cell(c.column, RowOf(c.row)), c.afterYes);
}

const ChoiceButtonCase kButtonCases[] = {
    {"year", "ApplyLossBtn", "This step will now allow Varlo to make all of the method and deferment choices and to apply any qualifying losses",
     "Old Co", ccMethod, nullptr, "Indexed", MsgResult::Yes},
    {"year", "ApplyLossBtn", "This step will now allow Varlo to make all of the method", "Stamp", ccCollectableApplied,
     nullptr, "200", MsgResult::Yes},
    {"year", "ApplyLossBtn", "This step will now allow Varlo to make all of the method", "Old Co", ccMethod, nullptr,
     "", MsgResult::No},
    {"small_business", "DeferBtn", "This step will now allow Varlo to make all of the deferment choices.", "Swap Co",
     ccDefer, "No", "Yes", MsgResult::Yes},
    {"small_business", "DeferBtn", "This step will now allow Varlo to make all of the deferment choices.", "Swap Co",
     ccDefer, "No", "", MsgResult::No},
    {"year", "MethodBtn", "This step will now allow Varlo to make all of the method choices. This will effect any losses",
     "Old Co", ccMethod, "Discount", "Indexed", MsgResult::Yes},
    {"year", "MethodBtn", "This step will now allow Varlo to make all of the method choices.", "Old Co", ccMethod,
     "Discount", "", MsgResult::No},
    {"year", "RestartBtn", "This option you have chosen will clear all of your method choices, deferment choices and applied losses",
     "Old Co", ccMethod, "Discount", "", MsgResult::Yes},
    {"year", "RestartBtn", "This option you have chosen will clear all", "Old Co", ccMethod, "Discount", "",
     MsgResult::No},
    {"lyn", "LowestBtn", "This step will now allow Varlo to find the method choices and the application of losses",
     "Coin", ccOtherApplied, nullptr, "173", MsgResult::Yes},
    {"year", "LowestBtn", "This step will now allow Varlo to find", "Old Co", ccMethod, "Discount", "Indexed",
     MsgResult::Yes},
    {"lyn", "LowestBtn", "This step will now allow Varlo to find", "Coin", ccOtherApplied, nullptr, "",
     MsgResult::No},
};
INSTANTIATE_TEST_SUITE_P(TableScreens, ChoiceTableButtons, ::testing::ValuesIn(kButtonCases));

// Lyn's year: the button says how much lower than the fixed order, the choices stay editable, and leaving the
// table gives the return the figure the button promised.
TEST_F(TableScreensTest, LowestButtonReportsAndTheReturnGetsItsFigure) {
    Start("lyn", 2103);
    ASSERT_EQ(ScreenId(), 2103);
    auto* button = Find<QPushButton>("LowestBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "&Find my lowest net capital gain");
    EXPECT_EQ(button->accessibleName(), "Find my lowest net capital gain");
    EXPECT_EQ(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    // Tab order: the first widget taking tab focus after the fourth fixed-order button.
    QWidget* next = Find<QPushButton>("RestartBtn")->nextInFocusChain();
    while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    EXPECT_EQ(next, button);
    EXPECT_EQ(Label("LowestLbl"), "");

    messages.Clear();
    messages.QueueAnswer(MsgResult::Yes);
    button->click();
    EXPECT_EQ(Label("LowestLbl"), "Lowest net capital gain on the schedule: $387, $86 lower than the fixed-order choices ($473).");
    EXPECT_EQ(Grid().Cell(ccCollectableApplied, RowOf("Coin")), "500");
    // 773 left on the licence: its row net is 386.50, and the label shows what the return gets, the discount
    // rounded down on the schedule's line (387), not the row total truncated (386).
    EXPECT_EQ(Label("NetCapGainLabel"), "$387");
    Frame().NextButton()->click();
    EXPECT_EQ(ScreenId(), 2104);
    EXPECT_EQ(Fields().GetFieldVal(1578), 387);
    EXPECT_EQ(Fields().GetFieldVal(175), 0);
}

TEST_F(TableScreensTest, ChoiceTableRefusalKeepsTheReturnAndTheEdits) {
    Start("year", 2103);
    ASSERT_EQ(ScreenId(), 2103);
    TChildForm* screen = Frame().CurrentScreen();
    int tulip = RowOf("Tulip");
    Grid().SetCell(ccOtherApplied, tulip, "100");
    ASSERT_TRUE(Grid().MoveTo(ccIndexed, RowOf("Tulip")));
    std::string before = Bytes();
    messages.Clear();
    Frame().NextButton()->click(); // Old Co has no method yet
    EXPECT_EQ(Last(), "You must choose the method you wish to use.");
    EXPECT_EQ(ScreenId(), 2103);
    EXPECT_EQ(Frame().CurrentScreen(), screen);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Grid().Cell(ccOtherApplied, tulip), "100");
    EXPECT_EQ(Grid().Row(), RowOf("Old Co"));
    EXPECT_EQ(Grid().Col(), ccIndexed);

    // The choice made, Next stores it and computes the schedule: the figure worked by hand.
    Grid().SetCell(ccMethod, RowOf("Old Co"), "Indexed");
    Grid().SetCell(ccCollectableApplied, RowOf("Stamp"), "200");
    ASSERT_TRUE(Grid().MoveTo(ccDescription, RowOf("Coins")));
    Frame().NextButton()->click();
    EXPECT_EQ(ScreenId(), 2104) << Last();
    EXPECT_EQ(Fields().GetFieldVal(1578), 3840);
    EXPECT_EQ(Fields().GetFieldVal(1579), 3940);
    EXPECT_EQ(Fields().GetFieldVal(174), 3840);
}

TEST_F(TableScreensTest, ScheduleIsShownReadOnlyAndNextEndsTheInterview) {
    Start("kathleen");
    ASSERT_FALSE(RecalculateYear(Fields(), module.Sheets(), true));
    std::string before = Bytes();
    Go(2107);
    ASSERT_EQ(ScreenId(), 2107);
    auto edit = [&](int field) -> TTaxEdit* {
        for (TTaxEdit* e : Frame().CurrentScreen()->findChildren<TTaxEdit*>())
            if (e->property("Tag").toInt() == field) return e;
        return nullptr;
    };
    for (int field : {711, 733, 738, 1100, 1115, 1131, 1134, 1139}) {
        ASSERT_TRUE(edit(field)) << field;
        EXPECT_TRUE(edit(field)->isReadOnly()) << field;
    }
    EXPECT_EQ(edit(733)->NumValue(), 3000);
    EXPECT_EQ(edit(1131)->NumValue(), 1260);
    EXPECT_EQ(edit(745)->NumValue(), 400);
    EXPECT_FALSE(Find<QCheckBox>("RolloverChk")->isChecked());
    EXPECT_TRUE(Frame().Navigator()->isVisibleTo(&Frame()));
    // The schedule the host lodges prints from here.
    int pages = 0;
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget())) {
            pages = preview->Report().PageCount();
            preview->close();
        }
    });
    Find<QPushButton>("PrintScheduleBtn")->click();
    EXPECT_GE(pages, 1);
    Frame().NextButton()->click();
    Process();
    EXPECT_EQ(Frame().FailedScreenIndex(), 2201);
    EXPECT_EQ(host.received, (std::vector<int>{kNotifyFinished}));
    EXPECT_EQ(Bytes(), before) << "showing the schedule changes nothing";
}

// The schedule's figures are read-only, yet each is a Tab stop: Tab walks the whole schedule down to its
// last figure, and the scroll box follows, so every figure focused is in view, and the last one shows the
// end of the box.
TEST_F(TableScreensTest, TabReachesEveryScheduleFigureAndScrollsItIntoView) {
    Start("kathleen");
    ASSERT_FALSE(RecalculateYear(Fields(), module.Sheets(), true));
    Go(2107);
    ASSERT_EQ(ScreenId(), 2107);
    QWidget* window = Frame().window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* scroll = Find<QScrollArea>("ScheduleScroll");
    ASSERT_TRUE(scroll);
    std::vector<TTaxEdit*> figures;
    for (TTaxEdit* e : scroll->widget()->findChildren<TTaxEdit*>())
        if (e->isVisibleTo(scroll->widget())) figures.push_back(e);
    ASSERT_FALSE(figures.empty());
    std::set<TTaxEdit*> reached;
    for (int tabs = 0; tabs < 400 && reached.size() < figures.size(); ++tabs) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        if (auto* edit = qobject_cast<TTaxEdit*>(focused); edit && scroll->widget()->isAncestorOf(edit)) {
            reached.insert(edit);
            const QRect shown(edit->mapTo(scroll->viewport(), QPoint(0, 0)), edit->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
                << edit->accessibleName().toStdString() << " focused out of view";
        }
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(reached.size(), figures.size()) << "figures Tab never reached";
    EXPECT_TRUE(reached.count(figures.back()));
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
}

TEST_F(TableScreensTest, ManualTableBoundBothWaysWithItsChecks) {
    Start(nullptr);
    StringList row(21);
    row[ccDescription] = "Boat";
    row[ccOther] = "40";
    Fields().SetFieldLst(1201, row);
    Go(2101);
    ASSERT_EQ(ScreenId(), 2101);
    EXPECT_EQ(Grid().Cell(ccDescription, 1), "Boat");
    std::string before = Bytes();
    TChildForm* screen = Frame().CurrentScreen();
    Grid().SetCell(ccDescription, 2, "Car"); // an edit that must survive the refusal
    messages.Clear();
    Frame().NextButton()->click();
    EXPECT_EQ(Last(), "You must select the asset type for each CGT Asset/Event.");
    EXPECT_EQ(Frame().CurrentScreen(), screen);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Grid().Cell(ccDescription, 2), "Car");
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), ccAssetType);

    // Leaving the discount cell with an indexed gain above it empties both and goes back to the indexed one.
    Grid().SetCell(ccAssetType, 1, "ON");
    Grid().SetCell(ccOther, 1, "");
    ASSERT_TRUE(Grid().MoveTo(ccIndexed, 1));
    Grid().SetCell(ccIndexed, 1, "300");
    ASSERT_TRUE(Grid().MoveTo(ccDiscount, 1));
    Grid().SetCell(ccDiscount, 1, "200");
    messages.Clear();
    EXPECT_FALSE(Grid().MoveTo(ccOther, 1));
    Process();
    EXPECT_EQ(Last(), "Discount Amount must be greater than or equal to Indexed Amount.");
    EXPECT_EQ(messages.Messages().back().icon, MsgIcon::Error);
    EXPECT_EQ(Grid().Cell(ccIndexed, 1), "");
    EXPECT_EQ(Grid().Cell(ccDiscount, 1), "");
    EXPECT_EQ(Grid().Col(), ccIndexed);
    // A click past the description groups the row.
    EXPECT_EQ(Grid().Cell(ccGrouping, 1), "Other assets");

    Grid().SetCell(ccIndexed, 1, "");
    Grid().SetCell(ccOther, 1, "45");
    Grid().SetCell(ccAssetType, 2, "P ");
    Grid().SetCell(ccOther, 2, "10");
    ASSERT_TRUE(Grid().MoveTo(ccDescription, 1));
    Frame().NextButton()->click();
    EXPECT_EQ(ScreenId(), 2102) << Last();
    const StringList* stored = Fields().GetFieldLst(1201);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 42u);
    EXPECT_EQ(CellValue((*stored)[ccOther]), 45);
    EXPECT_EQ((*stored)[21 + ccDescription], "Car");
}

TEST_F(TableScreensTest, TrustTableSumsOnClickAndNeedsNames) {
    Start(nullptr);
    StringList trust(41);
    trust[0] = "Alpha";
    trust[1] = "100";
    Fields().SetFieldLst(1215, trust);
    Go(2019);
    ASSERT_EQ(ScreenId(), 2019);
    EXPECT_EQ(Grid().Cell(0, 1), "Alpha");
    Grid().SetCell(5, 1, "50");
    ASSERT_TRUE(Grid().MoveTo(2, 1));
    EXPECT_EQ(Grid().Cell(10, 1), "150");
    Grid().SetCell(1, 2, "7");
    ASSERT_TRUE(Grid().MoveTo(2, 2));
    std::string before = Bytes();
    messages.Clear();
    Frame().NextButton()->click();
    EXPECT_EQ(Last(), "Each row of data must have an asset description present.");
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Grid().Cell(1, 2), "7");
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().Col(), 0);
    Grid().SetCell(0, 2, "Beta");
    Frame().NextButton()->click();
    EXPECT_EQ(ScreenId(), 2020) << Last();
    const StringList* stored = Fields().GetFieldLst(1215);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 82u);
    EXPECT_EQ(CellValue((*stored)[5]), 50);
    EXPECT_EQ((*stored)[41], "Beta");
}

// The screens after the choice table on a year with an active asset, a 15-year exemption and a scrip-for-scrip
// roll-over: each refusal leaves the return as it was and keeps what was typed; each pass stores.
TEST_F(TableScreensTest, ConcessionExemptionAndRolloverScreens) {
    Start("small_business");
    ASSERT_FALSE(RecalculateYear(Fields(), module.Sheets(), true));
    Go(2104);
    ASSERT_EQ(ScreenId(), 2104);
    int active = RowOf("Active Co", 0);
    ASSERT_EQ(active, 1);
    EXPECT_EQ(Grid().Cell(2, active), "   2000.00");
    EXPECT_EQ(Grid().Cell(7, active), "451");
    std::string before = Bytes();
    Grid().SetCell(4, active, "1001");
    messages.Clear();
    Frame().NextButton()->click();
    EXPECT_EQ(Last(), "Check amount. SBAA concession cannot be greater than 50% of net capital gain.");
    EXPECT_EQ(ScreenId(), 2104);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Grid().Cell(4, active), "1001.00") << "the current cell, checked and formatted before Next acts";
    EXPECT_EQ(Grid().Col(), 4);
    Grid().SetCell(4, active, "500");
    Frame().NextButton()->click();
    ASSERT_EQ(ScreenId(), 2105) << Last();
    EXPECT_EQ(Fields().GetFieldVal(1578), 4000 - 2000 - 500);

    EXPECT_EQ(Grid().Cell(0, 1), "Shop Co");
    EXPECT_EQ(Grid().Cell(1, 1), "S");
    EXPECT_EQ(CellValue(Grid().Cell(2, 1)), 2690); // its indexed gain comes first
    Frame().NextButton()->click();
    ASSERT_EQ(ScreenId(), 2106) << Last();

    EXPECT_EQ(Grid().Cell(0, 1), "Swap Co");
    EXPECT_EQ(CellValue(Grid().Cell(1, 1)), 5000);
    EXPECT_EQ(CellValue(Grid().Cell(4, 1)), 8000);
    before = Bytes();
    Grid().SetCell(3, 1, "1000"); // cash, but no market value yet
    messages.Clear();
    Frame().NextButton()->click();
    EXPECT_EQ(Last(), "Market value of replacement plus other consideration must equal total capital proceeds.");
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Grid().Cell(3, 1), "1000");
    EXPECT_EQ(Grid().Col(), 2);
    Frame().PrevButton()->click(); // going back checks nothing and stores nothing
    ASSERT_EQ(ScreenId(), 2105);
    EXPECT_EQ(Bytes(), before);
    Frame().NextButton()->click();
    ASSERT_EQ(ScreenId(), 2106);
    Grid().SetCell(2, 1, "7000");
    Grid().SetCell(3, 1, "1000");
    Frame().NextButton()->click();
    ASSERT_EQ(ScreenId(), 2107) << Last();
    auto edit = [&](int field) -> TTaxEdit* {
        for (TTaxEdit* e : Frame().CurrentScreen()->findChildren<TTaxEdit*>())
            if (e->property("Tag").toInt() == field) return e;
        return nullptr;
    };
    EXPECT_EQ(edit(1117)->NumValue(), 500);
    EXPECT_EQ(edit(1134)->NumValue(), 2690);
    EXPECT_EQ(edit(1134 + 1)->text(), "S");
    EXPECT_EQ(edit(1138)->NumValue(), 7000);
    EXPECT_EQ(edit(1139)->NumValue(), 1000);
    EXPECT_TRUE(Find<QCheckBox>("RolloverChk")->isChecked());
}

// Close on the concessions or the roll-overs stores what Next would: the asset's own list, the schedule and the
// net capital gain, so the figures are up to date and Close asks nothing. A refused entry is kept in the grid
// only, never stored: the return keeps the SBAA of $1,000 it was saved with (net 4000 - 2000 - 1000).
struct CloseStoreCase {
    const char* what;
    int screen;
    std::vector<std::pair<int, const char*>> cells; // in the row of the asset
    const char* asset;
    int numberColumn;  // the grid column holding the asset's worksheet number
    int field;         // the asset worksheet's field the entry goes to
    int scheduleField;
    bool refused;      // the entry fails the screen's checks: closed anyway, nothing stored
    Extended stored;   // in both, after the close (unless refused)
    Extended net;      // 1578
};

class CloseStores : public TableScreensTest, public ::testing::WithParamInterface<CloseStoreCase> {};

// The entry of the asset's worksheet and the schedule's figure, read on a copy of the return.
std::pair<Extended, Extended> StoredEntry(const FieldTable& fields, const CloseStoreCase& c, int number) {
    FieldTable copy = fields;
    Worksheets w(copy);
    w.LoadWorksheet(ckShares, number);
    Extended asset = 0;
    if (c.field == 719) {
        const StringList* list = copy.GetFieldLst(719);
        asset = list && list->size() > 1 ? CellValue((*list)[1]) : 0;
    } else {
        asset = copy.GetFieldVal(c.field);
    }
    w.ClearWorksheetBlocks();
    w.LoadWorksheet(kScheduleKind, 1);
    return {asset, copy.GetFieldVal(c.scheduleField)};
}

TEST_P(CloseStores, WhatNextStores) {
    const CloseStoreCase& c = GetParam();
    Start("small_business");
    ASSERT_FALSE(RecalculateYear(Fields(), module.Sheets(), true));
    Go(c.screen);
    ASSERT_EQ(ScreenId(), c.screen);
    int row = RowOf(c.asset, 0);
    ASSERT_GT(row, 0);
    int number = NearestEvenInt32(CellValue(Grid().Cell(c.numberColumn, row)));
    const std::pair<Extended, Extended> before = StoredEntry(Fields(), c, number);
    for (const auto& [col, text] : c.cells) Grid().SetCell(col, row, text);
    messages.Clear();
    if (c.refused) messages.QueueAnswer(MsgResult::Yes); // "Close anyway?"
    Frame().CloseButton()->click();
    Process();
    EXPECT_EQ(messages.Messages().size(), c.refused ? 1u : 0u) << Last();
    EXPECT_EQ(host.received, std::vector<int>{kNotifyClosed});
    EXPECT_EQ(Fields().GetFieldVal(1578), c.net);
    EXPECT_TRUE(CheckReturnFigures(Fields()).UpToDate());
    const std::pair<Extended, Extended> after = StoredEntry(Fields(), c, number);
    if (c.refused) {
        EXPECT_EQ(after, before);
    } else {
        EXPECT_EQ(after.first, c.stored);
        EXPECT_EQ(after.second, c.stored);
    }
}

const CloseStoreCase kCloseStoreCases[] = {
    {"concession", 2104, {{4, "500"}}, "Active Co", 8, 719, 1117, false, 500, 4000 - 2000 - 500},
    {"concession refused", 2104, {{4, "1001"}}, "Active Co", 8, 719, 1117, true, 1000, 4000 - 2000 - 1000},
    {"roll-over", 2106, {{2, "7000"}, {3, "1000"}}, "Swap Co", 6, 1146, 1138, false, 7000, 4000 - 2000 - 1000},
};
INSTANTIATE_TEST_SUITE_P(TableScreens, CloseStores, ::testing::ValuesIn(kCloseStoreCases));

// Closing after the year's answers changed: the figures on the return are stale, and Close says so. No closes
// with the old figures, Yes goes to the choice table; neither stores a recalculation.
struct StaleCase {
    const char* what;
    bool changeProceeds;
    MsgResult answer;
    bool asked, closes;
};

class StaleFiguresOnClose : public TableScreensTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleFiguresOnClose, AskOnlyWhenTheFiguresAreOutOfDate) {
    const StaleCase& c = GetParam();
    Start("kathleen");
    ASSERT_FALSE(RecalculateYear(Fields(), module.Sheets(), true));
    Extended net = Fields().GetFieldVal(1578);
    if (c.changeProceeds) {
        // What a change on the asset's own screens leaves: the inputs changed, the return's totals not.
        module.Sheets().LoadWorksheet(451, 1);
        Fields().SetFieldVal(742, Fields().GetFieldVal(742) + 1000);
        module.Sheets().StoreWorksheetAndEnd(451, 1);
    }
    Go(2105);
    messages.Clear();
    messages.QueueAnswer(c.answer);
    Frame().CloseButton()->click();
    Process();
    ASSERT_EQ(messages.Messages().size(), c.asked ? 1u : 0u) << Last();
    if (c.asked) {
        const MessageRequest& asked = messages.Messages().front();
        EXPECT_EQ(asked.text, "Your capital gains figures on the return are not up to date. Go to the end of the "
                              "interview to update them? (Yes goes to the choice table; No closes and keeps the "
                              "old figures.)");
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked.defaultButton, MsgResult::No) << "Close was asked for";
    }
    EXPECT_EQ(Fields().GetFieldVal(1578), net) << "never recalculated behind the user's back";
    EXPECT_EQ(host.received, c.closes ? std::vector<int>{kNotifyClosed} : std::vector<int>{});
    if (!c.closes) {
        EXPECT_EQ(ScreenId(), kChoiceTableScreen);
        EXPECT_TRUE(module.screenShowing);
    }
}

const StaleCase kStaleCases[] = {
    {"nothing changed", false, MsgResult::Yes, false, true},
    {"proceeds changed, No", true, MsgResult::No, true, true},
    {"proceeds changed, Yes", true, MsgResult::Yes, true, false},
};
INSTANTIATE_TEST_SUITE_P(TableScreens, StaleFiguresOnClose, ::testing::ValuesIn(kStaleCases));

// Close on the choice table with a method unchosen: asked, not trapped. No stays on the cell the refusal names;
// Yes keeps the choices made in their sources (the table shows them again), then tells the figures are stale.
TEST_F(TableScreensTest, CloseOnTheChoiceTableWithAChoiceMissing) {
    Start("year", 2103);
    ASSERT_EQ(ScreenId(), 2103);
    int tulip = RowOf("Tulip");
    Grid().SetCell(ccOtherApplied, tulip, "100");
    ASSERT_TRUE(Grid().MoveTo(ccIndexed, tulip));
    const std::string notComplete = "This screen is not complete: You must choose the method you wish to use. Close "
                                    "anyway? What you entered on it is kept.";
    messages.Clear();
    messages.QueueAnswer(MsgResult::No);
    Frame().CloseButton()->click();
    Process();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Last(), notComplete);
    EXPECT_EQ(ScreenId(), 2103);
    EXPECT_TRUE(host.received.empty());
    EXPECT_EQ(Grid().Row(), RowOf("Old Co"));
    EXPECT_EQ(Grid().Col(), ccIndexed);
    EXPECT_EQ(Grid().Cell(ccOtherApplied, tulip), "100");

    messages.Clear();
    messages.QueueAnswer(MsgResult::Yes); // close anyway
    messages.QueueAnswer(MsgResult::No);  // and keep the old figures
    Frame().CloseButton()->click();
    Process();
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, notComplete);
    EXPECT_EQ(messages.Messages()[1].text.rfind("Your capital gains figures on the return are not up to date.", 0), 0u);
    EXPECT_EQ(host.received, (std::vector<int>{kNotifyClosed}));
    EXPECT_FALSE(Fields().FieldHasData(1578)) << "nothing was worked out";

    // The choice made is where the table reads it from when it is built again.
    FieldTable kept = Fields();
    Worksheets sheets(kept);
    ChoiceTable again;
    again.Build(kept, sheets);
    int found = 0;
    for (int r = 0; r < again.Grid().RowCount(); ++r)
        if (again.Grid().Cell(ccDescription, r).rfind("Tulip", 0) == 0) {
            ++found;
            EXPECT_EQ(CellValue(again.Grid().Cell(ccOtherApplied, r)), 100);
        }
    EXPECT_EQ(found, 1);
}

// The schedule's form is built once; shown again after the year changed, it shows the new schedule.
TEST_F(TableScreensTest, ScheduleShownAgainShowsTheYearAsItStandsThen) {
    Start("kathleen");
    ASSERT_FALSE(RecalculateYear(Fields(), module.Sheets(), true));
    Go(2107);
    ASSERT_EQ(ScreenId(), 2107);
    QPointer<TChildForm> first(Frame().CurrentScreen());
    auto net = [&] {
        for (TTaxEdit* e : Frame().CurrentScreen()->findChildren<TTaxEdit*>())
            if (e->property("Tag").toInt() == 1131) return e->NumValue();
        return Extended(-1);
    };
    EXPECT_EQ(net(), 1260);
    Go(2102);
    EXPECT_FALSE(first->isVisible());
    Fields().SetFieldVal(921, Fields().GetFieldVal(921) + 100);
    ASSERT_FALSE(RecalculateYear(Fields(), module.Sheets(), true));
    ASSERT_NE(Fields().GetFieldVal(1578), 1260);
    Go(2107);
    ASSERT_EQ(ScreenId(), 2107);
    EXPECT_EQ(Frame().CurrentScreen(), first.data()) << "the form was built again";
    EXPECT_EQ(net(), Fields().GetFieldVal(1578));
}

// Saving from the schedule screen: it shows the schedule's worksheet, it leaves nothing half entered.
TEST_F(TableScreensTest, SaveFromTheScheduleScreen) {
    Start("kathleen");
    ASSERT_FALSE(RecalculateYear(Fields(), module.Sheets(), true));
    Go(2107);
    ASSERT_EQ(ScreenId(), 2107);
    QTemporaryDir dir;
    QString path = dir.filePath("SCHED.TAX");
    TMainForm& main = *module.MainForm();
    main.chooseSaveFile = [&](const QString&, const QString&) { return path; };
    messages.Clear();
    QSignalSpy clicked(main.SpeedButton("SaveBtn"), &QPushButton::clicked);
    QWidget* focused = main.focusWidget() ? main.focusWidget() : &main;
    QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(clicked.count() > 0 || clicked.wait(1000));
    EXPECT_TRUE(messages.Messages().empty()) << Last();
    EXPECT_EQ(ScreenId(), 2107);
    FieldTable readBack;
    InterviewPosition position;
    DataFile reader(readBack, position);
    ScriptedMessageService quiet;
    ASSERT_EQ(reader.ReadDataFile(path.toStdString(), "77", quiet), kReadComplete);
    EXPECT_EQ(readBack.GetFieldVal(1578), 1260);
    EXPECT_EQ(Worksheets(readBack).WorksheetCount(kScheduleKind), 1);
}

// The concession table's empty row (no active-asset gains) takes no amount, so no half row reaches 801; a row
// with a gain takes its amounts as before.
class ConcessionCells : public TableScreensTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(ConcessionCells, OpenOnlyOnRowsWithAGain) {
    auto [fixture, open] = GetParam();
    Start(fixture);
    ASSERT_FALSE(RecalculateYear(Fields(), module.Sheets(), true));
    Go(2104);
    ASSERT_EQ(ScreenId(), 2104);
    ASSERT_EQ(Grid().Cell(0, 1).empty(), !open);
    ASSERT_TRUE(Grid().MoveTo(4, 1));
    Grid().setFocus();
    QTest::keyClicks(Grid().InplaceEditor(), "300");
    ASSERT_TRUE(Grid().MoveTo(5, 1));
    EXPECT_EQ(CellValue(Grid().Cell(4, 1)), open ? 300 : 0);
    Frame().PrevButton()->click();
    ASSERT_NE(ScreenId(), 2104);
    if (const StringList* stored = Fields().GetFieldLst(801); stored && !open)
        for (std::size_t i = 0; i + 4 < stored->size(); i += ConcessionTable::kColumns) {
            EXPECT_FALSE((*stored)[i].empty() && !(*stored)[i + 4].empty()) << "half a row was stored";
        }
}
INSTANTIATE_TEST_SUITE_P(TableScreens, ConcessionCells,
                         ::testing::Values(std::pair{"year", false}, std::pair{"small_business", true}));

// "Let Varlo make all choices" makes them all, as its question says: a method typed before is replaced.
TEST_F(TableScreensTest, LetVarloMakeAllChoicesReplacesAMethodTyped) {
    Start("year", 2103);
    int old = RowOf("Old Co");
    Grid().SetCell(ccMethod, old, "Discount");
    ASSERT_TRUE(Grid().MoveTo(ccDescription, old));
    messages.QueueAnswer(MsgResult::Yes);
    Find<QPushButton>("ApplyLossBtn")->click();
    EXPECT_EQ(Grid().Cell(ccMethod, RowOf("Old Co")), "Indexed");
}

// After "RESET ALL CHOICES" no method is chosen: the label shows no total (it used to say $0) until the
// methods are chosen again.
TEST_F(TableScreensTest, ResetLeavesNoNetCapitalGainShown) {
    Start("year", 2103);
    messages.QueueAnswer(MsgResult::Yes);
    Find<QPushButton>("ApplyLossBtn")->click();
    EXPECT_EQ(Label("NetCapGainLabel").rfind("$", 0), 0u);
    EXPECT_TRUE(Find<TTextLbl>("TextLbl2")->isVisibleTo(Frame().CurrentScreen()));
    messages.QueueAnswer(MsgResult::Yes);
    Find<QPushButton>("RestartBtn")->click();
    EXPECT_EQ(Grid().Cell(ccMethod, RowOf("Old Co")), "");
    EXPECT_EQ(Label("NetCapGainLabel"), "");
    EXPECT_FALSE(Find<TTextLbl>("TextLbl2")->isVisibleTo(Frame().CurrentScreen()));
}
