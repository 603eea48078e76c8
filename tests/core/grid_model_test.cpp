#include <gtest/gtest.h>

#include "cgt/ChoiceTableColumns.h"
#include "controls/GridModel.h"

using namespace varlo;

namespace {


// The cost-element columns of an asset: code (picklist), dates, description, amounts, comments.
const StringList kCostElements = {
    "Cost Element|0|0|40|0|F|T|0||||4|1|3|1 - Purchase/Acquisition cost|2A - Incidentals re holding & "
    "acquisition|5 - Capital expenditure - maintain ownership|F|F|",
    "Date expense incurred|2|2|10|0|F|F||-1|0|",
    "Date paid|2|2|10|0|T|F||-1|0|",
    "Description of expense|0|0|40|0|F|F|0|||||-1|0|F|F|",
    "Amount|2|1|10|0|F|F|2|T||||-1|0|F|",
    "Amount to be excluded from cost base|2|1|10|0|F|F|2|F||||-1|0|F|",
    "Amt to be excluded from reduced cost base|2|1|10|0|T|F|2|F||||-1|0|F|",
    "Comments|0|0|50|0|F|F|0|||||-1|0|F|F|",
};

GridModel Grid(const StringList& display, int rows = 5) {
    GridModel g;
    g.SetDisplay(display);
    g.SetColCount(static_cast<int>(display.size()));
    g.ReadDefinitions();
    g.SetRowCount(rows);
    return g;
}

} // namespace

