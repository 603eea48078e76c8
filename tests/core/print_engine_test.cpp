#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cgt/AssetCalculation.h"
#include "cgt/PaymentsWorksheet.h"
#include "cgt_fixture.h"
#include "print/PreviewRules.h"
#include "print/ReadingCanvas.h"
#include "print/RecordingCanvas.h"
#include "print/ScriptSource.h"
#include "print/TXReport.h"
#include "print/Workpapers.h"

using namespace varlo;

namespace {

// One device unit per script unit: 10 pixels a millimetre at a unit of 0.1 mm, no margins.
DeviceMetrics UnitDevice() {
    DeviceMetrics d;
    d.pixelsPerMmX = d.pixelsPerMmY = 10;
    return d;
}

std::vector<std::uint8_t> Compile(const std::string& source) {
    CompileResult r = CompilePrintScript(source);
    EXPECT_TRUE(r.Ok()) << r.error;
    return r.bytes;
}

ScriptSourceFn CompiledScripts() {
    return [](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
        std::ifstream in(std::string(VARLO_SCRIPT_DIR) + "/" + std::string(name) + ".bin", std::ios::binary);
        if (!in) return std::nullopt;
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
}

struct Drawn {
    int x, y;
    std::string text;
};

// The texts drawn on the canvas, with their positions.
std::vector<Drawn> Texts(const RecordingCanvas& c) {
    std::vector<Drawn> out;
    for (const std::string& line : c.Starting("text ")) {
        std::istringstream in(line.substr(5));
        Drawn d;
        in >> d.x >> d.y;
        std::size_t open = line.find('"'), close = line.find('"', open + 1);
        while (line.find('"', close + 1) != std::string::npos && line.compare(close + 1, 6, " clip ") != 0)
            close = line.find('"', close + 1);
        d.text = line.substr(open + 1, close - open - 1);
        out.push_back(d);
    }
    return out;
}

// The text is drawn with its top-left corner inside the box (script units).
::testing::AssertionResult DrawnIn(const RecordingCanvas& c, const std::string& text, int l, int t, int r, int b) {
    std::string where;
    for (const Drawn& d : Texts(c))
        if (d.text == text) {
            if (d.x >= l && d.x < r && d.y >= t && d.y < b) return ::testing::AssertionSuccess();
            where += " " + std::to_string(d.x) + "," + std::to_string(d.y);
        }
    return ::testing::AssertionFailure() << '"' << text << "\" drawn at:" << (where.empty() ? " nowhere" : where);
}

struct Engine {
    FieldTable fields;
    TVariableManager variables;
    TXReport report{fields, variables, CompiledScripts()};
    Engine() { report.UnitFactor = 0.1; }
    RecordingCanvas Draw(int page, double zoom = 1.0, DeviceMetrics device = UnitDevice()) {
        RecordingCanvas c;
        report.DrawPage(page, c, device, true, zoom);
        return c;
    }
};

StringList Rows(int count, int entries) {
    StringList list;
    for (int r = 1; r <= count; ++r)
        for (int c = 0; c < entries; ++c) list.push_back(c == 1 ? "row " + std::to_string(r) : c == 3 ? "10" : "");
    return list;
}

const char* kTableSource = R"(section 1 condition 803 layout R height 0 keep 0
  H height 375
    R 25 0 1825 375
  h
  G height 40 list 803 entries 21
    R 25 0 1825 40
    # 30 -40 1000 40
    F bg 15 font Arial size 8 style regular colour 1 mode 0
    S 803 entries 21 column 1 format 32
  g
  K height 35
    R 25 0 1825 35
    # 1500 -35 1800 35
    S 803 entries 21 column 3 format 34
  k
)";

} // namespace

