// What a screen reader and a keyboard user meet on the controls themselves: drop-down lists read as their
// question with the shown item as value, hidden lists never focused, and the help words of the labels
// reachable and opened from the keyboard.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <set>

#include "controls/TTextLbl.h"
#include "controls/TTextLblLink.h"
#include "interview/TChildForm.h"
#include "interview/TFrameWnd.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "platform/THelpWindow.h"
#include "ModuleFixture.h"

using namespace varlo;

namespace {

// A label's words as a name says them: one line, no trailing colon, any case.
QString Words(QString text) {
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed().toLower();
}

// The module started at the introduction in a mode, then put on a screen of an asset kind.
struct ScreenModule {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    NotificationRecorder host;
    TModule module;
    explicit ScreenModule(const char* commandLine = "host.exe") {
        ModuleStartArgs args;
        args.notifyTarget = &host;
        args.commandLine = commandLine;
        args.position = 2004;
        module.Run(args);
        QCoreApplication::processEvents();
    }
    TFrameWnd& Frame() { return *module.Frame(); }
    TChildForm* Show(int id, int kind = 451) {
        Frame().kindForScreens = kind;
        module.Position().SetFromScreenId(id);
        Frame().ShowCurrentScreen();
        QApplication::processEvents();
        return Frame().CurrentScreen();
    }
    template <typename T>
    T* Control(const char* name) { return Frame().CurrentScreen()->findChild<T*>(name); }
};

} // namespace

TEST(DropDown, NamedByItsLabelValuedByItsItem) {
    struct Case {
        int screen;
        const char* combo;
        const char* label;
    };
    for (const Case& c : {Case{2009, "TypeTextComboBox", "TextLbl3"}, Case{2013, "TypeTextComboBox", "TypeLbl"}}) {
        SCOPED_TRACE(c.screen);
        ScreenModule m;
        ASSERT_NE(m.Show(c.screen), nullptr);
        auto* combo = m.Control<QComboBox>(c.combo);
        auto* label = m.Control<TTextLbl>(c.label);
        ASSERT_TRUE(combo && label);
        ASSERT_GE(combo->count(), 2);
        combo->setCurrentIndex(1);

        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(combo);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::ComboBox);
        const QString name = face->text(QAccessible::Name);
        EXPECT_EQ(name.toLower(), Words(label->plainText()));
        EXPECT_EQ(face->text(QAccessible::Value), combo->itemText(1).simplified());
        EXPECT_NE(name, face->text(QAccessible::Value));

        // A change of item is the new value, through the text interface too; the name stays.
        combo->setCurrentIndex(0);
        EXPECT_EQ(face->text(QAccessible::Value), combo->itemText(0).simplified());
        ASSERT_NE(face->textInterface(), nullptr);
        EXPECT_EQ(face->textInterface()->text(0, -1), combo->itemText(0).simplified());
        EXPECT_EQ(face->text(QAccessible::Name), name);

        // What Qt's own offers stays: the popup list as child, the actions that open it.
        ASSERT_GE(face->childCount(), 1);
        EXPECT_EQ(face->child(0)->object(), combo->view());
        EXPECT_EQ(face->indexOfChild(face->child(0)), 0);
        ASSERT_NE(face->actionInterface(), nullptr);
        EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));

        // The closed list's items are in the tree but not shown; the item shown is the selected one.
        QAccessibleInterface* popup = face->child(0);
        EXPECT_EQ(popup->parent(), face);
        ASSERT_EQ(popup->childCount(), combo->count());
        for (int i = 0; i < popup->childCount(); ++i) {
            EXPECT_EQ(popup->child(i)->text(QAccessible::Name), combo->itemText(i).simplified());
            EXPECT_TRUE(popup->child(i)->state().invisible) << i;
            EXPECT_FALSE(popup->child(i)->state().focused) << i;
            EXPECT_EQ(popup->child(i)->state().selected, i == 0) << i;
        }

        if (combo->isEnabled()) {
            face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
            ASSERT_TRUE(combo->view()->isVisible());
            EXPECT_FALSE(popup->child(0)->state().invisible) << "an open list shows its items";
            combo->hidePopup();
        }

        // The label beside it is found from the list.
        bool labelled = false;
        for (const auto& [other, relation] : face->relations(QAccessible::Label))
            labelled = labelled || other->object() == label;
        EXPECT_TRUE(labelled);
    }
}

TEST(WorksheetPickList, NeverFocusedOrShownWhileHidden) {
    ScreenModule m;
    QListWidget* list = m.Frame().PickList();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::List);
    auto expectHidden = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(face->state().invisible);
        EXPECT_EQ(face->focusChild(), nullptr);
        for (int i = 0; i < face->childCount(); ++i) {
            EXPECT_FALSE(face->child(i)->state().focused) << i;
            EXPECT_TRUE(face->child(i)->state().invisible) << i;
        }
    };
    expectHidden("the introduction");

    ASSERT_NE(m.Show(2009), nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_GE(face->childCount(), 1);
    EXPECT_EQ(face->child(list->currentRow())->text(QAccessible::Name), "** Create new worksheet **");
    // The screen's first box has the focus; the list's current entry is not focused. (Whether a reader is
    // told of it needs the accessibility bus, which the AT-SPI test has.)
    EXPECT_FALSE(face->child(list->currentRow())->state().focused);
    EXPECT_FALSE(face->child(list->currentRow())->state().invisible);

    // Tabbing into the list: its current entry is what has the focus.
    list->setFocus(Qt::TabFocusReason);
    ASSERT_NE(face->focusChild(), nullptr);
    EXPECT_EQ(face->focusChild(), face->child(list->currentRow()));
    EXPECT_TRUE(face->focusChild()->state().focused);

    // Leaving the asset's screens hides the panel; its list, refilled or not, is never focused again.
    m.Frame().EndWorksheetMode();
    ASSERT_NE(m.Show(2005), nullptr);
    m.Frame().FillPickList();
    list->setCurrentRow(0);
    expectHidden("after the asset's screens");
}

