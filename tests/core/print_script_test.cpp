#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "print/ScriptReader.h"
#include "print/ScriptSource.h"

using namespace varlo;

namespace {

// EXPECT rather than ASSERT lets the caller go on with whatever bytes came back, so a compile
// error also surfaces as a later size or count failure.
std::vector<std::uint8_t> Compile(const std::string& source) {
    CompileResult r = CompilePrintScript(source);
    EXPECT_TRUE(r.Ok()) << r.error;
    return r.bytes;
}

std::vector<std::uint8_t> Hex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    // Spaces are skipped and every other pair of characters is read as one hex byte; a lone
    // trailing character is ignored by the i + 1 bound.
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    // Pads with zeros up to the next multiple of 18, so Hex("41 00 0f 00 01 00") gives one full
    // 18-byte record from 6 written bytes.
    out.resize((out.size() + 17) / 18 * 18); // a record's trailing zero bytes
    return out;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Builds the text that follows a T or @ record: a two-byte length that counts the closing zero,
// then the characters and that zero, so "ab" gives 5 bytes with a length of 3. The high length
// byte is always 0, so this helper suits only texts shorter than 255 characters.
std::vector<std::uint8_t> Suffix(const std::string& text) {
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(text.size() + 1), 0};
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    return out;
}

// The worked example of the opening of the CGT worksheet, as the script documentation gives it.
const char* kExampleSource = R"(section 1 condition 0 layout A height 0 keep 0
  A brush 15 solid pen 1 0 solid
  R 0 0 1850 2750
  A brush 15 solid pen 1 0 solid
  R 0 0 1850 100
  A brush 1 solid pen 1 0 solid
  R 0 0 1850 100
  # 0 0 1850 100
  F bg 1 font Arial size 16 style bold colour 15 mode 2
  T "Capital gains tax worksheet"
  # 50 120 0 0
  F bg 15 font Arial size 10 style bold colour 1 mode 0
  T "Name:"
  @ 1300 0 "Date:"
  # 200 120 1000 170
  S 397 entries 50 frame 0x01
)";

// Each Hex call is one padded record and each Suffix is the text of the T or @ record just before
// it, in the order of kExampleSource.
std::vector<std::uint8_t> ExampleBytes() {
    return Bytes({Hex("21 18 01 4a 01 00 00 41 00 00 00 00 0c 44 f9 bf b8 19"), Hex("41 00 0f 00 01 00"),
                  Hex("52 00 00 00 00 00 3a 07 be 0a"), Hex("41 00 0f 00 01 00"), Hex("52 00 00 00 00 00 3a 07 64 00"),
                  Hex("41 00 01 00 01 00"), Hex("52 00 00 00 00 00 3a 07 64 00"), Hex("23 00 00 00 00 00 3a 07 64 00"),
                  Hex("46 00 01 00 10 01 0f 02 00 00"), Hex("54 00 00 00 00 00 cc b2 c6 00"),
                  Suffix("Capital gains tax worksheet"), Hex("23 00 32 00 78 00"), Hex("46 00 0f 00 0a 01 01 00"),
                  Hex("54 00 00 00 00 00 90 b4 c6 00"), Suffix("Name:"), Hex("40 00 14 05 00 00 e8 b4 c6 00"),
                  Suffix("Date:"), Hex("23 00 c8 00 78 00 e8 03 aa 00"), Hex("53 00 32 8d 01 00 00 00 01 0b")});
}

