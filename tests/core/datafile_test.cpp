// The plain format byte for byte, the reader's checks, and the data file on disk: backup, lodged lock,
// unreadable files kept aside, no plaintext on disk, and a writer killed at any point of a save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "DataFileBytes.h"
#include "store/DataFile.h"
#include "store/KeyDigest.h"
#include "store/TripleDes.h"
#include "store/Worksheets.h"

using namespace varlo;
namespace fs = std::filesystem;

namespace {

using namespace filebytes;

// The records that follow the prologue.
Bytes Records(const FieldTable& t) {
    // The prologue is removed by its length, leaving only the field records.
    Bytes all = WritePlain(t, InterviewPosition{});
    return Bytes(all.begin() + static_cast<long>(Prologue().size()), all.end());
}

bool Contains(const Bytes& haystack, std::string_view needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// While set, link() fails as on a file system without hard links (FAT, some network shares).
bool refuseHardLinks = false;
// This counts refused calls, so a test can tell that a link was tried and not just skipped.
int refusedHardLinks = 0;

// Sets the flag for its lifetime, and clears it on destruction whatever it was before.
struct NoHardLinks {
    NoHardLinks() { refuseHardLinks = true; }
    ~NoHardLinks() { refuseHardLinks = false; }
};

// Keeps whatever the data file hands over, and returns the lists a test sets. A null review list
// is kept as an empty one.
struct FakeReview : ReviewExchange {
    StringList lookups, reviewList, pending;
    void SetLookups(const StringList& pairs) override { lookups = pairs; }
    StringList GetPendingLookups() const override { return pending; }
    StringList GetReviewList() const override { return reviewList; }
    void SetReviewList(const StringList* list) override { reviewList = list ? *list : StringList{}; }
};

// Fields and position are declared before data, so they are constructed before the DataFile that
// is bound to them.
struct DataFileTest : ::testing::Test {
    TempFolder folder;
    fs::path file = folder.path / "RETURN.TAX";
    FieldTable fields;
    InterviewPosition position;
    DataFile data{fields, position};
    ScriptedMessageService messages;

    WriteResult Write(bool support = false) { return data.WriteDataFile(file, messages, support); }
    // Reads the fixture's file into another table through a separate DataFile, so what was written
    // is checked apart from the writer's own state.
    int ReadInto(FieldTable& t, InterviewPosition& p, const std::string& key) {
        DataFile reader(t, p);
        return reader.ReadDataFile(file, key, messages);
    }
};

} // namespace

// The saving code is linked into this program, so this definition takes the C library's place for it.
extern "C" int link(const char* from, const char* to) noexcept {
    // This definition takes link's name, so it forwards through linkat with AT_FDCWD and no flags,
    // which links the two paths as link does.
    if (refuseHardLinks) {
        ++refusedHardLinks;
        errno = EPERM;
        return -1;
    }
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

TEST(PlainFormatTest, HeaderIsTheLodgmentTextPaddedTo55) {
    std::string header = DataFileHeader(2005);
    EXPECT_EQ(header.size(), 55u);
    // 24 characters of text plus 31 spaces make the 55-byte header, and the year sits at
    // kHeaderYearOffset.
    EXPECT_EQ(header, "Electronic Lodgment 2005" + std::string(31, ' '));
    EXPECT_EQ(header.substr(kHeaderYearOffset, 4), "2005");
}

// Each case fills a fresh table and compares the records after the prologue byte for byte. The
// expected bytes show the layouts: a small string is a length byte and the characters; a list is a
// four-byte byte count and the items each ended by CR LF; a check box and numbers are ten value
// bytes.
TEST(PlainFormatTest, SingleRecordsByteForByte) {
    struct Case {
        const char* name;
        std::function<void(FieldTable&)> fill;
        Bytes expected;
    } cases[] = {
        {"field 960 as the writer sets it", [](FieldTable& t) { t.SetFieldVal(960, std::int32_t{60012}); },
         Cat({I32(960), {dtCurrency, 0, 0, 0, 0, 0, 0, 0x6C, 0xEA, 0x0E, 0x40}})},
        {"field 1300 EI", [](FieldTable& t) { t.SetFieldStr(1300, "EI"); },
         Cat({I32(1300), {dtSmallStr, 2, 'E', 'I'}})},
        {"list abc", [](FieldTable& t) { t.SetFieldLst(2031, {"abc"}); },
         Cat({I32(2031), {dtList}, I32(8), {'a', 'b', 'c', 13, 10, 0, 0, 0}})},
        {"checked box", [](FieldTable& t) { t.SetFieldChecked(500); },
         Cat({I32(500), {dtCheckbox, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}})},
        {"long string", [](FieldTable& t) { t.SetFieldStr(8, "ten chars!"); },
         Cat({I32(8), {dtString, 10}, Text("ten chars!")})},
        {"dtNumeric zero is written, currency zero is not, the explicit zero is",
         [](FieldTable& t) {
             t.SetFieldType(5, dtNumeric);
             t.SetFieldVal(6, 0);
             t.SetFieldVal(7, kExplicitZero);
         },
         Cat({I32(5), {dtNumeric, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, I32(7), {dtCurrency},
              [] {
                  auto b = ExtendedToBytes(kExplicitZero);
                  return Bytes(b.begin(), b.end());
              }()})},
        {"unchecked box, empty texts and empty list are not written",
         [](FieldTable& t) {
             t.SetFieldUnchecked(9);
             t.SetFieldStr(11, "");
             t.SetFieldLst(12, {});
         },
         {}},
        {"worksheet record with a short string",
         [](FieldTable& t) {
             // The worksheet of kind 451 is written as field 751 + 451. It holds a record count,
             // then records of two bytes, a field number and a type byte with a fixed value area.
             Worksheets w(t);
             t.SetFieldStr(710, "abc");
             (void)w.StoreWorksheet(451, 1);
             w.ClearWorksheetBlocks();
         },
         Cat({I32(751 + 451), {dtWorksheet}, I32(1), {1, 0}, I32(710), {dtSmallStr, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0}})},
        {"worksheet records with string, list and check box extras",
         [](FieldTable& t) {
             // Builds the worksheet list directly to reach each extra: a long string's length and
             // text, a list's byte count and text, and a check box's ten bytes. Each follows the
             // record's fixed value area.
             Slot& s = *t.MutableSlot(751 + 452);
             s.type = dtWorksheet;
             Slot text, list, box, empty;
             text.type = dtString;
             text.owned = std::string("Name");
             list.type = dtList;
             list.owned = StringList{"x"};
             box.type = dtList;
             box.type = dtCheckbox;
             box.payload[0] = 1;
             empty.type = dtList;
             s.owned = WorksheetList{{2, 711, text}, {2, 1101, list}, {2, 1102, box}, {2, 1103, empty}};
         },
         Cat({I32(751 + 452), {dtWorksheet}, I32(4),                                                  //
              {2, 0}, I32(711), {dtString, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {4}, Text("Name"),        //
              {2, 0}, I32(1101), {dtList, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, I32(6), {'x', 13, 10, 0, 0, 0}, //
              {2, 0}, I32(1102), {dtCheckbox, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
              {2, 0}, I32(1103), {dtList, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, I32(0)})},
    };
    for (const Case& c : cases) {
        FieldTable t;
        c.fill(t);
        Bytes records = Records(t);
        EXPECT_EQ(records, c.expected) << c.name;
        // Sized beforehand with room for the cipher's final block: enciphering in place never moves the
        // plain bytes, so no copy of them is left in freed memory.
        Bytes plain = WritePlain(t, InterviewPosition{});
        EXPECT_GE(plain.capacity(), plain.size() + 8) << c.name;
        // What was written reads back to the same bytes.
        FieldTable back;
        InterviewPosition p;
        // Reading the prologue and records back and writing them again must give the same bytes.
        EXPECT_EQ(ReadPlain(Cat({Prologue(), records}), back, p).code, kReadComplete) << c.name;
        EXPECT_EQ(Records(back), c.expected) << c.name;
    }
}

TEST(PlainFormatTest, PositionAndHistoryLeadTheRecords) {
    FieldTable t;
    InterviewPosition p{20, 9, {2004, 2009}};
    // The header is followed by the two position numbers, the history count and each history
    // entry, all four bytes wide. ScreenId is 20 * 100 + 9 = 2009.
    EXPECT_EQ(WritePlain(t, p), Cat({Header(), I32(20), I32(9), I32(2), I32(2004), I32(2009)}));
    InterviewPosition back;
    EXPECT_EQ(ReadPlain(WritePlain(t, p), t, back).code, kReadComplete);
    EXPECT_EQ(back.ScreenId(), 2009);
    EXPECT_EQ(back.history, p.history);
}

TEST(PlainFormatTest, ListTextSplitsAtCrLfOnly) {
    EXPECT_EQ(SplitListText("abc\r\n"), (StringList{"abc"}));
    EXPECT_EQ(SplitListText("\r\n"), (StringList{""}));
    EXPECT_EQ(SplitListText(""), (StringList{}));
    // A lone LF stays inside an item; only CR LF ends one. Each item written ends with CR LF, an
    // empty one included.
    EXPECT_EQ(SplitListText("a\nb\r\nc"), (StringList{"a\nb", "c"}));
    EXPECT_EQ(ListText({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(PlainFormatTest, HeaderMismatchLeavesTheTableAlone) {
    struct Case {
        Bytes bytes;
        int code;
    } cases[] = {
        {Cat({Header(2004), I32(0), I32(0), I32(0)}), kReadOtherYear},
        {Cat({Text("Electronic Lodgment 2005"), I32(0)}), kReadNotDataFile}, // shorter than the header
        {Text("Electronic"), kReadNotDataFile},
        {Text("Some other file entirely, long enough to hold a header........"), kReadNotDataFile},
        {[] {
             Bytes b = Prologue();
             b[40] = 'x'; // year right, padding wrong
             return b;
         }(),
         kReadNotDataFile},
        {{}, kReadNotDataFile},
    };
    // Whatever the failure, the table keeps field 1 and the position keeps its one history entry.
    for (const Case& c : cases) {
        FieldTable t;
        t.SetFieldStr(1, "KEY 1");
        InterviewPosition p{20, 4, {2004}};
        EXPECT_EQ(ReadPlain(c.bytes, t, p).code, c.code);
        EXPECT_EQ(t.GetFieldStr(1), "KEY 1");
        EXPECT_EQ(p.history.size(), 1u);
    }
}

TEST(PlainFormatTest, EveryLengthAndCountIsChecked) {
    // The good record is read first, so every failure below must keep it and report it as
    // lastField.
    Bytes good = Cat({I32(5), {dtCurrency, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}}); // field 5 = 1
    // Builds worksheet field 1202 from a record count and the raw records that follow it.
    auto ws = [](std::int32_t count, Bytes rest) { return Cat({I32(1202), {dtWorksheet}, I32(count), rest}); };
    Bytes record = Cat({{1, 0}, I32(710), {dtCurrency, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}});
    struct Case {
        const char* name;
        Bytes tail;
        int field;
    } cases[] = {
        {"field number 0", I32(0), 0},
        {"field number 2313", I32(2313), 2313},
        {"negative field number", I32(-1), -1},
        {"field number cut short", {1, 0}, 0},
        {"type byte 0", Cat({I32(6), {0}}), 6},
        {"type byte 9", Cat({I32(6), {9}}), 6},
        {"missing type byte", I32(6), 6},
        {"value cut short", Cat({I32(6), {dtNumeric, 1, 2, 3}}), 6},
        {"short string of 10", Cat({I32(6), {dtSmallStr, 10}, Text("0123456789")}), 6},
        {"string longer than what remains", Cat({I32(6), {dtString, 200}, Text("abc")}), 6},
        {"negative list size", Cat({I32(6), {dtList}, I32(-3)}), 6},
        {"list larger than what remains", Cat({I32(6), {dtList}, I32(1 << 30), Text("ab")}), 6},
        {"negative worksheet count", ws(-1, {}), 1202},
        {"huge worksheet count", ws(0x7FFFFFFF, record), 1202},
        {"worksheet count beyond the records", ws(2, record), 1202},
        {"worksheet record of the worksheet type", ws(1, Cat({{1, 0}, I32(710), {dtWorksheet}, Bytes(11)})), 1202},
        {"worksheet record type 200", ws(1, Cat({{1, 0}, I32(710), {200}, Bytes(11)})), 1202},
        {"worksheet short string of 12", ws(1, Cat({{1, 0}, I32(710), {dtSmallStr, 0, 12}, Bytes(9)})), 1202},
        {"worksheet string extra cut short", ws(1, Cat({{1, 0}, I32(711), {dtString}, Bytes(11), {5}, Text("ab")})), 1202},
        {"worksheet list extra negative", ws(1, Cat({{1, 0}, I32(1101), {dtList}, Bytes(11), I32(-1)})), 1202},
        {"worksheet check box extra missing", ws(1, Cat({{1, 0}, I32(1102), {dtCheckbox}, Bytes(11)})), 1202},
    };
    // A failure reports the field whose record is bad, or 0 when the field number itself is cut
    // short. Neither field 6 nor 1202 is stored.
    for (const Case& c : cases) {
        FieldTable t;
        InterviewPosition p;
        PlainReadResult r = ReadPlain(Cat({Prologue(), good, c.tail}), t, p);
        EXPECT_EQ(r.code, kReadBadField) << c.name;
        EXPECT_EQ(r.field, c.field) << c.name;
        EXPECT_EQ(r.lastField, 5) << c.name;
        EXPECT_EQ(t.GetFieldVal(5), 1) << c.name << ": the fields before it remain";
        EXPECT_EQ(t.FieldType(6), dtNone) << c.name;
        EXPECT_EQ(t.FieldType(1202), dtNone) << c.name;
    }
    // The history count is checked against what remains as well.
    FieldTable t;
    InterviewPosition p;
    // The history count is checked against the bytes remaining: 3 entries with one present, a
    // negative count, and a position cut after its first number are all refused.
    EXPECT_EQ(ReadPlain(Cat({Header(), I32(20), I32(4), I32(3), I32(2004)}), t, p).code, kReadBadField);
    EXPECT_EQ(ReadPlain(Cat({Header(), I32(20), I32(4), I32(-1)}), t, p).code, kReadBadField);
    EXPECT_EQ(ReadPlain(Cat({Header(), I32(20)}), t, p).code, kReadBadField);
}

// The writer adds 960 and 1300 even to an empty table. The file is one block longer than the whole
// blocks of the plain bytes, because the final counted block is always present.
TEST_F(DataFileTest, EmptyTableWritesHeaderPositionHistoryAnd960And1300) {
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    Bytes expected = Cat({Prologue(), I32(960), {dtCurrency, 0, 0, 0, 0, 0, 0, 0x6C, 0xEA, 0x0E, 0x40}, I32(1300),
                          {dtSmallStr, 2, 'E', 'I'}});
    EXPECT_EQ(Decipher(file, ""), expected);
    EXPECT_EQ(ReadAll(file).size(), (expected.size() / 8 + 1) * 8);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"RETURN.TAX"}) << "no backup of a file that did not exist";
}

// The key comes from the digits of field 1. openssl -nopad returns the final counted block as
// well, so keep trims it: for 803 plain bytes enciphered to 808, keep is 808 - 8 + 3 = 803.
TEST_F(DataFileTest, ModuleWrittenFileDeciphersWithOpenSsl) {
    fields.SetFieldStr(1, "TFN 123 456 789");
    fields.SetFieldLst(2031, {"2009"});
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    DataFileKey key = DeriveDataFileKey("123456789");
    std::string hex;
    for (auto b : key) {
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02X", b);
        hex += buf;
    }
    fs::path out = folder.path / "plain.out";
    std::string command = "openssl enc -d -des-ede -nopad -K " + hex + " -in " + file.string() + " -out " +
                          out.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the openssl command line is needed (scripts/setup.sh installs it)";
    Bytes deciphered = ReadAll(out);
    ASSERT_GE(deciphered.size(), 8u);
    std::size_t keep = deciphered.size() - 8 + deciphered.back();
    deciphered.resize(keep);
    EXPECT_EQ(deciphered, WritePlain(fields, position));
    fs::remove(out);
}

TEST_F(DataFileTest, ReadsBackWhatItWroteAndKeepsTheOldFileAsBackup) {
    fields.SetFieldStr(1, "KEY 42");
    fields.SetFieldVal(100, 1234.5L);
    // Writing twice makes the first file's bytes the backup RETURN.BAK.
    position = {20, 9, {2004, 2009}};
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    Bytes first = ReadAll(file);
    fields.SetFieldVal(100, 99);
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    EXPECT_EQ(ReadAll(folder.path / "RETURN.BAK"), first);

    FieldTable t;
    InterviewPosition p;
    // The reading key's digits are 4 and 2, the same as those of field 1 "KEY 42", so it deciphers
    // the file.
    EXPECT_EQ(ReadInto(t, p, "anything 4 but 2"), kReadComplete);
    EXPECT_EQ(t.GetFieldVal(100), 99);
    EXPECT_EQ(t.GetFieldStr(1), "KEY 42");
    EXPECT_EQ(p.history, (std::vector<std::int32_t>{2004, 2009}));
    EXPECT_TRUE(messages.Messages().empty());
}

// The file is enciphered with digits 777 and read with "key 777". After field 1 loses its digits,
// the write still uses 777, the key the file was opened with.
TEST_F(DataFileTest, KeyComesFromTheStartKeyWhenField1HoldsNoDigit) {
    WriteAll(file, Encipher(Prologue(), "777"));
    ASSERT_EQ(data.ReadDataFile(file, "key 777", messages), kReadComplete);
    fields.SetFieldStr(1, "no digits");
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    EXPECT_FALSE(Decipher(file, "777").empty());
}

TEST_F(DataFileTest, ReviewRegistryTravelsThroughFields2031And2049) {
    FakeReview review;
    review.reviewList = {"2009", "2013"};
    review.pending = {"LookupRequiresSave|A", "1", "LookupRequiresSave|B", "2"};
    data.SetReviewExchange(&review);
    // Writing stores the review list in 2031 and the pending lookups in 2049. Reading hands 2049
    // to SetLookups and 2031 to SetReviewList, which replaces "stale".
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    EXPECT_EQ(*fields.GetFieldLst(2031), review.reviewList);
    EXPECT_EQ(*fields.GetFieldLst(2049), review.pending);

    FieldTable t;
    InterviewPosition p;
    DataFile reader(t, p);
    FakeReview back;
    back.reviewList = {"stale"};
    reader.SetReviewExchange(&back);
    ASSERT_EQ(reader.ReadDataFile(file, "", messages), kReadComplete);
    EXPECT_EQ(back.lookups, review.pending);
    EXPECT_EQ(back.reviewList, review.reviewList);
}

// The first write after these fields are set succeeds and puts 999999999 in 1453. The next write
// is refused as Locked: it changes no byte, makes no backup and shows no message.
TEST_F(DataFileTest, LodgedReturnIsWrittenOnceMoreThenLocked) {
    fields.SetFieldStr(1478, "01/10/2005");
    fields.SetFieldStr(1479, "REF123");
    fields.SetFieldStr(1490, "10:15");
    EXPECT_FALSE(data.IsLodged());
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    EXPECT_EQ(fields.FieldAsText(1453), "999999999");
    Bytes locked = ReadAll(file);
    fields.SetFieldVal(100, 5);
    EXPECT_EQ(Write().outcome, WriteResult::Outcome::Locked);
    EXPECT_EQ(ReadAll(file), locked);
    EXPECT_FALSE(fs::exists(folder.path / "RETURN.BAK")) << "a locked file is not touched at all";
    EXPECT_TRUE(messages.Messages().empty());

    fields.SetFieldStr(1491, "999999999");
    EXPECT_TRUE(data.IsLodged());
    ShowLodgedMessage(messages);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::Information);
    EXPECT_TRUE(messages.Messages()[0].text.starts_with("This data file has been lodged and is locked"));
}

TEST_F(DataFileTest, NoPathAndReleasedTableWriteNothing) {
    // Without a path, a write is silent unless support is true. In that case one message with no
    // icon explains it.
    EXPECT_EQ(data.WriteDataFile("", messages, false).outcome, WriteResult::Outcome::NoPath);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(data.WriteDataFile("", messages, true).outcome, WriteResult::Outcome::NoPath);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "SaveOpen - Trying to save a file with no name");
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::None);

    // Once the table is released, a write reports Released and creates no file.
    fields.Release();
    EXPECT_EQ(Write().outcome, WriteResult::Outcome::Released);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(DataFileTest, MissingFileStartsEmptyAndMayBeWritten) {
    fields.SetFieldStr(1, "KEY 1");
    // A missing file is not a failure to report: nothing is shown and the table keeps its fields.
    EXPECT_EQ(data.ReadDataFile(file, "KEY 1", messages), kReadNotOpened);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(fields.GetFieldStr(1), "KEY 1");
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"RETURN.TAX"});
}

TEST_F(DataFileTest, UnreadableFileIsKeptAsideBeforeTheFirstWrite) {
    Bytes bad = Cat({I32(5), {dtCurrency, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, I32(0)});
    const std::string keptLater = ". It will be kept unchanged as R.TAX.unreadable.1 when your return is first saved.";
    const std::string notDeciphered = "The file could not be read: the key does not decipher it, or it is not a return file";
    // Each case gives the read's code, the first message shown at once and the explanation that
    // follows it.
    struct Case {
        const char* name;
        Bytes file;
        int code;
        std::string message;
        std::string explanation; // said at once, before anything is kept aside
    } cases[] = {
        {"not whole blocks", Bytes(13, 0x55), kReadNotDataFile, "Unable to open file - ", notDeciphered},
        {"empty", {}, kReadNotDataFile, "Unable to open file - ", notDeciphered},
        {"another key", Encipher(Prologue(), "999"), kReadNotDataFile, "Unable to open file - ", notDeciphered},
        {"another year", Encipher(Cat({Header(2004), I32(0), I32(0), I32(0)}), "1"), kReadOtherYear,
         "Unable to open file - ", "The file could not be read: it is a return of another tax year"},
        {"bad field number", Encipher(Cat({Prologue(), bad}), "1"), kReadBadField,
         "Error reading file, field tag = 0 last tag = 5",
         "The file could not be read: it is damaged at field 0 after field 5"},
    };
    for (const Case& c : cases) {
        TempFolder f;
        fs::path p = f.path / "R.TAX";
        WriteAll(p, c.file);
        WriteAll(f.path / "R.BAK", Text("the user's backup"));
        FieldTable t;
        t.SetFieldStr(1, "KEY 1");
        InterviewPosition pos{20, 4, {}};
        DataFile d(t, pos);
        ScriptedMessageService m;
        EXPECT_EQ(d.ReadDataFile(p, "KEY 1", m), c.code) << c.name;
        EXPECT_FALSE(d.ReadProblem().empty()) << c.name;
        ASSERT_EQ(m.Messages().size(), 2u) << c.name;
        // The bad-field message carries the tags, not the path. The other messages end with the
        // path.
        std::string expected = c.message + (c.code == kReadBadField ? "" : p.string());
        EXPECT_EQ(m.Messages()[0].text, expected) << c.name;
        EXPECT_EQ(m.Messages()[0].icon, MsgIcon::Error) << c.name;
        EXPECT_EQ(m.Messages()[0].caption, "Varlo") << c.name;
        EXPECT_EQ(m.Messages()[1].text, c.explanation + keptLater) << c.name;
        EXPECT_EQ(fs::exists(f.path / "R.TAX.unreadable.1"), false) << c.name << ": nothing moves before a save";
        // On a bad field, the records read before it stay in the table. On the other failures
        // field 1 keeps its value, while the position comes back reset, so ScreenId is 0.
        if (c.code == kReadBadField) {
            EXPECT_EQ(t.GetFieldVal(5), 1) << c.name;
        } else {
            EXPECT_EQ(t.GetFieldStr(1), "KEY 1") << c.name << ": the table stays as it was";
            EXPECT_EQ(pos.ScreenId(), 0) << c.name;
        }

        m.Clear();
        // The first save moves the unreadable file aside to R.TAX.unreadable.1 and leaves the
        // user's R.BAK alone. One message names where it went.
        ASSERT_EQ(d.WriteDataFile(p, m, false).outcome, WriteResult::Outcome::Written) << c.name;
        fs::path kept = f.path / "R.TAX.unreadable.1";
        EXPECT_EQ(ReadAll(kept), c.file) << c.name;
        EXPECT_EQ(ReadAll(f.path / "R.BAK"), Text("the user's backup")) << c.name;
        ASSERT_EQ(m.Messages().size(), 1u) << c.name;
        EXPECT_NE(m.Messages()[0].text.find(kept.string()), std::string::npos) << c.name;
        // Later writes go the usual way and say nothing more.
        ASSERT_EQ(d.WriteDataFile(p, m, false).outcome, WriteResult::Outcome::Written) << c.name;
        EXPECT_EQ(m.Messages().size(), 1u) << c.name;
        EXPECT_EQ(ReadAll(kept), c.file) << c.name;
        EXPECT_EQ(f.Names(), (std::vector<std::string>{"R.BAK", "R.TAX", "R.TAX.unreadable.1"})) << c.name;
    }
}

TEST_F(DataFileTest, KeptFilesNeverReplaceEachOther) {
    // With RETURN.TAX.unreadable.1 taken, the read already names .2, and the save then uses that
    // same name.
    WriteAll(file, Bytes(13, 1));
    WriteAll(folder.path / "RETURN.TAX.unreadable.1", Text("kept before"));
    ASSERT_EQ(data.ReadDataFile(file, "", messages), kReadNotDataFile);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_NE(messages.Messages()[1].text.find("as RETURN.TAX.unreadable.2 when"), std::string::npos)
        << "the name it will be kept as is the one a save will use";
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    EXPECT_EQ(ReadAll(folder.path / "RETURN.TAX.unreadable.1"), Text("kept before"));
    EXPECT_EQ(ReadAll(folder.path / "RETURN.TAX.unreadable.2"), Bytes(13, 1));
}

TEST_F(DataFileTest, WithoutHardLinksTheBackupIsACopyAndUnreadableFilesAreMoved) {
    // With link refused, the backup must be a copy: a new inode holding the old bytes, readable
    // and writable by the owner only.
    NoHardLinks noLinks;
    fields.SetFieldStr(1, "KEY 1");
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    const Bytes first = ReadAll(file);
    struct stat old {};
    ASSERT_EQ(::stat(file.c_str(), &old), 0);
    fields.SetFieldVal(100, 5);
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    EXPECT_EQ(ReadAll(folder.path / "RETURN.BAK"), first);
    struct stat backup {};
    ASSERT_EQ(::stat((folder.path / "RETURN.BAK").c_str(), &backup), 0);
    EXPECT_NE(backup.st_ino, old.st_ino) << "a copy, not a second name of the old file";
    EXPECT_EQ(fs::status(folder.path / "RETURN.BAK").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"RETURN.BAK", "RETURN.TAX"}));

    // An unreadable file moves to the first free name; the names taken stay as they were.
    WriteAll(file, Bytes(13, 1));
    WriteAll(folder.path / "RETURN.TAX.unreadable.1", Text("kept before"));
    ASSERT_EQ(data.ReadDataFile(file, "", messages), kReadNotDataFile);
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    EXPECT_EQ(ReadAll(folder.path / "RETURN.TAX.unreadable.1"), Text("kept before"));
    EXPECT_EQ(ReadAll(folder.path / "RETURN.TAX.unreadable.2"), Bytes(13, 1));
    EXPECT_EQ(ReadAll(folder.path / "RETURN.BAK"), first) << "an unreadable file never becomes the backup";
    // At least one refusal comes from the save and one from the move aside.
    EXPECT_GE(refusedHardLinks, 2) << "the save and the move-aside each tried a link first";
}

TEST_F(DataFileTest, FirstSaveIsPrivateAndLaterSavesKeepThePermissions) {
    fields.SetFieldStr(1, "KEY 1");
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // The first save gives the file owner read and write only.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, ownerOnly);
    // Once the owner adds group read, later saves keep it both when hard links work and when they
    // are refused.
    const fs::perms shared = ownerOnly | fs::perms::group_read;
    fs::permissions(file, shared);
    for (bool links : {true, false}) {
        std::optional<NoHardLinks> noLinks;
        if (!links) noLinks.emplace();
        ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, shared) << links;
    }
}

TEST_F(DataFileTest, FileTooLargeForAReturnIsRefusedUnreadAndKeptAside) {
    { std::ofstream out(file, std::ios::binary); }
    // The size is one byte past kMaxDataFileSize. Without reading it, the read reports
    // kReadNotOpened, its problem text and two messages.
    fs::resize_file(file, kMaxDataFileSize + 1); // sparse: nothing is written
    EXPECT_EQ(data.ReadDataFile(file, "KEY 1", messages), kReadNotOpened);
    ASSERT_EQ(messages.Messages().size(), 2u) << "the read's own message, then what becomes of the file";
    EXPECT_EQ(messages.Messages()[0].text, "Unable to open file - " + file.string());
    EXPECT_NE(messages.Messages()[1].text.find("RETURN.TAX.unreadable.1"), std::string::npos);
    EXPECT_EQ(data.ReadProblem(), "open: File too large");
    fields.SetFieldStr(1, "KEY 1");
    // The save moves the file aside whole, so its size is kept, and no backup is made of it.
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    EXPECT_EQ(fs::file_size(folder.path / "RETURN.TAX.unreadable.1"), kMaxDataFileSize + 1);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"RETURN.TAX", "RETURN.TAX.unreadable.1"}));
}

