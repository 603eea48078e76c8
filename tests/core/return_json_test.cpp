// The JSON reader, and a return through JSON and back to the same plain bytes.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Hex.h"
#include "base/Json.h"
#include "store/PlainFormat.h"
#include "store/ReturnJson.h"
#include "store/Worksheets.h"

using namespace varlo;

// A number keeps its source text, so "-2.5e3" stays as written. String escapes, including a
// surrogate pair, decode to UTF-8. Each malformed input must both fail and leave a non-empty
// error: an unpaired surrogate, a raw newline in a string, a number with nothing after its point
// or exponent, or two values in a row.
TEST(JsonTest, ReadsValuesAndRefusesWhatIsNotJson) {
    std::string error;
    auto v = ParseJson(R"( {"a": [1, -2.5e3, true, false, null], "b": "x\"\\\/\n\u00e9\ud83d\ude00"} )", error);
    ASSERT_TRUE(v) << error;
    const JsonValue* a = v->Find("a");
    ASSERT_TRUE(a && a->Is(JsonValue::Kind::Array));
    EXPECT_EQ(a->items.size(), 5u);
    EXPECT_EQ(a->items[1].text, "-2.5e3");
    EXPECT_EQ(v->Find("b")->text, "x\"\\/\n\xC3\xA9\xF0\x9F\x98\x80");

    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "01x", "\"\\x\"", "\"a\nb\"", "\"\\ud800\"", "tru",
                            "1 2", "-", "1.", "1e"}) {
        EXPECT_FALSE(ParseJson(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Two hundred opening brackets pass the parser's depth limit, so the input is refused instead
    // of read.
    EXPECT_FALSE(ParseJson(std::string(200, '['), error)) << "nesting is limited";
    EXPECT_EQ(JsonQuote("a\"b\\c\x01"), "\"a\\\"b\\\\c\\u0001\"");
}

// The table mixes a Windows-1252 text, a NaN currency, a text with an embedded nul, a list with an
// empty line and a worksheet. The round trip passes only if the plain bytes written from the
// reloaded table equal those from the original.
TEST(ReturnJsonTest, DumpLoadsBackToTheSamePlainBytes) {
    FieldTable t;
    Worksheets w(t);
    InterviewPosition p{20, 9, {2004, 2009}};
    t.SetFieldStr(1, "KEY \x80 123"); // Windows-1252 euro sign
    t.SetFieldType(5, dtNumeric);
    t.SetFieldVal(6, 1.0L / 3); // needs all 64 bits of its mantissa
    t.SetFieldVal(7, kExplicitZero);
    t.SetFieldType(8, dtCurrencyCnt);
    t.SetFieldVal(8, -1234.5L);
    Slot* nan = t.MutableSlot(9);
    nan->type = dtCurrency;
    // The NaN must reload to the same plain bytes as the original.
    nan->SetValue(std::nanl(""));
    t.SetFieldStr(10, std::string("quote \" tab \t nul ") + '\0' + " \x81\x9D end of a long text");
    t.SetFieldChecked(11);
    t.SetFieldLst(2031, {"abc", "", "line\nwith LF"});
    t.SetFieldStr(710, "Shares");
    t.SetFieldStr(711, "a text longer than nine");
    t.SetFieldChecked(1100);
    t.SetFieldLst(1101, {"01/07/2004", "Cost"});
    t.SetFieldVal(712, 99.99L);
    (void)w.StoreWorksheet(451, 1);
    w.ClearWorksheetBlocks();
    // A host may leave bytes behind a short text or a check box inside worksheet records.
    WorksheetList& records = *t.MutableSlot(751 + 451)->Records();
    for (WorksheetRecord& r : records) {
        // These leftover bytes in payloads must not break the round trip: the plain bytes must
        // still match with them present.
        if (r.slot.type == dtSmallStr) r.slot.payload[9] = 0x5A;
        if (r.slot.type == dtCheckbox) r.slot.payload[3] = 7;
    }
    // A record numbered 2 for field 713 with a default slot.
    records.push_back({2, 713, Slot{}});

    std::string json = DumpReturnJson(t, p);
    std::string error;
    auto parsed = ParseJson(json, error);
    ASSERT_TRUE(parsed) << error << "\n" << json;
    FieldTable back;
    // Field 100 is set before loading and must be dtNone afterwards, so a load replaces the
    // table's contents instead of merging into them.
    back.SetFieldVal(100, 5); // replaced by the load
    InterviewPosition backPosition;
    ASSERT_TRUE(LoadReturnJson(*parsed, back, backPosition, error)) << error;
    EXPECT_EQ(WritePlain(back, backPosition), WritePlain(t, p)) << json;
    EXPECT_EQ(back.FieldType(100), dtNone);
    // Pins the dump's exact formatting. Text is converted from Windows-1252 to UTF-8, so 0x80
    // becomes €. A check box gives "checked", a list its lines, and a currency both its decimal
    // text and the hex of its extended bytes.
    EXPECT_NE(json.find(R"("1": {"type": "dtSmallStr", "value": "KEY € 123"})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("11": {"type": "dtCheckbox", "checked": true})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("2031": {"type": "dtList", "lines": ["abc", "", "line\nwith LF"]})"), std::string::npos);
    auto bytes = ExtendedToBytes(-1234.5L);
    EXPECT_NE(json.find(R"("8": {"type": "dtCurrencyCnt", "value": "-1234.5", "image": ")" + ToHex(bytes) + "\"}"),
              std::string::npos)
        << json;

    // Text output names every field with data.
    std::string text = DumpReturnText(t, p);
    // The position 20 9 is shown with screen 2009, followed by the history list.
    EXPECT_NE(text.find("position 20 9 (screen 2009)\nhistory 2004 2009\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1202 dtWorksheet 6 records\n"), std::string::npos) << text;
}

// Both dump forms give the same UTF-8, once: é, ü and the en dash (0x96) of a description.
TEST(ReturnJsonTest, DumpsCarryTextAsUtf8Once) {
    // The bytes 0xE9, 0xFC and 0x96 must each appear as their UTF-8 form. Converting the text a
    // second time would alter those bytes and fail the match.
    FieldTable t;
    InterviewPosition p;
    t.SetFieldStr(8, "Caf\xe9 M\xfcller \x96 shares");
    t.SetFieldVal(1578, kExplicitZero);
    const std::string utf8 = "Caf\xC3\xA9 M\xC3\xBCller \xE2\x80\x93 shares";
    std::string text = DumpReturnText(t, p);
    EXPECT_NE(text.find("8 dtString \"" + utf8 + "\"\n"), std::string::npos) << text;
    // The text form shows the explicit-zero marker as 0 with a note, unlike the JSON checked next.
    EXPECT_NE(text.find("1578 dtCurrency 0 (explicit zero)\n"), std::string::npos) << text;
    std::string json = DumpReturnJson(t, p);
    EXPECT_NE(json.find("\"value\": \"" + utf8 + "\""), std::string::npos) << json;
    EXPECT_NE(json.find(R"("1578": {"type": "dtCurrency", "value": "0.0011")"), std::string::npos)
        << "the JSON keeps the stored value, which load reads back";
}

// A character the file cannot hold would become "?": the load refuses it, naming the field, the worksheet
// and the character, and keeps text the file can hold.
TEST(ReturnJsonTest, ACharacterTheFileCannotHoldIsRefusedByName) {
    // head opens a return object up to "fields". Each case supplies the fields object, and the
    // closing brace is appended at parse time.
    const char* head = R"({"section": 0, "subScreen": 0, "history": [], "fields": )";
    struct Case {
        std::string fields, error;
    } cases[] = {
        {R"({"8": {"type": "dtString", "value": "Alpha \u03b1"}})",
         "field 8: the character \"\xCE\xB1\" (U+03B1) cannot be held in a return file"},
        {R"({"1": {"type": "dtSmallStr", "value": "\u4e2d"}})",
         "field 1: the character \"\xE4\xB8\xAD\" (U+4E2D) cannot be held in a return file"},
        {R"({"399": {"type": "dtList", "lines": ["ok", "\u03a9"]}})",
         "field 399: the character \"\xCE\xA9\" (U+03A9) cannot be held in a return file"},
        {R"({"1202": {"type": "dtWorksheet", "records": [{"number": 1, "field": 710, "type": "dtString", "value": "ok"},
            {"number": 2, "field": 710, "type": "dtString", "value": "Shares \u03b1"}]}})",
         "field 1202: record 2: the character \"\xCE\xB1\" (U+03B1) in field 710 of worksheet 451:2 cannot be held "
         "in a return file"},
        {R"({"1205": {"type": "dtWorksheet", "records": [{"number": 3, "field": 737, "type": "dtList",
            "lines": ["1 - Purchase", "\ud83d\ude00"]}]}})",
         "field 1205: record 1: the character \"\xF0\x9F\x98\x80\" (U+1F600) in field 737 of worksheet 454:3 cannot "
         "be held in a return file"},
    };
    // Each load must fail with the exact message: the field, the character as UTF-8 and its code
    // point. Inside a worksheet the message also gives the record's place in the list, its field
    // and the worksheet as number:record. For example, slot 1205 minus 751 gives worksheet 454,
    // and the first listed record, numbered 3, is reported as record 1 and 454:3.
    for (const Case& c : cases) {
        std::string error;
        auto json = ParseJson(head + c.fields + "}", error);
        ASSERT_TRUE(json) << c.fields << ": " << error;
        FieldTable t;
        InterviewPosition p;
        EXPECT_FALSE(LoadReturnJson(*json, t, p, error)) << c.fields;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto held = ParseJson(std::string(head) + R"({"8": {"type": "dtString", "value": "Caf\u00e9 \u2013 \u20ac5"}}})", error);
    ASSERT_TRUE(held) << error;
    FieldTable t;
    InterviewPosition p;
    ASSERT_TRUE(LoadReturnJson(*held, t, p, error)) << error;
    // The literal is split because "\x80" "5" written together would be read as the escape \x805.
    // The expected bytes are é as 0xE9, the en dash as 0x96 and € as 0x80.
    EXPECT_EQ(t.GetFieldStr(8), "Caf\xe9 \x96 \x80" "5");
}

