// The schedule worksheet and the return totals computed from a choice table, and the choice table's
// recompute and validation over hand-written rows.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "cgt/AutoChoices.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "cgt/ReturnTotals.h"

using namespace varlo;

namespace {

using Cells = std::initializer_list<std::pair<int, std::string>>;

int AddRow(ChoiceTable& table, Cells cells) {
    int r = table.Grid().AppendRow();
    for (const auto& [col, text] : cells) table.Grid().SetCell(col, r, text);
    return r;
}

// The schedule worksheet's field after the computation stored it.
Extended ScheduleVal(FieldTable& fields, int n) {
    Worksheets w(fields);
    w.LoadWorksheet(kScheduleKind, 1);
    Extended v = fields.GetFieldVal(n);
    w.ClearWorksheetBlocks();
    return v;
}

struct Leave {
    FieldTable fields;
    Worksheets worksheets{fields};
    ChoiceTable table;
    void Recompute() { table.Recompute(fields); }
    void Schedule() { ComputeSchedule(fields, worksheets, table); }
    Extended S(int n) { return ScheduleVal(fields, n); }
};

TEST(CgtSchedule, DiscountIsHalvedOncePerLineAfterLosses) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> discountGains;
        Extended tableTotal, discount1114, net1131;
    } cases[] = {
        {"one gain of 1001", {"1001"}, 500, 500, 501},
        {"gains of 101 and 100", {"101", "100"}, 100, 100, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Leave t;
        for (const char* d : c.discountGains) AddRow(t.table, {{ccAssetType, "SN"}, {ccDiscount, d}, {ccChoiceRequired, "No"}});
        t.Recompute();
        EXPECT_EQ(t.table.NetCapitalGain(), c.tableTotal);
        EXPECT_EQ(ScheduleNetCapitalGain(t.table, t.fields), c.net1131) << "the figure the screen shows";
        t.Schedule();
        EXPECT_EQ(t.S(1114), c.discount1114);
        EXPECT_EQ(t.S(1126), c.discount1114);
        EXPECT_EQ(t.S(1131), c.net1131);
        EXPECT_EQ(t.fields.GetFieldVal(1578), c.net1131);
        EXPECT_EQ(t.fields.GetFieldVal(174), c.net1131);
    }
    Leave t;
    AddRow(t.table, {{ccAssetType, "SN"}, {ccDiscount, "1001"}});
    t.Recompute();
    t.Schedule();
    EXPECT_EQ(t.S(712), 1001);
    EXPECT_EQ(t.S(733), 1001);
    EXPECT_EQ(t.S(1106), 1001);
    EXPECT_EQ(t.S(1129), 501);
    EXPECT_EQ(t.fields.GetFieldVal(1579), 1001);
}

TEST(CgtSchedule, CollectableGainEatenByCollectableLossesMarksOnlyTheTotal) {
    Leave t;
    AddRow(t.table, {{ccAssetType, "A"}, {ccOther, "100"}, {ccCollectableApplied, "100"}});
    t.fields.SetFieldVal(920, 100);
    t.Recompute();
    t.Schedule();
    EXPECT_EQ(t.S(720), 0);
    EXPECT_EQ(t.S(722), 0);
    EXPECT_EQ(t.S(734), 0);
    EXPECT_EQ(t.fields.GetFieldVal(1579), kExplicitZero);
    EXPECT_EQ(t.S(1131), 0);
    EXPECT_EQ(t.fields.GetFieldVal(1578), 0) << "a plain 0, not the explicit zero";
}

