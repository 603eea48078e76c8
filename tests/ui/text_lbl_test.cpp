/*
 * Drives a shown TTextLbl under a fixture that sends message boxes, beeps and shell opens to
 * recorders, then checks clicks, hover, link opening, fault reporting, height fitting and
 * accessibility. Before each test the fixture registers the text variables with a lookup that
 * returns empty strings, gives the label that store, sizes it to 600 by 60 and shows it. Tests set
 * marked-up lines through Show, which processes events so the hot-spot rectangles are ready, then
 * aim mouse events at the centres of those rectangles. A last test runs a TModule to check that
 * its variables feed labels and go away with it.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <map>

#include "controls/THeadingLabel.h"
#include "controls/TQtTextMeasurer.h"
#include "controls/TReviewLabel.h"
#include "controls/TTextLbl.h"
#include "module/TModule.h"
#include "platform/PlatformServices.h"
#include "text/LabelMarkup.h"
#include "text/RegisterTextVariables.h"

using namespace varlo;

namespace {

// Counts Beep calls so a test can see that a fault was signalled.
class CountingBeeper final : public Beeper {
public:
    int beeps = 0;
    void Beep() override { ++beeps; }
};

// Records every address passed to Open and reports success, so tests can assert which links
// reached the shell and in what order.
class RecordingShell final : public ShellService {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
};

class MapSettings final : public SettingsService {
public:
    // Keys join group and key with a slash, so group Client and key RequirementsURL look up
    // "Client/RequirementsURL"; a missing key yields the caller's default.
    std::map<std::string, std::string> values; // "group/key"
    std::string ReadString(const std::string& group, const std::string& key,
                           const std::string& defaultValue) const override {
        auto it = values.find(group + "/" + key);
        return it == values.end() ? defaultValue : it->second;
    }
};

struct TextLblTest : ::testing::Test {
    ScriptedMessageService messages;
    CountingBeeper beeper;
    RecordingShell shell;
    // Services are given by position: messages, shell and beeper go to the recorders above, and
    // the other slots get null.
    ScopedPlatform platform{PlatformServices{&messages, nullptr, nullptr, &shell, nullptr, nullptr, &beeper}};
    TVariableManager variables;
    TTextLbl label;

    TextLblTest() {
        // The lambda returns an empty string for any name it is given.
        RegisterTextVariables(variables, [](const std::string&) { return std::string(); });
        label.SetVariables(&variables);
        label.resize(600, 60);
        // Showing the label and processing events lets it take its size and appear before any test
        // grabs or clicks it.
        label.show();
        QApplication::processEvents();
    }
    void Show(const QStringList& text) {
        // Events are processed after setText so layout and hot-spot rectangles are current before
        // a test reads them.
        label.setText(text);
        QApplication::processEvents();
    }
    // Integer centre of a LabelRect; for example, left 10, right 30, top 4 and bottom 20 give (20,
    // 12).
    static QPoint Centre(const LabelRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    void Move(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, label.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move synchronously, so hover state and cursor are updated when
        // Move returns.
        QApplication::sendEvent(&label, &move);
    }
    void Leave() {
        QEvent leave(QEvent::Leave);
        // Leave is how the label learns the mouse has gone; the hover test relies on it to clear
        // the underline.
        QApplication::sendEvent(&label, &leave);
    }
    // Renders the label to an image so tests can compare pixels before and after hover.
    QImage Picture() { return label.grab().toImage(); }
};

} // namespace

TEST_F(TextLblTest, ClickOnAJumpCallsOnJumpClickWithItsNumber) {
    std::vector<std::pair<int, std::string>> jumps;
    std::vector<int> screens;
    label.OnJumpClick = [&](TTextLbl&, int id, const std::string& url) { jumps.emplace_back(id, url); };
    label.OnScreenClick = [&](TTextLbl&, int id) { screens.push_back(id); };
    Show({"an adjusted cost base or reduced cost base for this asset. See <C12;J265>When section 2 applies<.>",
          "or go to <G2010>the cost base screen<.>."});
    ASSERT_EQ(label.Jumps().size(), 1u);
    ASSERT_EQ(label.ScreenLinks().size(), 1u);

    // (2, 2) lands on plain text, so neither callback may fire.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(jumps.empty()) << "plain text is not hot";
    QTest::mouseClick(&label, Qt::LeftButton, {}, Centre(label.Jumps()[0].rect));
    // The id is the number after J, 265, and this markup passes an empty url.
    EXPECT_EQ(jumps, (std::vector<std::pair<int, std::string>>{{265, ""}}));
    QTest::mouseClick(&label, Qt::LeftButton, {}, Centre(label.ScreenLinks()[0].rect));
    // The screen link's id is the number after G, 2010.
    EXPECT_EQ(screens, std::vector<int>{2010});
}

TEST_F(TextLblTest, HoverUnderlinesThePieceUnderTheMouseWithTheHandCursor) {
    Show({"See <C12;J265>the jump<.> and after"});
    const LabelRect jump = label.Jumps()[0].rect;
    QImage idle = Picture();

    // Hovering the jump's centre must switch to the hand cursor and underline only that piece.
    Move(Centre(jump));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    // Pieces: "See ", the jump, " and after".
    EXPECT_FALSE(label.DrawsUnderlined(0));
    EXPECT_TRUE(label.DrawsUnderlined(1));
    EXPECT_FALSE(label.DrawsUnderlined(2));
    // There are only three pieces; asking about index 3 must still report false.
    EXPECT_FALSE(label.DrawsUnderlined(3));
    QImage hovered = Picture();
    ASSERT_NE(idle, hovered) << "the underline is drawn";
    // Every pixel that differs between the idle and hovered pictures must lie inside the jump's
    // rectangle, so hover repaints nothing else visibly.
    for (int y = 0; y < idle.height(); ++y) {
        for (int x = 0; x < idle.width(); ++x) {
            if (idle.pixel(x, y) != hovered.pixel(x, y)) {
                ASSERT_TRUE(jump.Contains(x, y)) << "only the jump changes, not " << x << "," << y;
            }
        }
    }

    // Moving off the jump to (1, 1) drops the hand cursor.
    Move(QPoint(1, 1));
    EXPECT_NE(label.cursor().shape(), Qt::PointingHandCursor);
    // Hovering again and then sending Leave checks that leaving alone clears both the cursor and
    // the underline.
    Move(Centre(jump));
    Leave();
    EXPECT_NE(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Picture(), idle) << "leaving removes the underline";
}

TEST_F(TextLblTest, WebLinksOpenThroughTheShellForHttpAndHttpsOnly) {
    // Four links with different schemes; only http and https, matched without regard to case,
    // reach the shell.
    Show({"<Hhttp://a.example/>web a<.>   <Hfile:///etc/passwd>file b<.>   <HHTTPS://c.example/>web c<.>",
          "<Hjavascript:alert(1)>script d<.>"});
    ASSERT_EQ(label.Links().size(), 4u);
    for (const THLink& link : label.Links()) QTest::mouseClick(&label, Qt::LeftButton, {}, Centre(link.rect));
    // Addresses are passed as written, with the upper-case scheme kept.
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"http://a.example/", "HTTPS://c.example/"}));
}

TEST_F(TextLblTest, AuthoringFaultsAreToldOnceWhenTheTextIsSetNeverWhilePainting) {
    // Two authoring faults in one text yield one message, the variable-modifiers text, and one
    // beep.
    Show({"<C12;@TaxYear;T1> year", "<Xab>bad number"});
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, kVariableModifiersText);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(label.plainText(), "2005 year bad number") << "the value is still inserted, the bad item skipped";
    // Repaints and mouse moves must not report the faults again.
    for (int i = 0; i < 3; ++i) {
        label.repaint();
        Move(QPoint(i, i));
    }
    // Setting the same text again stays silent: still one message and one beep.
    Show({"<C12;@TaxYear;T1> year", "<Xab>bad number"});
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(beeper.beeps, 1);
    // A different faulty text beeps again but adds no message, so messages stay at one while beeps
    // reach two.
    Show({"<Sx>another text"});
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(beeper.beeps, 2);
}

TEST_F(TextLblTest, CalculateHeightFitsTheLinesAndTheBottomMargin) {
    // With height calculation on, the label sizes itself to its lines plus the bottom margin.
    label.setCalculateHeight(true);
    Show({"1", "2", "3", "4", "5"});
    int line = QFontMetrics(ScreenFont(LabelFont{})).height();
    // The default margin is 3: five lines of height h give 5h + 3.
    EXPECT_EQ(label.height(), 5 * line + 3);
    // Changing the margin refits at once without setting the text again, giving 5h + 10.
    label.setBottomMargin(10);
    EXPECT_EQ(label.height(), 5 * line + 10);
    // With current section 2, the line marked <s1> is dropped and one line remains: h + 10.
    label.setCurrentSection(2);
    Show({"<s1>1", "<s2>2"});
    EXPECT_EQ(label.height(), line + 10);
}

TEST_F(TextLblTest, ScreenReadersGetThePlainTextAndReachEveryHotSpot) {
    std::vector<int> jumps;
    label.OnJumpClick = [&](TTextLbl&, int id, const std::string&) { jumps.push_back(id); };
    // The accessible name is the plain text with markup removed and the variable filled in as
    // 2005.
    Show({"Read <C12;J196>date of acquisition<.> or", "<Hhttps://example.org/>the guide<.> for <@TaxYear>."});
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StaticText);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Read date of acquisition or the guide for 2005."));
    // Hot spots are children in text order: the jump, then the web link.
    ASSERT_EQ(face->childCount(), 2);
    QAccessibleInterface* jump = face->child(0);
    QAccessibleInterface* link = face->child(1);
    EXPECT_EQ(jump->role(), QAccessible::Link);
    EXPECT_EQ(jump->text(QAccessible::Name), QStringLiteral("date of acquisition"));
    // A web link's Value is its address.
    EXPECT_EQ(link->text(QAccessible::Value), QStringLiteral("https://example.org/"));
    EXPECT_EQ(face->indexOfChild(link), 1);
    EXPECT_EQ(jump->parent(), face);
    ASSERT_NE(jump->actionInterface(), nullptr);
    jump->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press returns to the reader first: a jump may open a modal box that would keep it waiting.
    EXPECT_TRUE(jumps.empty());
    EXPECT_TRUE(shell.opened.empty());
    // Processing events runs the deferred presses: the jump callback gets 196 and the shell gets
    // the address.
    QApplication::processEvents();
    EXPECT_EQ(jumps, std::vector<int>{196});
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://example.org/"});

    // New text without links removes the children, and the old child interface reports itself
    // invalid.
    Show({"no links now"});
    EXPECT_EQ(face->childCount(), 0);
    EXPECT_FALSE(jump->isValid()) << "a hot spot that is gone says so";
}

TEST_F(TextLblTest, AJumpWrittenOverTwoLinesIsOneLink) {
    std::vector<int> jumps;
    label.OnJumpClick = [&](TTextLbl&, int id, const std::string&) { jumps.push_back(id); };
    // Both lines carry J346, so the label keeps two jump rectangles, but the accessible tree
    // merges them into one child.
    Show({"<X20><C12;T5;J346>The circumstances in which Varlo cannot calculate your capital gain or<.>",
          "<X40><C12;T5;J346>capital loss, and manual calculations are required<.>"});
    ASSERT_EQ(label.Jumps().size(), 2u);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&label);
    ASSERT_EQ(face->childCount(), 1);
    QAccessibleInterface* jump = face->child(0);
    // The merged name joins the two parts with a single space.
    EXPECT_EQ(jump->text(QAccessible::Name), "The circumstances in which Varlo cannot calculate your capital gain or "
                                             "capital loss, and manual calculations are required");
    QRect first = face->child(0)->rect();
    // The merged rectangle spans both lines, allowing 2 pixels of slack under twice the line
    // height.
    EXPECT_GE(first.height(), 2 * QFontMetrics(label.font()).height() - 2) << "the link covers both lines";
    jump->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    // One press fires the callback once, with 346.
    EXPECT_EQ(jumps, std::vector<int>{346});
}

TEST_F(TextLblTest, ReadersMoveByLineAndHeadingsAreMarked) {
    // The empty line and the line starting with ';' add no text, and the third line's leading
    // spaces are dropped.
    Show({"<T1>Do you have any unapplied net capital losses<.>", "", "  from previous years?", ";a comment"});
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&label);
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = "Do you have any unapplied net capital losses\nfrom previous years?";
    EXPECT_EQ(text->text(0, text->characterCount()), all);
    EXPECT_EQ(text->characterCount(), all.size());
    int start = -1, end = -1;
    // Offset 50 is on the second line, which starts at 45: the 44 characters of the first line
    // plus the newline.
    EXPECT_EQ(text->textAtOffset(50, QAccessible::LineBoundary, &start, &end), "from previous years?");
    EXPECT_EQ(start, 45);
    // Offset 13 falls inside "any", which spans offsets 12 to 14.
    EXPECT_EQ(text->textAtOffset(13, QAccessible::WordBoundary, &start, &end), "any");
    EXPECT_EQ(face->role(), QAccessible::StaticText);
    // The role follows the AccessibleHeading property on each query, so setting it turns
    // StaticText into Heading.
    label.setProperty("AccessibleHeading", true);
    EXPECT_EQ(face->role(), QAccessible::Heading);

    // THeadingLabel reports Heading without the property, and its name is the text as set.
    THeadingLabel title;
    title.setText("17 - Income - Capital gains and capital losses");
    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(&title);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_EQ(heading->text(QAccessible::Name), "17 - Income - Capital gains and capital losses");
}

TEST_F(TextLblTest, ReviewLabelDocksAboveItsParentsBottom) {
    QWidget screen;
    screen.resize(640, 400);
    // Built on a 640 by 400 parent, the review label places itself at x 10 with width 610.
    TReviewLabel review(&screen);
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(review.x(), 10);
    EXPECT_EQ(review.width(), 610);
    EXPECT_EQ(review.Kind(), TTextLbl::tlkDirection);
    EXPECT_EQ(review.Color(), QColor(Qt::white));
    EXPECT_EQ(review.plainText(),
              "Data has been imported and needs to be reviewed. Check it is complete and correct before proceeding.");
    EXPECT_GE(review.height(), kKindPictureSize);
    // The expected bottom is 4 pixels above 482 on screens taller than 600 pixels and 4 above 400
    // otherwise.
    int reference = review.screen()->geometry().height() > 600 ? 482 : 400;
    EXPECT_EQ(review.y() + review.height(), reference - 4);
}

TEST(ModuleTextVariables, RunRegistersThemFromTheSettingsAndTheLabelsUseThem) {
    ScriptedMessageService messages;
    MapSettings settings;
    // These settings come back as #EnableRequirements and #RequirementsURL; an unset one comes
    // back as an empty string.
    settings.values["Client/ShowRequirements"] = "1";
    settings.values["Client/RequirementsURL"] = "http://req.example/";
    ScopedPlatform platform{PlatformServices{&messages, nullptr, nullptr, nullptr, nullptr, &settings}};
    {
        TModule module;
        ModuleStartArgs args;
        args.dataFile = "/tmp/varlo-text-variables-test.tax";
        args.position = kFirstScreenId;
        module.Run(args);
        EXPECT_EQ(module.Variables().GetVariable("@TaxYear"), "2005");
        EXPECT_EQ(module.Variables().GetVariable("#EnableRequirements"), "1");
        EXPECT_EQ(module.Variables().GetVariable("#ShowTagsOnForms"), "");
        EXPECT_EQ(module.Variables().GetVariable("#RequirementsURL"), "http://req.example/");

        TTextLbl label;
        // This label is given no store, yet it resolves both items to 2005 through the store the
        // running module provides.
        label.setText({"Income year <@TaxYear> ends <V99999>"});
        EXPECT_EQ(label.plainText(), "Income year 2005 ends 2005");
        module.Shutdown();
    }
    // Once the module is destroyed the static store pointer is null, so later labels cannot reach
    // its variables.
    EXPECT_EQ(TTextLbl::ModuleVariables(), nullptr) << "the module takes its store away with it";
}
