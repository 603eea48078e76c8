/*
 * Tests label markup layout. Lines carrying angle-bracket items become positioned pieces, plus hot
 * spots for jumps, web links and screen links. A fixed measurer keeps every position a whole count
 * of its metrics. Each LayoutTest starts with a 600 by 200 client and two variables; a test may
 * change input before Lay runs LayoutTextLbl. FitTextLbl sizes or docks a finished layout,
 * CheckMarkup counts markup faults without laying out, and JoinLinkPieces merges hot pieces that
 * share a target.
 */
#include <gtest/gtest.h>

#include "text/FixedMetricMeasurer.h"
#include "text/LabelMarkup.h"
#include "text/TextLblLayout.h"
#include "text/TextLblLinks.h"

using namespace varlo;

// Arial 10 under the fixed measurer: 6 pixels a character, 16 a line.
namespace {

// Expected x and y values below are written as multiples of these two metrics.
constexpr int kW = 6, kH = 16;
const LabelColor kBlue = LabelColor::FromRgb(0, 0, 255);

struct LayoutTest : ::testing::Test {
    FixedMetricMeasurer measurer;
    TVariableManager variables;
    TextLblLayoutInput input;

    // The two variables feed the <@TaxYear> and <V99999>/<V99998> cases.
    LayoutTest() {
        input.client = {0, 0, 600, 200};
        input.variables = &variables;
        variables.SetVariable("@TaxYear", "2005");
        variables.SetVariable("@LastYear", "2004");
    }
    TextLblLayout Lay(const std::vector<std::string>& lines) { return LayoutTextLbl(lines, input, measurer); }
};

struct At {
    std::string text;
    int x, y;
};
// Reduces each piece to its text and top-left corner so a whole layout compares in one
// expectation. operator== and PrintTo let gtest compare and print At values.
std::vector<At> Positions(const TextLblLayout& layout) {
    std::vector<At> out;
    for (const auto& p : layout.pieces) out.push_back({p.text, p.x, p.y});
    return out;
}
bool operator==(const At& a, const At& b) { return a.text == b.text && a.x == b.x && a.y == b.y; }
void PrintTo(const At& a, std::ostream* os) { *os << '"' << a.text << "\"@" << a.x << ',' << a.y; }

} // namespace

// The jump starts where the prefix ends, at 6 pixels a character. It spans 38 characters and one
// line. It is drawn blue without an underline, and PlainText drops the markup.
TEST_F(LayoutTest, JumpIsBlueRegisteredAndNotUnderlined) {
    std::string prefix = "an adjusted cost base or reduced cost base for this asset. See ";
    auto layout = Lay({prefix + "<C12;T4;J265>When section 2 applies to a CGT event.<.>"});
    ASSERT_EQ(layout.jumps.size(), 1u);
    EXPECT_EQ(layout.jumps[0].id, 265);
    EXPECT_EQ(layout.jumps[0].caption, "When section 2 applies to a CGT event.");
    int x = kW * static_cast<int>(prefix.size());
    EXPECT_EQ(layout.jumps[0].rect, (LabelRect{x, 0, x + kW * 38, kH}));
    ASSERT_EQ(layout.pieces.size(), 2u);
    const LabelPiece& jump = layout.pieces[1];
    EXPECT_EQ(jump.font.color, kBlue);
    EXPECT_EQ(jump.font.style & kStyleUnderline, 0) << "hot pieces underline only under the mouse";
    EXPECT_EQ(jump.jump, 0);
    EXPECT_FALSE(layout.pieces[0].Hot());
    EXPECT_EQ(layout.PlainText(), prefix + "When section 2 applies to a CGT event.");
}

// An X indent stays in force for the following lines until another X replaces it. So "and the
// trustee" starts at 20, and <X0> returns both later lines to 0.
TEST_F(LayoutTest, IndentOfXCarriesToTheNextLines) {
    auto layout = Lay({"<X10>\x95<X20>you acquired the asset under a will", "and the trustee", "<X0>back", "left"});
    EXPECT_EQ(Positions(layout), (std::vector<At>{{"\x95", 10, 0},
                                                  {"you acquired the asset under a will", 20, 0},
                                                  {"and the trustee", 20, kH},
                                                  {"back", 0, 2 * kH},
                                                  {"left", 0, 3 * kH}}));
}

