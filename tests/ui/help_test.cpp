// The help: every number the interview can ask for has a real topic, the topics agree with the program's own
// tables, and the viewer opens, navigates, searches and remembers its place.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QAccessible>
#include <QTabWidget>
#include <QTextCursor>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <map>
#include <regex>
#include <set>

#include "cgt/AssetVocabulary.h"
#include "cgt/IndexTable.h"
#include "controls/TTextLbl.h"
#include "help/HelpTopic.h"
#include "interview/AssetScreenKinds.h"
#include "interview/THyperlinksForm.h"
#include "interview/TImportTradesForm.h"
#include "interview/TTextDialog.h"
#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "module/TNotesForm.h"
#include "module/TfrmSaveBox.h"
#include "platform/PlatformServices.h"
#include "platform/THelpLibrary.h"
#include "platform/THelpWindow.h"
#include "print/Workpapers.h"
#include "printing/EmbeddedScripts.h"
#include "printing/TPreviewForm.h"
#include "text/FixedMetricMeasurer.h"
#include "text/TextLblLayout.h"
#include "NotificationRecorder.h"

using namespace varlo;

namespace {

// The kinds the asset screens set themselves up for.
constexpr int kAssetKinds[] = {451, 452, 453, 454, 455, 456, 457, 458, 461, 462};

// Every jump a label's text holds, in any of its sections.
std::set<int> LabelJumps(const TTextLbl& label) {
    std::vector<std::string> lines;
    for (const QString& line : label.Text()) lines.push_back(line.toLatin1().toStdString());
    std::set<int> jumps;
    FixedMetricMeasurer measurer;
    for (int section = 1; section <= 20; ++section) {
        TextLblLayoutInput input;
        input.currentSection = section;
        input.client = {0, 0, 4000, 4000};
        for (const TJump& jump : LayoutTextLbl(lines, input, measurer).jumps) jumps.insert(jump.id);
    }
    return jumps;
}

struct HelpModule {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    NotificationRecorder host;
    TModule module;
    explicit HelpModule(int position = 2004, const char* commandLine = "host.exe") {
        ModuleStartArgs args;
        args.notifyTarget = &host;
        args.commandLine = commandLine;
        args.position = position;
        module.Run(args);
        QCoreApplication::processEvents();
    }
    TFrameWnd& Frame() { return *module.Frame(); }
    TChildForm* Show(int id, int kind = 0) {
        Frame().kindForScreens = kind;
        module.Position().SetFromScreenId(id);
        Frame().ShowCurrentScreen();
        QApplication::processEvents();
        return Frame().CurrentScreen();
    }
};

// Every help number a screen can ask for, with where it was met: the screen's own topic (More and F1) and
// the jumps of its labels, for each kind an asset screen sets itself up for. A class shown at several IDs
// for one kind asks for the same numbers at each, so it is shown once per kind.
std::map<int, std::string> RequestableHelp() {
    HelpModule m;
    std::map<int, std::string> wanted;
    std::set<std::pair<std::string, int>> shown;
    int count = 0;
    const ScreenInfo* infos = ScreenInfos(count);
    for (int i = 0; i < count; ++i) {
        int id = infos[i].id;
        if (!m.module.Registry().Has(id)) continue;
        std::vector<int> kinds = {0};
        if (AssetScreenKind(id) != 0) kinds.assign(std::begin(kAssetKinds), std::end(kAssetKinds));
        for (int kind : kinds) {
            // The screen's own topic comes from the table for every ID.
            wanted.emplace(infos[i].helpContext, "screen " + std::to_string(id));
            if (!shown.emplace(std::string(infos[i].className), kind).second) continue;
            TChildForm* screen = m.Show(id, kind);
            if (!screen) continue;
            std::string where = "screen " + std::to_string(id) + (kind ? " kind " + std::to_string(kind) : "");
            wanted.emplace(screen->helpContext, where);
            for (TTextLbl* label : screen->findChildren<TTextLbl*>())
                for (int jump : LabelJumps(*label))
                    wanted.emplace(jump, where + " label " + label->objectName().toStdString());
            m.Frame().EndWorksheetMode();
        }
    }
    return wanted;
}

THelpWindow* HelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<THelpWindow*>(w); help && help->isVisible()) return help;
    return nullptr;
}

