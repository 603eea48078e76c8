#include <gtest/gtest.h>

#include <array>

#include "store/FieldTable.h"

using namespace varlo;

namespace {

struct Reported {
    int field;
    std::string operation;
};

struct FieldTableTest : ::testing::Test {
    FieldTable t;
    std::vector<Reported> reports;
    void SetUp() override {
        t.SetBadTagReporter([this](int n, std::string_view op) { reports.push_back({n, std::string(op)}); });
    }
};

} // namespace

TEST_F(FieldTableTest, FirstWriteFixesTheTypeAndOtherKindsAreMismatches) {
    t.SetFieldVal(100, 100);
    EXPECT_EQ(t.FieldType(100), dtCurrency);
    t.SetFieldStr(100, "abc");
    EXPECT_EQ(t.GetFieldVal(100), 100);
    EXPECT_EQ(t.GetFieldStr(100), "");
    t.SetFieldChecked(100);
    t.SetFieldLst(100, {"x"});
    EXPECT_EQ(t.GetFieldLst(100), nullptr);
    EXPECT_FALSE(t.FieldChecked(100));
    EXPECT_FALSE(t.FieldNotChecked(100));
    EXPECT_EQ(t.GetFieldVal(100), 100);
    std::vector<std::string> ops;
    for (auto& r : reports) {
        EXPECT_EQ(r.field, 100);
        ops.push_back(r.operation);
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"SetFieldStr", "GetFieldStr", "SetFieldChecked", "SetFieldLst",
                                             "GetFieldLst", "FieldChecked", "FieldNotChecked"}));

    t.SetFieldStr(200, "text");
    EXPECT_EQ(t.GetFieldVal(200), 0);
    EXPECT_EQ(reports.back().operation, "GetFieldVal");
}

TEST_F(FieldTableTest, InvalidNumbersAreIgnoredByEveryOperation) {
    for (int n : {0, 2313, -1}) {
        t.SetFieldVal(n, 5);
        t.SetFieldStr(n, "x");
        t.SetFieldChecked(n);
        t.SetFieldLst(n, {"x"});
        t.SetFieldType(n, dtString);
        t.ClearField(n);
        EXPECT_EQ(t.FieldType(n), dtNone);
        EXPECT_EQ(t.GetFieldVal(n), 0);
        EXPECT_EQ(t.GetFieldStr(n), "");
        EXPECT_FALSE(t.FieldChecked(n));
        EXPECT_TRUE(t.FieldEmpty(n));
        EXPECT_EQ(t.FieldAsText(n), "");
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(t.DataChanged());
}

TEST_F(FieldTableTest, StringsMoveBetweenInlineAndSeparateForms) {
    t.SetFieldStr(50, "123456789");
    EXPECT_EQ(t.FieldType(50), dtSmallStr);
    t.SetFieldStr(50, "1234567890");
    EXPECT_EQ(t.FieldType(50), dtString);
    EXPECT_EQ(t.GetFieldStr(50), "1234567890");
    t.SetFieldStr(50, "abc");
    EXPECT_EQ(t.FieldType(50), dtSmallStr);
    EXPECT_EQ(t.GetFieldStr(50), "abc");
    t.SetFieldStr(50, std::string(300, 'x'));
    EXPECT_EQ(t.GetFieldStr(50).size(), 255u);
}

TEST_F(FieldTableTest, DataChangedOnlyWhenSomethingChanges) {
    t.SetFieldStr(50, "Same");
    t.SetFieldVal(60, 5);
    t.SetFieldChecked(70);
    t.SetDataChanged(false);
    t.SetFieldStr(50, "Same");
    t.SetFieldVal(60, 5);
    t.SetFieldChecked(70);
    EXPECT_FALSE(t.DataChanged());
    t.SetFieldStr(50, "same"); // case counts
    EXPECT_TRUE(t.DataChanged());
    t.SetDataChanged(false);
    t.SetFieldLst(80, {"a"}); // lists never touch the flag
    EXPECT_FALSE(t.DataChanged());
    t.SetFieldUnchecked(70);
    EXPECT_TRUE(t.DataChanged());
}

TEST_F(FieldTableTest, PairedCheckBoxesUncheckTheirPartner) {
    struct Case {
        int checked, partner;
    } cases[] = {{10, 9}, {9, 10}, {133, 132}, {143, 142}, {34, 33}, {140, 141}};
    for (auto c : cases) {
        t.SetFieldChecked(c.partner);
        t.SetFieldChecked(c.checked);
        EXPECT_TRUE(t.FieldChecked(c.checked)) << c.checked;
        EXPECT_FALSE(t.FieldChecked(c.partner)) << c.checked;
    }
    t.SetFieldChecked(9);
    t.SetFieldUnchecked(10);
    EXPECT_TRUE(t.FieldChecked(9)); // unchecking leaves the partner
    t.SetFieldChecked(11);
    t.SetFieldChecked(12);
    EXPECT_TRUE(t.FieldChecked(11)); // not a pair
}

TEST_F(FieldTableTest, PairedCheckBoxLeavesAPartnerOfAnotherType) {
    t.SetFieldStr(18, "keep");
    t.SetFieldChecked(17);
    EXPECT_TRUE(t.FieldChecked(17));
    EXPECT_EQ(t.GetFieldStr(18), "keep");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].field, 18);
    EXPECT_EQ(reports[0].operation, "SetFieldChecked");
    // An empty partner stays empty rather than becoming a check box.
    t.SetFieldChecked(19);
    EXPECT_EQ(t.FieldType(20), dtNone);
    EXPECT_TRUE(t.FieldNotChecked(20));
}

