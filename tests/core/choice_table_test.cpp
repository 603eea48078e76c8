// The choice table built from its sources, its choices stored back, and the automatic choices.

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "cgt/AssetVocabulary.h"
#include "cgt/AutoChoices.h"
#include "cgt/ChoiceTable.h"
#include "cgt_fixture.h"

using namespace varlo;
using test::AssetFields;

namespace {

using Cells = std::initializer_list<std::pair<int, std::string>>;

// Appends a row and sets only the named cells, leaving the rest as AppendRow made them; returns
// the new row's index.
int AddRow(ChoiceTable& table, Cells cells) {
    int r = table.Grid().AppendRow();
    for (const auto& [col, text] : cells) table.Grid().SetCell(col, r, text);
    return r;
}

// Stores the blocks as the next worksheet of the kind and empties them.
void StoreAsset(AssetFields& a, int kind) {
    // Numbers the worksheet one past the kind's count, so calls store 1, 2, ... in order; clearing
    // afterwards lets the next asset start blank.
    Worksheets w(a.t);
    w.StoreWorksheet(kind, w.WorksheetCount(kind) + 1);
    w.ClearWorksheetBlocks();
}

// A 21-text manual record with the named places set and the others empty; a place named twice
// keeps its last text.
StringList ManualRecord(std::initializer_list<std::pair<int, std::string>> texts) {
    StringList rec(21);
    for (const auto& [i, t] : texts) rec[i] = t;
    return rec;
}

TEST(ChoiceTableBuild, RowsFromEverySource) {
    AssetFields a;
    // Results stored by an earlier, different calculation: building recalculates from the inputs.
    a.Str(710, "Tulip Ltd").Type("SN").Acquired("15/08/2003").Event("15/07/2004", 2350);
    // Proceeds 2350 less costs 1500 and 50 give the 800 expected in the row's ccOther cell.
    a.Cost("1 - Purchase/Acquisition cost", "15/08/2003", "1500");
    a.Cost("2B - Incidentals re specific CGT event", "15/07/2004", "50");
    a.Val(1138, 99).Check(1196);
    StoreAsset(a, 451);
    // Worthless shares: a loss with no proceeds (1196 stays unchecked), and a losses-applied list cut short.
    a.Str(710, "Dud Ltd").Type("SN").Acquired("15/08/2003").Event("15/09/2004", 0);
    a.t.SetFieldLst(737, {"1 - Purchase/Acquisition cost", "15/08/2003", "", "cost", "1000", "", "", ""});
    // Only three texts: place 1 holds a blank and place 2 holds 25, so the row reads ""
    // collectable, "25" other and "" transferred for the missing place.
    a.t.SetFieldLst(1129, {"Losses Applied", " ", "25"});
    StoreAsset(a, 451);
    FieldTable& f = a.t;
    // Three manual records joined into one list; the third has no description and makes no row, so
    // the table gets two worksheet rows, two manual rows and one trust row.
    f.SetFieldLst(1201, [] {
        StringList l = ManualRecord({{0, "Manual"}, {1, "Indexed only"}, {2, "ON"}, {3, "500"}, {4, "0"}});
        // The method "Discount " with a trailing space is expected to read as "Discount".
        StringList m = ManualRecord({{0, "Manual"}, {1, "Discount only"}, {2, "ON"}, {3, "0"}, {4, "500"}, {6, "Discount "}});
        StringList n = ManualRecord({{0, "Manual"}, {2, "ON"}, {3, "7"}}); // no description: no row
        l.insert(l.end(), m.begin(), m.end());
        l.insert(l.end(), n.begin(), n.end());
        return l;
    }());
    StringList trust(41);
    trust[0] = "Big Trust";
    // The row shows 1000, four times 250, and the applied 100 at place 8 + 19 appears as
    // ccOtherApplied.
    trust[8] = "250"; // active asset reduction, discounted
    trust[8 + 19] = "100";
    f.SetFieldLst(1215, trust);

    Worksheets w(f);
    ChoiceTable table;
    table.Build(f, w);
    const GridList& g = table.Grid();
    ASSERT_EQ(g.RowCount(), 5);
    struct Expect {
        int row, col;
        const char* text;
    } expected[] = {
        {0, ccDescription, "Tulip Ltd - Disposal"}, {0, ccOther, "       800"}, {0, ccChoiceRequired, "No"},
        {0, ccSource, "451"}, {0, ccNumber, "         1"}, {0, ccGrouping, "Shares"},
        {1, ccDescription, "Dud Ltd - Disposal"}, {1, ccLoss, "      1000"}, {1, ccCollectableApplied, ""},
        {1, ccOtherApplied, "25"}, {1, ccTransferredApplied, ""},
        {2, ccDescription, "Indexed only"}, {2, ccChoiceRequired, "No"}, {2, ccIndexFactor, ""},
        {3, ccDescription, "Discount only"}, {3, ccChoiceRequired, "Yes"}, {3, ccIndexFactor, "   0.00000"},
        {3, ccMethod, "Discount"},
        {4, ccDescription, "Big Trust - Trust SBAA/Dis"}, {4, ccDiscount, "      1000"}, {4, ccAssetType, "OA"},
        {4, ccOtherApplied, "100"}, {4, ccRowCode, "A6"}, {4, ccGrouping, "Other trust"},
    };
    for (const Expect& e : expected) EXPECT_EQ(g.Cell(e.col, e.row), e.text) << e.row << "/" << e.col;
    // The loss of Dud Ltd, 1000, is what both field 983 and CurrentOtherLosses hold after
    // building.
    EXPECT_TRUE(f.FieldChecked(1585));
    EXPECT_TRUE(f.FieldChecked(170));
    EXPECT_EQ(f.GetFieldVal(983), 1000);
    EXPECT_EQ(table.CurrentOtherLosses(), 1000);
    // Reloading the second worksheet shows Build wrote its recalculated results back into it.
    w.LoadWorksheet(451, 2);
    EXPECT_FALSE(f.FieldChecked(1196)); // the row comes from the loss alone
    EXPECT_EQ(f.GetFieldVal(1141), 1000);
}

// With no worksheet, manual or trust source, the table still holds one empty row; it totals 0 and
// passes Validate.
TEST(ChoiceTableBuild, NoSourceLeavesOneEmptyRow) {
    FieldTable f;
    Worksheets w(f);
    ChoiceTable table;
    table.Build(f, w);
    table.Recompute(f);
    EXPECT_EQ(table.Grid().RowCount(), 1);
    // The reverse of the flags the previous test expects: 1585 unchecked, and 171 rather than 170
    // checked.
    EXPECT_FALSE(f.FieldChecked(1585));
    EXPECT_TRUE(f.FieldChecked(171));
    EXPECT_EQ(table.NetCapitalGain(), 0);
    EXPECT_FALSE(table.Validate(f));
}

TEST(ChoiceTableStore, ChoicesGoBackIntoTheirSources) {
    FieldTable f;
    Worksheets w(f);
    for (int n = 1; n <= 2; ++n) {
        w.ClearWorksheetBlocks();
        f.SetFieldStr(710, "Asset " + std::to_string(n));
        w.StoreWorksheetAndEnd(454, n);
    }
    f.SetFieldLst(1201, StringList(21, ""));
    f.SetFieldLst(1215, StringList(41, ""));
    ChoiceTable table;
    // Two rows of worksheet 2 with codes B and C, a manual row and a trust row; worksheet 1 has no
    // row and must stay untouched.
    AddRow(table, {{ccSource, "454"}, {ccNumber, "         2"}, {ccRowCode, "B"}, {ccMethod, "Indexed"},
                   {ccOtherApplied, "40"}});
    AddRow(table, {{ccSource, "454"}, {ccNumber, "         2"}, {ccRowCode, "C"}, {ccMethod, "Discount"},
                   {ccDefer, "No"}, {ccCollectableApplied, "7"}, {ccTransferredApplied, "3"}});
    AddRow(table, {{ccSource, "1201"}, {ccNumber, "         0"}, {ccRowCode, "C"}, {ccMethod, "Indexed"},
                   {ccOtherApplied, "12"}});
    AddRow(table, {{ccSource, "1215"}, {ccNumber, "         0"}, {ccRowCode, "A1"}, {ccCollectableApplied, "9"}});
    table.StoreChoices(f, w);

    w.LoadWorksheet(454, 2);
    // The worksheet list is 34 texts padded with blanks; C writes places 1, 2 and 23, B places 3,
    // 4 and 24, and an empty cell is written as "" over the blank.
    StringList losses(34, " ");
    losses[0] = "Losses Applied";
    losses[1] = "7", losses[2] = "", losses[23] = "3"; // C
    losses[3] = "", losses[4] = "40", losses[24] = "";  // B
    EXPECT_EQ(*f.GetFieldLst(1129), losses);
    // One method per worksheet, so the row stored last wins; here C's Discount replaces B's
    // Indexed.
    EXPECT_EQ(f.GetFieldStr(1145), "Discount"); // the C row comes last
    EXPECT_EQ(f.GetFieldStr(1148), "No");
    // Storing keeps the worksheet's other fields, such as the description.
    EXPECT_EQ(f.GetFieldStr(710), "Asset 2");
    w.LoadWorksheet(454, 1);
    // A worksheet without rows gets no losses list.
    EXPECT_EQ(f.GetFieldLst(1129), nullptr);
    w.ClearWorksheetBlocks();

    // The manual row's method lands at place 6 and its other applied amount at place 14 of the
    // record.
    EXPECT_EQ((*f.GetFieldLst(1201))[6], "Indexed");
    EXPECT_EQ((*f.GetFieldLst(1201))[14], "12");
    EXPECT_EQ((*f.GetFieldLst(1215))[4 + 10], "9");
    // The tables' source numbers are not worksheet kinds: no worksheet list appears for them.
    EXPECT_TRUE(f.FieldEmpty(Worksheets::ListField(1201)));
    EXPECT_TRUE(f.FieldEmpty(Worksheets::ListField(1215)));
}

// A trust interest worksheet that lists its own trust gains (1170) and a gain from non-assessable payments
// (1198): one row per category with an amount, at the category's factor, and the B row; the applied losses
// come from the worksheet's list 1129 and go back there.
TEST(ChoiceTableBuild, TrustRowsAndTheNonAssessableRowOfAWorksheet) {
    FieldTable f;
    Worksheets w(f);
    f.SetFieldStr(710, "Unit Fund");
    f.SetFieldChecked(1170);
    f.SetFieldVal(1183, 10); // A1 collectable, indexed, factor 1
    f.SetFieldVal(1184, -5); // A2: nothing to list
    f.SetFieldVal(1185, 30); // A3 active asset, indexed, factor 2
    f.SetFieldVal(1186, 40); // A4 collectable, discounted, factor 2
    f.SetFieldVal(1188, 60); // A6 active asset, discounted, factor 4
    f.SetFieldVal(1191, 90); // A9 active asset, other, factor 2
    f.SetFieldChecked(1198);
    // With 1198 checked, 1157 and 1155 supply the B row's indexed and discount amounts, and 1145
    // its method.
    f.SetFieldVal(1157, 500); // indexed
    f.SetFieldVal(1155, 400); // discount
    f.SetFieldStr(1145, "Discount");
    // For list 1129, C uses places 1, 2, 23, B uses 3, 4, 24 and category An uses 3 + 2n, 4 + 2n
    // and 24 + n; A9 gives 21, 22 and 33.
    StringList losses(34, " ");
    losses[0] = "Losses Applied";
    losses[3] = "11", losses[4] = "12", losses[24] = "13";   // B
    losses[5] = "21", losses[6] = "22", losses[25] = "23";   // A1
    losses[21] = "91", losses[22] = "92", losses[33] = "93"; // A9
    f.SetFieldLst(1129, losses);
    w.StoreWorksheetAndEnd(ckOtherTrust, 1);

    ChoiceTable table;
    table.Build(f, w);
    const GridList& g = table.Grid();
    struct Row {
        const char* code;
        const char* description;
        const char* type;
        int column;
        const char* amount;
        const char* collectable;
        const char* other;
        const char* transferred;
    } rows[] = {
        {"A1", "Unit Fund - Trust Col/Ind", "A", ccIndexed, "        10", "21", "22", "23"},
        {"A3", "Unit Fund - Trust SBAA/Ind", "OA", ccIndexed, "        60", "", "", ""},
        {"A4", "Unit Fund - Trust Col/Disc", "A", ccDiscount, "        80", "", "", ""},
        {"A6", "Unit Fund - Trust SBAA/Dis", "OA", ccDiscount, "       240", "", "", ""},
        {"A9", "Unit Fund - Trust SBAA/Oth", "OA", ccOther, "       180", "91", "92", "93"},
        {"B", "Unit Fund - Non-ass receipt", "ON", ccIndexed, "       500", "11", "12", "13"},
    };
    // Six rows in category order, B last; A2 is left out because its amount is negative.
    ASSERT_EQ(g.RowCount(), static_cast<int>(std::size(rows)));
    for (int r = 0; r < g.RowCount(); ++r) {
        const Row& e = rows[r];
        SCOPED_TRACE(e.code);
        EXPECT_EQ(g.Cell(ccRowCode, r), e.code);
        EXPECT_EQ(g.Cell(ccGrouping, r), "Other trust");
        EXPECT_EQ(g.Cell(ccSource, r), "453");
        EXPECT_EQ(g.Cell(ccDescription, r), e.description);
        EXPECT_EQ(g.Cell(ccAssetType, r), e.type);
        EXPECT_EQ(g.Cell(e.column, r), e.amount);
        EXPECT_EQ(g.Cell(ccCollectableApplied, r), e.collectable);
        EXPECT_EQ(g.Cell(ccOtherApplied, r), e.other);
        EXPECT_EQ(g.Cell(ccTransferredApplied, r), e.transferred);
        // No row of this worksheet can be deferred.
        EXPECT_EQ(g.Cell(ccCanDefer, r), "No");
    }
    const int b = 5;
    EXPECT_EQ(g.Cell(ccDiscount, b), "       400");
    EXPECT_EQ(g.Cell(ccChoiceRequired, b), "Yes");
    // 500 indexed against 400 discount gives 500 / 400 × 100 = 125.
    EXPECT_EQ(g.Cell(ccIndexFactor, b), " 125.00000");
    EXPECT_EQ(g.Cell(ccMethod, b), "Discount");
    EXPECT_EQ(g.Cell(ccChoiceRequired, 0), "No");

    // What the user changes goes back to the same places of the list.
    table.Grid().SetCell(ccOtherApplied, b, "50");
    table.Grid().SetCell(ccMethod, b, "Indexed");
    // Row 2 is A4, the third row listed.
    table.Grid().SetCell(ccCollectableApplied, 2, "44"); // A4
    // Storing rewrites every row's places: A3 and A6, which had none, now get "" where the blanks
    // stood, and A4's untouched other and transferred cells become "".
    table.StoreChoices(f, w);
    w.LoadWorksheet(ckOtherTrust, 1);
    losses[4] = "50";
    losses[11] = "44", losses[12] = "", losses[28] = ""; // A4
    for (int k : {2, 5})
        losses[5 + 2 * k] = losses[6 + 2 * k] = losses[25 + k] = ""; // A3, A6: rows without losses
    EXPECT_EQ(*f.GetFieldLst(1129), losses);
    // The B row's new method is the worksheet's only method, so it becomes the stored one.
    EXPECT_EQ(f.GetFieldStr(1145), "Indexed");
}

TEST(ChoiceTableStore, RowsOfAWorksheetAreStoredTogetherWhereverTheyStand) {
    FieldTable f;
    Worksheets w(f);
    for (int n = 1; n <= 2; ++n) {
        w.ClearWorksheetBlocks();
        f.SetFieldStr(710, "Asset " + std::to_string(n));
        w.StoreWorksheetAndEnd(ckRealEstate, n);
    }
    ChoiceTable table;
    // Type order puts another worksheet's row between the two rows of worksheet 2; a row of a worksheet
    // deleted since the table was built (3) changes nothing.
    AddRow(table, {{ccSource, "454"}, {ccNumber, "         2"}, {ccRowCode, "B"}, {ccOtherApplied, "40"}});
    // The rows of worksheet 2 are split by a row of worksheet 1, yet both reach its list; a later
    // row of the same worksheet must not wipe an earlier one.
    AddRow(table, {{ccSource, "454"}, {ccNumber, "         1"}, {ccRowCode, "C"}, {ccOtherApplied, "5"}});
    // The unpadded number "2" is expected to match worksheet 2 like the padded "         2" above.
    AddRow(table, {{ccSource, "454"}, {ccNumber, "2"}, {ccRowCode, "C"}, {ccCollectableApplied, "7"}});
    AddRow(table, {{ccSource, "454"}, {ccNumber, "         3"}, {ccRowCode, "C"}, {ccOtherApplied, "99"}});
    table.StoreChoices(f, w);

    // A row naming worksheet 3 creates no third worksheet.
    EXPECT_EQ(w.WorksheetCount(ckRealEstate), 2);
    w.LoadWorksheet(ckRealEstate, 2);
    ASSERT_NE(f.GetFieldLst(1129), nullptr);
    EXPECT_EQ((*f.GetFieldLst(1129))[4], "40") << "the B row's loss survives the C row's store";
    EXPECT_EQ((*f.GetFieldLst(1129))[1], "7");
    w.LoadWorksheet(ckRealEstate, 1);
    ASSERT_NE(f.GetFieldLst(1129), nullptr);
    EXPECT_EQ((*f.GetFieldLst(1129))[2], "5");
    EXPECT_EQ(f.GetFieldStr(710), "Asset 1");
}

// Applied amounts of the table's rows after "Let Varlo make all choices".
struct AutoCase {
    const char* name;
    std::initializer_list<Cells> rows;
    Extended f920, f921;
    std::initializer_list<std::pair<int, const char*>> method;      // row, column 6
    std::initializer_list<std::pair<int, const char*>> collectable; // row, column 12
    std::initializer_list<std::pair<int, const char*>> other;       // row, column 14
};

TEST(AutoChoices, MakeAllChoices) {
    // With 300 of losses, 600 indexed wins over 1000 discount but 900 does not; 1000 of losses
    // covering 800 indexed applies 800 and picks Indexed; without losses 400 picks Indexed and 500
    // Discount, each with 0 applied.
    const AutoCase cases[] = {
        {"choice rule: indexation wins after losses",
         {{{ccNumber, "1"}, {ccAssetType, "SN"}, {ccIndexed, "600"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}}},
         0, 300, {{0, "Indexed"}}, {{0, ""}}, {{0, "300"}}},
        {"choice rule: discount wins",
         {{{ccNumber, "1"}, {ccAssetType, "SN"}, {ccIndexed, "900"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}}},
         0, 300, {{0, "Discount"}}, {}, {{0, "300"}}},
        {"choice rule: losses cover the indexed gain",
         {{{ccNumber, "1"}, {ccAssetType, "SN"}, {ccIndexed, "800"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}}},
         0, 1000, {{0, "Indexed"}}, {}, {{0, "800"}}},
        {"choice rule without losses writes 0",
         {{{ccNumber, "1"}, {ccAssetType, "SN"}, {ccIndexed, "400"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}},
          {{ccNumber, "2"}, {ccAssetType, "SN"}, {ccIndexed, "500"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}}},
         0, 0, {{0, "Indexed"}, {1, "Discount"}}, {}, {{0, "0"}, {1, "0"}}},
        {"fill rule in source order",
         {{{ccNumber, "1"}, {ccAssetType, "SN"}, {ccIndexed, "500"}}, {{ccNumber, "2"}, {ccAssetType, "RN"}, {ccIndexed, "300"}}},
         0, 600, {}, {}, {{0, "500"}, {1, "100"}}},
        {"non-active discount gain before an active indexed gain",
         {{{ccNumber, "1"}, {ccAssetType, "SA"}, {ccIndexed, "500"}}, {{ccNumber, "2"}, {ccAssetType, "SN"}, {ccDiscount, "800"}}},
         0, 1000, {}, {}, {{0, "200"}, {1, "800"}}},
        {"collectable losses only on collectables, then other losses reach what is left",
         {{{ccNumber, "1"}, {ccAssetType, "A"}, {ccOther, "500"}}, {{ccNumber, "2"}, {ccAssetType, "ON"}, {ccOther, "100"}}},
         200, 700, {}, {{0, "200"}, {1, ""}}, {{0, "300"}, {1, "100"}}},
        {"other losses reach a collectable gain when nothing else is left",
         {{{ccNumber, "1"}, {ccAssetType, "A"}, {ccIndexed, "400"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}}},
         0, 700, {{0, "Indexed"}}, {{0, "0"}}, {{0, "400"}}},
        {"deferral: a row with a loss is not deferred",
         {{{ccNumber, "1"}, {ccAssetType, "RN"}, {ccOther, "50"}, {ccCanDefer, "Yes"}},
          {{ccNumber, "2"}, {ccAssetType, "RN"}, {ccLoss, "1"}, {ccCanDefer, "Yes"}},
          {{ccNumber, "3"}, {ccAssetType, "RN"}, {ccOther, "20"}}},
         0, 0, {}, {}, {{0, ""}, {2, "1"}}},
    };
    for (const AutoCase& c : cases) {
        SCOPED_TRACE(c.name);
        FieldTable f;
        f.SetFieldVal(920, c.f920);
        f.SetFieldVal(921, c.f921);
        ChoiceTable table;
        for (Cells cells : c.rows) AddRow(table, cells);
        // Recompute before the choices, as the screen does.
        table.Recompute(f);
        MakeAllChoices(table, f);
        const GridList& g = table.Grid();
        for (auto [r, text] : c.method) EXPECT_EQ(g.Cell(ccMethod, r), text) << r;
        for (auto [r, text] : c.collectable) EXPECT_EQ(g.Cell(ccCollectableApplied, r), text) << r;
        for (auto [r, text] : c.other) EXPECT_EQ(g.Cell(ccOtherApplied, r), text) << r;
        std::optional<TableRefusal> refusal = table.Validate(f);
        // gtest evaluates the streamed message only when the check fails, so refusal is
        // dereferenced only when it holds a value.
        EXPECT_FALSE(refusal) << refusal->message;
    }
}

// "Let Varlo make all choices" says the program makes every method and deferral choice: none typed before stays.
TEST(AutoChoices, MakeAllChoicesReplacesTheUsersChoices) {
    FieldTable f;
    f.SetFieldVal(921, Extended(300));
    ChoiceTable table;
    AddRow(table, {{ccNumber, "1"}, {ccAssetType, "SN"}, {ccIndexed, "600"}, {ccDiscount, "1000"},
                   {ccChoiceRequired, "Yes"}, {ccMethod, "Discount"}});
    AddRow(table, {{ccNumber, "2"}, {ccAssetType, "RN"}, {ccOther, "50"}, {ccCanDefer, "Yes"}, {ccDefer, "No"}});
    table.Recompute(f);
    MakeAllChoices(table, f);
    EXPECT_EQ(table.Grid().Cell(ccMethod, 0), "Indexed");
    EXPECT_EQ(table.Grid().Cell(ccOtherApplied, 0), "300");
    EXPECT_EQ(table.Grid().Cell(ccDefer, 1), "Yes");
    EXPECT_FALSE(table.Validate(f));
}

// The table's total is the net capital gain only once every gain that must choose has chosen; a deferred gain
// or a loss needs no method.
TEST(ChoiceTableRecompute, NetCapitalGainKnownOnlyWithEveryMethodChosen) {
    // The first row is a plain gain that needs no choice; only the second row decides whether the
    // total is known.
    struct Case {
        const char* name;
        Cells row;
        bool known;
    } cases[] = {
        {"no method", {{ccIndexed, "600"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}}, false},
        {"indexed", {{ccIndexed, "600"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}, {ccMethod, "Indexed"}}, true},
        {"deferred", {{ccIndexed, "600"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}, {ccDefer, "Yes"}}, true},
        {"a loss", {{ccLoss, "70"}, {ccChoiceRequired, "Yes"}}, true},
        {"no choice", {{ccDiscount, "1000"}, {ccChoiceRequired, "No"}}, true},
    };
    // Only a row that needs a choice, has no method and is not deferred leaves the total unknown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldTable f;
        ChoiceTable table;
        AddRow(table, {{ccAssetType, "SN"}, {ccOther, "100"}, {ccChoiceRequired, "No"}});
        AddRow(table, c.row);
        table.Recompute(f);
        EXPECT_EQ(table.NetCapitalGainKnown(), c.known);
    }
}