TEST_F(LayoutTest, LineSpacingAppliesFromItsLineOn) {
    // The spacing set on a line fixes the step below it: a's L12 puts b 19 lower, and c's bare L
    // makes the step from c to d 16.
    auto layout = Lay({"a<L12>", "b", "c<L>", "d"});
    // 16 x 12 / 10 = 19.2 rounds to 19; "L" without a number is 10 again.
    EXPECT_EQ(Positions(layout), (std::vector<At>{{"a", 0, 0}, {"b", 0, 19}, {"c", 0, 38}, {"d", 0, 54}}));
}

// The callback refuses only id 5. A <v5> line vanishes and takes no height, while the <v6> and
// <v0> lines show. On the last line the text before <v5> stays. plainTextLines keeps one entry per
// input line, and PlainText joins only the shown text.
TEST_F(LayoutTest, RefusedCheckTagLeavesNoGap) {
    input.events.onCheckTag = [](int id) { return id != 5; };
    auto layout = Lay({"<v5>hidden", "<v6>shown", "<v0>always", "half <v5>never"});
    EXPECT_EQ(Positions(layout), (std::vector<At>{{"shown", 0, 0}, {"always", 0, kH}, {"half ", 0, 2 * kH}}));
    EXPECT_EQ(layout.textBottom, 2 * kH) << "a line turned invisible midway takes no space either";
    EXPECT_EQ(layout.plainTextLines.size(), 4u);
    EXPECT_EQ(layout.PlainText(), "shown always half");
}

// Only section 2, which is current, and section 999 are shown. "more one" inherits section 1 from
// the line above and is hidden with it. A line before any s item belongs to input.section, here 2,
// so it shows.
TEST_F(LayoutTest, SectionsShowTheCurrentOneAnd999) {
    input.currentSection = 2;
    auto layout = Lay({"<s1>one", "more one", "<s2>two", "<s999>every", "<s7;C12>seven", "<sx>back to one"});
    EXPECT_EQ(Positions(layout), (std::vector<At>{{"two", 0, 0}, {"every", 0, kH}}));
    EXPECT_EQ(layout.section, 1) << "an unreadable section number is 1, and the label keeps the last";
    input.section = 2;
    EXPECT_EQ(Lay({"before any s"}).pieces.size(), 1u) << "lines before the first s belong to the kept section";
}

// With calculateHeight the height is 5 lines of 16 plus 3, that is 83, whatever height is given.
// Without it the given 40 stays. An attention label takes kKindPictureSize. Docked under a
// 300-high parent, the top is 482 - 50 - 4 on a 1024 screen and 300 - 50 - 4 on a 600 screen.
// Without a parent height, no top is given.
TEST_F(LayoutTest, CalculateHeightIsTextPlusBottomMargin) {
    auto layout = Lay({"1", "2", "3", "4", "5"});
    TextLblFitInput fit;
    fit.height = 40;
    fit.calculateHeight = true;
    EXPECT_EQ(FitTextLbl(layout, fit).height, 5 * kH + 3);
    fit.calculateHeight = false;
    EXPECT_EQ(FitTextLbl(layout, fit).height, 40);
    fit.kind = tlkAttention;
    fit.height = 5;
    EXPECT_EQ(FitTextLbl(layout, fit).height, kKindPictureSize) << "an attention label fits its picture";

    TextLblFitInput docked;
    docked.height = 50;
    docked.parentBottomMargin = 4;
    docked.parentClientHeight = 300;
    docked.screenHeight = 1024;
    EXPECT_EQ(FitTextLbl(layout, docked).top, 482 - 50 - 4);
    docked.screenHeight = 600;
    EXPECT_EQ(FitTextLbl(layout, docked).top, 300 - 50 - 4);
    docked.parentClientHeight.reset();
    EXPECT_FALSE(FitTextLbl(layout, docked).top) << "without a parent the label stays where it is";
}

