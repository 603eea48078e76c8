// The interview's route on the real screens: what each question and information screen shows, what its
// answers do to the return, and Prev into the first questions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"
#include "interview/TNavigatorFrame.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "NotificationRecorder.h"

using namespace varlo;

namespace {

// Fixture for driving the interview through the real module. `messages` is declared before
// `platform` because the platform's initializer takes its address, and members are built in
// declaration order. `host` receives the module's notifications.
struct QuestionFlowTest : ::testing::Test {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    NotificationRecorder host;
    // The module is held in a unique_ptr so a test can swap in a fresh one and start over, as the
    // category-deletion cases do for each case.
    std::unique_ptr<TModule> module = std::make_unique<TModule>();

    // Starts the module at a screen id with a fixed command line and the recorder as notify
    // target. It then lets queued events run, so the frame is settled before the test reads it.
    void Run(int position) {
        ModuleStartArgs args;
        args.notifyTarget = &host;
        args.commandLine = "host.exe";
        args.position = position;
        module->Run(args);
        Process();
    }
    // Runs three rounds, so events posted while one round is handled still get processed before
    // the test checks anything.
    void Process() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    TFrameWnd& Frame() { return *module->Frame(); }
    int ScreenId() { return module->Position().ScreenId(); }
    // isVisibleTo judges the control by its own and its parents' visibility up to the frame. So a
    // button counts as shown even when the frame's own window is not on screen.
    bool Shown(QWidget* w) { return w->isVisibleTo(&Frame()); }
    // Processing after the click lets the screen change the button triggers take effect before
    // ScreenId is read.
    void Press(QPushButton* b) {
        b->click();
        Process();
    }
    // A share worksheet in the return, as registering one would leave it.
    void AddShareWorksheet() {
        // Clearing the blocks first makes the stored worksheet start from nothing, so only field
        // 710 is in it when it is stored under kind 451, number 1.
        Worksheets& sheets = module->Sheets();
        sheets.ClearWorksheetBlocks();
        module->Fields().SetFieldStr(710, "BHP shares");
        sheets.StoreWorksheetAndEnd(451, 1);
    }
};

} // namespace

// Jumps straight to every routed screen the module's registry can build. Each time it checks the
// buttons, navigator, title and help context against that screen's ScreenInfo row.
TEST_F(QuestionFlowTest, EachScreenShowsWhatItsRowSays) {
    Run(2004);
    int count = 0;
    const ScreenInfo* infos = ScreenInfos(count);
    int checked = 0;
    for (int i = 0; i < count; ++i) {
        const ScreenInfo& info = infos[i];
        // Rows that are not routed, and screens the registry does not build, are skipped, so
        // `checked` counts only screens actually shown.
        if (!info.Routed() || !module->Registry().Has(info.id)) continue;
        SCOPED_TRACE(info.id);
        module->Position().SetFromScreenId(info.id);
        Frame().ShowCurrentScreen();
        Process();
        ASSERT_EQ(ScreenId(), info.id);
        // A Yes/No screen shows Yes and No and hides Next; every other screen is the reverse.
        bool yesNo = info.AnswersYesNo();
        EXPECT_EQ(Shown(Frame().YesButton()), yesNo);
        EXPECT_EQ(Shown(Frame().NoButton()), yesNo);
        EXPECT_EQ(Shown(Frame().NextButton()), !yesNo);
        // Prev shows only when the row asks for it and does not also hide it; showPrev and
        // hidePrev both true gives a hidden Prev.
        EXPECT_EQ(Shown(Frame().PrevButton()), info.showPrev && !info.hidePrev);
        EXPECT_EQ(Shown(Frame().Navigator()), info.showNavigator);
        EXPECT_EQ(Frame().findChild<QLabel*>("TitleLabel")->text().toStdString(), info.Caption());
        EXPECT_EQ(Frame().CurrentScreen()->helpContext, info.helpContext);
        ++checked;
    }
    // The lower bound keeps the loop from passing vacuously if the filter above skipped every row.
    EXPECT_GE(checked, 31) << "every question and information screen built so far";
}

TEST_F(QuestionFlowTest, ThreeCaptionsDiffer) {
    struct Case {
        int id;
        const char* caption;
    } cases[] = {{2006, "17 - Income - Capital gains or capital losses"},
                 {2031, "17 - Income - Capital gains or capital losses"},
                 {2052, "17 - Income - Capital gains or capital losses"},
                 {2051, "17 - Income - Capital gains"},
                 {2081, "17 - Income - Capital gains"},
                 {2018, "17 - Income - Capital gains and capital losses"}};
    // All six ids are shown one after another in a single run, so a title left over from the
    // previous screen would also fail.
    Run(2004);
    for (auto c : cases) {
        module->Position().SetFromScreenId(c.id);
        Frame().ShowCurrentScreen();
        EXPECT_EQ(Frame().findChild<QLabel*>("TitleLabel")->text(), QString::fromLatin1(c.caption)) << c.id;
    }
}