// A missing file gives an empty vector, which the round-trip test rejects before reading.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Every byte the reader reads agrees with the example; bytes it never reads (the header's byte 1 and 12..17,
// the text records' leftovers in 6..9) are left out of the comparison. The record count is the example's
// own (its section goes on past the opening).
TEST(PrintScriptTest, CompilingTheWorksheetOpeningGivesTheExampleBytes) {
    std::vector<std::uint8_t> compiled = Compile(kExampleSource);
    std::vector<std::uint8_t> expected = ExampleBytes();
    // The sizes can match even though the header counts differ, because only bytes 3 and 4 hold
    // the count.
    ASSERT_EQ(compiled.size(), expected.size());
    PrintScript a = ReadPrintScript(compiled);
    ASSERT_FALSE(a.damaged) << a.problem;
    // The example's header counts all 330 records of the section; compare the opening record by record.
    std::vector<std::uint8_t> truncated = expected;
    // Bytes 3 and 4 hold the record count low byte first; putting the compiled count there lets
    // the reader stop where the example's bytes end instead of reporting damage.
    truncated[3] = static_cast<std::uint8_t>(a.sections[0].records.size());
    truncated[4] = 0;
    PrintScript b = ReadPrintScript(truncated);
    ASSERT_FALSE(b.damaged) << b.problem;
    // Bytes 3 and 4 are left out here since the count was just overwritten.
    EXPECT_EQ(compiled[2], expected[2]);
    for (std::size_t at : {5u, 6u, 7u, 8u, 9u, 10u, 11u}) EXPECT_EQ(compiled[at], expected[at]) << "header byte " << at;
    ASSERT_EQ(a.sections[0].records.size(), b.sections[0].records.size());
    for (std::size_t i = 0; i < a.sections[0].records.size(); ++i) {
        const ScriptRecord& x = a.sections[0].records[i];
        const ScriptRecord& y = b.sections[0].records[i];
        for (std::size_t k = 0; k < kScriptRecordSize; ++k) {
            bool leftover = (x.Kind() == 'T' || x.Kind() == '@') && k >= 6 && k <= 9;
            if (!leftover) EXPECT_EQ(x.bytes[k], y.bytes[k]) << "record " << i << " byte " << k;
        }
        EXPECT_EQ(x.hasText, y.hasText);
        EXPECT_EQ(x.text, y.text);
    }
    // Index 12 is the @ following the "Name:" text, after the header's three fill-and-rectangle
    // pairs, the title's #, F and T, and the #, F and T of "Name:".
    EXPECT_EQ(a.sections[0].records[12].text, "Date:"); // the "@" after a "T" carries its own text
    EXPECT_EQ(a.sections[0].records[14].Field(), 397);
}

// Every length in the bytes is checked against what remains; a damaged script keeps the complete sections
// before the damage.
TEST(PrintScriptTest, ReaderOverGoodAndBrokenBytes) {
    std::vector<std::uint8_t> two = Compile("section 1 condition 0 layout A height 0 keep 0\n  # 1 2 3 4\n  T \"ab\"\n"
                                            "section 2 condition 0 layout A height 0 keep 0\n  T \"cd\"\n  @ 5 6 \"ef\"\n");
    // Six records (two headers, #, T, T, @) plus three texts of 5 bytes each: a two-byte length,
    // two characters and a closing zero.
    ASSERT_EQ(two.size(), 18u * 6 + 5 * 3);
    // The second header starts after the first header, the #, the T and the 5 bytes of "ab".
    std::size_t second = 18 * 3 + 5;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t sections;
        bool damaged;
    };
    // Copies the script with one byte replaced, so each case damages exactly one spot.
    auto with = [&](std::size_t at, std::uint8_t v) {
        auto b = two;
        b[at] = v;
        return b;
    };
    // Keeps only the first n bytes, giving scripts cut at a chosen offset.
    auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(two.begin(), two.begin() + static_cast<long>(n)); };
    // Offset 18 * 3 is the first byte of the "ab" length, and second + 18 * 2 + 1 falls between
    // the two length bytes of "cd". The first section survives only when the damage lies in the
    // second.
    const Case cases[] = {
        {"whole", two, 2, false},
        {"empty", {}, 0, false},
        {"cut inside the second header", cut(second + 7), 1, true},
        {"cut inside a text", cut(two.size() - 2), 1, true},
        {"cut inside a text length", cut(second + 18 * 2 + 1), 1, true},
        {"count beyond the bytes", with(3, 200), 0, true},
        {"count of 65535", [&] { auto b = with(3, 0xff); b[4] = 0xff; return b; }(), 0, true},
        {"text length 0", with(18 * 3, 0), 0, true},
        {"negative text length", [&] { auto b = with(18 * 3, 0xff); b[18 * 3 + 1] = 0xff; return b; }(), 0, true},
        {"text length past the end", with(18 * 3 + 1, 0x7f), 0, true},
        {"second section not a header", with(second, 'T'), 1, true},
        {"a header counted inside a section", with(18, '!'), 0, true},
    };
    for (const Case& c : cases) {
        PrintScript s = ReadPrintScript(c.bytes);
        EXPECT_EQ(s.sections.size(), c.sections) << c.name;
        EXPECT_EQ(s.damaged, c.damaged) << c.name;
        if (c.damaged) EXPECT_FALSE(s.problem.empty()) << c.name;
    }
    PrintScript whole = ReadPrintScript(two);
    EXPECT_EQ(whole.sections[1].records[1].text, "ef");
}

