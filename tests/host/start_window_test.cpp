// The start window on real widgets, with the real module loaded as the installed host loads it. Only the
// file dialogs are answered by the test; everything after them is what a person meets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QPointer>
#include <QTextBrowser>

#include "TStartWindow.h"
#include "TTaxFileNumberDialog.h"
#include "controls/CheckDigits.h"
#include "store/DataFile.h"
#include "access/ReturnAccess.h"

namespace {

constexpr const char* kTFN = "123 456 782";      // passes the check digit
constexpr const char* kOtherTFN = "876 543 210"; // passes too, but keys another return
constexpr const char* kBadTFN = "123 456 789";   // fails the check digit

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Field 1 of the return as the key string reads it; empty when the key does not open it.
std::string KeyField(const QString& path, const std::string& key) {
    varlo::FieldTable fields;
    varlo::InterviewPosition position;
    varlo::DataFile file(fields, position);
    varlo::ScriptedMessageService quiet;
    if (file.ReadDataFile(QFile::encodeName(path).toStdString(), key, quiet) != varlo::kReadComplete)
        return {};
    return fields.GetFieldStr(1);
}

class StartWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
        window = std::make_unique<TStartWindow>(
            THostSession::Settings{QStringLiteral(VARLO_MODULE_PATH), {}, 2004}, settings.get());
        window->SetFileChooser([this](QWidget*, TStartWindow::Choose what) {
            chosen.push_back(what);
            return answer;
        });
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        QApplication::processEvents();
    }

    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }
    QLineEdit* TfnEdit() { return window->KeyDialog()->findChild<QLineEdit*>("TfnEdit"); }

    // Types the number into the dialog and presses Enter, as a person does.
    void Enter(const char* number) {
        ASSERT_NE(window->KeyDialog(), nullptr);
        QLineEdit* edit = TfnEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, number);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents(); // the module starts once the dialog has closed
    }

    QWidget* ModuleWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("MainForm") && w->isVisible()) return w;
        return nullptr;
    }

    // Presses the interview's Close button and waits for the start page to come back.
    void CloseModule() {
        QWidget* module = ModuleWindow();
        ASSERT_NE(module, nullptr);
        auto* close = module->findChild<QAbstractButton*>("BtnCancel");
        ASSERT_NE(close, nullptr);
        close->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Session().Running(); }, 10000));
        EXPECT_EQ(ModuleWindow(), nullptr) << "the module's window goes with its run";
    }

    QString CurrentPage() { return window->findChild<QStackedWidget*>()->currentWidget()->objectName(); }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<TStartWindow> window;
    QString answer;
    std::vector<TStartWindow::Choose> chosen;
};

