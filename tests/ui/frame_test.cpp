// The interview engine on real widgets: binding, navigation, validation, history, worksheets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QApplication>
#include <functional>

#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"
#include "interview/TFrameWnd.h"
#include "interview/TNavigatorFrame.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "platform/PostedMessages.h"
#include "NotificationRecorder.h"

using namespace varlo;

namespace {


// A screen assembled by the test: `build` adds controls when it is created, `show` is its show handler.
class TestScreen : public TChildForm {
public:
    using Hook = std::function<void(TestScreen&)>;
    // The build hook runs inside the constructor, once per screen object, so every control it adds
    // exists as soon as the registered factory returns the screen. The show hook is moved into
    // show_ for later calls.
    TestScreen(TFrameWnd& frame, const Hook& build, Hook show) : TChildForm(frame), show_(std::move(show)) {
        if (build) build(*this);
    }
    // Runs the show hook whenever the frame calls FormShow. The tests use that hook to install the
    // frame's next and validation handlers, so those handlers belong to whichever screen was shown
    // last.
    void FormShow() override {
        if (show_) show_(*this);
    }
    // Lets the build and show hooks reach the owning frame, and through it the module, its
    // position and its field table.
    TFrameWnd& FrameWnd() { return Frame(); }
    template <typename T>
    T* Add(const char* name, int tag) {
        // The widget is parented to the screen, so the screen owns it and Qt deletes it with the
        // screen. The object name is how Find and the assertions locate it. The "Tag" property
        // carries the field number: tag 300 on the "Answer" check box is later read back as
        // FieldChecked(300).
        auto* w = new T(this);
        w->setObjectName(QString::fromLatin1(name));
        w->setProperty("Tag", tag);
        return w;
    }
    template <typename T>
    T* Find(const char* name) {
        // findChild searches the whole subtree and returns nullptr when no child has the name, so
        // a misspelt name crashes at the caller's dereference.
        return findChild<T*>(QString::fromLatin1(name));
    }

private:
    // May be empty; FormShow then does nothing.
    Hook show_;
};

// Members are built in declaration order and destroyed in reverse. Because of this, platform can
// point at messages, which is already built, and module is destroyed first, before the host and
// services it was given.
struct FrameTest : ::testing::Test {
    // Records every message box and input prompt the code shows, and answers each one with the
    // next answer or input queued by the test.
    ScriptedMessageService messages;
    // Holds a pointer to messages, so it must be declared after it.
    ScopedPlatform platform{PlatformServices{&messages}};
    // Collects, in received, each notification the module sends its host, such as kNotifyFinished
    // or kNotifyClosed.
    NotificationRecorder host;
    // Several tests assign a fresh module to start another run. The old module and its frame are
    // destroyed at that assignment, and any screens registered earlier go with it.
    std::unique_ptr<TModule> module = std::make_unique<TModule>();
    // Read by Run. Tests set "SUPPORTZ" or "/v" here before Run to reach the support buttons or
    // the row-ordered tab stops.
    std::string commandLine = "host.exe";

    // Registers a factory under a screen class name in the current module's registry. build and
    // show are captured by value because the factory is called later, once per screen object the
    // frame creates.
    void Screen(const std::string& className, TestScreen::Hook build = {}, TestScreen::Hook show = {}) {
        module->Registry().Register(className, [build, show](TFrameWnd& frame) {
            return new TestScreen(frame, build, show);
        });
    }
    // position is the screen id the run opens on, such as 2004.
    void Run(std::int32_t position) {
        ModuleStartArgs args;
        args.notifyTarget = &host;
        args.commandLine = commandLine;
        args.position = position;
        module->Run(args);
    }
    TFrameWnd& Frame() { return *module->Frame(); }
    // The static_cast holds only while the screen shown was made by a factory registered through
    // Screen.
    TestScreen* Current() { return static_cast<TestScreen*>(Frame().CurrentScreen()); }
    int ScreenId() { return module->Position().ScreenId(); }
    // Returns a copy, so comparing it later cannot see further navigation.
    std::vector<std::int32_t> History() { return module->Position().history; }
    // Two passes, so that an event posted while handling the first batch is also delivered before
    // the assertions run. One example is a show that then notifies the host.
    void Process() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    FieldTable& Fields() { return module->Fields(); }
};

} // namespace

// With these three registrations, 2004, 2005 and 2006 show TQCGT_83, TQCGT_56 and TQCGT_39a in
// turn. Each Next appends the new id, and Prev removes the last one.
TEST_F(FrameTest, NextPrevAndTheHistory) {
    Screen("TQCGT_83");
    Screen("TQCGT_56");
    Screen("TQCGT_39a");
    Run(2004);
    EXPECT_EQ(ScreenId(), 2004);
    Frame().PrevButton()->click(); // a history of one entry: nothing happens
    EXPECT_EQ(ScreenId(), 2004);
    Frame().NextButton()->click();
    Frame().NextButton()->click();
    EXPECT_EQ(ScreenId(), 2006);
    // Two Next clicks from {2004} give {2004, 2005, 2006}. The Prev that follows drops 2006 and
    // shows 2005 again.
    EXPECT_EQ(History(), (std::vector<std::int32_t>{2004, 2005, 2006}));
    Frame().PrevButton()->click();
    EXPECT_EQ(ScreenId(), 2005);
    EXPECT_EQ(History(), (std::vector<std::int32_t>{2004, 2005}));
    Frame().NextButton()->click();
    EXPECT_EQ(History(), (std::vector<std::int32_t>{2004, 2005, 2006}));
    // The labels are looked up by object name on the frame. They show the id and title of the
    // screen now current.
    EXPECT_EQ(Frame().findChild<QLabel*>("ScreenIdLabel")->text(), "Screen 2006");
    EXPECT_EQ(Frame().findChild<QLabel*>("TitleLabel")->text(), "17 - Income - Capital gains or capital losses");
}