// The choice table summary's sizes over 60 rows: the page top leaves 90, the header brings 465, rows 1 to
// 55 fill the first page (row 56 would end at 2705), the second page repeats the page top and the header,
// then rows 56 to 60 and the totals.
TEST(PrintEngineTest, SixtyRowsSplitAfterRow55AndRepeatTheHeader) {
    Engine e;
    e.fields.SetFieldLst(803, Rows(60, 21));
    e.fields.SetFieldStr(397, "Jane Q Citizen");
    ASSERT_TRUE(e.report.AddScriptBytes(Compile(kTableSource), 1, 1).Ok());
    ASSERT_EQ(e.report.PageCount(), 2);
    for (int p = 1; p <= 2; ++p) e.report.FillForm(p);
    RecordingCanvas one = e.Draw(1), two = e.Draw(2);
    EXPECT_TRUE(DrawnIn(one, "Jane Q Citizen", 250, 0, 1740, 40));
    EXPECT_TRUE(DrawnIn(one, "Taxpayer Name", 25, 0, 26, 1));
    EXPECT_TRUE(DrawnIn(one, "Tax File Number", 25, 50, 26, 51));
    EXPECT_EQ(one.Starting("line ").size(), 1u);
    EXPECT_EQ(one.Starting("line ")[0], "line 25 90 1825 90");
    EXPECT_EQ(one.Starting("rect 25 90 1825 465").size(), 1u); // the header
    EXPECT_TRUE(DrawnIn(one, "row 1", 30, 465, 31, 466));
    EXPECT_TRUE(DrawnIn(one, "row 55", 30, 465 + 54 * 40, 31, 465 + 54 * 40 + 1));
    EXPECT_FALSE(DrawnIn(one, "row 56", 0, 0, 2000, 3000));
    EXPECT_EQ(two.Starting("rect 25 90 1825 465").size(), 1u);
    EXPECT_TRUE(DrawnIn(two, "row 56", 30, 465, 31, 466));
    EXPECT_TRUE(DrawnIn(two, "row 60", 30, 625, 31, 626));
    EXPECT_TRUE(DrawnIn(two, "600", 1500, 665, 1501, 666)); // the column total under the last row
}

// Which sections print: the condition, the list's rows, the minimum and the suppressing field.
TEST(PrintEngineTest, ConditionsAndBlocksDecideWhatPrints) {
    struct Case {
        const char* name;
        std::string header;
        std::string block;
        int rows;
        bool suppressor;
        int pages;
    };
    const Case cases[] = {
        {"always", "condition 0", "", 0, false, 1},
        {"never", "condition 9999", "", 0, false, 0},
        {"any field, none set", "condition 1", "  S 900\n", 0, false, 0},
        {"any field, one set", "condition 1", "  S 901\n", 0, false, 1},
        {"table without rows", "condition 803", "  G height 40 list 803 entries 21\n  g\n", 0, false, 0},
        {"table with rows", "condition 803", "  G height 40 list 803 entries 21\n  g\n", 3, false, 1},
        {"fewer rows than the minimum", "condition 803", "  G height 40 list 803 entries 21 min 4\n  g\n", 3, false, 0},
        {"suppressed by a field", "condition 803", "  G height 40 list 803 entries 21 suppress 901\n  g\n", 3, true, 0},
        {"condition field empty", "condition 902", "", 3, false, 0},
    };
    for (const Case& c : cases) {
        Engine e;
        if (c.rows) e.fields.SetFieldLst(803, Rows(c.rows, 21));
        if (c.suppressor || std::string(c.name) == "any field, one set") e.fields.SetFieldVal(901, Extended{5});
        std::string source = "section 1 " + c.header + " layout R height 100 keep 0\n" + c.block;
        ASSERT_TRUE(e.report.AddScriptBytes(Compile(source), 1, 1).Ok()) << c.name;
        EXPECT_EQ(e.report.PageCount(), c.pages) << c.name;
    }
}

// A page block from a template section is copied after the body on every page the tables start, and the
// page-top records then follow from its last rectangle.
TEST(PrintEngineTest, PageBlockOfATemplateSectionOpensEveryTablePage) {
    Engine e;
    e.fields.SetFieldLst(803, Rows(60, 21));
    std::string source = "section 1 condition 9999 layout R height 0 keep 0\n  B height 68\n    R 25 2680 1825 68\n"
                         "    # 0 2 0 0\n  b\n" +
                         std::string(kTableSource).replace(0, 9, "section 2");
    ASSERT_TRUE(e.report.AddScriptBytes(Compile(source), 1, 2).Ok());
    ASSERT_EQ(e.report.PageCount(), 2);
    for (int p = 1; p <= 2; ++p) {
        RecordingCanvas c = e.Draw(p);
        EXPECT_EQ(c.Starting("rect 25 2680 1825 2748").size(), 1u) << p;
        EXPECT_EQ(c.Starting("line 25 90 1825 90").size(), 1u) << p;
    }
}