TEST(CgtSchedule, AppliedLossesSplitBetweenCurrentAndPriorYears) {
    Leave t;
    AddRow(t.table, {{ccAssetType, "SN"}, {ccIndexed, "100"}, {ccOtherApplied, "100"}, {ccSource, "451"}, {ccNumber, "1"}});
    AddRow(t.table, {{ccAssetType, "SN"}, {ccDiscount, "400"}, {ccOtherApplied, "200"}, {ccSource, "451"}, {ccNumber, "2"}});
    AddRow(t.table, {{ccAssetType, "SN"}, {ccLoss, "150"}, {ccSource, "451"}, {ccNumber, "3"}});
    t.fields.SetFieldVal(921, 150);
    t.Recompute();
    t.Schedule();
    const std::pair<int, Extended> expected[] = {
        {739, 100}, {740, 50}, {741, 0}, {742, 150}, {743, 0}, {744, 150}, {745, 0}, {746, 150},
        {1101, 100}, {1102, 200}, {1104, 300}, {735, 150}, {738, 150},
        // Part E: 100 - 100 indexed, 400 - 200 discount; Part F halves the 200.
        {1105, 0}, {1106, 200}, {1114, 100}, {1131, 100}, {1133, 0},
    };
    for (auto [field, value] : expected) EXPECT_EQ(t.S(field), value) << field;
    EXPECT_EQ(t.fields.GetFieldVal(175), 0);
}

TEST(CgtSchedule, LinesByAssetTypeAndUnappliedLosses) {
    Leave t;
    AddRow(t.table, {{ccAssetType, "A"}, {ccLoss, "70"}});              // a collectable loss is Part B "other"
    AddRow(t.table, {{ccAssetType, "RN"}, {ccLoss, "30"}});
    AddRow(t.table, {{ccAssetType, "RA"}, {ccIndexed, "500"}});
    AddRow(t.table, {{ccAssetType, "OA"}, {ccOther, "40"}});
    AddRow(t.table, {{ccAssetType, "ZZ"}, {ccOther, "9"}});              // no line, but in 1578
    AddRow(t.table, {{ccAssetType, "SN"}, {ccDiscount, "80"}, {ccCanDefer, "Yes"}, {ccDefer, "Yes"}}); // skipped
    t.fields.SetFieldVal(920, 5);
    t.Recompute();
    t.Schedule();
    const std::pair<int, Extended> expected[] = {
        {735, 0}, {736, 30}, {737, 70}, {738, 100}, {726, 500}, {731, 40}, {712, 0},
        {732, 500}, {734, 40}, {1108, 500}, {1110, 40}, {1132, 75}, {1133, 30}, {1131, 540},
    };
    for (auto [field, value] : expected) EXPECT_EQ(t.S(field), value) << field;
    EXPECT_EQ(t.fields.GetFieldVal(175), 105);
    EXPECT_EQ(t.fields.GetFieldVal(1579), 540);
}

TEST(CgtSchedule, ConcessionsKeptFromTheStoredSchedule) {
    Leave t;
    t.worksheets.LoadWorksheet(kScheduleKind, 1);
    t.fields.SetFieldVal(1116, 200); // active asset reduction, indexation column
    t.fields.SetFieldStr(1135, "A");
    t.worksheets.StoreWorksheetAndEnd(kScheduleKind, 1);
    AddRow(t.table, {{ccAssetType, "SA"}, {ccIndexed, "500"}});
    t.Recompute();
    t.Schedule();
    EXPECT_EQ(t.S(1116), 200);
    EXPECT_EQ(t.S(1125), 200);
    EXPECT_EQ(t.S(1128), 300);
    EXPECT_EQ(t.fields.GetFieldVal(1578), 300);
}

TEST(ReturnTotals, FlagsAndTotals) {
    struct Case {
        bool module, host;
        bool yes;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        FieldTable f;
        f.SetFieldVal(1557, 12);
        f.SetFieldVal(1558, 30);
        if (c.host) f.SetFieldChecked(1584);
        SetCgtActivity(f, c.module);
        SetNetCapitalGain(f, 0);
        EXPECT_EQ(f.FieldChecked(170), c.yes);
        EXPECT_EQ(f.FieldChecked(171), !c.yes);
        EXPECT_EQ(f.GetFieldVal(174), 12);
        EXPECT_EQ(f.GetFieldVal(169), 30);
        EXPECT_EQ(f.GetFieldVal(1578), 0);
    }
    FieldTable f;
    f.SetFieldVal(1579, 100);
    SetNetCapitalGain(f, 0);
    EXPECT_EQ(f.GetFieldVal(1578), kExplicitZero);
    EXPECT_EQ(f.GetFieldVal(169), 100);
    EXPECT_EQ(f.GetFieldVal(174), 0);
}

