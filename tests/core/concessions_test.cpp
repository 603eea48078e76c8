// The small business concessions, the 15-year exemption and the scrip-for-scrip roll-over feeding the schedule.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "cgt/CgtSchedule.h"
#include "cgt/ConcessionTable.h"
#include "cgt/ExemptionTable.h"
#include "cgt/ScripRolloverTable.h"

using namespace varlo;

namespace {

// One record of the active-asset gains list: the gain in the method column 1..3.
StringList GainRecord(const std::string& name, int method, const std::string& gain, const std::string& kind,
                      const std::string& number) {
    // All nine cells start empty. Column 0 holds the name, column 7 the worksheet kind and column
    // 8 the worksheet number, passed as right-aligned text as the table writes them.
    StringList rec(9);
    rec[0] = name;
    rec[method] = gain;
    rec[7] = kind;
    rec[8] = number;
    return rec;
}

// Loads schedule worksheet 1 into the table, reads field n while it is loaded, then clears the
// loaded blocks. The next load or store therefore starts without the schedule's fields.
Extended ScheduleVal(FieldTable& f, int n) {
    Worksheets w(f);
    w.LoadWorksheet(kScheduleKind, 1);
    Extended v = f.GetFieldVal(n);
    w.ClearWorksheetBlocks();
    return v;
}

void StoreWorksheet(FieldTable& f, int kind, int number, std::initializer_list<std::pair<int, Extended>> amounts,
                    const std::string& type = "", std::initializer_list<int> checks = {}) {
    Worksheets w(f);
    // Clearing first keeps fields of a previously loaded worksheet from being stored into this
    // one.
    w.ClearWorksheetBlocks();
    // Field 710 gets a label naming the kind and number; field 714 gets the type code only when
    // one is given.
    f.SetFieldStr(710, "Asset " + std::to_string(kind) + ":" + std::to_string(number));
    if (!type.empty()) f.SetFieldStr(714, type);
    for (auto [n, v] : amounts) f.SetFieldVal(n, v);
    for (int n : checks) f.SetFieldChecked(n);
    w.StoreWorksheetAndEnd(kind, number);
}

TEST(ConcessionTable, Checks) {
    // Columns are 2 for the discount net gain, 4 for SBAA, 5 for SBRE and 6 for SBRO. A refusal
    // names the column to correct.
    struct Case {
        const char* gain; // discount net gain, "" for none
        const char* sbaar;
        const char* sbre;
        const char* sbro;
        const char* message;
        int column;
    } cases[] = {
        {"1000", "500", "", "", nullptr, 0},
        {"1000", "501", "", "", "Check amount. SBAA concession cannot be greater than 50% of net capital gain.", 4},
        {"1000", "500", "500", "", nullptr, 0},
        {"1000", "", "", "501", "Check amount. SBRO concession cannot be greater than 50% of net capital gain.", 6},
        {"1000", "500", "400", "200", "Check amounts. Total concession cannot be greater than 50% of net capital gain.", 4},
        {"", "", "1", "", "Check amount. SBRE concession cannot be greater than 50% of net capital gain.", 5},
    };
    // For a gain of 1000, SBAA of 500 is accepted and 501 refused. SBAA and SBRE at 500 each pass
    // together. SBAA 500, SBRE 400 and SBRO 200 are refused as a total, reported at column 4. With
    // no gain, an SBRE of 1 is refused at column 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gain) + "/" + c.sbaar + "/" + c.sbre + "/" + c.sbro);
        ConcessionTable t;
        int r = t.Grid().AppendRow();
        t.Grid().SetCell(0, r, "Shop");
        t.Grid().SetCell(2, r, c.gain);
        t.Grid().SetCell(4, r, c.sbaar);
        t.Grid().SetCell(5, r, c.sbre);
        t.Grid().SetCell(6, r, c.sbro);
        std::optional<TableRefusal> refusal = t.Validate();
        if (!c.message) {
            EXPECT_FALSE(refusal);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->column, c.column);
    }
}

TEST(ConcessionTable, StoresIntoWorksheetsAndPartG) {
    FieldTable f;
    Worksheets w(f);
    // Worksheet 454 number 1, of type RA, is the one the first gain record points at.
    StoreWorksheet(f, 454, 1, {}, "RA");
    StringList list = GainRecord("Shop", 1, "    100.00", "454", "         1");
    // Kind 1201 with number 0 is a row that has no worksheet behind it.
    StringList second = GainRecord("Manual shop", 1, "    100.00", "1201", "         0");
    list.insert(list.end(), second.begin(), second.end());
    // The two nine-string records are stored end to end in the one list field 801.
    f.SetFieldLst(801, list);
    // The choice table left a net gain of 200 in the indexation column of Part E.
    w.LoadWorksheet(kScheduleKind, 1);
    f.SetFieldVal(1108, 200);
    f.SetFieldVal(1111, 200);
    w.StoreWorksheetAndEnd(kScheduleKind, 1);

    ConcessionTable t;
    t.Fill(f, w);
    t.Grid().SetCell(4, 0, "0.5");
    t.Grid().SetCell(4, 1, "1.5");
    // No refusal means the table was stored. The two SBAA amounts sum to 2, in 1116 and 1125.
    // Field 1131 gets the gain less the concession, 200 - 2 = 198, as does field 1578.
    ASSERT_FALSE(LeaveConcessionTable(f, w, t));
    EXPECT_EQ(ScheduleVal(f, 1116), 2); // rounded once, after summing
    EXPECT_EQ(ScheduleVal(f, 1125), 2);
    EXPECT_EQ(ScheduleVal(f, 1131), 198);
    EXPECT_EQ(f.GetFieldVal(1578), 198);
    EXPECT_TRUE(f.FieldEmpty(Worksheets::ListField(1201))); // a table row is no worksheet

    // Refilling reads row 0's 0.5 back from worksheet 454:1. Row 1 has no worksheet to keep its
    // value, so its cell is empty.
    ConcessionTable again;
    again.Fill(f, w);
    EXPECT_EQ(again.Grid().Cell(4, 0), "0.5");
    EXPECT_EQ(again.Grid().Cell(4, 1), "");

    // A refused table changes nothing.
    again.Grid().SetCell(4, 0, "99");
    // A refused table leaves both the schedule and worksheet 454:1 as they were: element 1 of
    // field 719 still holds the 0.5 stored earlier.
    ASSERT_TRUE(LeaveConcessionTable(f, w, again));
    EXPECT_EQ(ScheduleVal(f, 1116), 2);
    w.LoadWorksheet(454, 1);
    EXPECT_EQ((*f.GetFieldLst(719))[1], "0.5");
}