// The fill step: format 7 the sign, 8 the list, 9 one column (entries 0 counts as 1), the others the
// display text without "-"; the converted record keeps none of the field's bytes, so text mode 6 reads
// offsets of 0; a placeholder column prints nothing.
TEST(PrintEngineTest, FillFormTurnsFieldsIntoTexts) {
    Engine e;
    e.fields.SetFieldVal(900, Extended{-250});
    e.fields.SetFieldVal(901, Extended{250});
    e.fields.SetFieldLst(902, {"a", "b", "c"});
    e.fields.SetFieldLst(903, {"d1", "x1", "y1", "d2", "x2", "y2", "d3"});
    std::string source = "section 1 condition 0 layout A height 0 keep 0\n"
                         "  # 100 100 400 150\n  S 900 format 7\n  S 901 format 7\n  S 900\n  S 902 format 8\n"
                         "  S 903 entries 3 column 1 format 9\n  S 902 entries 1 column 0 format 9\n  S 901 column 9999\n";
    std::vector<std::uint8_t> bytes = Compile(source);
    // The compiler refuses format 9 with no entries; the engine must still cope with such bytes.
    bytes[18 * 7 + 2] = 0;
    ASSERT_TRUE(e.report.AddScriptBytes(bytes, 1, 1).Ok());
    e.report.FillForm(1);
    const auto& records = e.report.Page(1).records;
    ASSERT_EQ(records.size(), 7u); // the placeholder is dropped
    const std::string expected[] = {"L", " ", "250", "a\r\nb\r\nc", "x1\r\nx2\r\n", "a\r\nb\r\nc"};
    for (int i = 0; i < 6; ++i) {
        const ScriptRecord& r = records[static_cast<std::size_t>(i + 1)].record;
        EXPECT_EQ(r.Kind(), 'T') << i;
        EXPECT_EQ(r.text, expected[i]) << i;
        for (std::size_t k = 1; k < kScriptRecordSize; ++k) EXPECT_EQ(r.bytes[k], 0) << i << " byte " << k;
    }
}

// Zoom doubles coordinates and font sizes on the screen; the printer ignores it. A rectangle at the
// page's origin is drawn; one of no width is not.
TEST(PrintEngineTest, ZoomScalesTheScreenOnly) {
    Engine e;
    std::string source = "section 1 condition 0 layout A height 0 keep 0\n  R 0 0 100 50\n  R 10 10 10 60\n"
                         "  # 20 30 0 0\n  F bg 15 font Arial size 10 style regular colour 1 mode 0\n  T \"x\"\n";
    ASSERT_TRUE(e.report.AddScriptBytes(Compile(source), 1, 1).Ok());
    RecordingCanvas screen = e.Draw(1, 2.0);
    EXPECT_EQ(screen.Starting("rect "), std::vector<std::string>{"rect 0 0 200 100"});
    EXPECT_EQ(screen.Starting("text "), std::vector<std::string>{"text 40 60 \"x\""});
    EXPECT_EQ(screen.Font().size, 20);
    DeviceMetrics printer = UnitDevice();
    printer.printer = true;
    RecordingCanvas paper = e.Draw(1, 2.0, printer);
    EXPECT_EQ(paper.Starting("rect "), std::vector<std::string>{"rect 0 0 100 50"});
    EXPECT_EQ(paper.Font().size, 10);
}

// A list longer than its rectangle is cut at the rectangle, one line per entry, never drawn below it.
TEST(PrintEngineTest, ParagraphListsStayInTheirRectangle) {
    Engine e;
    StringList lines;
    for (int i = 0; i < 40; ++i) lines.push_back("entry " + std::to_string(i) + " with a long description");
    e.fields.SetFieldLst(900, lines);
    std::string source = "section 1 condition 0 layout A height 0 keep 0\n"
                         "  F bg 15 font Arial size 10 style regular colour 1 mode 3\n  # 100 100 300 300\n  S 900 format 8\n";
    ASSERT_TRUE(e.report.AddScriptBytes(Compile(source), 1, 1).Ok());
    e.report.FillForm(1);
    RecordingCanvas c = e.Draw(1);
    std::vector<Drawn> texts = Texts(c);
    ASSERT_EQ(texts.size(), 5u); // lines of 40 units from 100 until 300
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].y, 100 + 40 * static_cast<int>(i));
        EXPECT_EQ(texts[i].text, lines[i]);
    }
    for (const std::string& line : c.Starting("text ")) EXPECT_NE(line.find(" clip 100 100 300 300"), std::string::npos);
}