// The veto is a handler that sets validationPassed to false and action to 0. Next must then leave
// the position, the screen object and the history exactly as they were, and show one warning.
TEST_F(FrameTest, ValidationVetoKeepsScreenHistoryAndPosition) {
    bool veto = true;
    Screen("TQCGT_83");
    Screen("TQCGT_56", {}, [&](TestScreen& s) {
        // `&s = s` captures the screen by reference. The handler lives on the frame, so it is
        // valid only while this screen object lives, which the test relies on by staying on 2005.
        s.FrameWnd().SetValidationHandler([&, &s = s](QObject*, int& action) {
            if (s.FrameWnd().GoingBack() || !veto) return;
            s.ScreenMessage("Please answer the question.", 0, TChildForm::MbOK);
            action = 0;
            s.FrameWnd().Module().validationPassed = false;
        });
    });
    Screen("TQCGT_39a");
    Run(2004);
    // Moving to 2005 runs its show hook, which installs the vetoing handler. The screen pointer is
    // kept so the vetoed Next can be checked against the same object.
    Frame().NextButton()->click();
    TChildForm* screen = Frame().CurrentScreen();
    Frame().NextButton()->click();
    EXPECT_EQ(ScreenId(), 2005);
    EXPECT_EQ(Frame().CurrentScreen(), screen) << "the same screen object stays";
    EXPECT_EQ(History(), (std::vector<std::int32_t>{2004, 2005}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Please answer the question.");
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::Warning);

    Frame().PrevButton()->click(); // the screen skips its checks when going back
    EXPECT_EQ(ScreenId(), 2004);
    // Returning to 2005 runs its show hook again and installs a new handler. With veto cleared,
    // the next Next passes through to 2006.
    Frame().NextButton()->click();
    veto = false;
    Frame().NextButton()->click();
    EXPECT_EQ(ScreenId(), 2006);
}

// This handler ignores GoingBack, so it refuses Prev too. The 2005 entry removed for the move back
// must come back, and the going-back flag must be cleared again.
TEST_F(FrameTest, VetoedPrevRestoresTheHistoryEntry) {
    Screen("TQCGT_83");
    Screen("TQCGT_56", {}, [](TestScreen& s) {
        s.FrameWnd().SetValidationHandler([&s](QObject*, int&) { s.FrameWnd().Module().validationPassed = false; });
    });
    Run(2004);
    Frame().NextButton()->click();
    Frame().PrevButton()->click();
    EXPECT_EQ(ScreenId(), 2005);
    EXPECT_EQ(History(), (std::vector<std::int32_t>{2004, 2005}));
    EXPECT_FALSE(Frame().GoingBack());
}

// A next handler may set the position itself. The first one writes a section and sub-screen that
// the test expects to land on 2101. The second one points at 2108, for which nothing is registered
// here, so the run ends.
TEST_F(FrameTest, NextHandlerPositionsRedirectAndRunOffTheEnd) {
    Screen("TQCGT_83", [](TestScreen& s) { s.Add<QCheckBox>("Answer", 300); },
           [](TestScreen& s) {
               s.FrameWnd().SetNextHandler([&s](QObject*) {
                   s.FrameWnd().Module().Position().section = 20;
                   s.FrameWnd().Module().Position().subScreen = 99;
               });
           });
    Screen("TQCGT02_05", {}, [](TestScreen& s) {
        s.FrameWnd().SetNextHandler([&s](QObject*) { s.FrameWnd().Module().Position().SetFromScreenId(2108); });
    });
    Run(2004);
    Current()->Find<QCheckBox>("Answer")->setChecked(true);
    Frame().NextButton()->click();
    EXPECT_EQ(ScreenId(), 2101);
    // The check box was ticked on 2004 and stored into field 300 when the Next handler moved away.
    EXPECT_TRUE(Fields().FieldChecked(300)) << "the screen's answers are stored when it is left";
    Frame().NextButton()->click();
    // The module records the screen it could not show, and screenShowing drops to false before any
    // event is processed.
    EXPECT_EQ(module->FailedScreenIndex(), 2108);
    EXPECT_FALSE(module->screenShowing);
    Process();
    // The finished notification is posted, so it reaches the host only after Process.
    EXPECT_EQ(host.received, (std::vector<int>{kNotifyFinished}));
    EXPECT_FALSE(Frame().NextButton()->isEnabled()) << "the run has ended";
    PostModuleMessage(&Frame(), kMsgShowScreen); // a late rebuild must not tell the host again
    Process();
    EXPECT_EQ(host.received, (std::vector<int>{kNotifyFinished}));
}

// Screen 2125 answers with Yes and No in place of Next. Its handler only sets the position and
// posts the show, so the frame changes nothing visible until events are processed.
TEST_F(FrameTest, YesNoPostTheShowAndAnswerOnlyOnce) {
    int calls = 0;
    Screen("TQCGT_UnappliedNCLs", {}, [&](TestScreen& s) {
        s.FrameWnd().SetNextHandler([&, &s = s](QObject* sender) {
            ++calls;
            // sender tells the two answers apart: Yes goes to 2005, and No to 2126.
            s.FrameWnd().Module().Position().SetFromScreenId(sender == s.FrameWnd().YesButton() ? 2005 : 2126);
            s.FrameWnd().PostShowScreen();
        });
    });
    Screen("TQCGT_56");
    Run(2125);
    EXPECT_TRUE(Frame().YesButton()->isVisible());
    EXPECT_TRUE(Frame().NoButton()->isVisible());
    EXPECT_FALSE(Frame().NextButton()->isVisible()) << "Next shows exactly when No does not";
    // Only the first of these three clicks reaches the handler. The later clicks land while the
    // posted show is still pending, and calls stays 1.
    Frame().YesButton()->click();
    Frame().YesButton()->click();
    Frame().NoButton()->click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ScreenId(), 2005) << "the position changed but the frame shows nothing by itself";
    // History still holds only 2125, because the entry for 2005 is added when the posted show
    // runs.
    EXPECT_EQ(History(), (std::vector<std::int32_t>{2125}));
    Process();
    EXPECT_EQ(History(), (std::vector<std::int32_t>{2125, 2005}));
    EXPECT_TRUE(Frame().NextButton()->isVisible());
}

