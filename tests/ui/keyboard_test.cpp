// Keyboard and screen-reader behaviour checked on every screen the registry builds, in both modes, so that a
// screen added later is checked without a word here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>
#include <map>
#include <memory>

#include "controls/TTextLbl.h"
#include "controls/TXGrid.h"
#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"
#include "interview/TNavigatorFrame.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"

using namespace varlo;

namespace {

std::vector<int> RegisteredScreens() {
    TModule module;
    std::vector<int> ids;
    int count = 0;
    const ScreenInfo* infos = ScreenInfos(count);
    for (int i = 0; i < count; ++i)
        if (module.Registry().Has(infos[i].id)) ids.push_back(infos[i].id);
    return ids;
}

// One screen shown the way the module starts on it.
struct ShownScreen {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    TModule module;
    ShownScreen(int id, const char* commandLine) {
        ModuleStartArgs args;
        args.position = id;
        args.commandLine = commandLine;
        module.Run(args);
        QCoreApplication::processEvents();
    }
    TMainForm& Main() { return *module.MainForm(); }
    TFrameWnd& Frame() { return *module.Frame(); }
    TChildForm& Screen() { return *module.Frame()->CurrentScreen(); }
};

constexpr const char* kModes[] = {"host", "host /V"};

std::string Describe(int id, const char* mode) { return "screen " + std::to_string(id) + " (" + mode + ")"; }

} // namespace

TEST(EveryScreen, MnemonicsDoNotCollide) {
    for (int id : RegisteredScreens()) {
        for (const char* mode : kModes) {
            ShownScreen shown(id, mode);
            ASSERT_NE(shown.module.Frame()->CurrentScreen(), nullptr) << Describe(id, mode);
            // Every letter that Alt reaches in the window: buttons by their caption, labels for their buddy.
            std::map<QKeySequence, QString> owners;
            for (QWidget* w : shown.Main().findChildren<QWidget*>()) {
                if (!w->isVisibleTo(&shown.Main())) continue;
                QString text;
                if (auto* button = qobject_cast<QAbstractButton*>(w))
                    text = button->text();
                else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
                    text = label->text();
                QKeySequence mnemonic = QKeySequence::mnemonic(text);
                if (mnemonic.isEmpty()) continue;
                auto [at, added] = owners.emplace(mnemonic, w->objectName());
                EXPECT_TRUE(added) << Describe(id, mode) << ": " << mnemonic.toString().toStdString() << " belongs to "
                                   << at->second.toStdString() << " and " << w->objectName().toStdString();
            }
        }
    }
}

// A control where Enter or typing does something. A scroll box around a screen's text and a read-only box
// only show; in accessibility mode the question labels are stops that a screen reader reads.
static bool TakesInput(QWidget& w, bool accessibility) {
    if (!w.isVisible() || !w.isEnabled()) return false;
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) return !edit->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(&w)) return !text->isReadOnly();
    if (qobject_cast<QScrollArea*>(&w)) return false;
    if (qobject_cast<QAbstractButton*>(&w) || qobject_cast<QComboBox*>(&w) || qobject_cast<QAbstractItemView*>(&w))
        return true;
    return accessibility && qobject_cast<TTextLbl*>(&w);
}

TEST(EveryScreen, ShownScreenFocusesItsFirstControlThatTakesInput) {
    for (int id : RegisteredScreens()) {
        for (const char* mode : kModes) {
            ShownScreen shown(id, mode);
            bool accessibility = std::string(mode).find("/V") != std::string::npos;
            TChildForm& screen = shown.Screen();
            // The first control of the screen in tab order that takes input, else the answer the frame offers.
            QWidget* expected = nullptr;
            for (QWidget* w = screen.nextInFocusChain(); w != &screen && !expected; w = w->nextInFocusChain())
                if (screen.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && TakesInput(*w, accessibility))
                    expected = w;
            if (!expected) {
                ASSERT_FALSE(accessibility) << Describe(id, mode) << ": a screen in accessibility mode reads its labels";
                expected = shown.Frame().YesButton()->isVisible() ? shown.Frame().YesButton() : shown.Frame().NextButton();
            }
            // The window's focus, which is where keys go once the window is active.
            QWidget* focused = shown.Main().focusWidget();
            // A table gives the focus on to the editor of its current cell.
            if (focused && expected->isAncestorOf(focused)) focused = expected;
            EXPECT_EQ(focused, expected) << Describe(id, mode) << ": focus on "
                                         << (focused ? focused->objectName().toStdString() : "nothing")
                                         << ", expected " << expected->objectName().toStdString();
            ASSERT_NE(focused, nullptr) << Describe(id, mode);
            EXPECT_TRUE(TakesInput(*focused, accessibility)) << Describe(id, mode) << ": "
                                                             << focused->objectName().toStdString();
        }
    }
}

