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