TEST(GridColumn, ReadsEveryItemWithDefaults) {
    struct Case {
        const char* line;
        TGridColumnKind kind;
        int maxLength, decimals;
        bool readOnly, dropDown, allowNegative;
        TGridEditStyle style;
        StringList picklist;
        bool exclude, locked;
    } cases[] = {
        {"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", gkNumber, 10, 2, false, false, true, esSimple, {}, false, false},
        {"Amt to be excluded from reduced cost base|2|1|10|0|T|F|2|F||||-1|0|F|", gkNumber, 10, 2, true, false,
         false, esSimple, {}, false, false},
        {"Date expense incurred|2|2|10|0|F|F||-1|0|", gkDate, 10, 0, false, false, false, esSimple, {}, false,
         false},
        {"Title|0|0|30|0|F|F|||||||0|0|F|F|", gkText, 30, 0, false, false, false, esSimple, {}, false, false},
        {"", gkText, 0, 0, false, false, false, esSimple, {}, false, false},
        {"D|0|2|4|", gkDate, 10, 0, false, false, false, esSimple, {}, false, false}, // a date has room for 10
        {"A|0|3|2|", gkABN, 11, 0, false, false, false, esSimple, {}, false, false},
        {"T|0|4|40|", gkTFN, 9, 0, false, false, false, esSimple, {}, false, false},
        {"X|0|9|999|0|t|T|", gkText, 255, 0, false, true, false, esSimple, {}, false, false},
        {"N|0|1|10|0|F|F|-3|T|", gkNumber, 10, 0, false, false, true, esSimple, {}, false, false},
        {"P|0|0|2|0|F|T|0||||3|1|2|UA  - Units|SA  - Shares|T|T|", gkText, 2, 0, false, true, false, esPickList,
         {"UA  - Units", "SA  - Shares"}, true, true},
        // A picklist count beyond the items there reads what there is; a negative one reads none.
        {"P|0|0|2|0|F|T|0||||3|1|9|a|b|", gkText, 2, 0, false, true, false, esPickList, {"a", "b", ""}, false,
         false},
        {"P|0|0|2|0|F|T|0||||3|2|-4|T|T|", gkText, 2, 0, false, true, false, esEllipsis, {}, true, true},
        {"P|0|0|2|0|F|T|0||||3|x|zz|T|T|", gkText, 2, 0, false, true, false, esSimple, {}, true, true},
    };
    for (const auto& c : cases) {
        GridColumn col = ParseGridColumn(c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(col.kind, c.kind);
        EXPECT_EQ(col.maxLength, c.maxLength);
        EXPECT_EQ(col.decimals, c.decimals);
        EXPECT_EQ(col.readOnly, c.readOnly);
        EXPECT_EQ(col.tabStop, !c.readOnly);
        EXPECT_EQ(col.dropDown, c.dropDown);
        EXPECT_EQ(col.allowNegative, c.allowNegative);
        EXPECT_EQ(col.editStyle, c.style);
        EXPECT_EQ(col.picklist, c.picklist);
        EXPECT_EQ(col.excludeFromTotals, c.exclude);
        EXPECT_EQ(col.locked, c.locked);
    }
    GridColumn amount = ParseGridColumn("Amount|2|1|10|0|F|F|2|T||||-1|0|F|");
    EXPECT_EQ(amount.title, "Amount");
    EXPECT_EQ(amount.titleAlignment, taCenter);
    EXPECT_FALSE(amount.Bounded());
    EXPECT_EQ(KeepCharSet(amount.allowed, "-12.5a/ "), "-12.5");
    EXPECT_EQ(KeepCharSet(ParseGridColumn("N|0|1|10|0|F|F|0|F|").allowed, "-12.5"), "125");
    EXPECT_EQ(KeepCharSet(ParseGridColumn("D|0|2|").allowed, "01/08-2004."), "01/082004");
    EXPECT_EQ(KeepCharSet(ParseGridColumn("A|0|3|").allowed, "51 824 753 556"), "51824753556");
}

TEST(GridColumn, ABadCharacterListStopsTheLine) {
    GridColumn good = ParseGridColumn("Code|0|0|5|0|F|F|1|A..Z,0..9|1|9|4|1|1|AB|T|T|");
    EXPECT_EQ(KeepCharSet(good.allowed, "ab-C9"), "C9");
    EXPECT_EQ(good.charCase, 1);
    EXPECT_TRUE(good.Bounded());
    EXPECT_EQ(good.picklist, StringList{"AB"});
    GridColumn bad = ParseGridColumn("Code|0|0|5|0|F|F|1|A...Z|1|9|4|1|1|AB|T|T|");
    EXPECT_TRUE(bad.allowed.none());
    EXPECT_EQ(bad.charCase, 1); // read before the list
    EXPECT_EQ(bad.maxValue, 0);
    EXPECT_EQ(bad.editStyle, esSimple);
    EXPECT_TRUE(bad.picklist.empty());
    EXPECT_FALSE(bad.locked);
}

TEST(GridModel, ReadsTheChoiceTable) {
    GridModel g = Grid(ChoiceTableColumns());
    ASSERT_EQ(g.ColCount(), 21);
    EXPECT_EQ(g.Cell(2, 0), "Asset\rType");
    int numbers = 0, readOnly = 0, excluded = 0;
    for (int c = 0; c < 21; ++c) {
        numbers += g.Column(c).kind == gkNumber;
        readOnly += g.Column(c).readOnly;
        excluded += g.Column(c).excludeFromTotals;
    }
    EXPECT_EQ(numbers, 12);
    EXPECT_EQ(readOnly, 10);
    EXPECT_EQ(excluded, 3); // worksheet number, count, index factor
    EXPECT_EQ(g.Column(6).editStyle, esPickList);
    EXPECT_EQ(g.Column(6).picklist, (StringList{"Discount", "Indexed"}));
    EXPECT_EQ(g.Column(11).picklist, (StringList{"No", "Yes"}));
    EXPECT_TRUE(g.Column(11).dropDown);
    EXPECT_EQ(g.Column(16).decimals, 2);
    EXPECT_EQ(g.Column(20).decimals, 5);
    EXPECT_EQ(g.LastEditableCol(), 20);
    g.SetColumnReadOnly(20);
    g.SetColumnHidden(16, true);
    EXPECT_EQ(g.LastEditableCol(), 14);
    EXPECT_EQ(g.TabStopFrom(15), 1); // wraps past the end
    g.SetColumnEditable(20);
    EXPECT_EQ(g.LastEditableCol(), 20);
}

// Fixed columns are never entered: the first tab stop, the wrap past the last column and a request for a
// fixed column all land on the first editable column after them.
TEST(GridModel, FixedColumnsAreNeverTabStops) {
    GridModel g = Grid(ChoiceTableColumns());
    ASSERT_TRUE(g.TabStop(1)); // the description is editable until it is fixed
    g.SetFixedCols(3);
    EXPECT_EQ(g.FixedCols(), 3);
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(g.TabStop(c)) << c;
    EXPECT_EQ(g.TabStopFrom(0), 3);
    EXPECT_EQ(g.TabStopFrom(1), 3);
    g.SetColumnReadOnly(20);
    EXPECT_EQ(g.TabStopFrom(19), 3) << "wraps to the first column after the fixed ones";
    EXPECT_EQ(g.LastEditableCol(), 16);

    // The count asked for is kept while the columns change, and never covers the last column.
    GridModel few = Grid({"A|0|0|10|", "B|0|0|10|"});
    few.SetFixedCols(5);
    EXPECT_EQ(few.FixedCols(), 1);
    EXPECT_EQ(few.TabStopFrom(0), 1);
    few.SetColCount(8);
    EXPECT_EQ(few.FixedCols(), 5);
    few.SetFixedCols(-2);
    EXPECT_EQ(few.FixedCols(), 0);
    EXPECT_EQ(Grid({}).FixedCols(), 0);
}

TEST(GridModel, ColumnsBeyondTheDefinitionsTakeTheDefault) {
    GridModel g = Grid({"Only|0|1|8|"});
    g.SetColCount(3);
    EXPECT_EQ(g.Column(2).title, "Title");
    EXPECT_EQ(g.Column(2).kind, gkText);
    EXPECT_EQ(g.Column(2).maxLength, 30);
    EXPECT_EQ(g.Cell(2, 0), "Title");
    GridModel fresh;
    EXPECT_EQ(fresh.ColCount(), 5);
    EXPECT_EQ(fresh.RowCount(), 5);
}

TEST(GridModel, ListRoundTripKeepsHiddenColumnsAndDropsBlankRows) {
    GridModel g = Grid(kCostElements, 3);
    g.SetColumnHidden(2, true);
    StringList list = {"1 - Purchase/Acquisition cost", "01/07/2004", "hidden", "Shares", "1000.00", "", "", "",
                       "2A", "02/07/2004", "", "Fees", "19.95", "", "", "note"};
    g.ListToGrid(list);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cell(2, 1), "hidden");
    EXPECT_EQ(g.GridToList(), list);

    // A blank row in the middle is skipped; the list then fills the grid without it, the rows kept.
    g.ListToGrid({});
    g.SetRowCount(5);
    g.SetCell(0, 1, "1");
    g.SetCell(3, 2, "  ");
    g.SetCell(0, 3, "2A");
    StringList out = g.GridToList();
    EXPECT_EQ(out.size(), 16u);
    g.ListToGrid(out);
    EXPECT_EQ(g.Cell(0, 2), "2A");
    EXPECT_EQ(g.Cell(3, 2), "");
    EXPECT_EQ(g.RowCount(), 5);

    // A short list fills the last row partly; more rows are appended as needed.
    g.ListToGrid(StringList(8 * 5 + 3, "x"));
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_EQ(g.Cell(2, 6), "x");
    EXPECT_EQ(g.Cell(3, 6), "");
    g.ClearRows();
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_TRUE(g.GridToList().empty());
}