TEST(EveryScreen, AnswerButtonsReadTheQuestion) {
    for (int id : RegisteredScreens()) {
        for (const char* mode : kModes) {
            ShownScreen shown(id, mode);
            TTextLbl* question = shown.Screen().QuestionLabel();
            if (!question) {
                // A table or results screen without a question; a Yes/No screen always has one.
                EXPECT_FALSE(shown.Frame().YesButton()->isVisible()) << Describe(id, mode);
                continue;
            }
            ASSERT_FALSE(question->plainText().isEmpty()) << Describe(id, mode);
            for (QPushButton* b : {shown.Frame().YesButton(), shown.Frame().NoButton(), shown.Frame().NextButton()}) {
                if (!b->isVisible()) continue;
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
                QString description = a->text(QAccessible::Description);
                EXPECT_TRUE(description.startsWith(question->plainText())) << Describe(id, mode) << " "
                                                                          << b->objectName().toStdString() << ": "
                                                                          << description.toStdString();
                EXPECT_TRUE(description.endsWith(b->toolTip())) << "the hint still follows";
            }
        }
    }
    // The introduction is read by the button that leaves it.
    ShownScreen intro(2004, "host");
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(intro.Frame().NextButton())
                    ->text(QAccessible::Description)
                    .startsWith("Before you begin, you should read the following information :-"));
}

TEST(EveryScreen, TitleAndQuestionAreHeadingsAndEachJumpIsOneLink) {
    for (int id : RegisteredScreens()) {
        for (const char* mode : kModes) {
            ShownScreen shown(id, mode);
            auto* title = shown.Frame().findChild<QWidget*>("TitleLabel");
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(title)->role(), QAccessible::Heading) << Describe(id, mode);
            if (TTextLbl* question = shown.Screen().QuestionLabel()) {
                EXPECT_EQ(QAccessible::queryAccessibleInterface(question)->role(), QAccessible::Heading)
                    << Describe(id, mode);
            }
            // A jump that goes on from one line to the next is one entry in the links list. (Elsewhere
            // different words may lead to the same topic one after the other.)
            if (id != 2004) continue;
            std::vector<LinkEntry> entries = shown.Screen().LinkEntries();
            for (std::size_t i = 1; i < entries.size(); ++i)
                EXPECT_FALSE(entries[i].kind == entries[i - 1].kind && entries[i].target == entries[i - 1].target &&
                             entries[i].address == entries[i - 1].address)
                    << Describe(id, mode) << ": \"" << entries[i - 1].caption << "\" and \"" << entries[i].caption
                    << "\"";
        }
    }
    ShownScreen intro(2004, "host");
    EXPECT_EQ(intro.Screen().LinkEntries().size(), 2u);
}

TEST(EveryScreen, ReadersFollowTheRowsInAccessibilityMode) {
    for (int id : RegisteredScreens()) {
        ShownScreen shown(id, "host /V");
        if (!shown.Screen().accessibilityReordering) continue;
        QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(&shown.Screen());
        std::vector<QWidget*> read;
        for (int i = 0; i < screen->childCount(); ++i) {
            auto* w = qobject_cast<QWidget*>(screen->child(i)->object());
            if (w && w->isVisible()) read.push_back(w);
        }
        std::vector<ControlBox> boxes;
        for (QWidget* w : read) boxes.push_back({w->y(), w->x()});
        std::vector<int> order = ReadingOrder(boxes);
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], static_cast<int>(i)) << "screen " << id << ": " << read[i]->objectName().toStdString()
                                                     << " is read before " << read[order[i]]->objectName().toStdString();
    }
}

