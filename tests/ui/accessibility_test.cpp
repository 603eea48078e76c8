// What a screen reader finds on a screen: every control named after its label, labels read as text.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "controls/TAnnouncer.h"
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

// Figures that are only read are named by their row and column, and are tab stops only inside a scroll box
// (the keyboard's one way to scroll to them); a Yes or No box
// carries its question; a table's button is named in one line; the tables are named.
TEST(Accessibility, FiguresAnswersAndTablesSayWhatTheyAre) {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    struct Expect {
        int screen;
        const char* object;
        const char* name;        // the accessible name, or nullptr to leave it unchecked
        const char* description; // the start of the description, or nullptr
        bool tabStop;
    } expected[] = {
        // (An empty return: every figure is blank, and says so.)
        {2016, "ProceedsIndGainEdit", "Capital proceeds, Indexed gain, blank", nullptr, true},
        {2016, "LossEdit", "Capital gain/loss, Capital loss", nullptr, true},
        {2016, "PYDisCapGainEdt", "Gain for prior years, Discount gain, blank", nullptr, true},
        {2016, "BalAdjEdit2", "Balancing Adjustment, Cost base (indexation), blank", nullptr, true},
        {2016, "TaxpayerScroll", nullptr, nullptr, false},
        {2014, "Q2YesCheckBox", "Yes", "Is the gain or loss resulting from this CGT event", true},
        {2014, "ScripforScripNoCheckBox", "No", "If 'Yes' is", true},
        // Boxes under their question, and figures named by the labels before them.
        {2075, "Q2YesCheckBox", "Yes", "Is the gain or loss from this CGT event eligible", true},
        {2075, "Q3NoCheckBox", "No", "If Yes, is the roll-over a result of a marriage breakdown?", true},
        {2075, "DescEdit", "Description of Asset", nullptr, true},
        {2097, "ProceedsEdit", "Capital proceeds", nullptr, true},
        {2097, "CostsEdit", "Incidental costs", nullptr, true},
        {2012, "CGTEventEdit", "CGT Event", nullptr, true},
        {2025, "CGTEventEdit", "CGT Event", nullptr, true},
        {2103, "RestartBtn", "RESET ALL CHOICES", nullptr, true},
        {2103, "XGrid2", "Unapplied losses", nullptr, true},
        {2011, "XGrid1", "Cost elements", nullptr, true},
    };
    for (const char* commandLine : {"host", "host /V"}) {
        for (const Expect& e : expected) {
            TModule module;
            ModuleStartArgs args;
            args.commandLine = commandLine;
            args.position = e.screen;
            module.Run(args);
            QCoreApplication::processEvents();
            auto* w = module.Frame()->CurrentScreen()->findChild<QWidget*>(e.object);
            ASSERT_NE(w, nullptr) << e.object;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            SCOPED_TRACE(std::string(e.object) + " (" + commandLine + ")");
            if (e.name) EXPECT_EQ(a->text(QAccessible::Name).toStdString(), e.name);
            if (e.description) EXPECT_TRUE(a->text(QAccessible::Description).startsWith(e.description))
                << a->text(QAccessible::Description).toStdString();
            EXPECT_EQ(bool(w->focusPolicy() & Qt::TabFocus), e.tabStop);
        }
    }
}

// A section's title under the asset's name is said as the screen arrives, with the screen's title and the
// asset's name; a marked-up one is a heading to a reader in both modes.
TEST(Accessibility, SectionTitlesAreSaidOnArrival) {
    ScriptedMessageService messages;
    ScopedPlatform platform{PlatformServices{&messages}};
    const struct {
        int screen;
        const char* section;
    } screens[] = {
        {2010, "Section 2 - Calculated/adjusted cost base"},
        {2012, "Section 4 - Non-assessable payments"},
        {2013, "Section 5 - Date of CGT event and capital proceeds"},
    };
    for (const char* commandLine : {"host", "host /V"}) {
        for (const auto& s : screens) {
            SCOPED_TRACE(std::to_string(s.screen) + " (" + commandLine + ")");
            TModule module;
            ModuleStartArgs args;
            args.commandLine = commandLine;
            args.position = s.screen;
            module.Run(args);
            QCoreApplication::processEvents();
            auto* heading = module.Frame()->CurrentScreen()->findChild<QWidget*>("HeadingLbl");
            ASSERT_NE(heading, nullptr);
            if (heading->inherits("varlo::TTextLbl"))
                EXPECT_EQ(QAccessible::queryAccessibleInterface(heading)->role(), QAccessible::Heading);
            if (QString(commandLine) != "host") continue;
            auto* said = module.MainForm()->findChild<TAnnouncer*>();
            ASSERT_NE(said, nullptr);
            EXPECT_TRUE(said->Text().contains(s.section)) << said->Text().toStdString();
        }
    }
}