std::string TopicText(int context) {
    const HelpTopic* topic = THelpLibrary::Embedded().Topic(context);
    return topic ? topic->title + " " + topic->text : std::string();
}

// A figure as the topics write it: one decimal place.
std::string OneDecimal(Extended value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// A control's caption as a topic writes it: no accelerator mark, no count or colon after it, the ellipsis as
// three dots, on one line. Empty for a caption without a letter (the page arrows of the preview).
std::string Caption(QString text) {
    text.remove(QLatin1Char('&')).replace(QChar(0x2026), QStringLiteral("...")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QRegularExpression(QStringLiteral("\\s*\\(\\d*%?\\d*\\)\\s*:?\\s*$"))).remove(QRegularExpression(QStringLiteral(":\\s*$")));
    text = text.simplified();
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) ? text.toStdString() : std::string();
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What a person sees to press or fill in: the captions of the buttons shown and of the labels that name a box.
std::vector<std::string> ControlCaptions(QWidget* root) {
    std::vector<std::string> names;
    auto add = [&](const QString& text) {
        if (std::string c = Caption(text); !c.empty()) names.push_back(c);
    };
    // Only what belongs to this window (not a help window opened over it) and can be pressed.
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->window() == root->window() && b->isVisibleTo(root) && b->isEnabled())
            add(b->text().isEmpty() ? b->accessibleName() : b->text());
    // A box that only shows a figure is not filled in; the topic explains the figures, not every box's caption.
    for (QLabel* l : root->findChildren<QLabel*>()) {
        auto* edit = qobject_cast<QLineEdit*>(l->buddy());
        if (l->buddy() && l->window() == root->window() && l->isVisibleTo(root) && l->buddy()->isEnabled() &&
            !(edit && edit->isReadOnly()))
            // A sentence introducing a box is not its name: the box's own name stands in for it.
            add(l->text().size() <= 60 || l->buddy()->accessibleName().isEmpty() ? l->text() : l->buddy()->accessibleName());
    }
    return names;
}

// F1 opened `context`, and that topic names the window and every control in it.
void ExpectHelpNames(const char* where, int context, QWidget* root, std::vector<std::string> names) {
    THelpWindow* help = HelpWindow();
    ASSERT_NE(help, nullptr) << where << ": F1 opened no help";
    EXPECT_EQ(help->Topic(), context) << where;
    std::string text = Lower(TopicText(context));
    for (const std::string& name : ControlCaptions(root)) names.push_back(name);
    for (const std::string& name : names)
        EXPECT_NE(text.find(Lower(name)), std::string::npos) << where << ": topic " << context << " does not name \"" << name << "\"";
}

// The help window, a window of the main form's, takes the activation when it opens; the next key must reach the
// main form again.
void ActivateMain(TMainForm& main) {
    if (THelpWindow* help = HelpWindow()) help->close();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
}

} // namespace

TEST(HelpTopics, EveryNumberTheInterviewCanAskForHasARealTopic) {
    std::map<int, std::string> wanted = RequestableHelp();
    ASSERT_GT(wanted.size(), 50u) << "the walk reached the screens";
    for (int kind : kAssetKinds) wanted.emplace(RegistrationSetupFor(kind).examplesJump, "registration examples");
    const THelpLibrary& help = THelpLibrary::Embedded();
    for (const auto& [context, where] : wanted) {
        ASSERT_GT(context, 0) << where << " asks for no topic";
        const HelpTopic* topic = help.Topic(context);
        ASSERT_NE(topic, nullptr) << "no topic " << context << " for " << where;
        EXPECT_FALSE(topic->title.empty()) << context;
        EXPECT_GE(CountWords(topic->text), 80u) << context << " " << topic->title;
    }
}