TEST_F(StartWindowTest, NewReturnRefusesAnInvalidNumberThenRunsTheModuleAndComesBack) {
    answer = dir.filePath("NEW.TAX");
    QTest::keyClick(Button("BtnNewReturn"), Qt::Key_Return);
    ASSERT_EQ(chosen, std::vector{TStartWindow::Choose::NewReturn});
    ASSERT_NE(window->KeyDialog(), nullptr);
    EXPECT_TRUE(window->KeyDialog()->isVisible());
    EXPECT_EQ(window->KeyDialog()->focusWidget(), TfnEdit()) << "the number is typed at once";
    // A greyed example is read out as if it were typed; one that fails its own check digit misleads twice.
    QString example = TfnEdit()->placeholderText();
    EXPECT_TRUE(example.isEmpty() || varlo::ValidTFN(example.toStdString())) << example.toStdString();

    // Refused with the reason, the dialog kept for another try, and no file written.
    struct Refused {
        const char* typed;
        std::string_view reason;
    } refused[] = {{kBadTFN, varlo::kInvalidTFNMessage},
                   {"", varlo::kEnterTFNText},
                   {"1234", varlo::kInvalidTFNMessage}};
    for (const auto& r : refused) {
        Enter(r.typed);
        ASSERT_NE(window->KeyDialog(), nullptr) << r.typed;
        EXPECT_TRUE(window->KeyDialog()->isVisible()) << r.typed;
        EXPECT_EQ(window->KeyDialog()->Refusal().toStdString(), r.reason) << r.typed;
        EXPECT_EQ(TfnEdit()->accessibleDescription().toStdString(), r.reason);
        EXPECT_EQ(TfnEdit()->selectedText(), TfnEdit()->text())
            << "the number stays selected to be typed over";
        EXPECT_FALSE(QFile::exists(answer)) << r.typed;
    }

    Enter(kTFN);
    EXPECT_EQ(window->KeyDialog(), nullptr) << "the dialog closes once the number is accepted";
    ASSERT_TRUE(window->Session().Running());
    EXPECT_EQ(CurrentPage(), "RunningLabel");
    EXPECT_NE(ModuleWindow(), nullptr);
    // The key supplied is the number's digits, and the new return is on disk at once.
    EXPECT_EQ(KeyField(answer, "123456782"), "123456782");

    CloseModule();
    EXPECT_EQ(CurrentPage(), "StartPage");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Status(), "NEW.TAX is saved.");
    auto* recent = window->findChild<QListWidget*>("RecentList");
    ASSERT_EQ(recent->count(), 1);
    EXPECT_EQ(recent->currentItem()->data(Qt::UserRole).toString(), QFileInfo(answer).absoluteFilePath());
    EXPECT_EQ(window->focusWidget(), recent) << "back on the returns, the one just closed selected";
    EXPECT_EQ(KeyField(answer, "123456782"), "123456782") << "the module wrote the return with the same key";
}

TEST_F(StartWindowTest, APathTheModuleCannotTakeIsRefusedBeforeTheNumber) {
    // The module takes at most 255 bytes of path; a longer one would be cut to another file's name.
    answer = dir.filePath(QString(260 - dir.path().size(), QLatin1Char('R')) + ".TAX");
    Button("BtnNewReturn")->click();
    EXPECT_EQ(window->KeyDialog(), nullptr);
    EXPECT_EQ(window->Status(), THostSession::PathTooLongText());
    EXPECT_FALSE(QFile::exists(answer));
}

TEST_F(StartWindowTest, NewReturnNeverReplacesAFile) {
    answer = dir.filePath("OLD.TAX");
    ASSERT_EQ(varlo::CreateEmptyReturn(QFile::encodeName(answer).toStdString(), "123456782", 0), "");
    QByteArray before = Bytes(answer);
    Button("BtnNewReturn")->click();
    EXPECT_EQ(window->KeyDialog(), nullptr);
    EXPECT_EQ(window->Status().toStdString(), varlo::kReturnExistsText);
    EXPECT_EQ(Bytes(answer), before);
}