// Each case says whether a share worksheet exists, which answer is queued, whether a question is
// expected and whether field 1202 should still hold data.
TEST_F(QuestionFlowTest, NoDeletesACategoryOnlyWhenTheUserAgrees) {
    struct Case {
        const char* name;
        bool data;
        MsgResult answer;
        bool asked, kept;
    } cases[] = {
        {"nothing entered: nothing asked", false, MsgResult::Yes, false, false},
        {"declined: the worksheet stays", true, MsgResult::No, true, true},
        {"agreed: the worksheet goes", true, MsgResult::Yes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh module per case, so no worksheet or position carries over from the case before.
        module = std::make_unique<TModule>();
        messages.Clear();
        Run(2006);
        if (c.data) AddShareWorksheet();
        // An answer is queued only when a question is expected. With no data, pressing No must ask
        // nothing, and the message count checks that.
        if (c.asked) messages.QueueAnswer(c.answer);
        Press(Frame().NoButton());
        EXPECT_EQ(messages.Messages().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(module->Fields().FieldHasData(1202), c.kept);
        EXPECT_EQ(ScreenId(), 2018) << "the flow moves on either way";
        // Whatever the answer, field 588 ends up numeric with value 1.
        EXPECT_EQ(module->Fields().GetFieldVal(588), 1);
        EXPECT_EQ(module->Fields().FieldType(588), dtNumeric);
    }
}

TEST_F(QuestionFlowTest, DeletingACategoryWhileItsWorksheetIsOpenLeavesNoWorksheetBehind) {
    Run(2006);
    AddShareWorksheet();
    // The blocks hold the worksheet being deleted, as when the user came back from an asset's screens.
    Frame().OpenWorksheet(451, 1);
    messages.QueueAnswer(MsgResult::Yes);
    Press(Frame().NoButton());
    EXPECT_EQ(ScreenId(), 2018);
    EXPECT_EQ(module->Sheets().CurrentKind(), 0);
    EXPECT_FALSE(module->Fields().FieldHasData(1202)) << "leaving the screen must not store the deleted worksheet again";
}

// Route taken: 2004 Next to 2125, Yes to 2005, Prev back to 2125; No to 2126, No to 2006, Prev
// back to 2126; Yes to 2088. The final history omits 2005 and 2006, the screens left through Prev.
TEST_F(QuestionFlowTest, PrevIntoTheFirstQuestionsAlwaysShowsAScreen) {
    Run(2004);
    Press(Frame().NextButton());
    ASSERT_EQ(ScreenId(), 2125);
    Press(Frame().YesButton());
    ASSERT_EQ(ScreenId(), 2005);
    Press(Frame().PrevButton());
    EXPECT_EQ(ScreenId(), 2125);
    ASSERT_NE(Frame().CurrentScreen(), nullptr);
    EXPECT_TRUE(Shown(Frame().YesButton()) && Frame().YesButton()->isEnabled());
    Press(Frame().NoButton());
    ASSERT_EQ(ScreenId(), 2126);
    Press(Frame().NoButton());
    ASSERT_EQ(ScreenId(), 2006);
    Press(Frame().PrevButton());
    EXPECT_EQ(ScreenId(), 2126);
    ASSERT_NE(Frame().CurrentScreen(), nullptr);
    EXPECT_TRUE(Frame().YesButton()->isEnabled() && Frame().NoButton()->isEnabled());
    Press(Frame().YesButton());
    EXPECT_EQ(ScreenId(), 2088);
    EXPECT_EQ(module->Position().history, (std::vector<std::int32_t>{2004, 2125, 2126, 2088}));
}

TEST_F(QuestionFlowTest, AnotherEventStartsANewAssetOfTheCategory) {
    Run(2017);
    // `returning` is set before 2030 is shown; showing that screen must clear it.
    Frame().returning = true;
    module->Position().SetFromScreenId(2030);
    Frame().ShowCurrentScreen();
    EXPECT_FALSE(Frame().returning) << "Yes must open a new worksheet";
    EXPECT_FALSE(Shown(Frame().PrevButton()));
    Press(Frame().NoButton());
    EXPECT_EQ(ScreenId(), 2031);
}

TEST_F(QuestionFlowTest, ACategoryQuestionSetsTheKindForTheAssetScreens) {
    // Yes on 2020 sets the asset kind to 452 and field 588 to 3, both before any asset screen
    // opens.
    Run(2020);
    Press(Frame().YesButton());
    EXPECT_EQ(Frame().kindForScreens, 452);
    EXPECT_EQ(module->Fields().GetFieldVal(588), 3);
    // The registration screen is not built here, so the interview ends there.
    if (!module->Registry().Has(2022)) {
        EXPECT_EQ(Frame().FailedScreenIndex(), 2022);
    }
}