// A missing script is reported; a damaged one builds what was read before the damage and says so.
TEST(PrintEngineTest, MissingAndDamagedScripts) {
    Engine e;
    EXPECT_EQ(e.report.AddScript("NOSUCH", 1, 1).status, TAddScriptStatus::asMissing);
    std::vector<std::uint8_t> bytes = Compile("section 1 condition 0 layout A height 0 keep 0\n  R 0 0 1 1\n"
                                              "section 2 condition 0 layout A height 0 keep 0\n  T \"x\"\n");
    bytes.pop_back();
    AddScriptResult r = e.report.AddScriptBytes(bytes, 1, 2);
    EXPECT_EQ(r.status, TAddScriptStatus::asDamaged);
    EXPECT_EQ(e.report.PageCount(), 1);
}

namespace {

// A share sale with cost elements after a non-assessable payment, calculated as the calculation screen does.
void ShareSale(FieldTable& t) {
    test::AssetFields a;
    a.Str(397, "Jane Q Citizen").Str(396, "10/08/2005").Str(710, "Westfarmers Ltd shares").Type("SN");
    a.Acquired("15/08/1997").Event("20/05/2005", Extended{13500});
    a.Cost("1 - Purchase/Acquisition cost", "15/08/1997", "8000.00", "", "500 shares");
    a.Cost("2 - Incidental costs", "20/05/2005", "95.00", "", "brokerage on sale");
    a.SharePayment("12/11/2003", "600.00");
    StorePaymentsWorksheet(a.t, CalculatePayments(a.t, 451));
    StoreAssetCalculation(a.t, CalculateAsset(a.t, TCalcForm::cfStandard));
    t = a.t;
}

} // namespace

// The three workpapers of an asset build one page each, with the key figures in their boxes.
TEST(PrintEngineTest, AssetWorkpapersShowTheirFiguresInTheirBoxes) {
    struct Figure {
        const char* form;
        std::string text;
        int l, t, r, b;
    };
    Engine e;
    ShareSale(e.fields);
    auto text = [&](int field) { return e.fields.FieldAsText(field); };
    ASSERT_FALSE(text(1135).empty());
    const Figure figures[] = {
        {"CGTWSHT", "Jane Q Citizen", 200, 120, 1000, 170},
        {"CGTWSHT", "Westfarmers Ltd shares", 400, 190, 1800, 240},
        {"CGTWSHT", "13500", 650, 2160, 880, 2210},  // proceeds, indexed column
        {"CGTWSHT", text(1135), 950, 2280, 1180, 2330}, // discount gain
        {"CGTWSHT", text(1132), 650, 2280, 880, 2330},  // indexed gain
        {"CGTWSHT", text(1112), 950, 1530, 1240, 1580}, // cost base discount/non-indexed
        {"CGTASSET", "Westfarmers Ltd shares", 450, 120, 1800, 170},
        {"CGTASSET", "15/08/1997", 450, 260, 700, 310},
        {"CGTNASS", text(1152), 700, 2070, 945, 2120}, // the non-indexed cost base after the payment
        {"CGTNASS", "12/11/2003", 700, 2010, 945, 2060},
    };
    for (const char* form : {"CGTWSHT", "CGTASSET", "CGTNASS"}) {
        e.report.Clear();
        ASSERT_TRUE(BuildWorkpaper(e.report, form).Ok()) << form;
        ASSERT_EQ(e.report.PageCount(), 1) << form;
        RecordingCanvas c = e.Draw(1);
        for (const Figure& f : figures) {
            if (std::string(f.form) == form) {
                EXPECT_TRUE(DrawnIn(c, f.text, f.l, f.t, f.r, f.b)) << form;
            }
        }
        for (const Drawn& d : Texts(c)) EXPECT_LT(d.y, 2750) << form << ": " << d.text;
    }
}