TEST_F(DataFileTest, FileThatCannotBeOpenedIsReported) {
    // A directory at the path cannot be opened as a file, and the read reports that with two
    // messages.
    fs::create_directory(file);
    EXPECT_EQ(data.ReadDataFile(file, "", messages), kReadNotOpened);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Unable to open file - " + file.string());
}

TEST_F(DataFileTest, EveryWriteFailureIsReported) {
    // A missing parent folder fails the first step, create, with ENOENT.
    WriteResult r = data.WriteDataFile(folder.path / "no such folder" / "R.TAX", messages, false);
    EXPECT_EQ(r.outcome, WriteResult::Outcome::Failed);
    EXPECT_EQ(r.status.operation, "create");
    EXPECT_EQ(r.status.error, ENOENT);

    // A folder where the file should be: before the save the backup step fails, after the backup was made
    // the rename itself. Neither leaves a temporary file behind.
    auto occupy = [&] {
        fs::remove(file);
        fs::create_directories(file / "occupied");
    };
    struct Case {
        const char* operation;
        std::optional<SaveStep> occupyAt; // none: occupied before the save
        std::vector<std::string> names;
    } cases[] = {
        {"backup", std::nullopt, {"RETURN.TAX"}},
        {"rename", SaveStep::BackupMade, {"RETURN.BAK", "RETURN.TAX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Each case starts from an empty folder and a good first save.
        fs::remove_all(folder.path);
        fs::create_directories(folder.path);
        ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
        const Bytes old = ReadAll(file);
        if (!c.occupyAt) occupy();
        // The hook runs at each SaveStep. Occupying at BackupMade lets the backup succeed and
        // makes the rename fail, with the old bytes in RETURN.BAK.
        r = data.WriteDataFile(file, messages, false, [&](SaveStep step) {
            if (step == c.occupyAt) occupy();
        });
        EXPECT_EQ(r.outcome, WriteResult::Outcome::Failed);
        EXPECT_EQ(r.status.operation, c.operation);
        EXPECT_EQ(folder.Names(), c.names);
        if (c.occupyAt) {
            EXPECT_EQ(ReadAll(folder.path / "RETURN.BAK"), old) << "the backup holds the old return";
        }
    }
}

TEST_F(DataFileTest, NoPlaintextReachesTheDisk) {
    fields.SetFieldStr(1, "KEY 1");
    fields.SetFieldStr(700, "SECRET TEXT");
    // Two writes leave both the file and a backup. Neither holds the header text or a field's
    // text.
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    for (const auto& e : fs::directory_iterator(folder.path)) {
        Bytes b = ReadAll(e.path());
        EXPECT_FALSE(Contains(b, "Electronic")) << e.path();
        EXPECT_FALSE(Contains(b, "SECRET TEXT")) << e.path();
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"RETURN.BAK", "RETURN.TAX"}));
}