TEST(HelpTopics, LinksResolveAndTheContentsReachesEveryTopic) {
    const THelpLibrary& help = THelpLibrary::Embedded();
    ASSERT_TRUE(help.Has(0));
    std::set<int> listed;
    for (const HelpContentsGroup& group : help.Contents()) {
        EXPECT_FALSE(group.title.empty());
        EXPECT_FALSE(group.topics.empty()) << group.title;
        for (int context : group.topics) {
            EXPECT_TRUE(help.Has(context)) << group.title << " lists " << context;
            listed.insert(context);
        }
    }
    for (int context : help.Contexts()) {
        EXPECT_TRUE(listed.count(context)) << context << " is not in the contents";
        const HelpTopic* topic = help.Topic(context);
        EXPECT_GE(CountWords(topic->text), 80u) << context;
        for (const std::string& link : topic->links) {
            if (IsWebAddress(link)) continue;
            int target = HelpLinkTopic(link);
            EXPECT_TRUE(target > 0 && help.Has(target)) << context << " links to " << link;
            EXPECT_NE(target, context) << context << " links to itself";
        }
    }
    // Each contents entry carries the topic's own title, so the reader finds what the contents promised.
    QFile contents(THelpLibrary::ResourcePath(0));
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    std::string page = contents.readAll().toStdString();
    for (int context : help.Contexts()) {
        std::string entry = "<a href=\"" + HelpTopicFile(context) + "\">" + help.Topic(context)->title + "</a>";
        EXPECT_NE(page.find(entry), std::string::npos) << entry;
    }
}

TEST(HelpTopics, FiguresAgreeWithTheProgramsTables) {
    // The index numbers: one row a year, the four quarters from March to December.
    std::string index = TopicText(901);
    for (int year = 1985; year <= 1999; ++year) {
        std::string row = std::to_string(year);
        for (int month : {3, 6, 9, 12}) {
            Extended value = IndexNumber({year, month, 1});
            row += " " + (value > 0 ? OneDecimal(value) : std::string("-"));
        }
        EXPECT_NE(index.find(row), std::string::npos) << row;
    }
    EXPECT_NE(index.find("September quarter 1999 is " + OneDecimal(kIndexFrozen)), std::string::npos);
    EXPECT_NE(index.find("before 1985 is " + OneDecimal(kIndexBefore1985)), std::string::npos);

    // The cost element codes with a name each kind's pick list gives them.
    std::string elements = TopicText(20);
    std::map<std::string, std::set<std::string>> names;
    for (int kind : kAssetKinds)
        for (std::string_view item : CostElementPicklist(kind)) {
            std::string text(item);
            std::string code = ItemCode(text);
            std::string name = text.substr(text.find('-') + 1);
            name.erase(0, name.find_first_not_of(' '));
            names[code].insert(name);
        }
    ASSERT_GE(names.size(), 9u);
    for (const auto& [code, spellings] : names) {
        bool quoted = false;
        for (const std::string& name : spellings) quoted = quoted || elements.find(code + " " + name) != std::string::npos;
        EXPECT_TRUE(quoted) << "topic 20 does not quote element " << code << " as a pick list names it";
    }

    // The asset type codes, each marked active or not as the program treats it.
    std::string types = TopicText(17);
    for (std::string_view code : {"SA", "SN", "UA", "UN", "RA", "RN", "G", "OA", "ON", "A", "P"}) {
        std::string c(code);
        bool active = IsActiveAsset(c);
        std::smatch found;
        std::regex row(" " + c + " (Active asset|Non-active asset|Collectable|Personal use asset) ");
        ASSERT_TRUE(std::regex_search(types, found, row)) << c;
        EXPECT_EQ(found[1] == "Active asset", active) << c;
        EXPECT_EQ(IsNonActiveAsset(c), !active) << c;
    }

    // The cut-off the calculation uses, in the words the screens use.
    for (int context : {18, 901, 902})
        EXPECT_NE(TopicText(context).find("11.45am"), std::string::npos) << context << " names the cut-off time";
}

// The viewer, reached the ways a user reaches it.
struct HelpViewerTest : ::testing::Test {
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<THelpWindow*>(w)) w->close();
    }
};

TEST_F(HelpViewerTest, F1MoreAHelpWordAndTheHelpButtonOpenTheirTopics) {
    HelpModule m(2004, "host.exe");
    m.Show(2009, 451);
    TMainForm& main = *m.module.MainForm();

    main.activateWindow();
    QTest::keyClick(&main, Qt::Key_F1);
    THelpWindow* help = HelpWindow();
    ASSERT_NE(help, nullptr) << "F1 opens the help window";
    EXPECT_EQ(help->Topic(), 16);
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->windowTitle(), "Varlo Help - Description of asset");

    m.Show(2013, 451);
    m.Frame().MoreButton()->click();
    EXPECT_EQ(HelpWindow(), help) << "one window, reused";
    EXPECT_EQ(help->Topic(), 206);

    m.Show(2009, 451);
    TTextLbl* date = nullptr;
    for (TTextLbl* label : m.Frame().CurrentScreen()->findChildren<TTextLbl*>())
        if (!label->Jumps().empty() && label->Jumps().front().id == 18) date = label;
    ASSERT_NE(date, nullptr);
    const LabelRect r = date->Jumps().front().rect;
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(help->Topic(), 18);
    EXPECT_EQ(help->windowTitle(), "Varlo Help - Date of acquisition") << "a help word's topic carries its words";

    main.SpeedButton("HelpBtn")->click();
    EXPECT_EQ(help->Topic(), 0);
    EXPECT_TRUE(m.messages.Messages().empty());
}