// A screen's validation may refuse an answer: the user stays, and can answer again once the screen is right.
TEST_F(FrameTest, YesAndNoUnderAVetoKeepTheScreenAndCanBeAnsweredAgain) {
    // Cleared after both answers have been refused once, so that the final No can pass.
    bool veto = true;
    Screen("TQCGT_UnappliedNCLs", {}, [&](TestScreen& s) {
        s.FrameWnd().SetValidationHandler([&, &s = s](QObject*, int& action) {
            if (!veto) return;
            s.ScreenMessage("Please answer the question.", 0, TChildForm::MbOK);
            action = 0;
            s.FrameWnd().Module().validationPassed = false;
        });
        s.FrameWnd().SetNextHandler([&s](QObject* sender) {
            s.FrameWnd().Module().Position().SetFromScreenId(sender == s.FrameWnd().YesButton() ? 2005
                                                                                                : 2126);
            s.FrameWnd().PostShowScreen();
        });
    });
    Screen("TQCGT_56");
    Screen("TQCGT_CeaseResidency");
    Run(2125);
    TChildForm* screen = Frame().CurrentScreen();
    // Each answer is refused in turn. After Process the same screen object stays on 2125 with
    // unchanged history, and both buttons are enabled again, so the second round starts from the
    // same state as the first.
    for (QPushButton* answer : {Frame().YesButton(), Frame().NoButton()}) {
        answer->click();
        Process();
        EXPECT_EQ(ScreenId(), 2125);
        EXPECT_EQ(Frame().CurrentScreen(), screen);
        EXPECT_EQ(History(), (std::vector<std::int32_t>{2125}));
        EXPECT_TRUE(Frame().YesButton()->isEnabled()) << "the user can answer again";
        EXPECT_TRUE(Frame().NoButton()->isEnabled());
    }
    // One warning for each refused answer.
    EXPECT_EQ(messages.Messages().size(), 2u);
    veto = false;
    Frame().NoButton()->click();
    Process();
    EXPECT_EQ(ScreenId(), 2126);
    EXPECT_EQ(History(), (std::vector<std::int32_t>{2125, 2126}));
}

// A navigator click also goes through validation. A refusal must keep the screen and history, and
// must return the navigator highlight to the topic of the screen still shown.
TEST_F(FrameTest, NavigatorClickUnderAVetoKeepsTheScreenAndItsTopic) {
    Screen("TQCGT_83", {}, [](TestScreen& s) { s.FrameWnd().ShowNavigator(true); });
    Screen("TQCGT_56", {}, [](TestScreen& s) {
        s.FrameWnd().ShowNavigator(true);
        s.FrameWnd().SetValidationHandler([&s](QObject*, int& action) {
            s.ScreenMessage("Please answer the question.", 0, TChildForm::MbOK);
            action = 0;
            s.FrameWnd().Module().validationPassed = false;
        });
    });
    Screen("TQCGT_43a");
    Run(2004);
    Frame().NextButton()->click();
    TChildForm* screen = Frame().CurrentScreen();
    TNavigatorFrame& nav = *Frame().Navigator();
    // The signal is emitted directly, so no mouse event or visible tree is needed for the click to
    // reach the frame.
    emit nav.Tree()->itemClicked(nav.RowByCaption("Real estate"), 0);
    Process();
    EXPECT_EQ(ScreenId(), 2005);
    EXPECT_EQ(Frame().CurrentScreen(), screen);
    EXPECT_EQ(History(), (std::vector<std::int32_t>{2004, 2005}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    ASSERT_NE(nav.GetSelectedItem(), nullptr);
    EXPECT_EQ(nav.GetSelectedItem()->fCaption, "Unapplied losses")
        << "the highlight goes back to the screen shown";
    EXPECT_TRUE(nav.isVisibleTo(&Frame()));
}

// The real screen 2125: No clears the carried-forward loss (175) without asking and the prior-year losses
// (920, 921) only when the user confirms; the interview moves on either way.
TEST_F(FrameTest, NoOnTheUnappliedLossesScreenAsksBeforeClearingTheEnteredLosses) {
    // Runs once with each answer. Each round builds a new module with no screens registered by the
    // test, so the module's own screen 2125 is shown. The fields are filled after Run so the
    // screen's load cannot overwrite them.
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "confirmed" : "declined");
        module = std::make_unique<TModule>();
        Run(2125);
        Fields().SetFieldVal(175, 300);
        Fields().SetFieldVal(920, 1500);
        Fields().SetFieldVal(921, 700);
        messages.Clear();
        // The queued answer replies to the single "Warning" confirmation. Yes clears 920 and 921,
        // and No keeps 1500 and 700. Field 175 is cleared in both rounds.
        messages.QueueAnswer(answer);
        Frame().NoButton()->click();
        Process();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].caption, "Warning");
        EXPECT_TRUE(Fields().FieldEmpty(175));
        bool kept = answer == MsgResult::No;
        EXPECT_EQ(Fields().GetFieldVal(920), kept ? 1500 : 0);
        EXPECT_EQ(Fields().GetFieldVal(921), kept ? 700 : 0);
        EXPECT_EQ(ScreenId(), 2126);
    }
}

