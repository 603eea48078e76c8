#include <gtest/gtest.h>

#include <random>

#include "store/PlainFormat.h"
#include "store/Worksheets.h"

using namespace varlo;

namespace {

constexpr int kKind = 451;

struct WorksheetsTest : ::testing::Test {
    FieldTable t;
    Worksheets w{t};

    // Stores a worksheet whose name is `name` and whose field 1120 holds `amount`.
    void Store(int number, const std::string& name, Extended amount) {
        w.LoadWorksheet(kKind, number);
        if (!name.empty()) t.SetFieldStr(710, name);
        t.SetFieldVal(1120, amount);
        (void)w.StoreWorksheet(kKind, number);
    }
    const WorksheetList& Records() { return *t.SlotAt(Worksheets::ListField(kKind)).Records(); }
    std::vector<int> Numbers() {
        std::vector<int> n;
        for (auto& r : Records()) n.push_back(r.number);
        return n;
    }
};

} // namespace

TEST_F(WorksheetsTest, StoreAppendsNewWorksheetsInDescendingFieldOrder) {
    Store(1, "Shares A", 100);
    Store(2, "Shares B", 200);
    Store(3, "Shares C", 300);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(Records()[4].field, 1120);
    EXPECT_EQ(Records()[5].field, 710);
    EXPECT_EQ(w.WorksheetNames(kKind), (std::vector<std::string>{"Shares A", "Shares B", "Shares C"}));
    EXPECT_EQ(t.FieldType(Worksheets::ListField(kKind)), dtWorksheet);
}

TEST_F(WorksheetsTest, RestoringKeepsTheWorksheetsPlace) {
    Store(1, "A", 100);
    Store(2, "B", 200);
    w.LoadWorksheet(kKind, 1);
    t.SetFieldVal(1130, 5);
    (void)w.StoreWorksheet(kKind, 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 1, 1, 2, 2}));
    EXPECT_EQ(Records()[0].field, 1130);
}

TEST_F(WorksheetsTest, LoadLeavesNothingOfThePreviousWorksheet) {
    Store(1, "A", 100);
    w.LoadWorksheet(kKind, 1);
    t.SetFieldStr(749, "only in one");
    (void)w.StoreWorksheet(kKind, 1);
    Store(2, "B", 200);
    w.LoadWorksheet(kKind, 2);
    EXPECT_EQ(t.GetFieldStr(710), "B");
    EXPECT_EQ(t.GetFieldVal(1120), 200);
    EXPECT_EQ(t.FieldType(749), dtNone);
    EXPECT_EQ(w.CurrentKind(), kKind);
}

TEST_F(WorksheetsTest, BlankWorksheetIsDroppedAndLaterOnesMoveUp) {
    for (int n = 1; n <= 5; ++n) Store(n, "W" + std::to_string(n), n);
    w.LoadWorksheet(kKind, 3);
    EXPECT_EQ(w.StoreWorksheet(kKind, 3, [] { return true; }), Worksheets::StoreResult::DroppedAsBlank);
    EXPECT_EQ(w.WorksheetNames(kKind), (std::vector<std::string>{"W1", "W2", "W4", "W5"}));
    EXPECT_EQ(w.StoreWorksheet(kKind, 3, [] { return false; }), Worksheets::StoreResult::Stored);
}

TEST_F(WorksheetsTest, UnnamedWorksheetGetsANumberedName) {
    for (int n = 1; n <= 3; ++n) Store(n, "W", n);
    Store(4, "", 40);
    EXPECT_EQ(w.WorksheetNames(kKind).back(), "Worksheet No.4");
}

