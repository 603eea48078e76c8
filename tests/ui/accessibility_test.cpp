// What a screen reader finds on a screen: every control named after its label, labels read as text.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "interview/TFrameWnd.h"
#include "module/TMainForm.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"

using namespace varlo;

namespace {

struct Node {
    QAccessible::Role role;
    QString name;
    QString objectName;
};

void Collect(QAccessibleInterface* node, std::vector<Node>& out) {
    if (!node) return;
    QObject* object = node->object();
    out.push_back({node->role(), node->text(QAccessible::Name), object ? object->objectName() : QString()});
    for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i), out);
}

std::vector<Node> Tree(QWidget* root) {
    std::vector<Node> nodes;
    Collect(QAccessible::queryAccessibleInterface(root), nodes);
    return nodes;
}

const Node* Find(const std::vector<Node>& nodes, const QString& objectName) {
    for (const Node& n : nodes)
        if (n.objectName == objectName) return &n;
    return nullptr;
}

} // namespace

TEST(Accessibility, ScreenControlsAndLabelsHaveNames) {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    for (const char* commandLine : {"host", "host /V"}) {
        TModule module;
        ModuleStartArgs args;
        args.commandLine = commandLine;
        args.position = 2005;
        QTemporaryDir dir;
        args.dataFile = dir.filePath("RETURN.TAX").toStdString();
        module.Run(args);
        QCoreApplication::processEvents();
        std::vector<Node> nodes = Tree(module.MainForm());

        struct Expect {
            const char* object;
            QAccessible::Role role;
            const char* name;
        } expected[] = {
            {"ProceedsEdit", QAccessible::EditableText, "Unapplied net capital losses from collectables"},
            {"CostsEdit", QAccessible::EditableText, "Other unapplied net capital losses"},
            {"BtnNext", QAccessible::Button, "Next"},
            {"BtnCancel", QAccessible::Button, "Close"},
            {"SaveBtn", QAccessible::Button, "Save"},
        };
        for (const auto& e : expected) {
            const Node* n = Find(nodes, e.object);
            ASSERT_NE(n, nullptr) << e.object;
            EXPECT_EQ(n->role, e.role) << e.object;
            EXPECT_EQ(n->name, e.name) << e.object << " (" << commandLine << ")";
        }
        // The module's window is a frame named by the return's name alone.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(module.MainForm());
        EXPECT_EQ(window->role(), QAccessible::Window);
        EXPECT_EQ(window->text(QAccessible::Name), "Varlo 2005 - RETURN.TAX");
        const Node* question = Find(nodes, "QuestionLbl");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->name, "Collection of unapplied net capital losses data.");
        const Node* info = Find(nodes, "InfoLbl");
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->name.contains("Do not enter zeros.")) << info->name.toStdString();
        // Every focusable control of the screen has a name.
        for (QWidget* w : module.Frame()->CurrentScreen()->findChildren<QWidget*>()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
        }
    }
}
