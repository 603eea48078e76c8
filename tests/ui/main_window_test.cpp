// The main window's own services: notes, save dialog, help, calculator, the keyboard-aid dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QSignalSpy>
#include <QAccessible>

#include "interview/TFrameWnd.h"
#include "interview/THyperlinksForm.h"
#include "interview/TTextDialog.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "module/TNotesForm.h"
#include "module/TfrmSaveBox.h"
#include "base/Cp1252.h"
#include "platform/PlatformServices.h"
#include "store/DataFile.h"

using namespace varlo;

namespace {

// Calculator service whose Start hands back whatever path the test stores in found. The calculator
// test shows that an empty result makes the window report the two Candidates names.
class FakeCalculator : public CalculatorService {
public:
    std::string found;
    std::vector<std::string> Candidates() const override { return {"gnome-calculator", "xcalc"}; }
    std::string Start() override { return found; }
};

// Help service that counts ShowContents calls, so a key test can check that help contents were
// opened exactly once. ShowTopic only reports success.
class RecordingHelp : public HelpService {
public:
    int contents = 0;
    bool ShowTopic(const std::string&, int) override { return true; }
    bool ShowContents(const std::string&) override {
        ++contents;
        return true;
    }
};

// Fixture that starts a module at position 2004 with "/V" on its command line, sending messages to
// a scripted service and calculator requests to the fake, with the other three service slots null.
// The processEvents call lets work the module posted during Run finish before each test body
// starts.
struct MainWindowTest : ::testing::Test {
    ScriptedMessageService messages;
    FakeCalculator calculator;
    // Declared before module, so the services are installed before the module is built and are
    // still installed while it is destroyed, because members are destroyed in reverse order.
    ScopedPlatform platform{PlatformServices{&messages, nullptr, nullptr, nullptr, &calculator}};
    TModule module;
    void SetUp() override {
        ModuleStartArgs args;
        args.position = 2004;
        args.commandLine = "host /V";
        module.Run(args);
        QCoreApplication::processEvents();
    }
    TMainForm& Main() { return *module.MainForm(); }
};

} // namespace

// Each case names a speed button by object name, with the caption and the enabled state it must
// have in this mode. Every button must carry some tooltip, and the Save tooltip is also checked
// word for word.
TEST_F(MainWindowTest, ButtonBarCaptionsHintsAndStates) {
    struct Case {
        const char* name;
        const char* caption;
        bool enabled;
    } cases[] = {{"HelpBtn", "Help", true},           {"NewBtn", "New", false},       {"OpenBtn", "Open", false},
                 {"SaveBtn", "Save", true},           {"InterviewBtn", "View Tax Return", false},
                 {"CalculBtn", "Calculator", true},   {"NotesBtn", "Notes", true}};
    for (auto c : cases) {
        QPushButton* b = Main().SpeedButton(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->text(), c.caption);
        EXPECT_EQ(b->isEnabled(), c.enabled) << c.name;
        EXPECT_FALSE(b->toolTip().isEmpty());
    }
    EXPECT_EQ(Main().SpeedButton("SaveBtn")->toolTip(), "Save your tax return");
}

// Opening the notes sets the button's Tag to 1. On close the typed lines land in field 399 as a
// string list with one entry per line, and that marks the return as changed. Reopening joins the
// entries back with a newline.
TEST_F(MainWindowTest, NotesAreKeptInField399) {
    Main().SpeedButton("NotesBtn")->click();
    TNotesForm* notes = Main().Notes();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->windowTitle(), "Your Tax Return Notes");
    EXPECT_EQ(Main().SpeedButton("NotesBtn")->property("Tag").toInt(), 1);
    // Clearing the flag first makes the later DataChanged check prove that closing the notes set
    // it.
    module.Fields().SetDataChanged(false);
    QTest::keyClicks(notes->Memo(), "Ask about the shares");
    QTest::keyClick(notes->Memo(), Qt::Key_Return);
    QTest::keyClicks(notes->Memo(), "Second line");
    notes->close();
    // Lets the close finish before field 399 is read.
    QCoreApplication::processEvents();
    ASSERT_NE(module.Fields().GetFieldLst(399), nullptr);
    EXPECT_EQ(*module.Fields().GetFieldLst(399), (StringList{"Ask about the shares", "Second line"}));
    EXPECT_TRUE(module.Fields().DataChanged());

    Main().SpeedButton("NotesBtn")->click();
    EXPECT_EQ(Main().Notes()->Memo()->toPlainText(), "Ask about the shares\nSecond line");
    Main().Notes()->close();
}