// Each control's Tag names its field. The radio buttons map to fields 9 and 10, the combo boxes to
// 400 and 401, the labels to 402 to 404, and the edit box to 405.
TEST_F(FrameTest, BindingLoadsAndStoresEveryControlKind) {
    Screen("TQCGT_83", [](TestScreen& s) {
        s.Add<QRadioButton>("Yes9", 9);
        s.Add<QRadioButton>("No10", 10);
        auto* codes = s.Add<QComboBox>("Codes", 400);
        codes->addItems({"SA - shares", "SN - shares", "UA - units"});
        // With MaxLength 2, only the first two characters of the shown text are stored. Picking
        // "SA - shares" stores "SA", and a stored "SN" selects "SN - shares" on load.
        codes->setProperty("MaxLength", 2);
        auto* whole = s.Add<QComboBox>("Whole", 401);
        whole->addItems({"Other", "Whole text"});
        s.Add<QLabel>("Zero", 402);
        s.Add<QLabel>("Amount", 403);
        s.Add<QLabel>("Plain", 404);
        s.Add<QLineEdit>("NameEdit", 405);
        s.Add<QCheckBox>("OutOfRange", 2313);
    });
    Run(2004);
    Fields().SetFieldChecked(10);
    Fields().SetFieldStr(400, "SN");
    Fields().SetFieldStr(401, "Whole text");
    // kExplicitZero loads into the label as an empty text. The plain amount 1234 shows as
    // "$1,234".
    Fields().SetFieldVal(402, kExplicitZero);
    Fields().SetFieldVal(403, 1234);
    Fields().SetFieldStr(404, "plain");
    Fields().SetFieldStr(405, "Name");
    TestScreen& s = *Current();
    s.LoadControls();
    EXPECT_FALSE(s.Find<QRadioButton>("Yes9")->isChecked());
    EXPECT_TRUE(s.Find<QRadioButton>("No10")->isChecked());
    EXPECT_EQ(s.Find<QComboBox>("Codes")->currentText(), "SN - shares");
    EXPECT_EQ(s.Find<QComboBox>("Whole")->currentText(), "Whole text");
    EXPECT_EQ(s.Find<QLabel>("Zero")->text(), "");
    EXPECT_EQ(s.Find<QLabel>("Amount")->text(), "$1,234");
    EXPECT_EQ(s.Find<QLabel>("Plain")->text(), "plain");
    EXPECT_EQ(s.Find<QLineEdit>("NameEdit")->text(), "Name");

    // Changing the controls alters nothing in the field table until StoreControls copies them
    // back.
    s.Find<QRadioButton>("Yes9")->setChecked(true);
    s.Find<QComboBox>("Codes")->setCurrentIndex(0);
    s.Find<QComboBox>("Whole")->setCurrentIndex(0);
    s.Find<QLineEdit>("NameEdit")->setText("New name");
    s.Find<QCheckBox>("OutOfRange")->setChecked(true);
    s.StoreControls();
    EXPECT_TRUE(Fields().FieldChecked(9));
    EXPECT_FALSE(Fields().FieldChecked(10));
    EXPECT_EQ(Fields().GetFieldStr(400), "SA");
    EXPECT_EQ(Fields().GetFieldStr(401), "Other") << "without a length the whole shown text is kept";
    EXPECT_EQ(Fields().GetFieldStr(405), "New name");
    EXPECT_EQ(Fields().GetFieldVal(403), 1234) << "labels only show";
}

// Close runs the same validation as Next. While it refuses, the screen stays and the host hears
// nothing. Once it passes, the answers are stored and kNotifyClosed is sent after events are
// processed.
TEST_F(FrameTest, CloseRunsValidationThenStoresAndPostsClosed) {
    bool veto = true;
    Screen("TQCGT_83", [](TestScreen& s) { s.Add<QCheckBox>("Answer", 300); },
           [&](TestScreen& s) {
               s.FrameWnd().SetValidationHandler([&, &s = s](QObject*, int&) {
                   if (veto) s.FrameWnd().Module().validationPassed = false;
               });
           });
    Run(2004);
    Current()->Find<QCheckBox>("Answer")->setChecked(true);
    Frame().CloseButton()->click();
    Process();
    EXPECT_TRUE(module->screenShowing);
    EXPECT_TRUE(host.received.empty());
    veto = false;
    Frame().CloseButton()->click();
    Process();
    EXPECT_FALSE(module->screenShowing);
    EXPECT_TRUE(Fields().FieldChecked(300));
    EXPECT_EQ(host.received, (std::vector<int>{kNotifyClosed}));
}