TEST_F(FieldTableTest, ZeroSmallOptionAndEmptiness) {
    struct Case {
        Extended stored, zeroSmall;
        bool empty;
        const char* currency;
    } cases[] = {
        {kExplicitZero, 0, false, "0"}, {0.005L, 0.005L, false, "0"}, {-0.003L, -0.003L, false, "0"},
        {0.0009L, 0, true, ""},         {0, 0, true, ""},               {1234.5L, 1234.5L, false, "1235"},
        {-0.5L, -0.5L, false, "-1"},
    };
    for (const auto& c : cases) {
        t.SetFieldVal(300, c.stored);
        EXPECT_EQ(t.GetFieldVal(300, true), c.zeroSmall) << static_cast<double>(c.stored);
        EXPECT_EQ(t.GetFieldVal(300), c.stored);
        EXPECT_EQ(t.FieldEmpty(300), c.empty) << static_cast<double>(c.stored);
        EXPECT_EQ(t.FieldAsText(300), c.currency) << static_cast<double>(c.stored);
    }
}

TEST_F(FieldTableTest, FieldAsTextByType) {
    t.SetFieldType(1, dtCurrencyCnt);
    t.SetFieldVal(1, 1234.5L);
    t.SetFieldType(2, dtNumeric);
    t.SetFieldVal(2, 2.5L);
    t.SetFieldType(3, dtNumeric);
    t.SetFieldVal(3, -3.5L);
    t.SetFieldChecked(4);
    t.SetFieldLst(5, {"first", "second"});
    t.SetFieldLst(6, {});
    t.SetFieldStr(7, "  long text here ");
    EXPECT_EQ(t.FieldAsText(1), "1234.50");
    EXPECT_EQ(t.FieldAsText(2), "2");
    EXPECT_EQ(t.FieldAsText(3), "-4");
    EXPECT_EQ(t.FieldAsText(4), "X");
    EXPECT_EQ(t.FieldAsText(5), "first");
    EXPECT_EQ(t.FieldAsText(6), "");
    EXPECT_TRUE(t.FieldEmpty(6));
    EXPECT_EQ(t.FieldAsText(7), "  long text here ");
    t.SetFieldStr(8, " \t\r\n");
    EXPECT_TRUE(t.FieldEmpty(8));
    t.SetFieldLst(10, {"", "second"});
    t.SetFieldVal(11, 0.0009L);
    t.SetFieldUnchecked(12);
    t.SetFieldType(13, dtString);
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(t.FieldAsTextEmpty(n), t.FieldAsText(n).empty()) << n;
}

TEST_F(FieldTableTest, LabelTextBlanksSmallAmountsUpToACent) {
    struct Case {
        TDataType type;
        Extended value;
        const char* text;
    } cases[] = {
        {dtCurrency, kExplicitZero, ""}, {dtCurrency, 0.01L, ""},
        {dtCurrency, -0.01L, ""},        {dtCurrency, 0.02L, "$0"},
        {dtCurrency, 1234, "$1,234"},    {dtCurrency, -1234, "-$1,234"},
        {dtCurrencyCnt, 0.01L, ""},      {dtCurrencyCnt, 1234.5L, "$1,234.50"},
        {dtNumeric, kExplicitZero, "0"}, // other types show as FieldAsText does
    };
    for (const Case& c : cases) {
        t.ClearAllFields();
        t.SetFieldType(20, c.type);
        t.SetFieldVal(20, c.value);
        EXPECT_EQ(t.FieldAsLabelText(20), c.text)
            << DataTypeName(c.type) << " " << static_cast<double>(c.value);
    }
    t.SetFieldStr(21, "text");
    EXPECT_EQ(t.FieldAsLabelText(21), "text");
}