// AutoDeferralChoice alone: a gain that can defer and has no answer becomes Yes, the user's No
// stays, and a row with a loss is set to No even though it was answered Yes.
TEST(AutoChoices, DeferralKeepsTheUsersNo) {
    FieldTable f;
    ChoiceTable table;
    AddRow(table, {{ccCanDefer, "Yes"}, {ccOther, "5"}, {ccLoss, ""}});
    AddRow(table, {{ccCanDefer, "Yes"}, {ccOther, "5"}, {ccDefer, "No"}});
    AddRow(table, {{ccCanDefer, "Yes"}, {ccLoss, "1"}, {ccDefer, "Yes"}});
    AutoDeferralChoice(table, f);
    EXPECT_EQ(table.Grid().Cell(ccDefer, 0), "Yes");
    EXPECT_EQ(table.Grid().Cell(ccDefer, 1), "No");
    EXPECT_EQ(table.Grid().Cell(ccDefer, 2), "No");
    EXPECT_EQ(table.NetCapitalGain(), 5);
}

} // namespace

namespace {

// A row whose type has no line on the schedule is refused before the loss pools are checked, so the year never
// loses its amount quietly; the empty row of a table without sources and a row without amounts pass.
TEST(ChoiceTableValidate, RowsTheScheduleCannotPlaceAreRefused) {
    // A valid first row, then the case row; a refusal must point at the case row's type cell with
    // the missing-type message.
    struct Case {
        const char* name;
        Cells row;
        bool refused;
    } cases[] = {
        {"no type, a gain", {{ccOther, "500"}, {ccChoiceRequired, "No"}}, true},
        {"blank type, a loss", {{ccAssetType, "  "}, {ccLoss, "80"}, {ccChoiceRequired, "No"}}, true},
        {"unknown type, a method chosen",
         {{ccAssetType, "XX"}, {ccIndexed, "600"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"}, {ccMethod, "Indexed"}},
         true},
        {"no type, an explicit zero", {{ccDiscount, "0.0011"}, {ccChoiceRequired, "No"}}, true},
        {"typed, padded", {{ccAssetType, "A "}, {ccOther, "500"}, {ccChoiceRequired, "No"}}, false},
        {"no type, no amounts", {{ccDescription, "Nothing"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldTable f;
        ChoiceTable table;
        AddRow(table, {{ccAssetType, "SN"}, {ccOther, "100"}, {ccChoiceRequired, "No"}});
        int r = AddRow(table, c.row);
        table.Recompute(f);
        std::optional<TableRefusal> refusal = table.Validate(f);
        if (!c.refused) {
            EXPECT_FALSE(refusal) << refusal->message;
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, kAssetTypeMissingMessage);
        EXPECT_EQ(refusal->row, r);
        EXPECT_EQ(refusal->column, ccAssetType);
    }
    // The single empty row of a table without sources must pass.
    ChoiceTable empty;
    empty.Grid().AppendRow();
    FieldTable f;
    empty.Recompute(f);
    EXPECT_FALSE(empty.Validate(f));
}

} // namespace

namespace {

// The texts of a row are read once into its decisions; a text that is none of the table's words is never
// taken for one (a method typed as "indexed" is no choice made, a deferral answered "X" is not deferred).
TEST(ChoiceTableRow, TextsReadIntoDecisions) {
    // Texts outside the table's words give the crOther and mdOther values, not a choice; "None"
    // reads as mdNone, and a deferral answer of another word reads as daNo.
    struct Case {
        const char* name;
        Cells row;
        TChoiceRequired required;
        TMethod method;
        bool canDefer, deferAutomatic;
        TDeferAnswer defer;
        bool deferred;
    } cases[] = {
        {"empty", {}, TChoiceRequired::crNo, TMethod::mdNone, false, false, TDeferAnswer::daUnanswered, false},
        {"a choice, indexed", {{ccChoiceRequired, "Yes"}, {ccMethod, "Indexed"}}, TChoiceRequired::crYes,
         TMethod::mdIndexed, false, false, TDeferAnswer::daUnanswered, false},
        {"discount", {{ccChoiceRequired, "No"}, {ccMethod, "Discount"}}, TChoiceRequired::crNo, TMethod::mdDiscount,
         false, false, TDeferAnswer::daUnanswered, false},
        {"words of no choice", {{ccChoiceRequired, "yes"}, {ccMethod, "indexed"}}, TChoiceRequired::crOther,
         TMethod::mdOther, false, false, TDeferAnswer::daUnanswered, false},
        {"none written out", {{ccMethod, "None"}}, TChoiceRequired::crNo, TMethod::mdNone, false, false,
         TDeferAnswer::daUnanswered, false},
        {"deferred by answer", {{ccCanDefer, "Yes"}, {ccDefer, "Yes"}}, TChoiceRequired::crNo, TMethod::mdNone, true,
         false, TDeferAnswer::daYes, true},
        {"deferred by law", {{ccCanDefer, "Yes"}, {ccDeferAutomatic, "Yes"}}, TChoiceRequired::crNo, TMethod::mdNone,
         true, true, TDeferAnswer::daUnanswered, true},
        {"an answer of another word", {{ccCanDefer, "Yes"}, {ccDefer, "X"}}, TChoiceRequired::crNo, TMethod::mdNone,
         true, false, TDeferAnswer::daNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceTable table;
        int r = AddRow(table, c.row);
        ChoiceRowValues v = table.Row(r);
        EXPECT_EQ(v.choiceRequired, c.required);
        EXPECT_EQ(v.method, c.method);
        EXPECT_EQ(v.canDefer, c.canDefer);
        EXPECT_EQ(v.deferAutomatic, c.deferAutomatic);
        EXPECT_EQ(v.defer, c.defer);
        EXPECT_EQ(v.Deferred(), c.deferred);
    }
    // What the choices write reads back as the same decision.
    for (TMethod m : {TMethod::mdIndexed, TMethod::mdDiscount}) {
        ChoiceTable table;
        int r = AddRow(table, {{ccMethod, MethodText(m)}});
        EXPECT_EQ(table.Row(r).method, m);
    }
}

} // namespace