namespace {

THelpWindow* OpenHelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<THelpWindow*>(w); help && help->isVisible()) return help;
    return nullptr;
}

void CloseHelpWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<THelpWindow*>(w)) w->close();
}

// The shown help words of a screen's labels, in the labels' order.
std::vector<TTextLblLink*> HelpWords(QWidget& screen) {
    std::vector<TTextLblLink*> words;
    for (TTextLbl* label : screen.findChildren<TTextLbl*>())
        for (TTextLblLink* stop : label->LinkStops())
            if (stop->isVisible() && stop->Link() && stop->Link()->kind == LabelLink::lkJump) words.push_back(stop);
    return words;
}

} // namespace

// From a screen's first focus, Tab alone reaches every help word of its labels, each read as a link named by
// its words and drawn with the focus rectangle; Enter or Space opens its topic as a click does. The screen
// still opens on its first box (in accessibility mode, its first label).
TEST(HelpWords, TabReachesEachAndEnterOpensItsTopic) {
    struct Case {
        int screen;
        const char* mode;
        const char* firstFocus;
        std::size_t words; // at least this many help words show
    };
    const Case cases[] = {
        {2009, "host.exe", "DescEdit", 3},   {2009, "host.exe /V", "TextLbl2", 3},
        {2013, "host.exe", "DateofCGTEventEdit", 2}, {2013, "host.exe /V", "NameLbl", 2},
        {2014, "host.exe", "Q2YesCheckBox", 3},     {2014, "host.exe /V", "YellowLbl", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + " " + c.mode);
        CloseHelpWindows();
        ScreenModule m(c.mode);
        TChildForm* screen = m.Show(c.screen);
        ASSERT_NE(screen, nullptr);
        TMainForm& main = *m.module.MainForm();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QCoreApplication::processEvents();
        ASSERT_NE(main.focusWidget(), nullptr);
        EXPECT_EQ(main.focusWidget()->objectName().toStdString(), c.firstFocus);

        std::vector<TTextLblLink*> words = HelpWords(*screen);
        ASSERT_GE(words.size(), c.words);
        int stops = 0;
        for (QWidget* w : main.findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) ++stops;
        std::set<QWidget*> missing(words.begin(), words.end());
        for (int tab = 0; tab < stops + 2 && !missing.empty(); ++tab) {
            QTest::keyClick(main.focusWidget(), Qt::Key_Tab);
            QWidget* now = main.focusWidget();
            ASSERT_NE(now, nullptr);
            auto* word = qobject_cast<TTextLblLink*>(now);
            if (!word) continue;
            missing.erase(word);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(word);
            EXPECT_EQ(face->role(), QAccessible::Link);
            EXPECT_EQ(face->text(QAccessible::Name).toStdString(), word->Link()->caption);
            EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
            EXPECT_TRUE(face->state().focused && face->state().focusable);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(&word->Label())->focusChild(), face);
        }
        ASSERT_TRUE(m.messages.Messages().empty()) << m.messages.Messages().front().text;
        for (QWidget* w : missing) ADD_FAILURE() << "Tab never reaches " << w->objectName().toStdString();

        // Enter (and Space) on each help word opens its topic.
        for (std::size_t i = 0; i < words.size(); ++i) {
            TTextLblLink* word = words[i];
            word->setFocus(Qt::TabFocusReason);
            QTest::keyClick(word, i % 2 ? Qt::Key_Space : Qt::Key_Return);
            THelpWindow* help = OpenHelpWindow();
            ASSERT_NE(help, nullptr) << word->objectName().toStdString();
            EXPECT_EQ(help->Topic(), word->Link()->target) << word->objectName().toStdString();
            help->close();
        }
        EXPECT_TRUE(m.messages.Messages().empty());
    }
    CloseHelpWindows();
}

// The focused help word is drawn with a rectangle round its words, and only it; in normal mode its stop is
// in its label's place, between the question before it and the box after it.
TEST(HelpWords, FocusRectangleAndPlaceInTheTabOrder) {
    ScreenModule m;
    TChildForm* screen = m.Show(2009);
    ASSERT_NE(screen, nullptr);
    TMainForm& main = *m.module.MainForm();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* label = m.Control<TTextLbl>("AcqLbl");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->LinkStops().size(), 1u);
    TTextLblLink* word = label->LinkStops().front();
    EXPECT_EQ(word->Link()->caption, "date of acquisition");

    auto* combo = m.Control<QComboBox>("TypeTextComboBox");
    combo->setFocus(Qt::TabFocusReason);
    const QImage unfocused = label->grab().toImage();
    QTest::keyClick(combo, Qt::Key_Tab);
    ASSERT_EQ(main.focusWidget(), word) << "after the drop-down, the help word of the date's question";
    const QImage focused = label->grab().toImage();
    QTest::keyClick(word, Qt::Key_Tab);
    EXPECT_EQ(main.focusWidget(), m.Control<QWidget>("DateofAcqEdit"));
    QTest::keyClick(main.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(main.focusWidget(), word);

    // What changed on the label lies round the words, and something did.
    const LabelRect r = word->Link()->rect;
    const QRect around = QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).adjusted(-3, -3, 3, 3);
    int changed = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(around.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
}