TEST_F(StartWindowTest, OpenRefusesAWrongNumberAndChangesNothingOnDisk) {
    answer = dir.filePath("MINE.TAX");
    ASSERT_EQ(varlo::CreateEmptyReturn(QFile::encodeName(answer).toStdString(), "123456782", 2004), "");
    QByteArray before = Bytes(answer);
    QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    Button("BtnOpenReturn")->click();
    ASSERT_EQ(chosen, std::vector{TStartWindow::Choose::OpenReturn});
    struct Refused {
        const char* typed;
        std::string_view reason;
    } refused[] = {{kOtherTFN, varlo::kKeyDoesNotOpenText},
                   {kBadTFN, varlo::kInvalidTFNMessage},
                   {"  ", varlo::kEnterTFNText}};
    for (const auto& r : refused) {
        Enter(r.typed);
        ASSERT_NE(window->KeyDialog(), nullptr) << r.typed;
        EXPECT_EQ(window->KeyDialog()->Refusal().toStdString(), r.reason) << r.typed;
        EXPECT_FALSE(window->Session().Running());
        EXPECT_EQ(Bytes(answer), before) << r.typed;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore) << "no backup, no scratch copy";
    }
    EXPECT_EQ(window->findChild<QListWidget*>("RecentList")->count(), 0) << "a refused return is not recent";

    // Escape leaves the dialog; the window is as it was.
    QTest::keyClick(TfnEdit(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(window->KeyDialog(), nullptr);
    EXPECT_FALSE(window->Session().Running());

    Button("BtnOpenReturn")->click();
    Enter(kTFN);
    ASSERT_TRUE(window->Session().Running());
    CloseModule();
    EXPECT_EQ(window->Status(), "MINE.TAX is saved.");
}

TEST_F(StartWindowTest, ASavedReturnContinuesWhereItWasLeftAndSaysWhere) {
    struct Case {
        int saved;     // the screen the file records
        int shown;     // the screen the module opens at
        QString where; // what the running page adds; empty for nothing
    } cases[] = {
        {2101, 2101, "Continues at: Manual calculation table"},
        {2103, 2103, "Continues at: Application of choices"},
        // No screen has that number: starting there would end the interview at once.
        {2008, 2004, ""},
    };
    for (const auto& c : cases) {
        answer = dir.filePath(QStringLiteral("AT%1.TAX").arg(c.saved));
        ASSERT_EQ(varlo::CreateEmptyReturn(QFile::encodeName(answer).toStdString(), "123456782", c.saved),
                  "");
        Button("BtnOpenReturn")->click();
        Enter(kTFN);
        ASSERT_TRUE(window->Session().Running()) << c.saved;
        int shown = 0;
        ASSERT_TRUE(QMetaObject::invokeMethod(ModuleWindow(), "currentScreenId", Q_RETURN_ARG(int, shown)));
        EXPECT_EQ(shown, c.shown) << c.saved;
        QStringList lines = window->RunningText().split('\n');
        EXPECT_EQ(lines.size() > 1 ? lines.last() : QString(), c.where) << c.saved;
        CloseModule();
    }
}

TEST_F(StartWindowTest, RecentReturnsNewestFirstAndOpenedWithEnter) {
    TRecentReturns recent(*settings);
    QStringList files;
    for (int i = 0; i < TRecentReturns::kMaxEntries + 2; ++i) {
        QString f = dir.filePath(QStringLiteral("R%1.TAX").arg(i));
        ASSERT_EQ(varlo::CreateEmptyReturn(QFile::encodeName(f).toStdString(), "123456782", 0), "");
        files << f;
        recent.Add(f);
    }
    recent.Add(files[5]); // opened again: first, once
    QFile::remove(files[9]);
    QStringList expected = {files[5], files[8], files[7], files[6], files[4], files[3], files[2]};
    EXPECT_EQ(recent.List(), expected) << "newest first, a missing file left out, at most eight kept";

    // A fresh window shows the list; Enter on an entry asks that return's number.
    window = std::make_unique<TStartWindow>(
        THostSession::Settings{QStringLiteral(VARLO_MODULE_PATH), {}, 2004}, settings.get());
    window->show();
    auto* list = window->findChild<QListWidget*>("RecentList");
    ASSERT_EQ(list->count(), expected.size());
    EXPECT_TRUE(list->item(0)->text().startsWith("R5.TAX"));
    EXPECT_EQ(list->accessibleName(), "Recent returns");
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_NE(window->KeyDialog(), nullptr);
    EXPECT_TRUE(window->KeyDialog()->findChild<QLabel*>("PromptLabel")->text().contains("R8.TAX"));
    Enter(kTFN);
    ASSERT_TRUE(window->Session().Running());
    CloseModule();
    EXPECT_EQ(window->findChild<QListWidget*>("RecentList")->item(0)->data(Qt::UserRole).toString(),
              QFileInfo(files[8]).absoluteFilePath());
}

TEST_F(StartWindowTest, AModuleThatCannotBeLoadedIsReportedAndTheWindowStays) {
    window = std::make_unique<TStartWindow>(
        THostSession::Settings{dir.filePath("missing/libvarloCGT.so"), {}, 2004}, settings.get());
    window->SetFileChooser([this](QWidget*, TStartWindow::Choose) { return answer; });
    window->show();
    answer = dir.filePath("MINE.TAX");
    ASSERT_EQ(varlo::CreateEmptyReturn(QFile::encodeName(answer).toStdString(), "123456782", 2004), "");
    Button("BtnOpenReturn")->click();
    Enter(kTFN);
    EXPECT_FALSE(window->Session().Running());
    EXPECT_TRUE(window->Status().startsWith("The capital gains module cannot be loaded"))
        << window->Status().toStdString();
    EXPECT_EQ(CurrentPage(), "StartPage");
}

TEST_F(StartWindowTest, EveryControlHasANameAndAnAccelerator) {
    for (const char* name : {"BtnNewReturn", "BtnOpenReturn", "BtnOpenRecent", "BtnQuit"}) {
        QPushButton* b = Button(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->text().contains('&')) << name;
        EXPECT_FALSE(b->accessibleDescription().isEmpty()) << name;
    }
    // Escape on the start page closes the window.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

} // namespace

// F1 and Help open the start window's own topic, which names the window's controls; from the tax file number
// dialog it opens over the dialog, which would otherwise block it.
TEST_F(StartWindowTest, F1AndHelpOpenTheTopicThatNamesTheWindow) {
    window->activateWindow();
    QTest::keyClick(Button("BtnNewReturn"), Qt::Key_F1);
    QPointer<QTextBrowser> help = window->findChild<QTextBrowser*>("StartHelp");
    ASSERT_TRUE(help && help->isVisible()) << "F1 on the start page";
    EXPECT_TRUE(help->source().toString().endsWith("910.html")) << help->source().toString().toStdString();
    EXPECT_TRUE(help->windowTitle().startsWith("Varlo Help - The start window")) << help->windowTitle().toStdString();
    QString text = help->toPlainText();
    auto named = [&](QString caption) {
        caption.remove('&').replace(QChar(0x2026), "...").remove(QRegularExpression(":$"));
        return text.contains(caption, Qt::CaseInsensitive);
    };
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible()) EXPECT_TRUE(named(b->text())) << b->text().toStdString();
    EXPECT_TRUE(named("Recent returns"));
    help->close();
    QApplication::processEvents();

    Button("BtnHelp")->click();
    help = window->findChild<QTextBrowser*>("StartHelp");
    ASSERT_TRUE(help && help->isVisible()) << "the Help button";
    help->close();
    QApplication::processEvents();

    answer = dir.filePath("NEW.TAX");
    Button("BtnNewReturn")->click();
    ASSERT_NE(window->KeyDialog(), nullptr);
    window->KeyDialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window->KeyDialog(); }));
    QTest::keyClick(TfnEdit(), Qt::Key_F1);
    help = window->KeyDialog()->findChild<QTextBrowser*>("StartHelp");
    ASSERT_TRUE(help && help->isVisible()) << "F1 in the tax file number dialog";
    text = help->toPlainText();
    for (QPushButton* b : window->KeyDialog()->findChildren<QPushButton*>())
        EXPECT_TRUE(named(b->text())) << b->text().toStdString();
    for (QLabel* l : window->KeyDialog()->findChildren<QLabel*>())
        if (l->buddy()) EXPECT_TRUE(named(l->text())) << l->text().toStdString();
    window->KeyDialog()->reject();
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(answer));
    ASSERT_FALSE(help.isNull()) << "the help outlives the dialog";
    EXPECT_EQ(help->parentWidget(), window.get());
    EXPECT_TRUE(help->isVisible());
}