TEST_F(WorksheetsTest, DeleteRenumbersTheRest) {
    Store(1, "A", 1);
    Store(2, "B", 2);
    Store(3, "C", 3);
    w.DeleteWorksheet(kKind, 2);
    EXPECT_EQ(w.WorksheetNames(kKind), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(w.WorksheetCount(kKind), 2);
    w.LoadWorksheet(kKind, 2);
    EXPECT_EQ(t.GetFieldVal(1120), 3);
}

TEST_F(WorksheetsTest, WhatIsStoredAndWhatIsNot) {
    w.LoadWorksheet(kKind, 1);
    t.SetFieldStr(710, "Mixed");
    t.SetFieldUnchecked(711);                   // unchecked: not stored
    t.SetFieldVal(712, 0.0009L);                // near zero: not stored
    t.SetFieldVal(713, kExplicitZero);          // explicit zero: stored
    t.SetFieldLst(714, {"", "x", "", "y"});     // grid row with an empty first cell: stored
    t.SetFieldLst(715, {"", " "});              // only blank cells: not stored
    t.SetFieldStr(500, "outside the blocks");   // never part of a worksheet
    (void)w.StoreWorksheet(kKind, 1);
    std::vector<int> fields;
    for (auto& r : Records()) fields.push_back(r.field);
    EXPECT_EQ(fields, (std::vector<int>{714, 713, 710}));

    w.LoadWorksheet(kKind, 1);
    EXPECT_EQ(t.FieldType(711), dtNone);
    EXPECT_EQ(t.GetFieldVal(713), kExplicitZero);
    ASSERT_NE(t.GetFieldLst(714), nullptr);
    EXPECT_EQ(*t.GetFieldLst(714), (StringList{"", "x", "", "y"}));
}

TEST_F(WorksheetsTest, LoadSkipsRecordsOutsideTheBlocksOrOfWorksheetType) {
    // Each field just outside and just inside the two blocks, and types from a file that no setter makes.
    struct Case {
        int field;
        int type;
        bool loaded;
    } cases[] = {
        {709, dtSmallStr, false}, {710, dtSmallStr, true},   {749, dtSmallStr, true},
        {750, dtSmallStr, false}, {1099, dtSmallStr, false}, {1100, dtSmallStr, true},
        {1199, dtSmallStr, true}, {1200, dtSmallStr, false}, {720, dtWorksheet, false},
        {721, 9, false},          {722, 255, false},
    };
    WorksheetList records;
    for (const Case& c : cases) {
        t.SetFieldStr(c.field, "host value"); // outside the blocks this must survive
        Slot slot;
        slot.SetSmallText("stored");
        slot.type = static_cast<TDataType>(c.type);
        records.push_back({1, c.field, slot});
    }
    w.EnsureWorksheetList(kKind);
    *t.MutableSlot(Worksheets::ListField(kKind))->Records() = records;
    for (bool values : {false, true}) {
        if (values)
            w.LoadWorksheetValues(records, 1);
        else
            w.LoadWorksheet(kKind, 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.field << " type " << c.type << (values ? " by value" : ""));
            if (c.loaded) {
                EXPECT_EQ(t.GetFieldStr(c.field), "stored");
            } else if (Worksheets::InBlocks(c.field)) {
                EXPECT_EQ(t.FieldType(c.field), dtNone);
            } else {
                EXPECT_EQ(t.GetFieldStr(c.field), "host value");
            }
        }
    }
}

TEST_F(WorksheetsTest, NamesFollowNumbersEvenWhenAWorksheetHasNoName) {
    Slot name;
    name.type = dtSmallStr;
    name.SetSmallText("Second");
    Slot amount;
    amount.type = dtCurrency;
    amount.SetValue(5);
    w.EnsureWorksheetList(kKind);
    t.MutableSlot(Worksheets::ListField(kKind))->Records()->assign({{1, 1120, amount}, {2, 710, name}});
    EXPECT_EQ(w.WorksheetNames(kKind), (std::vector<std::string>{"", "Second"}));
}

TEST_F(WorksheetsTest, StoreAndEndClearsTheCurrentWorksheet) {
    w.LoadWorksheet(kKind, 0);
    w.SetCurrent(kKind, 1);
    t.SetFieldStr(710, "Printed");
    w.StoreWorksheetAndEnd(kKind, 1);
    EXPECT_EQ(w.CurrentKind(), 0);
    EXPECT_EQ(w.CurrentNumber(), 0);
    EXPECT_EQ(t.FieldType(710), dtNone);
    EXPECT_TRUE(w.HasWorksheets(kKind));
}

TEST_F(WorksheetsTest, LoadValuesGoesThroughTheSetters) {
    Store(1, "Values", 100);
    w.LoadWorksheet(kKind, 1);
    t.SetFieldChecked(730);
    t.SetFieldLst(731, {"a"});
    (void)w.StoreWorksheet(kKind, 1);
    WorksheetList copy = *t.SlotAt(Worksheets::ListField(kKind)).Records();
    t.SetDataChanged(false);
    w.LoadWorksheetValues(copy, 1);
    EXPECT_TRUE(t.DataChanged());
    EXPECT_EQ(t.GetFieldStr(710), "Values");
    EXPECT_TRUE(t.FieldChecked(730));
    EXPECT_EQ(t.GetFieldVal(1120), 100);
    EXPECT_EQ(*t.GetFieldLst(731), (StringList{"a"}));
}

