// The trust distribution table and the manual calculation table: their cell rules and the checks before they
// are left, as tables of cases over the rows the grids hold.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "cgt/ChoiceTable.h"
#include "cgt/ManualTables.h"

using namespace varlo;

namespace {

using Cells = std::initializer_list<std::pair<int, const char*>>;

GridList Rows(int columns, std::initializer_list<Cells> rows) {
    GridList g(columns);
    for (const Cells& cells : rows) {
        int r = g.AppendRow();
        for (const auto& [c, text] : cells) g.SetCell(c, r, text);
    }
    return g;
}

} // namespace

TEST(TrustTable, ColumnTenSumsTheNineGains) {
    GridList g = Rows(kTrustTableColumns, {{{0, "Alpha"}, {1, "100"}, {5, "50"}},
                                           {{0, "Beta"}},
                                           {{2, "7.5"}, {9, "x"}},
                                           {{10, "stale"}},
                                           {{0, "Gamma"}, {3, "-20"}, {4, "20.25"}}});
    SumTrustRows(g);
    EXPECT_EQ(g.Cell(10, 0), "150");
    EXPECT_EQ(g.Cell(10, 1), "0");   // a named trust shows its sum even when it is nothing
    EXPECT_EQ(g.Cell(10, 2), "7.5"); // no name, but something to sum; a text counts 0
    EXPECT_EQ(g.Cell(10, 3), "");    // nothing at all
    EXPECT_EQ(g.Cell(10, 4), "0.25");
}