TEST(ChoiceTableRecompute, NetGainsActiveListAndUnappliedLosses) {
    Leave t;
    AddRow(t.table, {{ccDescription, "Shop"}, {ccAssetType, "SA"}, {ccDiscount, "1000"}, {ccOtherApplied, "300"},
                     {ccSource, "451"}, {ccNumber, "2"}});
    AddRow(t.table, {{ccAssetType, "SN"}, {ccIndexed, "600"}, {ccDiscount, "1000"}, {ccChoiceRequired, "Yes"},
                     {ccNetGain, "old"}});
    AddRow(t.table, {{ccAssetType, "A"}, {ccLoss, "100"}});
    AddRow(t.table, {{ccAssetType, "A"}, {ccOther, "200"}, {ccCollectableApplied, "120"}});
    AddRow(t.table, {{ccAssetType, "ON"}, {ccOther, "50"}, {ccCanDefer, "Yes"}, {ccDefer, "Yes"},
                     {ccOtherApplied, "7"}, {ccLoss, "40"}});
    t.fields.SetFieldVal(920, 50);
    t.Recompute();
    const GridList& g = t.table.Grid();
    EXPECT_EQ(g.Cell(ccNetGain, 0), "    350.00");
    EXPECT_EQ(g.Cell(ccNetGain, 1), "old"); // no method yet: left as it was
    EXPECT_EQ(g.Cell(ccNetGain, 3), "     80.00");
    EXPECT_EQ(g.Cell(ccNetGain, 4), "0");
    EXPECT_EQ(g.Cell(ccOtherApplied, 4), "");
    const StringList* active = t.fields.GetFieldLst(801);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(*active, (StringList{"Shop", "", "    350.00", "", "", "", "", "451", "2"}));
    // Collectable losses 100 this year and 50 before, 120 applied: nothing left this year, 30 from before.
    EXPECT_EQ(t.table.Unapplied()[1][0], 0);
    EXPECT_EQ(t.table.Unapplied()[0][0], 30);
    // The deferred row's loss is not a loss of this year.
    EXPECT_EQ(t.table.CurrentOtherLosses(), 0);
    EXPECT_EQ(t.table.NetCapitalGain(), 430);
}