TEST_F(LayoutTest, PositionItems) {
    input.client = {0, 0, 600, 200};
    struct Case {
        const char* line;
        At piece;
    } cases[] = {
        {"<X100;AR>right", {"right", 70, 0}},
        {"<X100;AC>centre", {"centre", 82, 0}},
        {"<X100;Ar>lower r", {"lower r", 58, 0}},
        {"<X100;AQ>other", {"other", 100, 0}},
        {"<Y50;X7>moved", {"moved", 7, 50}},
        {"<Y-10>bottom", {"bottom", 0, 200 - 10 - kH}},
        {"<Y-0>bottom", {"bottom", 0, 200 - kH}},
        {"<X10;x5;y3>relative", {"relative", 15, 3}},
        {"<X12345>cut", {"cut", 1234, 0}},   // at most 4 characters are read
        {"<Xab>unreadable", {"unreadable", 0, 0}},
    };
    for (const auto& c : cases) {
        auto layout = Lay({c.line});
        ASSERT_EQ(layout.pieces.size(), 1u) << c.line;
        EXPECT_EQ(Positions(layout)[0], c.piece) << c.line;
    }
}

// Bevel 2 moves text 2 each way, and tlkDirection moves left-aligned text 24 (d at 24, X5 at 29).
// tlkAttention puts "a" at 32 but the right-aligned one-character "r" at 118, that is 94 + 24.
// Vision-impaired mode adds 2 (v at 2, w at 12).
TEST_F(LayoutTest, BevelKindAndModeMoveTheText) {
    input.bevel = 2;
    EXPECT_EQ(Positions(Lay({"b"}))[0], (At{"b", 2, 2}));
    input.bevel = 0;
    input.kind = tlkDirection;
    EXPECT_EQ(Positions(Lay({"d", "<X5>five"})), (std::vector<At>{{"d", 24, 0}, {"five", 29, kH}}));
    input.kind = tlkAttention;
    EXPECT_EQ(Positions(Lay({"a", "<X100;AR>r"})), (std::vector<At>{{"a", 32, 0}, {"r", 118, kH}}))
        << "attention keeps left-aligned text clear of its picture";
    input.kind = tlkNone;
    input.mode = tlmVisionImpaired;
    EXPECT_EQ(Positions(Lay({"v", "<X10>w"})), (std::vector<At>{{"v", 2, 0}, {"w", 12, kH}}));
}

// S sets size 12, T5 gives bold and underline, F names the face and C2 a palette colour; <.>
// returns to the label's font. b's x is a's width at size 12, 12 x 6 / 10 = 7, plus 1 for bold,
// giving 8. In vision-impaired mode the jump is still registered, but its piece keeps the label's
// font.
TEST_F(LayoutTest, FontItemsAndTheVisionImpairedMode) {
    auto layout = Lay({"<S12;T5;FTimes New Roman;C2>a<.>b<C0>c<C19>d<C17>e"});
    ASSERT_EQ(layout.pieces.size(), 5u);
    EXPECT_EQ(layout.pieces[0].font, (LabelFont{"Times New Roman", 12, kStyleBold | kStyleUnderline,
                                                LabelColor::FromRgb(128, 0, 0)}));
    EXPECT_EQ(layout.pieces[1].font, LabelFont{}) << "the dot restores the label's font";
    EXPECT_EQ(layout.pieces[3].font.color, LabelColor{}) << "colours outside the palette change nothing";
    EXPECT_EQ(layout.pieces[4].font.color, LabelColor{LabelColor::ButtonFace});
    EXPECT_EQ(layout.pieces[1].x, 12 * 6 / 10 + 1) << "size 12, one pixel more for bold";

    input.mode = tlmVisionImpaired;
    layout = Lay({"<C12;T4;J196>date of acquisition<.>"});
    ASSERT_EQ(layout.jumps.size(), 1u);
    EXPECT_EQ(layout.jumps[0].id, 196);
    EXPECT_EQ(layout.pieces[0].font, LabelFont{}) << "the label's font and colour";
}

TEST_F(LayoutTest, TagEventsColourFontAndIcon) {
    // Lower-case c, f and i items go through these callbacks. The f tag arrives trimmed, since "
    // big " yields size 20, and a bare <f> returns to size 10. Only iwarn and IDanger produce
    // icons. The icon sits at the right edge of the preceding piece at y 2, and the next text
    // starts kSmallIconSize further on.
    input.events.onColorTag = [](int id, LabelColor) { return LabelColor::FromRgb(id, 0, 0); };
    input.events.onFontTag = [](const std::string& tag, LabelFont& f) { f.size = tag == "big" ? 20 : 8; };
    input.events.onIconTag = [](const std::string& tag) { return tag == "warn" ? tlkAttention : tlkNone; };
    auto layout = Lay({"<c7>red<c0>plain<f big >big<f>back<iwarn>w<inone>n<IDanger>d<IBogus>x"});
    ASSERT_EQ(layout.pieces.size(), 8u);
    EXPECT_EQ(layout.pieces[0].font.color, LabelColor::FromRgb(7, 0, 0));
    EXPECT_EQ(layout.pieces[1].font.color, LabelColor{});
    EXPECT_EQ(layout.pieces[2].font.size, 20);
    EXPECT_EQ(layout.pieces[3].font.size, 10);
    ASSERT_EQ(layout.icons.size(), 2u);
    int wx = layout.pieces[3].rect.right;
    EXPECT_EQ(layout.icons[0].kind, tlkAttention);
    EXPECT_EQ(layout.icons[0].x, wx);
    EXPECT_EQ(layout.icons[0].y, 2);
    EXPECT_EQ(layout.pieces[4].x, wx + kSmallIconSize);
    EXPECT_EQ(layout.icons[1].kind, tlkDanger);
}