TEST(TrustTable, EveryRowWithAmountsNeedsItsTrustName) {
    struct Case {
        const char* name;
        GridList rows;
        int row; // grid row of the refusal, 0 for none
    } cases[] = {
        {"named rows and empty rows", Rows(kTrustTableColumns, {{{0, "Alpha"}, {1, "5"}}, {}, {{0, "Beta"}}}), 0},
        {"a gain without a name", Rows(kTrustTableColumns, {{{0, "Alpha"}, {1, "5"}}, {{1, "5"}}}), 2},
        {"a hidden applied loss without a name", Rows(kTrustTableColumns, {{}, {{33, "12"}}}), 2},
        {"the first of two", Rows(kTrustTableColumns, {{{4, "1"}}, {{5, "1"}}}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Validation v = ValidateTrustTable(c.rows);
        if (c.row == 0) {
            EXPECT_FALSE(v);
            continue;
        }
        ASSERT_TRUE(v);
        EXPECT_EQ(v->message, "Each row of data must have an asset description present.");
        EXPECT_EQ(v->control, "XGrid1");
        EXPECT_EQ(v->row, c.row);
        EXPECT_EQ(v->column, 0);
    }
}

TEST(ManualTable, GroupingFollowsTheAssetType) {
    const std::pair<const char*, const char*> cases[] = {
        {"UA", "Fixed trust"}, {"UN", "Fixed trust"}, {"SA", "Shares"},        {"SN", "Shares"},
        {"RA", "Real estate"}, {"RN", "Real estate"}, {"G ", "Intellectual"},   {"A ", "Personal use"},
        {"P ", "Personal use"}, {"OA", "Other assets"}, {"ON", "Other assets"}, {"ZZ", "Not Allocated"},
        {"", ""},
    };
    for (const auto& [type, grouping] : cases) EXPECT_EQ(ManualGrouping(type), grouping) << type;
}

TEST(ManualTable, ClickKeepsGroupingAndDeferAutoInStep) {
    GridList g = Rows(kManualTableColumns, {{{ccDescription, "Coins"}, {ccAssetType, "A "}, {ccCanDefer, "Yes"}},
                                            {{ccDescription, "Land"}, {ccAssetType, "RN"}, {ccCanDefer, "No"},
                                             {ccDeferAutomatic, "Yes"}},
                                            {{ccAssetType, "SN"}, {ccCanDefer, "Yes"}}});
    GroupManualRow(g, 0, 1); // still on the description: nothing yet
    EXPECT_EQ(g.Cell(ccGrouping, 0), "");
    for (int r = 0; r < 3; ++r) GroupManualRow(g, r, ccIndexed);
    EXPECT_EQ(g.Cell(ccGrouping, 0), "Personal use");
    EXPECT_EQ(g.Cell(ccDeferAutomatic, 0), "No");
    EXPECT_EQ(g.Cell(ccGrouping, 1), "Real estate");
    EXPECT_EQ(g.Cell(ccDeferAutomatic, 1), "");
    EXPECT_EQ(g.Cell(ccGrouping, 2), ""); // no description
    EXPECT_EQ(g.Cell(ccDeferAutomatic, 2), "");
}

TEST(ManualTable, LeavingACell) {
    struct Case {
        const char* name;
        Cells row;
        int column;        // the column being left
        const char* message; // nullptr: accepted
        int focus;
        Cells after; // cells that must read so afterwards
    } cases[] = {
        {"indexed above discount", {{ccIndexed, "300"}, {ccDiscount, "200"}}, ccDiscount + 1,
         "Discount Amount must be greater than or equal to Indexed Amount.", ccIndexed,
         {{ccIndexed, ""}, {ccDiscount, ""}}},
        {"indexed above discount, leaving the indexed cell", {{ccIndexed, "300"}, {ccDiscount, "200"}}, ccIndexed,
         nullptr, 0, {{ccIndexed, "300"}}},
        {"indexed at or below discount", {{ccIndexed, "200"}, {ccDiscount, "200"}}, ccLoss, nullptr, 0, {}},
        {"a loss on a personal-use asset", {{ccAssetType, "P "}, {ccLoss, "40"}}, ccLoss,
         "You cannot have a loss if asset type is \"P\".", ccLoss, {{ccLoss, ""}}},
        {"a loss on a collectable", {{ccAssetType, "A "}, {ccLoss, "40"}}, ccLoss, nullptr, 0, {{ccLoss, "40"}}},
        {"defer auto without deferral", {{ccDeferAutomatic, "Yes"}, {ccCanDefer, "No"}}, ccDeferAutomatic,
         "\"Defer auto?\" must be blank unless \"Can gain be defered\" is \"Yes\"", ccDeferAutomatic,
         {{ccDeferAutomatic, ""}}},
        {"defer auto with deferral", {{ccDeferAutomatic, "Yes"}, {ccCanDefer, "Yes"}}, ccDeferAutomatic, nullptr, 0,
         {{ccDeferAutomatic, "Yes"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridList g = Rows(kManualTableColumns, {c.row});
        std::optional<ManualCellRefusal> refusal = LeaveManualCell(g, 0, c.column);
        if (!c.message) {
            EXPECT_FALSE(refusal);
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->message, c.message);
            EXPECT_EQ(refusal->column, c.focus);
        }
        for (const auto& [col, text] : c.after) EXPECT_EQ(g.Cell(col, 0), text) << col;
    }
}

TEST(ManualTable, RowChecksInOrder) {
    const char* kMissing = "Each row of data must have an asset description present.";
    struct Case {
        const char* name;
        std::initializer_list<Cells> rows;
        const char* message; // nullptr: passes
        int row = 0, column = 0;
    } cases[] = {
        {"a loss on an other asset", {{{ccDescription, "Boat"}, {ccAssetType, "ON"}, {ccLoss, "40"}}}, nullptr},
        {"no asset type", {{{ccDescription, "Boat"}, {ccOther, "40"}}},
         "You must select the asset type for each CGT Asset/Event.", 1, ccAssetType},
        {"indexed above discount (stored data)",
         {{{ccDescription, "Co"}, {ccAssetType, "SN"}, {ccIndexed, "300"}, {ccDiscount, "200"}}},
         "Discount amount must be greater than or equal to indexed amount. Please correct.", 1, ccDescription},
        {"discount and other", {{{ccDescription, "Co"}, {ccAssetType, "SN"}, {ccDiscount, "500"}, {ccOther, "20"}}},
         "Check gains entered. Other gain cannot be present if a Discount or Indexed gain has been entered.", 1,
         ccChoiceRequired},
        {"a gain and a loss", {{{ccDescription, "Co"}, {ccAssetType, "SN"}, {ccOther, "0"}, {ccLoss, "20"}}},
         "Check loss entered. Loss cannot be present if a Discount, Indexed or Other gain has been entered.", 1,
         ccLoss},
        {"a loss typed before the type became P", {{{ccDescription, "Car"}, {ccAssetType, "P "}, {ccLoss, "40"}}},
         "A loss cannot be recorded against an asset of type \"P\". Please correct.", 1, ccDescription},
        {"amounts without a description", {{{ccDescription, "Co"}, {ccAssetType, "SN"}, {ccOther, "5"}}, {{ccLoss, "5"}}},
         kMissing, 2, ccDescription},
        {"a pick without a description", {{{ccCanDefer, "No"}}}, kMissing, 1, ccDescription},
        {"the first failing row ends the checks",
         {{{ccDescription, "A"}, {ccOther, "1"}}, {{ccDescription, "B"}, {ccAssetType, "SN"}, {ccOther, "1"}, {ccLoss, "1"}}},
         "You must select the asset type for each CGT Asset/Event.", 1, ccAssetType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridList g = Rows(kManualTableColumns, c.rows);
        Validation v = ValidateManualTable(g);
        if (!c.message) {
            EXPECT_FALSE(v);
            continue;
        }
        ASSERT_TRUE(v);
        EXPECT_EQ(v->message, c.message);
        EXPECT_EQ(v->control, "XGrid1");
        EXPECT_EQ(v->row, c.row);
        EXPECT_EQ(v->column, c.column);
    }
}

TEST(ManualTable, LeftoverHiddenTextsAreClearedSilently) {
    GridList g = Rows(kManualTableColumns, {{{ccMethod, "Indexed"}, {ccCollectableApplied, "20"}, {ccSource, "1201"}},
                                            {{ccDescription, "Boat"}, {ccAssetType, "ON"}, {ccOther, "40"}}});
    EXPECT_FALSE(ValidateManualTable(g));
    EXPECT_TRUE(g.RowBlank(0));
    EXPECT_EQ(g.Cell(ccOther, 1), "40");
}