TEST(GridModel, NoColumnsNeverLoops) {
    GridModel g = Grid({});
    EXPECT_EQ(g.ColCount(), 0);
    g.ListToGrid({"a", "b", "c"});
    EXPECT_TRUE(g.GridToList().empty());
    EXPECT_EQ(g.RowCount(), 5);
    g.SortRows("0,1");
    EXPECT_EQ(g.TabStopFrom(0), 0);
    EXPECT_EQ(g.LastEditableCol(), -1);
}

TEST(GridModel, TotalsOfNumberColumnsWithTheExplicitZero) {
    GridModel g = Grid(kCostElements);
    g.ListToGrid({"1", "", "", "", "1000.00", "", "", "", //
                  "2A", "", "", "", "-250.50", "0.00", "", ""});
    EXPECT_EQ(g.ColumnTotal(4), 749.5L);
    EXPECT_EQ(g.ColumnTotalText(4), "749.50");
    EXPECT_EQ(g.ColumnTotal(5), kExplicitZero);
    EXPECT_EQ(g.ColumnTotalText(5), "0.00");
    EXPECT_EQ(g.ColumnTotal(6), 0);
    EXPECT_EQ(g.ColumnTotal(3), 0) << "a text column has no total";
    EXPECT_EQ(g.ColumnTotal(40), 0);
}

TEST(GridModel, SortOnDateAndCodeWithEmptyKeysLast) {
    GridModel g = Grid(kCostElements, 8);
    g.ListToGrid({"5", "", "", "no date", "", "", "", "",    //
                  "2A", "03/07/2004", "", "b", "", "", "", "", //
                  "1", "01/07/2004", "", "c", "", "", "", "",  //
                  "2A", "01/07/2004", "", "d", "", "", "", ""});
    g.SetCell(0, 6, "after a blank row");
    g.SortRows("1,2,0,x,99");
    StringList order;
    for (int r = 1; r < g.RowCount(); ++r) order.push_back(g.Cell(3, r));
    EXPECT_EQ(order, (StringList{"c", "d", "b", "no date", "", "", ""}));
    EXPECT_EQ(g.Cell(0, 5), "after a blank row") << "blank rows are dropped before sorting";
    EXPECT_EQ(g.RowCount(), 8);
}