// Close never traps: a refusal is asked about instead of shown. No stays with the focus where the refusal put
// it; Yes closes with the answers as they stand. A question the screen asks itself keeps its own answer, and a
// note shown by a validation that passes still reaches the user.
TEST_F(FrameTest, CloseOnAScreenThatRefusesAsksWhetherToCloseAnyway) {
    // kRefusal refuses through Refuse, kOwnQuestion asks its own yes/no question, and
    // kNoteThenPass shows a note and then passes.
    enum Kind { kRefusal, kOwnQuestion, kNoteThenPass };
    struct Case {
        const char* what;
        Kind kind;
        MsgResult answer;
        bool closes;
        std::vector<std::string> shown; // every message the user saw, in order
    } cases[] = {
        {"refusal, No", kRefusal, MsgResult::No, false,
         {"This screen is not complete: Enter the amount. Close anyway? What you entered on it is kept."}},
        {"refusal, Yes", kRefusal, MsgResult::Yes, true,
         {"This screen is not complete: Enter the amount. Close anyway? What you entered on it is kept."}},
        {"own question, No", kOwnQuestion, MsgResult::No, false, {"Keep this date?"}},
        {"a note, then it passes", kNoteThenPass, MsgResult::Ok, true, {"Remember the receipts."}},
    };
    // Every case starts from a fresh module, an empty host record and an empty message log. The
    // screen must be registered again because the registry belongs to the replaced module.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        module = std::make_unique<TModule>();
        host.received.clear();
        messages.Clear();
        Screen("TQCGT_83",
               [](TestScreen& s) {
                   s.Add<QCheckBox>("Answer", 300);
                   s.Add<QLineEdit>("Amount", 0);
               },
               [&](TestScreen& s) {
                   s.FrameWnd().SetValidationHandler([&, &s = s](QObject*, int&) {
                       switch (c.kind) {
                       // The refusal carries its reason and the name of the control to focus. The
                       // frame folds the reason into its Yes/No "Close anyway?" question, and
                       // sends the focus to "Amount" when the answer is No.
                       case kRefusal: s.Refuse(ScreenRefusal{"Enter the amount.", "Amount"}); break;
                       case kOwnQuestion:
                           // The queued No makes ScreenMessage return something other than MrYes.
                           // Validation then fails, and the close is dropped without the frame
                           // asking again.
                           if (s.ScreenMessage("Keep this date?", 3, TChildForm::MbYes | TChildForm::MbNo) !=
                               TChildForm::MrYes)
                               s.FrameWnd().Module().validationPassed = false;
                           break;
                       case kNoteThenPass: s.ScreenInfo("Remember the receipts."); break;
                       }
                   });
               });
        Run(2004);
        Current()->Find<QCheckBox>("Answer")->setChecked(true);
        // A single answer is queued, because each case expects exactly one message.
        messages.QueueAnswer(c.answer);
        Frame().CloseButton()->click();
        Process();
        std::vector<std::string> shown;
        for (const MessageRequest& m : messages.Messages()) shown.push_back(m.text);
        EXPECT_EQ(shown, c.shown);
        if (c.kind == kRefusal) {
            EXPECT_EQ(messages.Messages().front().buttons, MsgButtons::YesNo);
            EXPECT_EQ(messages.Messages().front().icon, MsgIcon::Question);
        }
        EXPECT_EQ(module->screenShowing, !c.closes);
        // The tick in field 300 is stored only on the paths that leave the screen.
        EXPECT_EQ(Fields().FieldChecked(300), c.closes) << "stored when the screen is left";
        EXPECT_EQ(host.received, c.closes ? std::vector<int>{kNotifyClosed} : std::vector<int>{});
        if (!c.closes && c.kind == kRefusal) {
            EXPECT_EQ(Frame().window()->focusWidget(), Current()->Find<QLineEdit>("Amount"));
            EXPECT_TRUE(Frame().CloseButton()->isEnabled()) << "the user can still close later";
        }
    }
}

// Showing a screen highlights its navigator topic without moving the interview. Clicking a topic
// row moves the position to that topic's screen, which the test expects to be 2031, and hides the
// navigator on the way out.
TEST_F(FrameTest, NavigatorHighlightsAndMovesTheInterview) {
    Screen("TQCGT_83", {}, [](TestScreen& s) { s.FrameWnd().ShowNavigator(true); });
    Screen("TQCGT_56", {}, [](TestScreen& s) { s.FrameWnd().ShowNavigator(true); });
    Screen("TQCGT_43a");
    Run(2004);
    Frame().NextButton()->click();
    TNavigatorFrame& nav = *Frame().Navigator();
    ASSERT_NE(nav.GetSelectedItem(), nullptr);
    EXPECT_EQ(nav.GetSelectedItem()->fCaption, "Unapplied losses");
    EXPECT_EQ(ScreenId(), 2005) << "highlighting never moves the interview";

    QTreeWidgetItem* row = nav.RowByCaption("Real estate");
    ASSERT_NE(row, nullptr);
    emit nav.Tree()->itemClicked(row, 0);
    EXPECT_EQ(ScreenId(), 2031);
    EXPECT_FALSE(nav.isVisibleTo(&Frame())) << "the frame hides the navigator when it leaves a screen";
}

namespace {

// The worksheet key shared by every worksheet call in these tests.
constexpr int kShares = 451;

// Worksheets 1..3 named A, B, C with an amount in 1120.
void AddWorksheets(TModule& m) {
    // n runs 1 to 3. The name in 710 is 'A' + n - 1, giving A, B and C, and the amount is n * 100,
    // giving 100, 200 and 300. The store result is discarded.
    for (int n = 1; n <= 3; ++n) {
        m.Sheets().LoadWorksheet(kShares, n);
        m.Fields().SetFieldStr(710, std::string(1, static_cast<char>('A' + n - 1)));
        m.Fields().SetFieldVal(1120, n * 100);
        (void)m.Sheets().StoreWorksheet(kShares, n);
    }
    // Leaves no worksheet current and no blocks loaded, so the registration screen starts on the
    // pick list's new-worksheet row.
    m.Sheets().SetCurrent(0, 0);
    m.Sheets().ClearWorksheetBlocks();
}

// Row texts in list order, including the trailing new-worksheet entry.
QStringList PickEntries(QListWidget& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i) entries << list.item(i)->text();
    return entries;
}

} // namespace