// H opens a web link and G a screen link. Each stays open across the line end until <.>, so
// "continued" becomes a second hot spot with the first URL. Hot spots of one link share a number:
// the second URL's spot is 2. The screen spot lies on the third line, and <J0> makes no jump.
TEST_F(LayoutTest, LinksAndScreenLinksStayActiveAcrossLinesUntilTheDot) {
    auto layout = Lay({"see <Hhttp://a.example/;C12>site a", "continued<.> then <Hhttps://b.example/>b<.>",
                       "<G2010>screen<.>, <J0>not a jump"});
    ASSERT_EQ(layout.links.size(), 3u);
    EXPECT_EQ(layout.links[0].number, 1);
    EXPECT_EQ(layout.links[1].url, "http://a.example/");
    EXPECT_EQ(layout.links[1].caption, "continued");
    EXPECT_EQ(layout.links[2].number, 2);
    ASSERT_EQ(layout.screens.size(), 1u);
    EXPECT_EQ(layout.screens[0].screen, 2010);
    EXPECT_EQ(layout.screens[0].rect.top, 2 * kH);
    EXPECT_TRUE(layout.jumps.empty());
}

// <@name> and <V99999>/<V99998> insert variable text. Names match regardless of case, V12 inserts
// nothing and an unknown variable inserts nothing. Inserted text is never read as markup, so @Self
// shows as written and @Markup's <J5> makes no jump. Once onScreenTag is set, V99999 takes the
// callback's text instead.
TEST_F(LayoutTest, VariablesAndScreenTagsInsertText) {
    variables.SetVariable("@Markup", "<J5>x");
    variables.SetVariable("@Self", "<@Self>");
    struct Case {
        const char* line;
        const char* plain;
    } cases[] = {
        {"Income year <@TaxYear>", "Income year 2005"},
        {"<C12;@taxyear>-05", "2005-05"},
        {"<V99999> and <V99998>", "2005 and 2004"},
        {"<V12>", ""},
        {"<@Self>", "<@Self>"},          // expands once, then shows as written
        {"<C1;@Markup>!", "<J5>x!"},     // an inserted value is text, not markup
        {"<@Missing>gone", "gone"},
    };
    for (const auto& c : cases) {
        auto layout = Lay({c.line});
        EXPECT_EQ(layout.PlainText(), c.plain) << c.line;
        EXPECT_TRUE(layout.jumps.empty()) << c.line;
    }
    input.events.onScreenTag = [](int id) { return id == 99999 ? std::string("from screen") : std::string(); };
    EXPECT_EQ(Lay({"<V99999>."}).PlainText(), "from screen.");
}

// An unclosed < is kept as text to the line's end, and a stray > is plain text. An empty item
// draws nothing but its line still takes height, so "z" sits on the fourth line.
TEST_F(LayoutTest, UnclosedAndStrayBracketsEndTheLineCleanly) {
    EXPECT_EQ(Positions(Lay({"a <C12 b"})), (std::vector<At>{{"a <C12 b", 0, 0}}));
    EXPECT_EQ(Positions(Lay({"1 > 2 <X60>c"})), (std::vector<At>{{"1 > 2 ", 0, 0}, {"c", 60, 0}}));
    EXPECT_EQ(Positions(Lay({"<", ">", "<>", "<;;>z"})),
              (std::vector<At>{{"<", 0, 0}, {">", 0, kH}, {"z", 0, 3 * kH}}));
}