TEST(GridModel, InsertAndDeleteRows) {
    GridModel g = Grid({"A|0|0|5|"}, 4);
    g.ListToGrid({"r1", "r2", "r3"});
    g.InsertRow(2);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cell(0, 2), "");
    EXPECT_EQ(g.Cell(0, 3), "r2");
    g.InsertRow(5); // after the last
    EXPECT_EQ(g.RowCount(), 6);
    g.InsertRow(0); // the title row stays first
    EXPECT_EQ(g.RowCount(), 6);
    g.DeleteRow(1);
    EXPECT_EQ(g.Cell(0, 1), "");
    EXPECT_EQ(g.Cell(0, 2), "r2");
    g.DeleteRow(0);
    g.DeleteRow(6);
    EXPECT_EQ(g.RowCount(), 5);
    g.SetRowCount(2);
    g.DeleteRow(1);
    EXPECT_EQ(g.RowCount(), 2) << "a grid keeps one data row";
    EXPECT_EQ(g.Cell(0, 1), "");
    EXPECT_EQ(g.Cell(0, 0), "A");
}

TEST(GridModel, CellChecksAndTheFormAfterThem) {
    struct Case {
        const char* line;
        const char* typed;
        bool passed;
        const char* message; // the error, or the first warning
        const char* after;
    } cases[] = {
        {"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "1234.5", true, "", "1234.50"},
        {"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "0", true, "", "0.00"},
        {"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "-0.001", true, "", "0.00"},
        {"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "2.125", true, "", "2.12"}, // halves to even
        {"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "-2.375", true, "", "-2.38"},
        {"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "", true, "", ""},
        {"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "12-3", false,
         "12-3 is an invalid numeric entry. Please re-enter amount before continuing.", ""},
        {"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "12345678.5", true,
         "Value of \"12345678.5\" with two decimal places\rexceeds allowed number of digits (10)", "12345678.50"},
        {"Pct|2|1|3|0|F|F|0|F|1|100|-1|0|F|", "150", false, "Value must be between 1 and 100", "150"},
        {"Pct|2|1|3|0|F|F|0|F|1|100|-1|0|F|", "0", false, "Value must be between 1 and 100", "0"},
        {"Neg|2|1|3|0|F|F|0|T|-100|0|-1|0|F|", "0", true, "", "0"},
        {"Neg|2|1|4|0|F|F|0|T|-100|0|-1|0|F|", "-150", false, "Value must be between -100 and 0", "-150"},
        {"Date|2|2|10|0|F|F||-1|0|", "010804", true, "", "01/08/2004"},
        {"Date|2|2|10|0|F|F||-1|0|", "01082004", true, "", "01/08/2004"},
        {"Date|2|2|10|0|F|F||-1|0|", "1/8/04", true, "", "01/08/2004"},
        {"Date|2|2|10|0|F|F||-1|0|", "310204", false, "Enter date in dd/mm/yyyy format", "31/02/04"},
        {"Date|2|2|10|0|F|F||-1|0|", "01/01/1899", true, "", ""}, // before the platform's day zero
        {"ABN|2|3|11|", "51824753556", true, "", "51 824 753 556"},
        {"ABN|2|3|11|", "51824753557", false, "Invalid Australian Business Number (ABN)", "51824753557"},
        {"TFN|2|4|9|", "123456782", true, "", "123 456 782"},
        {"TFN|2|4|9|", "123456789", false, "Invalid Tax File Number (TFN)", "123456789"},
        {"Text|0|0|5|", "any thing", true, "", "any thing"},
        {"Type|2|0|2|0|F|T|0||||11|1|2|UA  - Active asset - Units in a unit trust|G    - Goodwill|F|F|", "UA",
         true, "", "UA"},
        {"Type|2|0|2|0|F|T|0||||11|1|2|UA  - Active asset - Units in a unit trust|G    - Goodwill|F|F|", "UN",
         false, "Entry must match one of the picklist entries", "UN"},
        {"Type|2|0|2|0|F|T|0||||11|1|2|UA  - Active asset - Units in a unit trust|G    - Goodwill|F|F|", "",
         true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " <- " + c.typed);
        GridModel g = Grid({c.line});
        g.SetCell(0, 1, c.typed);
        GridCellCheck check = g.CheckCell(0, 1);
        EXPECT_EQ(check.passed, c.passed);
        EXPECT_EQ(check.passed ? (check.warnings.empty() ? "" : check.warnings.front()) : check.error, c.message);
        EXPECT_EQ(g.Cell(0, 1), c.after);
    }
}

TEST(GridModel, TotalTooLongForItsColumnWarnsOnlyWithATotalsBar) {
    GridModel g = Grid({"Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "Excluded|2|1|10|0|F|F|2|T||||-1|0|T|"});
    g.ListToGrid({"9999999.00", "9999999.00", "9999999.00", "9999999.00"});
    EXPECT_TRUE(g.CheckCell(0, 1).warnings.empty());
    g.SetShowsTotals(true);
    GridCellCheck check = g.CheckCell(0, 1);
    EXPECT_TRUE(check.passed);
    ASSERT_EQ(check.warnings.size(), 1u);
    EXPECT_EQ(check.warnings[0], "Column Total of \"Amount\" \rexceeds allowed number of digits (10)");
    EXPECT_TRUE(g.CheckCell(1, 1).warnings.empty()) << "a column left out of the totals";
    g.SetCell(0, 2, "0.01");
    EXPECT_TRUE(g.CheckCell(0, 1).warnings.empty()) << "9999999.01 fits 10 characters";
}

TEST(GridModel, PreparingACellKeepsItsAllowedCharacters) {
    GridModel g = Grid({"ABN|2|3|11|", "Amount|2|1|10|0|F|F|2|T||||-1|0|F|", "Text|0|0|20|"});
    g.ListToGrid({"51 824 753 556", "$1,200.50", "a b"});
    for (int c = 0; c < 3; ++c) g.PrepareCell(c, 1);
    EXPECT_EQ(g.Cell(0, 1), "51824753556");
    EXPECT_EQ(g.Cell(1, 1), "1200.50");
    EXPECT_EQ(g.Cell(2, 1), "a b");
}

TEST(GridModel, CharacterFilter) {
    GridModel g = Grid({
        "Amount|2|1|10|0|F|F|2|T||||-1|0|F|",   // 0
        "Whole|2|1|4|0|F|F|0|F||||-1|0|F|",     // 1
        "Date|2|2|10|0|F|F||-1|0|",             // 2
        "Code|0|0|3|0|F|F|1|A..Z,0..9|",        // 3
        "Lower|0|0|3|0|F|F|2||",                // 4
        "Shown|0|0|3|0|T|F|0||",                // 5: read-only
        "Locked|0|0|3|0|F|F|0||||||0|F|T|",     // 6
    });
    struct Case {
        int col;
        const char* text;
        char typed;
        bool selection;
        char result;
        bool beep;
    } cases[] = {
        {0, "12", '.', false, '.', false},
        {0, "12.5", '.', false, 0, true},     // a second separator
        {0, "-12", '-', false, 0, true},      // a second minus
        {0, "12", 'a', false, 0, true},
        {0, "1234567", '8', false, 0, true},  // the integer part keeps room for the separator
        {0, "1234567", '.', false, '.', false},
        {0, "1234567.12", '3', false, 0, true},
        {0, "-234567.12", '3', false, '3', false}, // one more with a minus
        {0, "1234567.12", '3', true, '3', false},  // a selection is replaced
        {0, "12", '\b', false, '\b', false},       // control characters go to the grid
        {1, "12", '-', false, 0, true},            // no negatives
        {1, "12", '.', false, 0, true},            // no decimals
        {2, "01", '/', false, '/', false},
        {2, "01", '-', false, 0, true},
        {3, "a", 'b', false, 'B', false}, // upper case first, then the allowed set
        {3, "a", '-', false, 0, true},
        {3, "abc", 'D', false, 0, true},
        {4, "", 'Q', false, 'q', false},
        {5, "", 'x', false, 0, false}, // read-only and locked discard silently
        {6, "", 'x', false, 0, false},
        {6, "", '\b', false, 0, false},
    };
    for (const auto& c : cases) {
        GridKeyOutcome out = g.FilterChar(c.col, c.text, c.typed, c.selection);
        EXPECT_EQ(out.ch, c.result) << c.col << " " << c.text << " " << c.typed;
        EXPECT_EQ(out.beep, c.beep) << c.col << " " << c.text << " " << c.typed;
    }
}

TEST(GridModel, PicklistValuesAreCutToTheColumnLength) {
    GridModel g = Grid(
        {"Type|2|0|2|0|F|T|0||||11|1|3|UA  - Active asset - Units in a unit trust|UN  - Units|G    - Goodwill|"});
    EXPECT_EQ(g.PicklistValue(0, 0), "UA");
    EXPECT_EQ(g.PicklistValue(0, 2), "G ");
    EXPECT_EQ(g.PicklistValue(0, 3), "");
    EXPECT_EQ(g.PicklistIndexOf(0, "UN"), 1);
    EXPECT_EQ(g.PicklistIndexOf(0, ""), 0);
    EXPECT_EQ(g.PicklistIndexOf(0, "X"), -1);
}