// The topic's text has a caret the arrow keys move, which starts at the top of each topic shown, so a
// screen reader reads it line by line and reads all of it from the start.
TEST_F(HelpViewerTest, TheTopicTextHasACaretThatStartsAtTheTop) {
    HelpModule m(2004, "host.exe");
    m.Show(2009, 451);
    m.Frame().MoreButton()->click();
    THelpWindow* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    auto* browser = help->findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_EQ(browser->textCursor().position(), 0);
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Down);
    const int moved = browser->textCursor().position();
    EXPECT_GT(moved, 0) << "Down moves the caret a line";
    m.Show(2013, 451);
    m.Frame().MoreButton()->click();
    EXPECT_EQ(browser->textCursor().position(), 0) << "another topic starts at its top";
}

// A screen reader finds the topic as a document, not a label: a text it can read line by line as drawn and
// follow the caret in, the whole topic there to read; Tab goes from link to link, each selected and said.
TEST_F(HelpViewerTest, TheTopicIsADocumentWhoseLinksTabSays) {
    HelpModule m(2004, "host.exe");
    m.Frame().MoreButton()->click();
    THelpWindow* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    help->ShowTopic(QString(), 0); // the contents page: a page of links
    auto* browser = help->findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    QAccessibleInterface* topic = QAccessible::queryAccessibleInterface(browser);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->role(), QAccessible::Document);
    EXPECT_TRUE(topic->state().readOnly);
    QAccessibleTextInterface* text = topic->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    EXPECT_EQ(all.simplified(), browser->toPlainText().simplified()) << "the whole topic is there to read";
    // The first line as drawn: the caret's line, ending where the layout breaks it.
    int start = -1, end = -1;
    const QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, 0);
    QTextCursor cursor(browser->document());
    cursor.movePosition(QTextCursor::EndOfLine);
    EXPECT_EQ(line.trimmed(), all.left(cursor.position()).trimmed());

    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(browser->textCursor().hasSelection()) << "Tab selects the first link";
    const QString link = browser->textCursor().selectedText();
    int from = -1, to = -1;
    text->selection(0, &from, &to);
    EXPECT_EQ(text->text(from, to), link);
    EXPECT_EQ(browser->accessibleDescription(), QStringLiteral("Link: ") + link.simplified());
    QTest::keyClick(browser, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(browser->textCursor().hasSelection());
    const QString next = browser->textCursor().selectedText();
    EXPECT_NE(next, link) << "the second Tab goes on to the next link";
    EXPECT_EQ(browser->accessibleDescription(), QStringLiteral("Link: ") + next.simplified());
}