// SetUp only registers the screens. Start runs the module, so each test can still change the
// command line or the module before it.
struct WorksheetFrameTest : FrameTest {
    void SetUp() override {
        // The registration screen: a name bound to 710, the worksheet panel shown.
        Screen("TQCGT_08", [](TestScreen& s) {
            s.Add<QLineEdit>("DescEdit", 710);
            TFrameWnd& f = s.FrameWnd();
            // returning chooses between reopening worksheet returningNumber and opening a blank
            // new one. Both flags are set by the test, on the frame, before Next.
            if (f.returning)
                f.OpenWorksheet(kShares, f.returningNumber);
            else
                f.OpenWorksheetNew(kShares);
        }, [](TestScreen& s) { s.FrameWnd().ShowWorksheetPanel(true); });
        // A later asset screen with only a check box.
        Screen("TQCGT_11", [](TestScreen& s) {
            s.Add<QCheckBox>("Calculated", 720);
            // Always reopens returningNumber, so the check box binds into the same worksheet the
            // registration screen chose.
            s.FrameWnd().OpenWorksheet(kShares, s.FrameWnd().returningNumber);
        });
    }
    // Starts the run on a blank first screen, adds worksheets A, B, C, then shows the registration screen.
    void Start() {
        // Registered here because the run must open somewhere before the worksheets can be added
        // to its module.
        Screen("TQCGT_83");
        Run(2004);
        AddWorksheets(*module);
        // Jumps straight to 2009, the registration screen, and shows it without going through
        // Next, so no earlier screen is validated or stored.
        module->Position().SetFromScreenId(2009);
        Frame().ShowCurrentScreen();
    }
    QLineEdit& Desc() { return *Current()->Find<QLineEdit>("DescEdit"); }
};

TEST_F(WorksheetFrameTest, PickListOffersTheWorksheetsAndANewOne) {
    Start();
    QListWidget& list = *Frame().PickList();
    // The three stored worksheets come first, then the new-worksheet entry. The current row is 3,
    // the blank new worksheet, so the name box is empty.
    EXPECT_EQ(PickEntries(list), QStringList({"A", "B", "C", "** Create new worksheet **"}));
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(Desc().text(), "");
    EXPECT_TRUE(Frame().PickList()->isVisibleTo(&Frame()));

    // Row 1 is B, worksheet number 2. The blank worksheet that was open is dropped rather than
    // stored, so there are still four entries.
    emit list.itemClicked(list.item(1));
    EXPECT_EQ(Desc().text(), "B");
    EXPECT_EQ(module->Sheets().CurrentNumber(), 2);
    EXPECT_EQ(PickEntries(list).size(), 4) << "the blank new worksheet was not kept";
}

// From the keyboard the arrows move the highlight; Enter, Space and a double click open the worksheet as a
// click does, and a list left without opening shows the worksheet the form holds again.
TEST_F(WorksheetFrameTest, PickListOpensFromTheKeyboardAndShowsWhatTheFormHolds) {
    Start();
    QListWidget& list = *Frame().PickList();
    // Key clicks only move the focus as expected in an active window, so the test waits for
    // activation before sending keys.
    Frame().window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame().window()));
    list.setFocus(Qt::TabFocusReason);
    list.setCurrentRow(3);
    // Two Up presses from row 3 reach row 1 (B). Only the Return press opens it.
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(Desc().text(), "") << "moving the highlight opens nothing";
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(Desc().text(), "B");
    EXPECT_EQ(module->Sheets().CurrentNumber(), 2);

    list.setFocus(Qt::TabFocusReason);
    // Down moves from B to row 2 (C), and Space opens it.
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(Desc().text(), "C");

    list.setFocus(Qt::TabFocusReason);
    // Home only moves the highlight to row 0. Moving focus away from the list puts the highlight
    // back on row 2, the worksheet C that the form still holds.
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.currentRow(), 0);
    Desc().setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list.currentRow(), 2) << "the highlight is back on the worksheet the form holds";
    EXPECT_EQ(Desc().text(), "C");

    emit list.itemDoubleClicked(list.item(0));
    EXPECT_EQ(Desc().text(), "A");
    EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(WorksheetFrameTest, DeleteAsksThenRemovesOnlyTheSelectedWorksheet) {
    Start();
    QListWidget& list = *Frame().PickList();
    emit list.itemClicked(list.item(0));
    // The edited name is stored before the question, so answering No still leaves "A changed" in
    // place of "A".
    Desc().setText("A changed");
    messages.QueueAnswer(MsgResult::No);
    Frame().RemoveButton()->click();
    EXPECT_EQ(messages.Messages().back().text, "Are you sure you want to delete the selected worksheet?");
    EXPECT_EQ(messages.Messages().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(module->Sheets().WorksheetNames(kShares),
              (std::vector<std::string>{"A changed", "B", "C"}));

    // A blanked worksheet is deleted by the button alone, not a second time by the store before it.
    Desc().setText("");
    messages.QueueAnswer(MsgResult::Yes);
    Frame().RemoveButton()->click();
    EXPECT_EQ(module->Sheets().WorksheetNames(kShares), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Desc().text(), "B");
    EXPECT_EQ(PickEntries(list), QStringList({"B", "C", "** Create new worksheet **"}));
}

TEST_F(WorksheetFrameTest, ClickAfterABlankWorksheetWasDroppedOpensTheClickedOne) {
    Start();
    QListWidget& list = *Frame().PickList();
    emit list.itemClicked(list.item(0));
    Desc().setText(""); // the user abandons worksheet A
    // Leaving the blanked A drops it, so the list becomes B, C and new. The row clicked before
    // that drop still opens C, not whatever now sits at row 2.
    emit list.itemClicked(list.item(2));
    EXPECT_EQ(Desc().text(), "C");
    EXPECT_EQ(module->Sheets().WorksheetNames(kShares), (std::vector<std::string>{"B", "C"}));
}

TEST_F(WorksheetFrameTest, LaterAssetScreensKeepTheWorksheetWhateverTheyShow) {
    Start();
    emit Frame().PickList()->itemClicked(Frame().PickList()->item(1));
    // Set on the frame directly, so both later screens reopen worksheet 2 (B).
    Frame().returning = true;
    Frame().returningNumber = 2;
    Frame().NextButton()->click();
    EXPECT_EQ(ScreenId(), 2010);
    EXPECT_EQ(Fields().GetFieldStr(710), "B");
    // An unchecked box on the later screen must not be taken as a blank worksheet. All three names
    // survive, and worksheet 2 stays current on 2011.
    Frame().NextButton()->click(); // leaves the check-box screen with nothing checked
    EXPECT_EQ(module->Sheets().WorksheetNames(kShares), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ScreenId(), 2011);
    EXPECT_EQ(module->Sheets().CurrentNumber(), 2) << "the cost elements are those of the same asset";
}

// In support mode Jump asks for a screen number. Text that is not a number is refused with a
// message, and the position is left on 2004.
TEST_F(FrameTest, JumpInSupportModeRefusesTextThatIsNotANumber) {
    commandLine = "host.exe SUPPORTZ";
    Screen("TQCGT_83");
    Screen("TQCGT_56");
    Run(2004);
    messages.QueueInput("abc");
    Frame().findChild<QPushButton*>("JumpBtn")->click();
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_EQ(messages.Messages().back().text, "'abc' is not a valid integer value");
    EXPECT_EQ(ScreenId(), 2004);
    messages.QueueInput("67541"); // 65536 + 2005: only the low 16 bits count
    Frame().findChild<QPushButton*>("JumpBtn")->click();
    EXPECT_EQ(ScreenId(), 2005);
    EXPECT_EQ(messages.Inputs().back().caption, "Jump");
    EXPECT_EQ(messages.Inputs().back().prompt, "Enter screen number to jump to: ");
}

TEST_F(FrameTest, AccessibilityModeOrdersTabStopsByRows) {
    // The build hook is reused for both runs, so only the command line differs.
    auto build = [](TestScreen& s) {
        // Created (and so tabbed) in an order that does not follow the layout.
        auto place = [&](const char* name, int x, int y) { s.Add<QLineEdit>(name, 0)->setGeometry(x, y, 80, 20); };
        place("BottomLeft", 10, 100);
        place("TopRight", 300, 11);
        place("TopLeft", 10, 0);
        place("Middle", 150, 50);
    };
    // Starts at TopLeft and follows the focus chain. Anything that is not a QLineEdit placed
    // directly on the screen is skipped, so frame buttons and inner widgets do not count, and the
    // first four names found are collected.
    auto tabOrder = [&] {
        QStringList names;
        TChildForm* screen = Frame().CurrentScreen();
        QWidget* w = screen->findChild<QLineEdit*>("TopLeft");
        for (int i = 0; i < 4; ++i, w = w->nextInFocusChain()) {
            while (w->parentWidget() != screen || !qobject_cast<QLineEdit*>(w)) w = w->nextInFocusChain();
            names << w->objectName();
        }
        return names;
    };
    Screen("TQCGT_83", build);
    Run(2004);
    // Without /v the creation order is kept: BottomLeft, TopRight, TopLeft, Middle. Read from
    // TopLeft, that wraps round to TopLeft, Middle, BottomLeft, TopRight.
    EXPECT_EQ(tabOrder(), QStringList({"TopLeft", "Middle", "BottomLeft", "TopRight"})) << "designed order kept";

    module = std::make_unique<TModule>();
    commandLine = "host.exe /v";
    Screen("TQCGT_83", build);
    Run(2004);
    // With /v the order follows the y positions 0, 11, 50 and 100: TopLeft, TopRight, Middle,
    // BottomLeft.
    EXPECT_EQ(tabOrder(), QStringList({"TopLeft", "TopRight", "Middle", "BottomLeft"}));
}

// The table sits between Before and After in creation order. F6 moves the focus out of the table
// forwards to After, and Shift+F6 moves it backwards to Before.
TEST_F(FrameTest, F6AndShiftF6LeaveATable) {
    Screen("TQCGT_83", [](TestScreen& s) {
        s.Add<QLineEdit>("Before", 0);
        auto* table = s.Add<QTableWidget>("Grid", 0);
        table->setRowCount(2);
        table->setColumnCount(2);
        s.Add<QLineEdit>("After", 0);
    });
    Run(2004);
    auto* table = Current()->Find<QTableWidget>("Grid");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), Current()->Find<QLineEdit>("After"));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Current()->Find<QLineEdit>("Before"));
}