// The run list against the plain sequence it stands for: starting from records that interleave worksheets (as
// a file written elsewhere may), every replace and erase must leave the same records in the same order, and
// each worksheet's records must be found in that order.
TEST(WorksheetList, MatchesAPlainSequenceUnderReplaceAndErase) {
    using Plain = std::vector<std::pair<int, int>>; // number, field
    auto record = [](int number, int field) {
        Slot s;
        s.type = dtCurrency;
        s.SetValue(field);
        return WorksheetRecord{static_cast<std::uint16_t>(number), field, s};
    };
    Plain plain = {{2, 1}, {1, 2}, {2, 3}, {3, 4}, {1, 5}, {1, 6}, {0, 7}, {3, 8}, {2, 9}};
    WorksheetList list;
    for (auto [n, f] : plain) list.push_back(record(n, f));

    auto check = [&](const std::string& step) {
        SCOPED_TRACE(step);
        Plain seen;
        for (const WorksheetRecord& r : list) seen.emplace_back(r.number, r.field);
        ASSERT_EQ(seen, plain);
        ASSERT_EQ(list.size(), plain.size());
        int highest = 0;
        for (auto [n, f] : plain) highest = std::max(highest, n);
        EXPECT_EQ(list.HighestNumber(), highest);
        for (int n = 0; n <= highest + 1; ++n) {
            Plain mine, found;
            for (auto [m, f] : plain)
                if (m == n) mine.emplace_back(m, f);
            list.ForEachOf(n, [&](const WorksheetRecord& r) { found.emplace_back(r.number, r.field); });
            EXPECT_EQ(found, mine) << "worksheet " << n;
        }
    };
    check("as pushed");

    // Read from a file, where each worksheet's records are gathered and stored as one block; and given as
    // blocks of one record, so that a block also continues the worksheet before it.
    FieldTable table;
    table.MutableSlot(Worksheets::ListField(kKind))->type = dtWorksheet;
    table.MutableSlot(Worksheets::ListField(kKind))->owned = list;
    FieldTable back;
    InterviewPosition position;
    std::vector<std::uint8_t> bytes = WritePlain(table, position);
    ASSERT_EQ(ReadPlain(bytes, back, position).code, kReadComplete);
    ASSERT_TRUE(back.SlotAt(Worksheets::ListField(kKind)).Records());
    list = *back.SlotAt(Worksheets::ListField(kKind)).Records();
    check("read from a file");
    EXPECT_EQ(WritePlain(back, position), bytes);
    list.clear();
    for (std::size_t i = 0; i < plain.size();) {
        std::vector<WorksheetRecord> block;
        for (std::size_t j = i; j < plain.size() && plain[j].first == plain[i].first && j < i + 1; ++j)
            block.push_back(record(plain[j].first, plain[j].second));
        i += block.size();
        list.AppendBlock(std::move(block));
    }
    check("appended in blocks");

    std::mt19937 random(24);
    int nextField = 100;
    for (int step = 0; step < 300; ++step) {
        int highest = list.HighestNumber();
        int number = std::uniform_int_distribution<int>(0, highest + 1)(random);
        bool erase = std::uniform_int_distribution<int>(0, 3)(random) == 0;
        if (erase) {
            std::erase_if(plain, [&](const auto& p) { return p.first == number; });
            for (auto& p : plain)
                if (p.first > number) --p.first;
            list.Erase(number);
        } else {
            int length = std::uniform_int_distribution<int>(0, 3)(random);
            auto first = std::find_if(plain.begin(), plain.end(), [&](const auto& p) { return p.first == number; });
            std::size_t position = first - plain.begin();
            std::erase_if(plain, [&](const auto& p) { return p.first == number; });
            Plain block;
            std::vector<WorksheetRecord> records;
            for (int i = 0; i < length; ++i) {
                block.emplace_back(number, nextField);
                records.push_back(record(number, nextField++));
            }
            plain.insert(plain.begin() + std::min(position, plain.size()), block.begin(), block.end());
            list.Replace(number, std::move(records));
        }
        check("step " + std::to_string(step) + (erase ? " erase " : " replace ") + std::to_string(number));
        if (HasFatalFailure()) return;
    }
    WorksheetList copy = list;
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.HighestNumber(), 0);
    list = copy;
    check("copied back");
}