TEST_F(HelpViewerTest, BackForwardLinksAndSearch) {
    HelpModule m;
    m.module.MainForm()->ShowHelpTopic(20);
    THelpWindow* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->BackButton()->isEnabled());

    // A link inside a topic: found by its address and followed as a click would.
    emit help->Browser()->anchorClicked(QUrl(QStringLiteral("901.html")));
    EXPECT_EQ(help->Topic(), 901);
    ASSERT_TRUE(help->BackButton()->isEnabled());
    help->BackButton()->click();
    EXPECT_EQ(help->Topic(), 20);
    ASSERT_TRUE(help->ForwardButton()->isEnabled());
    QTest::keyClick(help->Browser(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(help->Topic(), 901);

    // A web address goes to the desktop's browser, not into the help.
    struct Shell : ShellService {
        std::vector<std::string> opened;
        bool Open(const std::string& address) override {
            opened.push_back(address);
            return true;
        }
    } shell;
    ScopedPlatform withShell{PlatformServices{nullptr, nullptr, nullptr, &shell}};
    emit help->Browser()->anchorClicked(QUrl(QStringLiteral("https://www.ato.gov.au/")));
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://www.ato.gov.au/"});
    EXPECT_EQ(help->Topic(), 901);

    // Search: a word of a body finds its topic; every word must match; Enter takes the keyboard to the list.
    help->Tabs()->setCurrentIndex(2);
    QTest::keyClicks(help->SearchEdit(), "demutualis");
    ASSERT_GT(help->SearchResults()->count(), 0);
    std::set<int> found;
    for (int i = 0; i < help->SearchResults()->count(); ++i)
        found.insert(help->SearchResults()->item(i)->data(Qt::UserRole).toInt());
    EXPECT_TRUE(found.count(3)) << "the shares topic speaks of demutualisations";
    help->SearchEdit()->setText("demutualisation zzzz");
    EXPECT_EQ(help->SearchResults()->count(), 0);
    help->SearchEdit()->setText("conservation covenant");
    ASSERT_GT(help->SearchResults()->count(), 0);
    QTest::keyClick(help->SearchEdit(), Qt::Key_Return);
    QTest::keyClick(help->SearchResults(), Qt::Key_Return);
    EXPECT_EQ(help->Topic(), help->SearchResults()->item(0)->data(Qt::UserRole).toInt());

    // The contents tree reaches a topic from the keyboard too.
    help->ContentsTree()->setCurrentItem(help->ContentsTree()->topLevelItem(0));
    emit help->ContentsTree()->itemActivated(help->ContentsTree()->topLevelItem(0), 0);
    EXPECT_EQ(help->Topic(), 0);
}

TEST_F(HelpViewerTest, RemembersItsSizeAndPlace) {
    QRect placed;
    {
        HelpModule m;
        m.module.MainForm()->ShowHelpTopic(347);
        THelpWindow* help = HelpWindow();
        ASSERT_NE(help, nullptr);
        help->setGeometry(QRect(120, 90, 700, 520));
        placed = help->geometry();
        help->close();
    }
    HelpModule again;
    again.module.MainForm()->ShowHelpTopic(3);
    THelpWindow* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->geometry().size(), placed.size());
    EXPECT_EQ(help->geometry().topLeft(), placed.topLeft());
}

TEST_F(HelpViewerTest, AHelpFileBesideTheHostTakesPrecedence) {
    HelpModule m;
    QString dir = QCoreApplication::applicationDirPath();
    QFile beside(QDir(dir).filePath("varlocgt.html"));
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.write("<html><head><title>Family help</title></head><body><a name=\"347\">Introduction</a></body></html>");
    beside.close();
    m.module.MainForm()->ShowHelpTopic(347);
    QFile::remove(beside.fileName());
    THelpWindow* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->Browser()->source().isLocalFile());
    EXPECT_EQ(help->Topic(), 347);
    m.module.MainForm()->ShowHelpTopic(347);
    EXPECT_EQ(help->Browser()->source().scheme(), "qrc") << "without the file, the built-in topic";
    EXPECT_TRUE(m.messages.Messages().empty());
}