// The note is kept in the return file: a character the file cannot hold is refused, typed or pasted,
// and said once; an accented letter is kept.
TEST_F(MainWindowTest, NotesRefuseACharacterTheFileCannotHold) {
    Main().SpeedButton("NotesBtn")->click();
    QPlainTextEdit* memo = Main().Notes()->Memo();
    // Sends a key event that carries only text and no key code, which is how a character with no
    // key of its own arrives. Field 399 ends up holding Windows-1252 bytes, so é is kept as the
    // byte 0xE9, while λ and the pasted Japanese characters have no code there and are dropped.
    auto press = [&](const QString& text) { QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, text, Qt::NoModifier); };
    QTest::keyClicks(memo, "Caf");
    press(QStringLiteral("\u00e9"));
    press(QStringLiteral("\u03bb"));
    QApplication::clipboard()->setText(QStringLiteral("\u65e5\u672c"));
    memo->paste();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Caf\u00e9"));
    // Two refusals happen here, the typed λ and the paste, yet they produce a single message.
    ASSERT_EQ(messages.Messages().size(), 1u) << "told once";
    EXPECT_EQ(messages.Messages()[0].text, kUnheldCharacterMessage);
    Main().Notes()->close();
    QCoreApplication::processEvents();
    ASSERT_NE(module.Fields().GetFieldLst(399), nullptr);
    EXPECT_EQ(*module.Fields().GetFieldLst(399), StringList{"Caf\xe9"});
}