TEST_F(FieldTableTest, GetFieldIntRoundsToEvenAndSaturates) {
    struct Case {
        Extended v;
        std::int32_t i;
    } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {5e9L, INT32_MAX}, {-5e9L, INT32_MIN}};
    for (auto c : cases) {
        t.SetFieldVal(9, c.v);
        EXPECT_EQ(t.GetFieldInt(9), c.i);
    }
}

TEST_F(FieldTableTest, ClearingKeepsOrDropsTheTypeByKind) {
    t.SetFieldStr(1, "abc");
    t.SetFieldStr(2, "a longer text");
    t.SetFieldChecked(3);
    t.SetFieldLst(4, {"x"});
    t.SetFieldVal(5, 7);
    for (int n = 1; n <= 5; ++n) t.ClearField(n);
    EXPECT_EQ(t.FieldType(1), dtSmallStr);
    EXPECT_EQ(t.FieldType(2), dtNone);
    EXPECT_EQ(t.FieldType(3), dtCheckbox);
    EXPECT_EQ(t.FieldType(4), dtNone);
    EXPECT_EQ(t.FieldType(5), dtCurrency);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(t.FieldEmpty(n));
    // A cleared check box keeps its type, so a number is still a mismatch.
    t.SetFieldVal(3, 1);
    EXPECT_EQ(t.FieldType(3), dtCheckbox);
    EXPECT_EQ(reports.back().operation, "SetFieldVal");
}

TEST_F(FieldTableTest, SetFieldTypeKeepsValuesOnlyAmongNumbers) {
    // 1234.56's first payload byte is not 0, so a payload kept across the change would read as checked.
    t.SetFieldVal(1, 1234.56L);
    ASSERT_NE(t.SlotAt(1).payload[0], 0);
    t.SetFieldType(1, dtCurrencyCnt);
    EXPECT_EQ(t.GetFieldVal(1), 1234.56L);
    t.SetFieldType(1, dtCheckbox);
    EXPECT_FALSE(t.FieldChecked(1)); // the old value's bytes are not read as a check mark
    t.SetFieldType(1, dtNumeric);
    EXPECT_EQ(t.GetFieldVal(1), 0);

    t.SetFieldStr(2, "abcdef");
    t.SetFieldType(2, dtCurrency);
    EXPECT_EQ(t.GetFieldVal(2), 0); // the inline text is not read as a number
    t.SetFieldLst(3, {"a", "b"});
    t.SetFieldType(3, dtString);
    EXPECT_EQ(t.GetFieldStr(3), "");
    t.SetFieldType(3, dtList);
    EXPECT_EQ(t.GetFieldLst(3), nullptr); // the old list was released, not revived
}

TEST_F(FieldTableTest, SlotImagesOfKnownValues) {
    using Bytes = std::array<std::uint8_t, 10>;
    struct Case {
        Extended value;
        Bytes bytes;
    } cases[] = {
        {1, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-1, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}},
        {100, {0, 0, 0, 0, 0, 0, 0, 0xC8, 0x05, 0x40}},
        {60012, {0, 0, 0, 0, 0, 0, 0x6C, 0xEA, 0x0E, 0x40}},
        {1234.5L, {0, 0, 0, 0, 0, 0, 0x50, 0x9A, 0x09, 0x40}},
        {kExplicitZero, {0x8e, 0x75, 0x71, 0x1b, 0x0d, 0xe0, 0x2d, 0x90, 0xf5, 0x3f}},
    };
    for (const auto& c : cases) {
        t.SetFieldVal(10, c.value);
        SlotImage image = EncodeSlotImage(t.SlotAt(10));
        EXPECT_EQ(image[0], dtCurrency);
        EXPECT_EQ(image[1], 0);
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), image.begin() + 2)) << static_cast<double>(c.value);
        Slot back = DecodeSlotImage(image);
        EXPECT_EQ(back.Value(), c.value);
        EXPECT_EQ(EncodeSlotImage(back), image);
    }
}