// A line starting with ";" is skipped whole, items included, so "shown" takes the first line.
TEST_F(LayoutTest, CommentLinesNeitherShowNorAdvance) {
    auto layout = Lay({"; a note for the author <J5>", "shown"});
    EXPECT_EQ(Positions(layout), (std::vector<At>{{"shown", 0, 0}}));
    EXPECT_TRUE(layout.jumps.empty());
}

// variableWithModifiers is set only when an @ variable is followed by another item in the same
// tag. Unreadable numbers are counted across all lines of one text, four in the fourth case. A
// signed value or a space before digits is read without a fault.
TEST(CheckMarkup, FindsFaultsOncePerText) {
    TVariableManager variables;
    struct Case {
        std::vector<std::string> lines;
        bool variableWithModifiers;
        int badNumbers;
    } cases[] = {
        {{"<C12;@TaxYear;T1>x"}, true, 0},
        {{"<C12;@TaxYear>x"}, false, 0},
        {{"<@TaxYear;C12>x"}, false, 0}, // a whole "<@...>" tag is expanded before layout
        {{"<Xab;Y1;Cz>", "<S1;T;G2x>"}, false, 4},
        {{"<Jx;Lz;sq>"}, false, 0},      // these fall back to a default
        {{"; <Xab;C1;@a;T>"}, false, 0}, // comment
        {{"<Y-5;X 7;x+3>"}, false, 0},
    };
    for (const auto& c : cases) {
        MarkupFaults f = CheckMarkup(c.lines, &variables);
        EXPECT_EQ(f.variableWithModifiers, c.variableWithModifiers) << c.lines[0];
        EXPECT_EQ(f.badNumbers, c.badNumbers) << c.lines[0];
    }
}

// The layout keeps four jump hot spots, one per drawn piece. JoinLinkPieces merges neighbouring
// pieces with the same target: the two J346 lines become one link of 2 pieces, with captions
// joined by a space. The later J346 stays separate. first indexes the kind's own list of hot
// spots, so the repeat J346 starts at 3 and the second screen link at 1. T1 splits the web link
// into two pieces, and two G2005 links with text between them stay apart.
TEST_F(LayoutTest, NeighbouringPiecesOfOneTargetAreOneLink) {
    auto layout = Lay({
        "<X20><IDirection><x8><C12;T5;J115>Capital gains that are generally exempt<.>",
        "<X20><IDirection><x8><C12;T5;J346>The circumstances in which Varlo cannot calculate your gain or<.>",
        "<X40><C12;T5;J346>capital loss, and manual calculations are required<.>",
        "See <J346>the same topic again<.> and <Hhttps://example.org/>the guide <T1>online<.>, then <G2005>the "
        "losses<.> or <G2005>losses<.>",
    });
    ASSERT_EQ(layout.jumps.size(), 4u) << "the layout keeps one hot spot per drawn piece";
    std::vector<LabelLink> links = JoinLinkPieces(layout);
    struct Expect {
        LabelLink::Kind kind;
        int first, pieces, target;
        std::string caption;
    } expected[] = {
        {LabelLink::lkJump, 0, 1, 115, "Capital gains that are generally exempt"},
        {LabelLink::lkJump, 1, 2, 346,
         "The circumstances in which Varlo cannot calculate your gain or capital loss, and manual calculations are "
         "required"},
        {LabelLink::lkJump, 3, 1, 346, "the same topic again"},
        {LabelLink::lkWeb, 0, 2, 1, "the guide online"},
        {LabelLink::lkScreen, 0, 1, 2005, "the losses"},
        {LabelLink::lkScreen, 1, 1, 2005, "losses"},
    };
    ASSERT_EQ(links.size(), std::size(expected));
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(links[i].kind, expected[i].kind) << i;
        EXPECT_EQ(links[i].first, expected[i].first) << i;
        EXPECT_EQ(links[i].pieces, expected[i].pieces) << i;
        EXPECT_EQ(links[i].target, expected[i].target) << i;
        EXPECT_EQ(links[i].caption, expected[i].caption) << i;
    }
    EXPECT_EQ(links[3].url, "https://example.org/");
    // The joined link covers both lines of the jump.
    EXPECT_EQ(links[1].rect.top, layout.jumps[1].rect.top);
    EXPECT_EQ(links[1].rect.bottom, layout.jumps[2].rect.bottom);
    EXPECT_TRUE(JoinLinkPieces(TextLblLayout{}).empty());
}