TEST_F(DataFileTest, SupportModeDumpsPlainRecordsToTestTxt) {
    fields.SetFieldStr(1, "KEY 1");
    fields.SetFieldType(5, dtNumeric);
    fields.SetFieldVal(6, 12.5L);
    fields.SetFieldStr(8, "a longer string");
    fields.SetFieldChecked(9);
    fields.SetFieldLst(2031, {"x"});
    // TEST.TXT goes to the current directory, so the test switches to the folder and switches back
    // before any check.
    fs::path before = fs::current_path();
    fs::current_path(folder.path);
    WriteResult r = Write(true);
    fs::current_path(before);
    ASSERT_EQ(r.outcome, WriteResult::Outcome::Written);
    // Each record is a line of number, type name and value ended by CR LF. The numeric 5 prints 0,
    // the check box an empty value, and 960 and 1300 follow the fields set here. No line for 2031
    // appears.
    EXPECT_EQ(ReadAll(folder.path / "TEST.TXT"),
              Text("1 smallstring KEY 1\r\n5 Numeric 0\r\n6 Currency 12.5\r\n8 string a longer string\r\n"
                   "9 Checkbox \r\n960 Currency 60012\r\n1300 smallstring EI\r\n"));
}

// A writer killed at any point of a save leaves the file readable as the old or the new return, and
// nothing of the return in plain text.
TEST_F(DataFileTest, KilledWriterLeavesTheOldOrTheNewReturn) {
    auto fill = [&](int generation) {
        fields.SetFieldStr(1, "KEY 1");
        fields.SetFieldVal(100, generation);
        // A hundred strings of 200 characters, plus 12000 worksheet records that copy slot 100,
        // make the file span more than three 65536-byte chunks.
        for (int n = 1100; n <= 1199; ++n) fields.SetFieldStr(n, std::string(200, static_cast<char>('a' + n % 26)));
        Slot& s = *fields.MutableSlot(751 + 451);
        s.type = dtWorksheet;
        s.owned = WorksheetList(12000, WorksheetRecord{1, 720, fields.SlotAt(100)});
    };
    fill(1);
    ASSERT_EQ(Write().outcome, WriteResult::Outcome::Written);
    ASSERT_GT(ReadAll(file).size(), 3u * (1 << 16)) << "several write chunks";

    // Reads with key "1", the digit of "KEY 1", and returns the generation in field 100.
    auto generationOnDisk = [&] {
        FieldTable t;
        InterviewPosition p;
        ScriptedMessageService quiet;
        DataFile reader(t, p);
        EXPECT_EQ(reader.ReadDataFile(file, "1", quiet), kReadComplete);
        return static_cast<int>(t.GetFieldVal(100));
    };
    auto checkFolder = [&](const std::string& when) {
        for (const auto& e : fs::directory_iterator(folder.path)) {
            Bytes b = ReadAll(e.path());
            EXPECT_FALSE(Contains(b, "Electronic")) << when << " " << e.path();
        }
    };

    // Holds the generation found after the last save, so each save must leave that generation or
    // its own.
    int onDisk = 1;
    auto killedAt = [&](int generation, const std::function<void(pid_t)>& parent,
                        const std::function<void(int&)>& hookAction) {
        fill(generation);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child writes its own copy of the fixture's table. _exit ends it without running the
        // test framework's exit handlers and destructors.
        if (pid == 0) {
            int calls = 0;
            ScriptedMessageService quiet;
            (void)data.WriteDataFile(file, quiet, false, [&](SaveStep) { hookAction(calls); });
            ::_exit(0);
        }
        parent(pid);
        int status = 0;
        ::waitpid(pid, &status, 0);
        int now = generationOnDisk();
        EXPECT_TRUE(now == onDisk || now == generation) << "generation " << generation << " found " << now;
        checkFolder("generation " + std::to_string(generation));
        onDisk = now;
    };

    // At every step the save reports: after creating, after each chunk, after flushing, backup, rename.
    int generation = 2;
    // Step 0 kills at the hook's first report and step 11 at its twelfth. A save that reports
    // fewer times than that finishes.
    for (int step = 0; step < 12; ++step, ++generation)
        killedAt(generation, [](pid_t) {}, [step](int& calls) {
            if (calls++ == step) ::raise(SIGKILL);
        });
    // And at arbitrary instants from outside.
    std::mt19937 random(7);
    for (int i = 0; i < 12; ++i, ++generation) {
        // Kills come 0 to 39999 microseconds after the fork, at whatever point of the save the
        // child has reached.
        int delay = static_cast<int>(random() % 40000);
        killedAt(generation, [delay](pid_t pid) {
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            ::kill(pid, SIGKILL);
        }, [](int&) {});
    }
    // At least one save must have completed, replacing generation 1.
    EXPECT_GT(onDisk, 1) << "some saves completed";
}

TEST(InterviewPositionTest, ScreenIdOfAnyPositionReadFromAFileWraps) {
    InterviewPosition p{21, 5, {}};
    // ScreenId is first * 100 + second: 21 and 5 give 2105, and -2 and -5 give -205.
    EXPECT_EQ(p.ScreenId(), 2105);
    p = {-2, -5, {}};
    EXPECT_EQ(p.ScreenId(), -205);
    p = {1484573571, 7, {}};
    // A first number whose product with 100 exceeds 32 bits wraps, as the unsigned arithmetic cast
    // back to int32 shows.
    EXPECT_EQ(p.ScreenId(), static_cast<std::int32_t>(1484573571u * 100u + 7u));
}