TEST_F(FieldTableTest, SlotImagesKeepEveryBitOfUnusualValues) {
    // A pseudo-denormal and a NaN payload: bytes that arithmetic would not preserve.
    SlotImage odd = {dtCurrency, 0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x00, 0x00};
    SlotImage nan = {dtNumeric, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0xC8, 0xFF, 0x7F};
    for (const auto& image : {odd, nan}) EXPECT_EQ(EncodeSlotImage(DecodeSlotImage(image)), image);
    Slot text;
    text.type = dtString;
    text.owned = std::string("a separate string");
    SlotImage image = EncodeSlotImage(text);
    EXPECT_TRUE(std::all_of(image.begin() + 1, image.end(), [](auto b) { return b == 0; }));
}

TEST_F(FieldTableTest, ClearAllFieldsEmptiesBlocksAndLists) {
    t.SetFieldStr(710, "An asset name");
    t.SetFieldVal(1120, 5);
    t.SetFieldLst(399, {"note"});
    Slot records;
    records.type = dtWorksheet;
    records.owned = WorksheetList{{1, 710, {}}};
    *t.MutableSlot(1202) = records;
    t.ClearAllFields();
    EXPECT_EQ(t.FieldType(710), dtNone);
    EXPECT_EQ(t.FieldType(1120), dtNone);
    EXPECT_EQ(t.FieldType(399), dtNone);
    EXPECT_EQ(t.FieldType(1202), dtNone);
}

TEST_F(FieldTableTest, ReleasedTableIgnoresEverything) {
    t.SetFieldVal(5, 5);
    t.Release();
    t.SetFieldVal(5, 6);
    t.SetFieldStr(6, "x");
    t.ClearAllFields();
    EXPECT_EQ(t.GetFieldVal(5), 0);
    EXPECT_EQ(t.FieldType(6), dtNone);
    EXPECT_EQ(t.MutableSlot(5), nullptr);
    EXPECT_TRUE(t.Released());
}

TEST(FieldTableText, TextToValueAndDates) {
    EXPECT_EQ(TextToValue("12.5", -1), 12.5L);
    EXPECT_EQ(TextToValue("12,5", -1), -1);
    FieldTable t;
    t.SetFieldStr(700, "01/07/2004");
    t.SetFieldStr(701, "  /  /    ");
    CalendarDate fallback{1999, 1, 1};
    EXPECT_EQ(t.GetFieldDate(700, fallback), (CalendarDate{2004, 7, 1}));
    EXPECT_EQ(t.GetFieldDate(701, fallback), fallback);
    EXPECT_EQ(t.GetFieldDate(702, fallback), fallback);
}

TEST(FieldTableText, BadFieldTagTextNamesEverything) {
    FieldTable t;
    t.SetFieldVal(120, 1234.5L);
    EXPECT_EQ(BadFieldTagText(t, 120, 451, "SetFieldStr"),
              "DEBUG: bad field tag 120  DataType = dtCurrency  Contents = 1235  Worksheet = 451 - not defined  "
              "SetFieldStr");
    EXPECT_EQ(WorksheetKindDescription(7), "7 - Motor Vehicle");
    EXPECT_EQ(WorksheetKindDescription(185), "185 - Rental Depreciation");
    EXPECT_EQ(WorksheetKindDescription(250), "250 - D5 Depreciation - WRE");
    EXPECT_EQ(WorksheetKindDescription(0), "0 - not defined");
}

TEST(FieldTableText, ClearFieldsConfirmAsksOnlyWhenThereIsData) {
    FieldTable t;
    ScriptedMessageService messages;
    const int fields[] = {100, 101};
    EXPECT_TRUE(ClearFieldsConfirm(t, fields, true, messages));
    EXPECT_TRUE(messages.Messages().empty());

    t.SetFieldVal(101, 5);
    messages.QueueAnswer(MsgResult::No);
    EXPECT_FALSE(ClearFieldsConfirm(t, fields, true, messages));
    EXPECT_EQ(t.GetFieldVal(101), 5);
    ASSERT_EQ(messages.Messages().size(), 1u);
    const MessageRequest& m = messages.Messages()[0];
    EXPECT_EQ(m.caption, "Warning");
    EXPECT_EQ(m.icon, MsgIcon::Warning);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_EQ(m.defaultButton, MsgResult::No);
    EXPECT_EQ(m.text, "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all "
                      "data for this item will be lost");

    messages.QueueAnswer(MsgResult::Yes);
    EXPECT_TRUE(ClearFieldsConfirm(t, fields, true, messages));
    EXPECT_TRUE(t.FieldEmpty(101));

    t.SetFieldVal(100, 1);
    EXPECT_TRUE(ClearFieldsConfirm(t, fields, false, messages));
    EXPECT_TRUE(t.FieldEmpty(100));
    EXPECT_EQ(messages.Messages().size(), 2u);
}
