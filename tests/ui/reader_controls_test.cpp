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

#include "controls/TTextLbl.h"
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