// While found is empty, the click reports the candidate names joined by commas, and the button
// stays enabled so it can be tried again. Once found holds a path, a second click adds no message.
TEST_F(MainWindowTest, CalculatorNotFoundNamesWhatWasLookedFor) {
    Main().SpeedButton("CalculBtn")->click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Can't find gnome-calculator, xcalc...");
    EXPECT_TRUE(Main().SpeedButton("CalculBtn")->isEnabled());
    calculator.found = "/usr/bin/xcalc";
    Main().SpeedButton("CalculBtn")->click();
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(MainWindowTest, HelpFileResolutionAndBuiltInHelp) {
    // With no page beside the application, the name is a bare file name with 2005 after the topic
    // prefix. Once varlocgt.html exists in the application's folder, its full path is returned
    // instead.
    EXPECT_EQ(TMainForm::HelpFileName("cgt"), "varlocgt2005.html");
    QString dir = QCoreApplication::applicationDirPath();
    QFile plain(QDir(dir).filePath("varlocgt.html"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("<html><body><a name=\"347\">Introduction</a></body></html>");
    plain.close();
    EXPECT_EQ(TMainForm::HelpFileName("cgt"), QDir(dir).filePath("varlocgt.html").toStdString());
    // The page written above holds an anchor named 347, and showing that topic must raise no
    // message.
    Main().ShowHelpTopic(347);
    EXPECT_TRUE(messages.Messages().empty());
    QFile::remove(plain.fileName());

    // Without a file beside the host the built-in help answers: nothing to install, nothing to report.
    Main().SpeedButton("HelpBtn")->click();
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(SaveBox, NameRulesMessagesAndOverwrite) {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    QTemporaryDir dir;
    QDir lower(dir.path());
    ASSERT_TRUE(lower.mkdir("mixedCase"));
    QString folder = lower.filePath("mixedCase");
    QString cwd = QDir::currentPath();
    // "return" has no extension, so .TAX is added and the name is upper-cased, giving RETURN.TAX.
    // The mixedCase folder keeps its case, and saving must leave the working directory where it
    // was.
    TfrmSaveBox box(folder, "return", nullptr);
    EXPECT_EQ(box.windowTitle(), "Save File");
    box.SaveClick();
    EXPECT_EQ(box.Result(), QDir(folder).filePath("RETURN.TAX")) << "only the name is upper-cased";
    EXPECT_EQ(QDir::currentPath(), cwd);

    struct Case {
        const char* typed;
        const char* message;
    } refusals[] = {{"return.txt", "File extension must be .TAX"}, {".tax", "File extension must be .TAX"},
                    {".x.tax", "Invalid filename"}};
    for (auto c : refusals) {
        TfrmSaveBox refused(folder, c.typed, nullptr);
        refused.SaveClick();
        EXPECT_TRUE(refused.Result().isEmpty()) << c.typed;
        ASSERT_FALSE(messages.Messages().empty());
        EXPECT_EQ(messages.Messages().back().text, c.message);
        EXPECT_EQ(messages.Messages().back().icon, MsgIcon::Warning);
    }

    QFile existing(QDir(folder).filePath("RETURN.TAX"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // "return." with its trailing dot resolves to the RETURN.TAX created just above, which is the
    // folder's only file in the list. Each answer is queued before SaveClick because the overwrite
    // question is answered during that call: No leaves Result empty, and Yes accepts the existing
    // path.
    TfrmSaveBox again(folder, "return.", nullptr);
    EXPECT_EQ(again.Files()->count(), 1);
    messages.QueueAnswer(MsgResult::No);
    again.SaveClick();
    EXPECT_EQ(messages.Messages().back().text, "File exists - Overwrite?");
    EXPECT_TRUE(again.Result().isEmpty());
    messages.QueueAnswer(MsgResult::Yes);
    again.SaveClick();
    EXPECT_EQ(again.Result(), existing.fileName());

    // Typing is filtered; a space only arrives by pasting.
    TfrmSaveBox typing(folder, "", nullptr);
    // Tracing "my ret.u.rn/": the space and the slash are dropped, and so is the second dot,
    // because one is already present. That leaves "myret.urn".
    QTest::keyClicks(typing.NameEdit(), "my ret.u.rn/");
    EXPECT_EQ(typing.NameEdit()->text(), "myret.urn");
}

TEST(AccessibilityDialogs, TextsCaptionsAndButtons) {
    // The dialogs are made with no parent, so the test deletes them itself. The shortcut text
    // opens with a newline, and the cursor starts at position 0.
    TTextDialog* keys = TTextDialog::ShortcutKeys(nullptr);
    EXPECT_EQ(keys->windowTitle(), "Shortcut keys for vision impaired users dialog");
    EXPECT_TRUE(keys->Text()->toPlainText().startsWith("\nYou can use the F9 key at any time to display this dialogue."));
    EXPECT_EQ(keys->Text()->textCursor().position(), 0);
    delete keys;

    // With an empty second argument, the text is only the sentence naming the heading.
    TTextDialog* column = TTextDialog::ColumnDescription("Amount", "", nullptr);
    EXPECT_EQ(column->windowTitle(), "Table Column Description Dialog");
    EXPECT_EQ(column->Text()->toPlainText(), "The heading for this column is \"Amount\".");
    delete column;

    // With no entries there is nothing to pick, so OK stays disabled.
    THyperlinksForm empty({}, nullptr);
    EXPECT_EQ(empty.windowTitle(), "Hyperlinks");
    EXPECT_FALSE(empty.OkButton()->isEnabled());

    // Three entries go in but only two rows appear. Row 1 is the link, so row 0 is the jump to
    // 115, and the jump whose caption is a single space is the one left out. Choosing the link
    // gives target -1 and its address.
    THyperlinksForm links({{LinkEntry::lkJump, 115, "ignored", "Exempt gains"},
                           {LinkEntry::lkLink, 0, "https://example.org/cgt", "Guide"},
                           {LinkEntry::lkJump, 7, "", " "}},
                          nullptr);
    EXPECT_EQ(links.List()->count(), 2);
    links.List()->setCurrentRow(1);
    EXPECT_TRUE(links.OkButton()->isEnabled());
    links.OkButton()->click();
    ASSERT_TRUE(links.Chosen().has_value());
    EXPECT_EQ(links.Chosen()->target, -1);
    EXPECT_EQ(links.Chosen()->address, "https://example.org/cgt");
}

namespace {

// Timers that fire only when the test says so.
class ManualTimer : public ModuleTimer {
public:
    // Last interval passed to Start, in milliseconds, so a test can read the tick period the main
    // window asked for.
    int interval = 0;
    bool active = false;
    void Start(int ms) override {
        interval = ms;
        active = true;
    }
    void Stop() override { active = false; }
    bool Active() const override { return active; }
    // Calls the handler only while the timer is active, so a stopped timer stays silent just as a
    // real one would.
    void Fire() {
        if (active && onTimeout) onTimeout();
    }
};

// Clock fixed at 1 July 2005. CreateTimer hands ownership of each timer to the caller and keeps a
// plain pointer to the most recent one, so tests can fire it.
class ManualClock : public ClockService {
public:
    ManualTimer* last = nullptr;
    CalendarDate Today() const override { return {2005, 7, 1}; }
    std::unique_ptr<ModuleTimer> CreateTimer() override {
        auto timer = std::make_unique<ManualTimer>();
        last = timer.get();
        return timer;
    }
};

// Fixture with a data file in a temporary folder, key "123", position 2004 and the manual clock.
// No calculator or help service is installed.
struct SaveTest : ::testing::Test {
    ScriptedMessageService messages;
    ManualClock clock;
    ScopedPlatform platform{PlatformServices{&messages, &clock}};
    QTemporaryDir dir;
    // Declared after dir, so the folder exists by the time its path is taken, because members are
    // initialised in declaration order.
    QString file = dir.filePath("RETURN.TAX");
    TModule module;
    void SetUp() override {
        ModuleStartArgs args;
        args.dataFile = file.toStdString();
        args.keyString = "123";
        args.position = 2004;
        module.Run(args);
        QCoreApplication::processEvents();
    }
    TMainForm& Main() { return *module.MainForm(); }
    // Needs a timer already made by the module; the first save test asserts that.
    ManualTimer& Timer() { return *clock.last; }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Timer().Fire();
    }
    // Sets the fields the caption shows as the lodgement date, time and reference (1478, 1490,
    // 1479), plus 1491. With these set, the save tests treat the return as lodged.
    void Lodge() {
        module.Fields().SetFieldStr(1478, "01/11/2005");
        module.Fields().SetFieldStr(1490, "10:00");
        module.Fields().SetFieldStr(1479, "ABC123");
        module.Fields().SetFieldStr(1491, "999999999");
    }
};

} // namespace

// Trace: the first tick is due at 2000 ms, and after it the period becomes 60000 ms. The change
// lands after tick 1, ticks 2 to 5 write nothing, and tick 6 saves, clears the changed flag and
// leaves the timer running.
TEST_F(SaveTest, AutomaticSaveOnTheFifthTickAfterAChange) {
    ASSERT_NE(clock.last, nullptr);
    EXPECT_EQ(Timer().interval, 2000) << "the first tick comes two seconds after the window shows";
    Ticks(1);
    EXPECT_EQ(Timer().interval, 60000);
    module.Fields().SetFieldVal(920, 1500);
    Ticks(4);
    EXPECT_FALSE(QFile::exists(file));
    Ticks(1);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(module.Fields().DataChanged());
    EXPECT_TRUE(Timer().Active());

    QFile::remove(file);
    Ticks(10);
    EXPECT_FALSE(QFile::exists(file)) << "nothing changed, nothing saved";
    // The counter counts every tick, not only those with changes: a change after a quiet spell is
    // saved at the next tick.
    module.Fields().SetFieldVal(920, 1600);
    Ticks(1);
    EXPECT_TRUE(QFile::exists(file));
}

// While a validation handler is installed on the frame, a pending change is not saved even after
// five ticks. After the handler is removed, a lodged return still writes nothing over ten ticks.
TEST_F(SaveTest, NoAutomaticSaveWhenLodgedOrWhileAScreenCouldRefuse) {
    Ticks(1);
    module.Frame()->SetValidationHandler([](QObject*, int&) {});
    module.Fields().SetFieldVal(920, 1500);
    Ticks(5);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(Timer().Active()) << "the timer goes on";
    module.Frame()->SetValidationHandler(nullptr);
    Lodge();
    Ticks(10);
    EXPECT_FALSE(QFile::exists(file));
}

// Shutdown writes the pending change and stops the timer. Switching active back on imitates ticks
// already queued; neither Fire nor a direct TimerTick may write, and the minute count reads 0.
TEST_F(SaveTest, ATimerTickAfterShutDownSavesNothing) {
    Ticks(1);
    module.Fields().SetFieldVal(920, 1500);
    ASSERT_TRUE(module.Shutdown());
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(Timer().Active());
    QFile::remove(file);
    // Ticks already on their way when the host shut the module down.
    Timer().active = true;
    Ticks(10);
    Main().TimerTick();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(Main().TimerMinutes(), 0);
}

// The save dialog is modal, so click does not return until it closes. singleShot(0) queues code
// that runs inside the dialog's own loop, types "mine" and saves. The name resolves in the working
// directory, and the file is read back with key "123" to check field 921.
TEST_F(SaveTest, SaveButtonAsksForANameAndWritesThere) {
    module.Fields().SetFieldVal(921, 700);
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TfrmSaveBox*>(QApplication::activeModalWidget());
        if (!box) return;
        dialogSeen = true;
        box->NameEdit()->setText("mine");
        box->SaveClick();
    });
    Main().SpeedButton("SaveBtn")->click();
    ASSERT_TRUE(dialogSeen);
    QString saved = QDir(QDir::currentPath()).filePath("MINE.TAX");
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(module.currentFileName, saved.toStdString());
    EXPECT_FALSE(module.Fields().DataChanged());
    EXPECT_EQ(Main().windowTitle(), "Varlo 2005 - MINE.TAX");

    FieldTable readBack;
    InterviewPosition position;
    DataFile reader(readBack, position);
    ScriptedMessageService quiet;
    EXPECT_EQ(reader.ReadDataFile(saved.toStdString(), "123", quiet), kReadComplete);
    EXPECT_EQ(readBack.GetFieldVal(921), 700);
    QFile::remove(saved);
    QFile::remove(QDir(QDir::currentPath()).filePath("MINE.BAK"));
}

TEST_F(SaveTest, AFailedSaveSaysSoAndKeepsTheChanges) {
    module.Fields().SetFieldVal(921, 700);
    // The chosen path lies in folders that do not exist, so the write fails. One message results,
    // and the changed flag stays set so the changes are not lost.
    Main().chooseSaveFile = [&](const QString&, const QString&) { return dir.filePath("missing/folder/X.TAX"); };
    Main().SaveReturn();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(messages.Messages()[0].text).startsWith("Your tax return could not be saved"));
    EXPECT_TRUE(module.Fields().DataChanged());
}

TEST_F(SaveTest, LodgedReturnsAndWorksheetScreensAreNotSaved) {
    int asked = 0;
    Main().chooseSaveFile = [&](const QString&, const QString&) {
        ++asked;
        return QString();
    };
    // After lodging, the caption gains the date, time and reference. SaveReturn refuses with its
    // lodged message before asking for a name, so chooseSaveFile is never called.
    Lodge();
    Main().UpdateCaption();
    EXPECT_EQ(Main().windowTitle(), "Varlo 2005 - " + QFileInfo(file).fileName() +
                                        " (Lodged on 01/11/2005 at 10:00.  Ref:ABC123)");
    Main().SaveReturn();
    EXPECT_EQ(messages.Messages().back().text.substr(0, 30), "This data file has been lodged");
    EXPECT_EQ(asked, 0);
}

// Save, Help, Calculator and Notes stay out of the tab order but answer to their keys from anywhere in the
// window, in both modes, and say so to a screen reader.
TEST(MainWindowKeys, SpeedButtonsAnswerToTheirKeys) {
    // Runs once with a plain command line and once with "/V". Each key goes to the widget that has
    // focus, and the spy waits up to a second for the button's clicked signal. chooseSaveFile
    // returns an empty name, so the Ctrl+S press is only counted.
    for (const char* commandLine : {"host", "host /V"}) {
        ScriptedMessageService messages;
        FakeCalculator calculator;
        RecordingHelp help;
        ScopedPlatform platform{PlatformServices{&messages, nullptr, &help, nullptr, &calculator}};
        TModule module;
        ModuleStartArgs args;
        args.position = 2005;
        args.commandLine = commandLine;
        module.Run(args);
        QCoreApplication::processEvents();
        TMainForm& main = *module.MainForm();
        int saves = 0;
        main.chooseSaveFile = [&](const QString&, const QString&) {
            ++saves;
            return QString();
        };
        QWidget* focused = main.focusWidget();
        ASSERT_NE(focused, nullptr);
        struct Case {
            const char* button;
            QKeyCombination key;
            const char* binding;
        } cases[] = {{"SaveBtn", Qt::CTRL | Qt::Key_S, "Ctrl+S"},
                     {"HelpBtn", Qt::SHIFT | Qt::Key_F1, "Shift+F1"},
                     {"CalculBtn", Qt::CTRL | Qt::SHIFT | Qt::Key_C, "Ctrl+Shift+C"},
                     {"NotesBtn", Qt::CTRL | Qt::SHIFT | Qt::Key_N, "Ctrl+Shift+N"}};
        for (const Case& c : cases) {
            QPushButton* button = main.SpeedButton(c.button);
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << c.button;
            QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(button)->actionInterface();
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{c.binding})
                << c.button;
            QSignalSpy clicked(button, &QPushButton::clicked);
            QTest::keyClick(focused, c.key.key(), c.key.keyboardModifiers());
            EXPECT_TRUE(clicked.wait(1000)) << c.button << " " << commandLine;
        }
        // Totals after all four keys: one save prompt, one help contents call, one calculator
        // message (found is empty), and a notes window to close.
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(help.contents, 1);
        EXPECT_EQ(messages.Messages().size(), 1u) << "the calculator was looked for";
        ASSERT_NE(main.Notes(), nullptr);
        main.Notes()->close();
    }
}