// Wherever a person can press F1, the topic that opens is about what is in front of them: it names the window
// or panel and each of its controls, by the captions they show.
TEST_F(HelpViewerTest, F1OnEveryWindowOpensATopicThatNamesIt) {
    HelpModule m(2004, "host.exe");
    TMainForm& main = *m.module.MainForm();
    main.activateWindow();

    // The choice table, the schedule and the screens with buttons of their own: F1 from the screen.
    for (auto [id, kind] : {std::pair{2103, 0}, {2107, 0}, {2015, 451}, {2016, 451}, {2013, 451}, {2011, 451}}) {
        TChildForm* screen = m.Show(id, kind);
        ASSERT_NE(screen, nullptr) << id;
        ActivateMain(main);
        screen->setFocus();
        QTest::keyClick(&main, Qt::Key_F1);
        std::string where = "screen " + std::to_string(id);
        ExpectHelpNames(where.c_str(), screen->helpContext, screen, {});
        m.Frame().EndWorksheetMode();
    }

    // The worksheet panel beside a share screen: F1 in its list is help on the panel, not the screen.
    m.Show(2009, 451);
    auto* panel = main.findChild<QWidget*>(QStringLiteral("ActionPanel"));
    ASSERT_NE(panel, nullptr);
    auto* list = panel->findChild<QListWidget*>(QStringLiteral("lstPickList"));
    ASSERT_TRUE(list && list->isVisible());
    ActivateMain(main);
    list->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_F1);
    ExpectHelpNames("worksheet panel", kHelpWorksheetPanel, panel, {"Existing worksheets", "Import trades..."});
    m.Frame().MoreButton()->click();
    EXPECT_EQ(HelpWindow()->Topic(), 16) << "More stays help on the screen";

    // The import preview, open as the panel opens it: F1 and its Help button; the help is not blocked by it.
    QTemporaryDir dir;
    QString csv = dir.filePath(QStringLiteral("trades.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Date,Code,Action,Quantity,Price\n15/08/2002,LNG,Buy,1000,5.00\n20/10/2004,LNG,Sell,400,7.00\n");
    file.close();
    {
        TImportTradesForm preview(csv, m.module.Fields(), &main);
        preview.open();
        QApplication::processEvents();
        QTest::keyClick(preview.OrderComboBox(), Qt::Key_F1);
        ExpectHelpNames("import preview", kHelpImportPreview, &preview, {"Import trades", "Sales take parcels"});
        THelpWindow* help = HelpWindow();
        EXPECT_EQ(help->parentWidget(), &preview) << "help opened from a modal dialog belongs to it";
        for (int i = 0; i < preview.OrderComboBox()->count(); ++i)
            EXPECT_NE(TopicText(kHelpImportPreview).find(preview.OrderComboBox()->itemText(i).toStdString()), std::string::npos)
                << preview.OrderComboBox()->itemText(i).toStdString();
        help->close();
        preview.findChild<QPushButton*>(QStringLiteral("btnHelp"))->click();
        ASSERT_NE(HelpWindow(), nullptr) << "the Help button opens it again";
        EXPECT_EQ(HelpWindow()->Topic(), kHelpImportPreview);
        preview.reject();
        ASSERT_NE(HelpWindow(), nullptr) << "the help stays open when the dialog closes";
        EXPECT_EQ(HelpWindow()->parentWidget(), &main);
    }
    QApplication::processEvents();
    ASSERT_NE(HelpWindow(), nullptr) << "and outlives it";

    // The notepad, the Save File box and the Hyperlinks list.
    main.SpeedButton("NotesBtn")->click();
    ASSERT_NE(main.Notes(), nullptr);
    main.Notes()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main.Notes(); }));
    QTest::keyClick(main.Notes(), Qt::Key_F1);
    ExpectHelpNames("notes", kHelpNotesAndSaving, main.Notes(), {main.Notes()->windowTitle().toStdString()});
    main.Notes()->close();
    {
        TfrmSaveBox box(dir.path(), QStringLiteral("RETURN.TAX"), &main);
        box.open();
        QApplication::processEvents();
        QTest::keyClick(&box, Qt::Key_F1);
        ExpectHelpNames("save box", kHelpNotesAndSaving, &box, {box.windowTitle().toStdString()});
        box.reject();
    }
    {
        THyperlinksForm links({LinkEntry{LinkEntry::lkJump, 18, "", "date of acquisition"}}, &main);
        links.open();
        QApplication::processEvents();
        QTest::keyClick(&links, Qt::Key_F1);
        ExpectHelpNames("links", kHelpKeyboard, &links, {links.windowTitle().toStdString()});
        links.reject();
    }

    for (auto [dialog, name] : {std::pair{TTextDialog::ShortcutKeys(&main), "Shortcut keys for vision impaired users"},
                                {TTextDialog::ColumnDescription("Loss", "", &main), "Table Column Description"}}) {
        std::unique_ptr<TTextDialog> owned(dialog);
        dialog->open();
        QApplication::processEvents();
        QTest::keyClick(dialog, Qt::Key_F1);
        ExpectHelpNames(name, kHelpKeyboard, dialog, {name});
        dialog->reject();
    }

    // The print preview of the schedule.
    auto report = std::make_unique<TXReport>(m.module.Fields(), m.module.Variables(), EmbeddedScripts());
    ASSERT_TRUE(BuildWorkpaper(*report, "SCHEDCGT").Ok());
    TPreviewForm preview(std::move(report), &main);
    preview.open();
    QApplication::processEvents();
    QTest::keyClick(&preview, Qt::Key_F1);
    ExpectHelpNames("print preview", kHelpPrintPreview, &preview, {"preview", "Save as PDF"});
    preview.BtnExit->click();
    EXPECT_TRUE(m.messages.Messages().empty());
}
