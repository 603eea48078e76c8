/*
 * These tests drive a TModule through Run, screen display, window closing and Shutdown. They check
 * the notifications it posts to a recording host and how the start position splits into a section
 * and a sub-screen. They also check how the data file is read at Run and written at Shutdown, and
 * what happens when it cannot be read or written. The fixture's Run always passes the recording
 * host, the key string "KEY 123" and the data file path. Tests that start over replace the module
 * and call Run again, which reads what the previous shutdown wrote.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "NotificationRecorder.h"
#include "interview/TFrameWnd.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "module/TNotesForm.h"
#include "platform/PlatformServices.h"
#include "platform/PostedMessages.h"

using namespace varlo;

namespace {

// Records the notifications the module posts to its host.

struct ModuleTest : ::testing::Test {
    ScriptedMessageService messages;
    // Declared before module, so the services outlive it, because members are destroyed in reverse
    // order.
    ScopedPlatform platform{PlatformServices{&messages}};
    NotificationRecorder host;
    std::unique_ptr<TModule> module = std::make_unique<TModule>();
    QTemporaryDir dir;
    // Taken from dir, which is declared first. A test may point it elsewhere before calling Run.
    std::string dataFile = dir.filePath("RETURN.TAX").toStdString();

    void Run(std::int32_t position, const std::string& commandLine = "host.exe") {
        ModuleStartArgs args;
        args.notifyTarget = &host;
        args.keyString = "KEY 123";
        args.dataFile = dataFile;
        args.commandLine = commandLine;
        args.position = position;
        module->Run(args);
    }
    // A question screen without controls under the class name of 2004.
    void RegisterBlankScreen() {
        // A bare TChildForm under this class name gives position 2004 a screen to show.
        module->Registry().Register("TQCGT_83", [](TFrameWnd& frame) { return new TChildForm(frame); });
    }
};

} // namespace

// No screen is registered for 2008, so 2008 becomes the failed index. The finished notification
// reaches the host only after processEvents, and the key string is stored as field 1.
TEST_F(ModuleTest, PositionWithoutScreenPostsFinishedAfterRunReturns) {
    Run(2008);
    EXPECT_TRUE(host.received.empty()) << "notifications are posted, never sent";
    EXPECT_EQ(module->FailedScreenIndex(), 2008);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.received, (std::vector<int>{kNotifyFinished}));
    EXPECT_EQ(module->Fields().GetFieldStr(1), "KEY 123");
    ASSERT_NE(module->MainForm(), nullptr);
    EXPECT_TRUE(module->MainForm()->isVisible()) << "the main window stays open after the finished notification";
    EXPECT_EQ(module->MainForm()->size(), QSize(800, 575));
    EXPECT_EQ(module->MainForm()->windowTitle(), "Varlo 2005 - RETURN.TAX") << "the return's name, not its folder";
}

// Traces: 2105 gives section 21 and sub-screen 5. 2099 becomes section 21, sub-screen 1 with
// failed index 2101. -205 gives -2 and -5, following truncating division. 0 gives zeros
// throughout.
TEST_F(ModuleTest, PositionSplitsIntoSectionAndSubScreen) {
    struct Case {
        std::int32_t position, section, subScreen, failed;
    } cases[] = {{2105, 21, 5, 2105}, {0, 0, 0, 0}, {-205, -2, -5, -205}, {2099, 21, 1, 2101}, {2108, 21, 8, 2108}};
    for (auto c : cases) {
        module = std::make_unique<TModule>();
        // An empty registry means no position has a screen, so every non-zero position shows up as
        // a failed index.
        module->Registry() = TScreenRegistry(); // positions of screens not built yet stay without one
        Run(c.position);
        EXPECT_EQ(module->Position().section, c.section) << c.position;
        EXPECT_EQ(module->Position().subScreen, c.subScreen) << c.position;
        EXPECT_EQ(module->FailedScreenIndex(), c.failed) << c.position;
    }
}

// The window never shows, even for a moment, without its own caption or at another size than the host asked.
TEST_F(ModuleTest, TheWindowShowsWithItsCaptionAndPlacementAlready) {
    // Records the caption and size at the first Show of the widget named MainForm; the isNull
    // check keeps only the first. Returning false lets the event go on.
    struct ShowWatcher : QObject {
        QString title;
        QSize size;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("MainForm") && title.isNull()) {
                auto* w = static_cast<QWidget*>(watched);
                title = w->windowTitle();
                size = w->size();
            }
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    Run(2004);
    qApp->removeEventFilter(&watcher);
    EXPECT_EQ(watcher.title, "Varlo 2005 - RETURN.TAX");
    EXPECT_EQ(watcher.size, module->MainForm()->size());
}

// With the blank screen registered, 2004 shows it and its id enters the history. A title-bar close
// hides both the screen and the window and posts a single closed notification.
TEST_F(ModuleTest, TitleBarCloseLeavesTheScreenAndPostsClosedOnce) {
    RegisterBlankScreen();
    Run(2004);
    EXPECT_TRUE(module->screenShowing);
    EXPECT_EQ(module->FailedScreenIndex(), 0);
    EXPECT_EQ(module->Position().history, (std::vector<std::int32_t>{2004}));

    module->MainForm()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(module->screenShowing);
    EXPECT_FALSE(module->MainForm()->isVisible());
    EXPECT_EQ(host.received, (std::vector<int>{kNotifyClosed}));
    // Nothing can tell the host a second time.
    module->Frame()->CloseButton()->click();
    module->MainForm()->show();
    module->MainForm()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.received, (std::vector<int>{kNotifyClosed}));
    EXPECT_FALSE(module->Frame()->CloseButton()->isEnabled());
}

TEST_F(ModuleTest, ExitRequestIsPostedToTheMainWindow) {
    RegisterBlankScreen();
    Run(2004);
    QCoreApplication::processEvents();
    // Right after posting, the host still has nothing, since the request itself is only queued.
    PostModuleMessage(module->MainForm(), kMsgExitRequest);
    EXPECT_TRUE(host.received.empty());
    QCoreApplication::processEvents(); // the main window closes and posts in turn
    QCoreApplication::processEvents();
    EXPECT_EQ(host.received, (std::vector<int>{kNotifyClosed}));
}

// After shutdown the table is released: reads give 0, writes are ignored, and a second Shutdown
// still reports success. A posted exit request, a show-screen message and a cancel click
// afterwards produce no notification.
TEST_F(ModuleTest, ShutdownReleasesTheTableAndLaterCallsTouchNothing) {
    Run(2008);
    QCoreApplication::processEvents();
    module->Fields().SetFieldVal(100, 5);
    EXPECT_TRUE(module->Shutdown());
    // Reads the whole file as raw bytes so the two shut-downs can be compared byte for byte.
    auto read = [&] {
        std::ifstream in(dataFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string written = read();
    ASSERT_FALSE(written.empty());
    const auto writtenAt = std::filesystem::last_write_time(dataFile);
    EXPECT_TRUE(module->Fields().Released());
    EXPECT_EQ(module->Fields().GetFieldVal(100), 0);
    module->Fields().SetFieldVal(100, 7);
    EXPECT_EQ(module->Fields().GetFieldVal(100), 0);
    EXPECT_EQ(module->FailedScreenIndex(), 2008) << "the index stays readable after shut-down";
    EXPECT_TRUE(module->Shutdown());

    host.received.clear();
    PostModuleMessage(module->MainForm(), kMsgExitRequest);
    PostModuleMessage(module->Frame(), kMsgShowScreen);
    module->Frame()->BtnCancelClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.received.empty());
    // The second shut-down wrote nothing: the file and its folder are as the first left them.
    EXPECT_EQ(read(), written);
    EXPECT_EQ(std::filesystem::last_write_time(dataFile), writtenAt);
    EXPECT_FALSE(std::filesystem::exists(dir.filePath("RETURN.BAK").toStdString()));
}

TEST_F(ModuleTest, ShutdownWithTheNotesOpenKeepsThemAndTearsDownCleanly) {
    Run(2004);
    // Text put into the open notes is kept by Shutdown and appears in field 399 after the next
    // Run. The final reset checks teardown with the notes still open.
    module->MainForm()->NotesBtnClick();
    ASSERT_NE(module->MainForm()->Notes(), nullptr);
    module->MainForm()->Notes()->Memo()->setPlainText("Ask about the shares");
    EXPECT_TRUE(module->Shutdown());
    // The module goes with its main window while the notes window may still exist.
    module.reset();
    QCoreApplication::processEvents();

    module = std::make_unique<TModule>();
    Run(2004);
    ASSERT_NE(module->Fields().GetFieldLst(399), nullptr);
    EXPECT_EQ(*module->Fields().GetFieldLst(399), StringList{"Ask about the shares"});
    module->MainForm()->NotesBtnClick();
    module.reset(); // open and never closed
}

// Field 300 is set as a value and then as a string. Only with "supportz" on the command line does
// this raise an error message with the debug text below.
TEST_F(ModuleTest, BadFieldTagIsShownOnlyInSupportMode) {
    Run(2004);
    module->Fields().SetFieldVal(300, 5);
    module->Fields().SetFieldStr(300, "x");
    EXPECT_TRUE(messages.Messages().empty());

    module = std::make_unique<TModule>();
    Run(2004, "host.exe supportz");
    EXPECT_TRUE(module->Switches().support);
    module->Fields().SetFieldVal(300, 5);
    module->Fields().SetFieldStr(300, "x");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "DEBUG: bad field tag 300  DataType = dtCurrency  Contents = 5  "
                                           "Worksheet = 0 - not defined  SetFieldStr");
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::Error);
}

TEST_F(ModuleTest, FailureInsideAnEventHandlerDoesNotEscape) {
    RegisterBlankScreen();
    Run(2004);
    QCoreApplication::processEvents();
    // Registered after the first screen has shown, so only the later move to 2005 reaches the
    // throwing factory. The module must absorb the exception and leave no screen showing.
    module->Registry().Register("TQCGT_56", [](TFrameWnd&) -> TChildForm* { throw std::runtime_error("screen broke"); });
    module->Position().SetFromScreenId(2005);
    PostModuleMessage(module->Frame(), kMsgShowScreen);
    QCoreApplication::processEvents(); // must return normally
    EXPECT_FALSE(module->screenShowing);
}

// The first Run finds no file and stays quiet. The second Run at 2108 reads back field 100, field
// 1 and field 1300, which reads "EI". The position comes from the host, while the history comes
// from the file.
TEST_F(ModuleTest, RunReadsTheDataFileAndShutdownWritesIt) {
    Run(2004);
    EXPECT_TRUE(messages.Messages().empty()) << "a missing file starts a new return quietly";
    module->Fields().SetFieldVal(100, 5);
    module->Position().history = {2004, 2005};
    EXPECT_TRUE(module->Shutdown());
    ASSERT_TRUE(std::filesystem::exists(dataFile));
    EXPECT_EQ(module->SaveDataFile().outcome, WriteResult::Outcome::Released) << "nothing is written after shut-down";

    module = std::make_unique<TModule>();
    Run(2108); // no screen there, so the history stays as read
    EXPECT_EQ(module->Fields().GetFieldVal(100), 5);
    EXPECT_EQ(module->Fields().GetFieldStr(1), "KEY 123");
    EXPECT_EQ(module->Fields().GetFieldStr(1300), "EI");
    EXPECT_EQ(module->Position().ScreenId(), 2108) << "the host's position overrides the file's";
    EXPECT_EQ(module->Position().history, (std::vector<std::int32_t>{2004, 2005}));
    EXPECT_TRUE(messages.Messages().empty());
}

// Trace: a file of plain text gives two messages at Run, and the return starts afresh with the key
// in field 1. At Shutdown, the original bytes are kept under the name with ".unreadable.1" added,
// and one message names that path.
TEST_F(ModuleTest, UnreadableFileIsReportedAndKeptAsideAtShutdown) {
    std::ofstream(dataFile, std::ios::binary) << "not a data file";
    Run(2004);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Unable to open file - " + dataFile);
    EXPECT_EQ(messages.Messages()[1].text, "The file could not be read: the key does not decipher it, or it is not a "
                                           "return file. It will be kept unchanged as RETURN.TAX.unreadable.1 when "
                                           "your return is first saved.");
    EXPECT_EQ(module->Fields().GetFieldStr(1), "KEY 123");
    EXPECT_EQ(module->Position().ScreenId(), 2004);
    messages.Clear();
    EXPECT_TRUE(module->Shutdown());
    std::ifstream kept(dataFile + ".unreadable.1");
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, "not a data file");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find(dataFile + ".unreadable.1"), std::string::npos);
}

// The data file's folder does not exist, so Shutdown fails, the module stays up and the value is
// kept. Once the folder is made, a second Shutdown writes the file.
TEST_F(ModuleTest, FailedWriteLeavesTheTableForAnotherTry) {
    dataFile = dir.filePath("missing folder/RETURN.TAX").toStdString();
    Run(2004);
    module->Fields().SetFieldVal(100, 5);
    EXPECT_FALSE(module->Shutdown());
    EXPECT_FALSE(module->IsShutDown());
    EXPECT_EQ(module->Fields().GetFieldVal(100), 5);
    std::filesystem::create_directory(dir.filePath("missing folder").toStdString());
    EXPECT_TRUE(module->Shutdown());
    EXPECT_TRUE(std::filesystem::exists(dataFile));
}

TEST_F(ModuleTest, LockedReturnShutsDownWithoutTouchingTheFile) {
    Run(2004);
    // With fields 1478, 1479 and 1490 set, SaveDataFile still writes once. The change made
    // afterwards is not written at Shutdown: the time and size stay as that write left them.
    for (int n : {1478, 1479, 1490}) module->Fields().SetFieldStr(n, "x");
    EXPECT_EQ(module->SaveDataFile().outcome, WriteResult::Outcome::Written);
    auto written = std::filesystem::last_write_time(dataFile);
    auto size = std::filesystem::file_size(dataFile);
    module->Fields().SetFieldVal(100, 5);
    EXPECT_TRUE(module->Shutdown());
    EXPECT_EQ(std::filesystem::last_write_time(dataFile), written);
    EXPECT_EQ(std::filesystem::file_size(dataFile), size);
}

TEST_F(ModuleTest, ReviewListTravelsWithTheDataFile) {
    Run(2004);
    StringList reviews = {"2009", "2013"};
    // The review list set here must come back unchanged after a shutdown and a fresh Run on the
    // same file.
    module->Reviews().SetReviewList(&reviews);
    EXPECT_TRUE(module->Shutdown());

    module = std::make_unique<TModule>();
    Run(2004);
    EXPECT_EQ(module->Reviews().GetReviewList(), reviews);
}