// With no "image", a value is read from its decimal text. "0.0011" reads back as kExplicitZero,
// which is the text the JSON dump writes for that marker.
TEST(ReturnJsonTest, ValueWithoutImageIsReadAsDecimal) {
    std::string error;
    auto json = ParseJson(R"({"section": 0, "subScreen": 0, "history": [],
        "fields": {"7": {"type": "dtCurrency", "value": "0.0011"}, "8": {"type": "dtSmallStr", "value": "abc"}}})",
                          error);
    ASSERT_TRUE(json) << error;
    FieldTable t;
    InterviewPosition p;
    ASSERT_TRUE(LoadReturnJson(*json, t, p, error)) << error;
    EXPECT_EQ(t.GetFieldVal(7), kExplicitZero);
    EXPECT_EQ(t.GetFieldStr(8), "abc");
}

// Each error need only contain a word naming the fault. The cases refuse fields 0 and 2313, a
// dtNone field, and an image that is not 20 hex digits. They also refuse a dtSmallStr over 9
// characters, a dtString over 255, a record that is itself a worksheet, and record number 70000.
TEST(ReturnJsonTest, WhatIsNotAReturnIsRefusedWithAReason) {
    const char* head = R"({"section": 0, "subScreen": 0, "history": [], "fields": )";
    struct Case {
        std::string json, reason;
    } cases[] = {
        {"[]", "object"},
        {R"({"section": 0, "history": [], "fields": {}})", "subScreen"},
        {R"({"section": 1.5, "subScreen": 0, "history": [], "fields": {}})", "section"},
        {R"({"section": 0, "subScreen": 0, "history": ["x"], "fields": {}})", "history"},
        {head + std::string(R"({"0": {"type": "dtCurrency", "value": "1"}}})"), "field \"0\""},
        {head + std::string(R"({"2313": {"type": "dtCurrency", "value": "1"}}})"), "field \"2313\""},
        {head + std::string(R"({"5": {"type": "dtNone"}}})"), "bad type"},
        {head + std::string(R"({"5": {"type": "dtCurrency", "value": "abc"}}})"), "not a number"},
        {head + std::string(R"({"5": {"type": "dtCurrency", "image": "00"}}})"), "20 hexadecimal"},
        {head + std::string(R"({"5": {"type": "dtSmallStr", "value": "ten chars!"}}})"), "up to 9"},
        {head + std::string(R"({"5": {"type": "dtString", "value": ")" + std::string(256, 'x') + "\"}}}"),
         "up to 255"},
        {head + std::string(R"({"5": {"type": "dtCheckbox"}}})"), "checked"},
        {head + std::string(R"({"5": {"type": "dtList", "lines": [1]}}})"), "lines"},
        {head + std::string(R"({"5": {"type": "dtWorksheet", "records": [{"number": 1, "field": 710,
            "type": "dtWorksheet", "records": []}]}}})"),
         "record 1: bad type"},
        {head + std::string(R"({"5": {"type": "dtWorksheet", "records": [{"number": 70000, "field": 710}]}}})"),
         "number"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto json = ParseJson(c.json, error);
        ASSERT_TRUE(json) << c.json << ": " << error;
        FieldTable t;
        InterviewPosition p;
        EXPECT_FALSE(LoadReturnJson(*json, t, p, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    }
}