// On store, the field's existing type wins over the edit box's numeric kind. Field 923 already
// holds a string, so 75 is stored as "75". Field 922 is numeric, so 20 is stored as a number, and
// field 921 has no type, so it becomes an empty amount.
TEST_F(FrameTest, TaxEditBindsByFieldTypeThenKind) {
    auto edit = [](TestScreen& s, const char* name, int tag, TTaxEdit::TNumericType kind) {
        auto* e = s.Add<TTaxEdit>(name, tag);
        e->setNumericType(kind);
    };
    Screen("TQCGT_83", [&](TestScreen& s) {
        edit(s, "Amount", 920, TTaxEdit::ntCurrency);
        edit(s, "Empty", 921, TTaxEdit::ntCurrency);
        edit(s, "Percent", 922, TTaxEdit::ntPercentage);
        edit(s, "AmountOnText", 923, TTaxEdit::ntCurrency);
        edit(s, "Date", 924, TTaxEdit::ntDate);
    });
    Run(2004);
    Fields().SetFieldVal(920, 1500);
    Fields().SetFieldVal(922, 12.5L);
    Fields().SetFieldStr(923, "not yet");
    Fields().SetFieldStr(924, "01/07/2004");
    TestScreen& s = *Current();
    s.LoadControls();
    EXPECT_EQ(s.Find<TTaxEdit>("Amount")->NumValue(), 1500);
    EXPECT_EQ(s.Find<TTaxEdit>("Empty")->text(), "");
    EXPECT_EQ(s.Find<TTaxEdit>("Percent")->NumValue(), 12.5L);
    EXPECT_EQ(s.Find<TTaxEdit>("Date")->text(), "01/07/2004");

    s.Find<TTaxEdit>("Percent")->setNumValue(20);
    s.Find<TTaxEdit>("AmountOnText")->setNumValue(75);
    s.StoreControls();
    EXPECT_EQ(Fields().GetFieldVal(920), 1500);
    EXPECT_EQ(Fields().FieldType(921), dtCurrency) << "an empty amount box makes the field an amount";
    EXPECT_TRUE(Fields().FieldEmpty(921));
    EXPECT_EQ(Fields().GetFieldVal(922), 20) << "the field's type decides, not the box's kind";
    EXPECT_EQ(Fields().GetFieldStr(923), "75");
    EXPECT_EQ(Fields().GetFieldStr(924), "01/07/2004");
}