// The year's forms: a choice table of 60 rows runs onto a second page; the schedule has four pages.
TEST(PrintEngineTest, YearFormsOverAFullYear) {
    Engine e;
    e.fields.SetFieldStr(397, "Jane Q Citizen");
    e.fields.SetFieldLst(803, Rows(60, 21));
    ASSERT_TRUE(BuildWorkpaper(e.report, "CGTCHOICE").Ok());
    EXPECT_EQ(e.report.PageCount(), 2);
    RecordingCanvas last = e.Draw(2);
    EXPECT_TRUE(DrawnIn(last, "600", 505, 465, 655, 2680)); // the indexed gains' total
    EXPECT_TRUE(DrawnIn(last, "Jane Q Citizen", 250, 0, 1740, 40));

    Engine s;
    for (int f = 711; f <= 749; ++f) s.fields.SetFieldVal(f, static_cast<Extended>(f));
    for (int f = 1100; f <= 1134; ++f) s.fields.SetFieldVal(f, static_cast<Extended>(f));
    ASSERT_TRUE(BuildWorkpaper(s.report, "SCHEDCGT").Ok());
    ASSERT_EQ(s.report.PageCount(), 4);
    EXPECT_TRUE(DrawnIn(s.Draw(1), "711", 700, 325, 925, 375));
    EXPECT_TRUE(DrawnIn(s.Draw(3), "1131", 1455, 0, 1680, 2680));
}

// A form whose every section hangs on a table says there is nothing to print when the table is empty; a
// form with fixed sections always prints, and a table with one row prints.
TEST(PrintEngineTest, AnEmptyFormHasNothingToPrint) {
    const std::pair<const char*, const char*> empty[] = {
        {"CGTDISEV", "There are no trust distributions to print."},
        {"CGTCHOICE", "There are no capital gains or losses in the choice table to print."},
        {"CGTWSHT", nullptr}, {"CGTASSET", nullptr}, {"CGTNASS", nullptr}, {"CGTCHOICEOLD", nullptr},
        {"SCHEDCGT", nullptr},
    };
    for (auto [form, message] : empty) {
        SCOPED_TRACE(form);
        Engine e;
        ASSERT_TRUE(BuildWorkpaper(e.report, form).Ok());
        std::optional<std::string_view> nothing = NothingToPrint(e.report, form);
        if (!message) {
            EXPECT_GT(e.report.PageCount(), 0);
            EXPECT_FALSE(nothing.has_value());
            continue;
        }
        EXPECT_EQ(e.report.PageCount(), 0);
        EXPECT_EQ(nothing.value_or(""), message);
    }
    Engine shortForm;
    shortForm.fields.SetFieldLst(1201, Rows(1, 21));
    ASSERT_TRUE(BuildWorkpaper(shortForm.report, "CGTDISEV").Ok());
    EXPECT_FALSE(NothingToPrint(shortForm.report, "CGTDISEV").has_value()) << "short form events alone print";
}

