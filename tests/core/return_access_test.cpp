// What the host asks before it starts the module on a return: the number's rules, and a folder left byte
// for byte as it was by every refusal.
#include <gtest/gtest.h>

#include <optional>

#include "DataFileBytes.h"
#include "access/ReturnAccess.h"
#include "store/FileStore.h"

using namespace varlo;
using namespace filebytes;

// Spaces are dropped from the key, so "123 456 782" keys as "123456782". A blank or all-space
// entry is refused as not entered and gives an empty key. Nine digits can still fail the check, as
// "123456789" and "000000000" do. The non-digit in "12345678a" is dropped, leaving an eight-digit
// key that is refused.
TEST(ReturnAccessTest, NumbersForANewReturn) {
    struct Case {
        const char* typed;
        std::string key;
        std::string_view refusal;
    } cases[] = {
        {"123 456 782", "123456782", ""}, {"123456782", "123456782", ""},
        {"876543210", "876543210", ""},   {"", "", kEnterTFNText},
        {"   ", "", kEnterTFNText},       {"123456789", "123456789", kInvalidTFNMessage},
        {"000000000", "000000000", kInvalidTFNMessage}, {"12345678a", "12345678", kInvalidTFNMessage},
    };
    for (const Case& c : cases) {
        KeyDecision d = NewReturnKey(c.typed);
        EXPECT_EQ(d.refusal, c.refusal) << c.typed;
        EXPECT_EQ(d.key, c.key) << c.typed;
    }
}

// Each case runs in its own temporary folder. Afterwards the file must be byte-identical, and the
// folder must hold exactly that file, or nothing when no file was written. So neither a refusal
// nor the accepted damaged file may create, rename or rewrite anything.
TEST(ReturnAccessTest, NumbersForAnExistingReturn) {
    // Record bytes that make the file damaged past its prologue. The number still opens that file.
    Bytes bad = Cat({I32(5), {dtCurrency, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, I32(0)});
    struct Case {
        const char* name;
        std::optional<Bytes> file; // none: no file at all
        const char* typed;
        std::string_view refusal;
    } cases[] = {
        {"its number", Encipher(Prologue(), "123456782"), "123 456 782", ""},
        {"another valid number", Encipher(Prologue(), "123456782"), "876 543 210", kKeyDoesNotOpenText},
        {"a number failing its check digit", Encipher(Prologue(), "123456782"), "123456789", kInvalidTFNMessage},
        {"no number", Encipher(Prologue(), "123456782"), " ", kEnterTFNText},
        {"another year", Encipher(Cat({Header(2004), I32(0), I32(0), I32(0)}), "123456782"), "123456782",
         kOtherYearReturnText},
        // The number is right; the module reports the damage and keeps the file aside.
        {"damaged further on", Encipher(Cat({Prologue(), bad}), "123456782"), "123456782", ""},
        {"not a return", Bytes(13, 0x55), "123456782", kKeyDoesNotOpenText},
        {"missing", std::nullopt, "123456782", kReturnMissingText},
    };
    for (const Case& c : cases) {
        TempFolder f;
        fs::path p = f.path / "R.TAX";
        if (c.file) WriteAll(p, *c.file);
        KeyDecision d = OpenReturnKey(p, c.typed);
        EXPECT_EQ(d.refusal, c.refusal) << c.name;
        if (c.file) {
            EXPECT_EQ(ReadAll(p), *c.file) << c.name;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(f.path), fs::directory_iterator()), c.file ? 1 : 0) << c.name;
    }
}

// Creating onto an existing path is refused with kReturnExistsText even for another number. The
// file's bytes stay as they were and no backup is written beside it. A path inside a missing
// folder gets some non-empty refusal.
TEST(ReturnAccessTest, AnEmptyReturnNeverReplacesAFile) {
    TempFolder f;
    fs::path p = f.path / "NEW.TAX";
    ASSERT_EQ(CreateEmptyReturn(p, "123456782", 2004), "");
    EXPECT_EQ(OpenReturnKey(p, "123 456 782").refusal, "");
    Bytes first = ReadAll(p);
    EXPECT_EQ(CreateEmptyReturn(p, "876543210", 2004), kReturnExistsText);
    EXPECT_EQ(ReadAll(p), first);
    EXPECT_FALSE(fs::exists(BackupPath(p)));
    EXPECT_NE(CreateEmptyReturn(f.path / "no-such-folder" / "NEW.TAX", "123456782", 2004), "");
}