// Typed keys build a prefix that selects the first matching item. "s" picks SA and "sn" picks SN.
// The prefix "snx" matches nothing, so the search restarts with "x" alone, which also matches
// nothing. The following "u" selects UA. Backspace clears the selection.
TEST(TypeAhead, PrefixSelectsAndRestarts) {
    QComboBox combo;
    combo.addItems({"SA - shares", "SN - shares", "UA - units"});
    QString prefix;
    TChildForm::TypeAhead(combo, Qt::Key_S, "s", prefix);
    EXPECT_EQ(combo.currentIndex(), 0);
    TChildForm::TypeAhead(combo, Qt::Key_N, "n", prefix);
    EXPECT_EQ(combo.currentIndex(), 1);
    TChildForm::TypeAhead(combo, Qt::Key_X, "x", prefix);
    EXPECT_EQ(combo.currentIndex(), -1) << "restarted with x alone, which matches nothing";
    EXPECT_EQ(prefix, "x");
    TChildForm::TypeAhead(combo, Qt::Key_U, "u", prefix);
    EXPECT_EQ(combo.currentIndex(), 2);
    TChildForm::TypeAhead(combo, Qt::Key_Backspace, "\b", prefix);
    EXPECT_EQ(combo.currentIndex(), -1);
}

namespace {

// Keeps every help context it is asked to show, in order, and reports success for both calls.
class RecordingHelp : public HelpService {
public:
    std::vector<int> topics;
    bool ShowTopic(const std::string&, int context) override {
        topics.push_back(context);
        return true;
    }
    bool ShowContents(const std::string&) override { return true; }
};

} // namespace

TEST_F(FrameTest, LinksOfTheFirstScreenAndTheirJumps) {
    RecordingHelp help;
    // The test's own platform supplies only this help service. It is declared after the fixture's
    // and so is destroyed before it.
    ScopedPlatform withHelp{PlatformServices{nullptr, nullptr, &help}};
    // Uses the module's full screen set in place of test screens, so 2004 is the real first screen
    // with its own links.
    module->Registry() = TScreenRegistry::Standard();
    Run(2004);
    std::vector<LinkEntry> links = Frame().CurrentScreen()->LinkEntries();
    // Checks only the first and last links and the leading caption text, so adding links in
    // between keeps this passing.
    ASSERT_GE(links.size(), 2u);
    EXPECT_EQ(links[0].target, 115);
    EXPECT_EQ(links[0].caption.substr(0, 24), "Capital gains and capita");
    EXPECT_EQ(links.back().target, 346);
    // The jump opens topic 346. More then opens the screen's own topic, which the test expects to
    // be 347.
    Frame().ActivateJump(346, "");
    Frame().MoreButton()->click();
    EXPECT_EQ(help.topics, (std::vector<int>{346, 347})) << "More opens the screen's own topic";
}

// The support buttons step by sub-screen: Scan goes from 2004 to 2005 and Back returns. They, and
// the Internals button, exist only under "SUPPORTZ".
TEST_F(FrameTest, SupportScanMovesBySubScreen) {
    commandLine = "host.exe SUPPORTZ";
    Screen("TQCGT_83");
    Screen("TQCGT_56");
    Run(2004);
    Frame().findChild<QPushButton*>("btnScan")->click();
    EXPECT_EQ(ScreenId(), 2005);
    Frame().findChild<QPushButton*>("btnBack")->click();
    EXPECT_EQ(ScreenId(), 2004);
    EXPECT_TRUE(Frame().findChild<QPushButton*>("btnInternals")->isVisible());
}

TEST_F(FrameTest, GridBindsToItsListField) {
    Screen("TQCGT_83", [](TestScreen& s) {
        auto* grid = s.Add<TXGrid>("XGrid1", 1110);
        grid->setColCount(2);
        // One display string per column, in the grid's own format, set after the column count.
        grid->setDisplay({"Description|0|0|30|0|F|F||||||0|0|F|", "Amount|2|1|10|0|F|F|2|T||||-1|0|F|"});
    });
    Run(2004);
    // Six items fill three rows of two columns. The middle row is blank, and both the grid's list
    // and the stored field leave it out.
    Fields().SetFieldLst(1110, {"Legal fees", "120.00", "", "", "Stamp duty", "80.00"});
    TestScreen& s = *Current();
    s.LoadControls();
    auto* grid = s.Find<TXGrid>("XGrid1");
    EXPECT_FALSE(grid->Modified());
    EXPECT_EQ(grid->GridToList(), (StringList{"Legal fees", "120.00", "Stamp duty", "80.00"}))
        << "the blank row is dropped";
    // DataChanged is cleared first, so the store that follows shows whether an unmodified grid
    // marks the return as changed.
    Fields().SetDataChanged(false);
    s.StoreControls();
    EXPECT_EQ(*Fields().GetFieldLst(1110), (StringList{"Legal fees", "120.00", "Stamp duty", "80.00"}));
    EXPECT_FALSE(Fields().DataChanged()) << "an unchanged grid does not mark the return as changed";
    // Only the grid's Modified flag makes the store mark the data changed, even though the stored
    // list is the same.
    grid->SetModified(true);
    s.StoreControls();
    EXPECT_TRUE(Fields().DataChanged());
    EXPECT_TRUE(s.EditControlsBlank()) << "a grid's editor is not one of the screen's edit boxes";
}