TEST(Navigator, ReadersFindAListOfWholeTopicsFocusedOnlyWithTheFocus) {
    ShownScreen shown(2004, "host");
    TNavigatorTree* tree = shown.Frame().Navigator()->Tree();
    ASSERT_TRUE(tree->isVisible());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tree);
    EXPECT_EQ(list->role(), QAccessible::List);
    QList<QTreeWidgetItem*> rows = tree->ShownRows();
    ASSERT_EQ(list->childCount(), rows.size()) << "no header, nothing but the rows";
    ASSERT_NE(tree->currentItem(), nullptr);
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->tableCellInterface(), nullptr);
        EXPECT_EQ(item->text(QAccessible::Name), rows[i]->text(0));
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_FALSE(item->state().focused) << "the focus is on a button, not on " << rows[i]->text(0).toStdString();
    }
    // A topic too long for the panel is cut with an ellipsis and given whole as tooltip and name.
    QTreeWidgetItem* personal = shown.Frame().Navigator()->RowByCaption("Personal use or collectable assets");
    ASSERT_NE(personal, nullptr);
    QString shownText = tree->ShownCaption(personal);
    EXPECT_TRUE(shownText.endsWith(QChar(0x2026))) << shownText.toStdString();
    EXPECT_LE(tree->fontMetrics().horizontalAdvance(shownText), tree->visualItemRect(personal).width());
    EXPECT_EQ(personal->toolTip(0), "Personal use or collectable assets");

    // Tabbing in: the current topic is the one focused.
    tree->setFocus(Qt::TabFocusReason);
    QAccessibleInterface* current = list->focusChild();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name), tree->currentItem()->text(0));
    EXPECT_TRUE(current->state().focused);

    // Pressing a topic returns at once, then moves the interview there.
    int unapplied = static_cast<int>(rows.indexOf(shown.Frame().Navigator()->RowByCaption("Unapplied losses")));
    ASSERT_GE(unapplied, 0);
    list->child(unapplied)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(shown.module.Position().ScreenId(), 2004);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.module.Position().ScreenId(), 2005);
}

namespace {

// The control a Tab lands on, as a user meets it: a table's cell editor is the table.
QWidget* Stop(QWidget* focused) {
    for (QWidget* w = focused; w; w = w->parentWidget())
        if (auto* grid = qobject_cast<TXGrid*>(w)) return grid;
    return focused;
}

int Cells(const TXGrid& grid) { return std::max(grid.ColCount(), 1) * std::max(grid.RowCount() - 1, 1); }

} // namespace

// From a screen's first focus, Tab alone reaches every button of the screen and the frame's answer and
// Close buttons within as many presses as the screen has stops (a table counting as its cells), never
// circling inside a table. (How often a reader is told of each move needs the real accessibility bus: the
// AT-SPI test counts that.)
TEST(EveryScreen, TabReachesEveryButtonAndNeverCirclesInATable) {
    for (int id : RegisteredScreens()) {
        for (const char* mode : kModes) {
            ShownScreen shown(id, mode);
            shown.Main().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.Main())) << Describe(id, mode);
            QCoreApplication::processEvents();
            TChildForm& screen = shown.Screen();
            std::set<QWidget*> wanted;
            int limit = 0;
            for (QWidget* w : shown.Main().findChildren<QWidget*>()) {
                if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
                auto* grid = qobject_cast<TXGrid*>(w);
                limit += grid ? Cells(*grid) + 1 : 1;
                if (qobject_cast<QAbstractButton*>(w) && (screen.isAncestorOf(w) || w == shown.Frame().CloseButton()))
                    wanted.insert(w);
            }
            for (QPushButton* b : {shown.Frame().YesButton(), shown.Frame().NextButton()})
                if (b->isVisible() && b->isEnabled()) wanted.insert(b);
            QWidget* at = Stop(QApplication::focusWidget());
            ASSERT_NE(at, nullptr) << Describe(id, mode);
            wanted.erase(at);
            int inGrid = 0;
            for (int tab = 0; tab < limit && !wanted.empty(); ++tab) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
                QWidget* now = Stop(QApplication::focusWidget());
                ASSERT_NE(now, nullptr) << Describe(id, mode) << ": the focus left the window";
                // The message a refused cell or box shows is scripted; a move the check refused stays put.
                if (!shown.messages.Messages().empty()) break;
                if (auto* grid = qobject_cast<TXGrid*>(now); grid && now == at) {
                    ++inGrid;
                    ASSERT_LE(inGrid, Cells(*grid)) << Describe(id, mode) << ": Tab circles in " << grid->objectName().toStdString();
                } else {
                    inGrid = 0;
                }
                wanted.erase(now);
                // One radio button of a group takes Tab; the arrows move between the others.
                if (auto* radio = qobject_cast<QRadioButton*>(now); radio && radio->autoExclusive())
                    for (QRadioButton* other : now->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
                        wanted.erase(other);
                at = now;
            }
            if (!shown.messages.Messages().empty()) continue;
            for (QWidget* w : wanted)
                ADD_FAILURE() << Describe(id, mode) << ": Tab never reaches " << w->objectName().toStdString() << " \""
                              << qobject_cast<QAbstractButton*>(w)->text().toStdString() << "\"";
        }
    }
}