// A parser that skipped the "@" suffix after a "T" with only "#", "A" or "F" between would lose the
// records that follow; an "@" after a rectangle carries no text.
TEST(PrintScriptTest, RepeatCarriesATextOnlyAfterAText) {
    std::vector<std::uint8_t> b = Compile("section 1 condition 0 layout A height 0 keep 0\n  T \"x\"\n  # 0 0 0 0\n"
                                          "  A brush 1 solid pen 1 0 solid\n  F bg 1 font Arial size 8 style regular colour 1 mode 0\n"
                                          "  @ 10 0 \"y\"\n  R 0 0 10 10\n  @ 10 0\n  # 1 1 1 1\n");
    // The expected 8 records are T, #, A, F, @, R, @ and #; misreading either @ would shift every
    // record after it.
    PrintScript s = ReadPrintScript(b);
    ASSERT_FALSE(s.damaged) << s.problem;
    ASSERT_EQ(s.sections[0].records.size(), 8u);
    EXPECT_EQ(s.sections[0].records[4].text, "y");
    EXPECT_FALSE(s.sections[0].records[6].hasText);
    // Left() of 1 on the last # shows the reader stayed aligned after both @ records.
    EXPECT_EQ(s.sections[0].records[7].Left(), 1);
}

TEST(PrintScriptTest, CompilerRefusesWhatTheEngineCouldNotUse) {
    const std::pair<const char*, const char*> refused[] = {
        {"  T \"x\"\n", "before the first section"},
        {"section 1 condition 0 layout A height 0 keep 0\n  G height 40 list 803 entries 21\n", "not closed"},
        {"section 1 condition 0 layout A height 0 keep 0\n  h\n", "closes no open block"},
        {"section 1 condition 0 layout A height 0 keep 0\n  H height 10\n  K height 10\n  k\n  h\n", "inside block"},
        {"section 1 condition 0 layout A height 0 keep 0\n  R 0 0 1861 10\n", "outside"},
        {"section 1 condition 0 layout A height 0 keep 0\n  R 0 -1 10 10\n", "outside"},
        {"section 1 condition 0 layout A height 0 keep 0\n  S 1105 column 2 format 9\n", "entries per row"},
        {"section 1 condition 0 layout A height 0 keep 0\n  G height 40 list 803 entries 0\n  g\n", "outside"},
        {"section 1 condition 0 layout A height 0 keep 0\n  F bg 1 font Arial size 8 style regular colour 1 mode 6\n"
         "  S 397\n", "text mode 6"},
        {"section 1 condition 0 layout A height 0 keep 0\n  R 0 0 1 1\n  @ 1 1 \"x\"\n", "only after"},
        {"section 1 condition 0 layout A height 0 keep 0\n  T \"x\n", "closing quote"},
        {"section 1 condition 0 layout A height 0 keep 0\n  S 2313\n", "outside"},
        {"section 1 condition 0 layout A height 0 keep 0\n  Q 1\n", "unknown record"},
    };
    // Each source must fail, and its error must contain the listed words, so a refusal for some
    // other reason still fails the test.
    for (auto [source, why] : refused) {
        CompileResult r = CompilePrintScript(source);
        EXPECT_FALSE(r.Ok()) << source;
        EXPECT_NE(r.error.find(why), std::string::npos) << source << " -> " << r.error;
    }
    // A flowing section may go up by a row height: the cells of one table row.
    EXPECT_TRUE(CompilePrintScript("section 1 condition 803 layout R height 0 keep 0\n  R 0 -120 100 120\n").Ok());
}

// Each compiled script reads to its last byte, and decompiling and compiling again gives the same bytes.
TEST(PrintScriptTest, TheSevenScriptsReadToTheirLastByteAndRoundTrip) {
    // Each script name with its expected number of sections.
    const std::pair<const char*, std::size_t> scripts[] = {{"CGTWSHT", 1}, {"CGTASSET", 1}, {"CGTNASS", 1},
                                                           {"CGTCHOICE", 2}, {"CGTCHOICEOLD", 1}, {"CGTDISEV", 3},
                                                           {"SCHEDCGT", 4}};
    for (auto [name, sections] : scripts) {
        std::vector<std::uint8_t> bytes = ReadFileBytes(std::string(VARLO_SCRIPT_DIR) + "/" + name + ".bin");
        // An empty result means the file could not be read, which would otherwise pass as a script
        // with no sections.
        ASSERT_FALSE(bytes.empty()) << name;
        PrintScript s = ReadPrintScript(bytes);
        EXPECT_FALSE(s.damaged) << name << ": " << s.problem;
        EXPECT_EQ(s.sections.size(), sections) << name;
        CompileResult again = CompilePrintScript(DecompilePrintScript(bytes));
        ASSERT_TRUE(again.Ok()) << name << ": " << again.error;
        EXPECT_EQ(again.bytes, bytes) << name;
    }
}