TEST(PreviewRulesTest, PageRanges) {
    struct Case {
        const char* text;
        std::optional<std::set<int>> pages;
    };
    const Case cases[] = {
        {"2-4,7", std::set<int>{2, 3, 4, 7}},
        {"4-2", std::set<int>{2, 3, 4}},
        {"1 - 3", std::set<int>{1, 3}},
        {"1,", std::nullopt},
        {"1-", std::nullopt},
        {"x", std::nullopt},
        {"", std::set<int>{}},
        {"254-99999999999999999999", std::set<int>{254, 255}},
        {"300", std::set<int>{}},
        {"0-2", std::set<int>{1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePageRange(c.text), c.pages) << c.text;
    EXPECT_EQ(PageRangeError("1,", 3),
              "\"1,\" is not a valid page range. You must specify a valid range of pages before printing.\n\r"
              "An example of a correct page range is \"1-3\".");
}

TEST(PreviewRulesTest, MarginsAndZoom) {
    PrinterPage none;
    PreviewMargins m = ComputePreviewMargins(none);
    EXPECT_EQ(m.left, 15);
    EXPECT_EQ(m.top, 0);
    PrinterPage a4{true, false, 210, 297, 4, 4, 4, 4};
    m = ComputePreviewMargins(a4);
    EXPECT_EQ(m.top, 4 + 7); // (297 - 283) / 2 = 7
    EXPECT_DOUBLE_EQ(m.fit, 1.0);
    PrinterPage tight{true, false, 210, 290, 8, 8, 4, 8};
    m = ComputePreviewMargins(tight);
    EXPECT_EQ(m.top, 8);
    EXPECT_DOUBLE_EQ(m.fit, (290.0 - 8 - 8) / 275);
    PrinterPage landscape{true, true, 297, 210, 5, 5, 5, 5};
    m = ComputePreviewMargins(landscape);
    EXPECT_EQ(m.left, 10);
    EXPECT_DOUBLE_EQ(m.fit, (297.0 - 10 - 5) / 275);

    EXPECT_DOUBLE_EQ(PageWidthZoom(830, 210, 4), 800.0 / 840);
    EXPECT_DOUBLE_EQ(WholePageZoom(800, 600, 210, 297, 4), 588.0 / (297 * 4));
    EXPECT_GT(PageWidthZoom(10, 210, 4), 0); // a box narrower than its margin
    EXPECT_GT(WholePageZoom(0, 0, 210, 297, 4), 0);
    double z = 1.5;
    for (int i = 0; i < 3; ++i) z = ClickZoom(z, true);
    EXPECT_DOUBLE_EQ(z, 2.0);
    EXPECT_DOUBLE_EQ(ClickZoom(0.55, false), 0.5);
    EXPECT_EQ(ScrollToFraction(1000, 0.5, 400), 300);
}

// The preview reads a page out as the lines a sighted user reads: what is drawn still reaches the canvas
// behind, and pieces drawn out of order come back row by row, left to right, without padding.
TEST(PrintEngineTest, APageReadsAsLinesInReadingOrder) {
    RecordingCanvas behind;
    ReadingCanvas reading(behind);
    CanvasFont font;
    font.size = 10; // lines 40 units tall
    reading.SetFont(font);
    reading.Text(900, 110, "  13500 ", nullptr);
    reading.Text(50, 100, "Capital proceeds", nullptr);
    reading.Text(50, 20, "Jane Q Citizen", nullptr);
    reading.Text(600, 115, "12000", nullptr); // 15 lower, less than half a line: the same row
    reading.Text(50, 200, "   ", nullptr);
    reading.Line(0, 0, 10, 10);
    EXPECT_EQ(reading.Lines(), (std::vector<std::string>{"Jane Q Citizen", "Capital proceeds 12000 13500"}));
    EXPECT_EQ(behind.Starting("text ").size(), 5u) << "every piece is drawn, blank ones too";
    EXPECT_EQ(behind.Starting("line ").size(), 1u);

    // Cents drawn in their own box are read with their dollars; an empty amount's printed cents alone are
    // not read at all.
    ReadingCanvas amounts(behind);
    amounts.SetFont(font);
    amounts.Text(50, 300, "Discount gain", nullptr);
    amounts.Text(600, 300, "6900", nullptr);
    amounts.Text(700, 300, ".00", nullptr);
    amounts.Text(50, 400, "Indexed gain", nullptr);
    amounts.Text(700, 400, ".00", nullptr);
    amounts.Text(700, 500, ".00", nullptr);
    amounts.Text(50, 600, "Rate .5 of the gain", nullptr);
    amounts.Text(50, 700, "Net gain", nullptr); // an amount, then an empty column's cents on the same row
    amounts.Text(600, 700, "6900", nullptr);
    amounts.Text(700, 700, ".00", nullptr);
    amounts.Text(900, 700, ".00", nullptr);
    EXPECT_EQ(amounts.Lines(), (std::vector<std::string>{"Discount gain 6900.00", "Indexed gain",
                                                         "Rate .5 of the gain", "Net gain 6900.00"}));

    // A real workpaper: the taxpayer's name, the asset and the proceeds are read, each on its own line.
    Engine e;
    ShareSale(e.fields);
    ASSERT_TRUE(BuildWorkpaper(e.report, "CGTWSHT").Ok());
    RecordingCanvas page;
    ReadingCanvas read(page);
    e.report.DrawPage(1, read, UnitDevice(), true, 1.0);
    std::vector<std::string> lines = read.Lines();
    auto has = [&](const std::string& words) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(words) != std::string::npos; });
    };
    EXPECT_TRUE(has("Jane Q Citizen"));
    EXPECT_TRUE(has("Westfarmers Ltd shares"));
    EXPECT_TRUE(has("13500"));
    EXPECT_EQ(Texts(page).size(), Texts(e.Draw(1)).size()) << "the page drawn behind is the page itself";
}