TEST(ChoiceTableValidate, MessagesInOrder) {
    struct Case {
        const char* name;
        std::initializer_list<Cells> rows;
        Extended f920, f921, f1065;
        const char* message; // nullptr: accepted
        int row;
    } cases[] = {
        {"undecided deferral", {{{ccOther, "5"}}, {{ccCanDefer, "Yes"}}}, 0, 0, 0,
         "You must advise if you wish to defer a gain that can be deferred.", 1},
        {"automatic deferral needs no answer", {{{ccCanDefer, "Yes"}, {ccDeferAutomatic, "Yes"}, {ccNetGain, "0"}}}, 0, 0, 0,
         nullptr, 0},
        {"deferred with net gain", {{{ccDefer, "Yes"}, {ccNetGain, "5"}}}, 0, 0, 0,
         "If gain is deferred, net gain must be zero.", 0},
        {"deferred with loss applied", {{{ccDefer, "Yes"}, {ccOtherApplied, "5"}}}, 0, 0, 0,
         "A loss cannot be applied against a deferred gain.", 0},
        {"no method", {{{ccChoiceRequired, "Yes"}}}, 0, 0, 0, "You must choose the method you wish to use.", 0},
        {"negative net", {{{ccNetGain, "-1.00"}}}, 0, 0, 0, "A loss applied cannot result in a negative gain.", 0},
        {"collectable losses left", {{{ccAssetType, "A"}, {ccNetGain, "10"}}}, 5, 0, 0,
         "Collectable losses must be applied until available collectable gains are exhausted.", 0},
        {"other losses left with only a collectable gain", {{{ccAssetType, "A"}, {ccNetGain, "10"}}}, 0, 5, 0,
         "Losses must be applied until available gains are exhausted.", 0},
        {"too many collectable losses", {{{ccCollectableApplied, "6"}}}, 5, 0, 0,
         "Collectable losses applied cannot be more than available.", 0},
        {"too many other losses", {{{ccOtherApplied, "6"}}}, 0, 5, 0, "Other losses applied cannot be more than available.", 0},
        {"transferred-in losses no row can take", {{{ccNetGain, "0"}}}, 0, 0, 100, nullptr, 0},
        {"transferred-in losses short of a row that takes them", {{{ccTransferredApplied, "40"}}}, 0, 0, 100,
         "Check Capital losses transferred in. Losses cannot be transferred in unless they can be applied.", 0},
        {"transferred-in losses over", {{{ccTransferredApplied, "140"}}}, 0, 0, 100,
         "Check Capital losses transferred in applied. Capital losses transferred in applied cannot be more than "
         "available.\rIf necessary click prev and adjust the amount of capital losses transferred in.\rTotal capital "
         "losses transferred in applied are        140",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldTable f;
        f.SetFieldVal(920, c.f920);
        f.SetFieldVal(921, c.f921);
        f.SetFieldVal(1065, c.f1065);
        ChoiceTable table;
        for (Cells row : c.rows) AddRow(table, row);
        std::optional<TableRefusal> refusal = table.Validate(f);
        if (!c.message) {
            EXPECT_FALSE(refusal) << refusal->message;
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->row, c.row);
        EXPECT_EQ(refusal->column, ccIndexed);
    }
}

TEST(ChoiceTableLeave, RefusalStoresNothing) {
    Leave t;
    AddRow(t.table, {{ccAssetType, "SN"}, {ccOther, "500"}, {ccSource, "1201"}, {ccNumber, "0"}, {ccRowCode, "C"}});
    t.fields.SetFieldVal(921, 100); // unapplied while a gain remains
    t.fields.SetFieldLst(1201, StringList(21));
    t.Recompute();
    EXPECT_EQ(t.table.NetCapitalGain(), 500);
    std::optional<TableRefusal> refusal = LeaveChoiceTable(t.fields, t.worksheets, t.table);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(t.fields.GetFieldVal(175), 0);
    EXPECT_TRUE(t.fields.FieldEmpty(1579));
    EXPECT_FALSE(t.worksheets.HasWorksheets(kScheduleKind));
    EXPECT_EQ(*t.fields.GetFieldLst(1201), StringList(21));
}

} // namespace

// Showing the table, its buttons and its clicks recompute it; the return's net capital gain follows only the
// schedule, which counts the concessions and rounds the discount once per line.
TEST(ChoiceTableRecompute, LeavesTheReturnTotalsToTheSchedule) {
    Leave t;
    t.worksheets.LoadWorksheet(kScheduleKind, 1);
    t.fields.SetFieldVal(1117, 100); // an active asset reduction elected on the concession screen
    t.worksheets.StoreWorksheetAndEnd(kScheduleKind, 1);
    t.fields.SetFieldVal(1557, 40); // the host's own net capital gain
    AddRow(t.table, {{ccAssetType, "SA"}, {ccDiscount, "1001"}, {ccChoiceRequired, "No"}});
    t.Schedule();
    const Extended net = t.fields.GetFieldVal(1578), total = t.fields.GetFieldVal(174);
    EXPECT_EQ(net, 1001 - 500 - 100);
    EXPECT_EQ(total, 40 + net);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        t.Recompute();
        MakeAllChoices(t.table, t.fields);
        EXPECT_EQ(t.table.NetCapitalGain(), 500); // the table's own view: 500.50 truncated
        EXPECT_EQ(ScheduleNetCapitalGain(t.table, t.fields), net) << "the screen shows what Next gives";
        EXPECT_EQ(t.fields.GetFieldVal(1578), net);
        EXPECT_EQ(t.fields.GetFieldVal(174), total);
    }
}