TEST(ExemptionTable, SortedGainsAndPartJ) {
    FieldTable f;
    Worksheets w(f);
    // An empty table still stores, leaving a total of 0 in field 1134 of the schedule.
    ExemptionTable empty;
    empty.Build(f, w);
    empty.Store(f, w);
    EXPECT_EQ(ScheduleVal(f, 1134), 0);

    // Four worksheets carry check 746. The loss (1141 set) and type ON are left out, which leaves
    // two rows.
    StoreWorksheet(f, 451, 1, {{1132, 900}}, "UA", {746});
    StoreWorksheet(f, 454, 1, {{1132, kExplicitZero}, {1135, 300}}, "RA", {746});
    StoreWorksheet(f, 454, 2, {{1135, 500}, {1141, 1}}, "RA", {746}); // a loss: not exempt
    StoreWorksheet(f, 456, 1, {{1138, 50}}, "ON", {746});              // not active
    ExemptionTable t;
    t.Build(f, w);
    ASSERT_EQ(t.Grid().RowCount(), 2);
    // Amounts are right-aligned in ten characters. Row 0 holds 300 of type R and row 1 holds the
    // 900, and their sum 1200 goes to 1134 of the schedule.
    EXPECT_EQ(t.Grid().Cell(2, 0), "       300");
    EXPECT_EQ(t.Grid().Cell(1, 0), "R");
    EXPECT_EQ(t.Grid().Cell(2, 1), "       900");
    t.Store(f, w);
    EXPECT_EQ(ScheduleVal(f, 1134), 1200);
    w.LoadWorksheet(kScheduleKind, 1);
    EXPECT_EQ(f.GetFieldStr(1135), "R");
}

TEST(ScripRollover, ProceedsMustBeMadeUpAndPartK) {
    FieldTable f;
    Worksheets w(f);
    // Worksheet 451:1 has proceeds 10000 and 6000 in 1137, shown in columns 4 and 1. Worksheet
    // 451:2 has proceeds alone.
    StoreWorksheet(f, 451, 1, {{1133, 10000}, {1134, kExplicitZero}, {1137, 6000}}, "SN", {724});
    StoreWorksheet(f, 451, 2, {{1133, 5000}}, "SN", {724}); // deferral not chosen: not listed
    // Field 1148 is "Yes" only on worksheet 1, so only that worksheet becomes a row.
    for (int n : {1, 2}) {
        w.LoadWorksheet(451, n);
        f.SetFieldStr(1148, n == 1 ? "Yes" : "No");
        w.StoreWorksheetAndEnd(451, n);
    }
    ScripRolloverTable t;
    t.Build(f, w);
    ASSERT_EQ(t.Grid().RowCount(), 1);
    EXPECT_EQ(t.Grid().Cell(1, 0), "      6000");
    EXPECT_EQ(t.Grid().Cell(4, 0), "     10000");
    // 9000 + 999 = 9999 falls short of the 10000 proceeds. The refusal points at row 0, column 2,
    // and no schedule worksheet is made.
    t.Grid().SetCell(2, 0, "9000");
    t.Grid().SetCell(3, 0, "999");
    std::optional<TableRefusal> refusal = LeaveScripRollover(f, w, t);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Market value of replacement plus other consideration must equal total capital proceeds.");
    EXPECT_EQ(refusal->row, 0);
    EXPECT_EQ(refusal->column, 2);
    EXPECT_FALSE(w.HasWorksheets(kScheduleKind));
    // 9000 + 1000 = 10000 is accepted. The schedule gets 1136 checked, 1167 unchecked and the
    // three amounts. Worksheet 451:1 records the replacement's 9000 in 1146.
    t.Grid().SetCell(3, 0, "1000");
    ASSERT_FALSE(LeaveScripRollover(f, w, t));
    w.LoadWorksheet(kScheduleKind, 1);
    EXPECT_TRUE(f.FieldChecked(1136));
    EXPECT_FALSE(f.FieldChecked(1167));
    EXPECT_EQ(f.GetFieldVal(1137), 6000);
    EXPECT_EQ(f.GetFieldVal(1138), 9000);
    EXPECT_EQ(f.GetFieldVal(1139), 1000);
    w.LoadWorksheet(451, 1);
    EXPECT_EQ(f.GetFieldVal(1146), 9000);

    // With no worksheets at all the table still leaves. The schedule then marks 1167 instead of
    // 1136, and 1137 stays 0.
    FieldTable none;
    Worksheets nw(none);
    ScripRolloverTable n;
    n.Build(none, nw);
    ASSERT_FALSE(LeaveScripRollover(none, nw, n));
    nw.LoadWorksheet(kScheduleKind, 1);
    EXPECT_TRUE(none.FieldChecked(1167));
    EXPECT_FALSE(none.FieldChecked(1136));
    EXPECT_EQ(none.GetFieldVal(1137), 0);
}

} // namespace
