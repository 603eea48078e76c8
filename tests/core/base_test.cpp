/*
 * Checks the numeric, text and date helpers of the base library against fixed expectations and,
 * for decimal text, against the C library itself. The rounding and formatting tests pin down which
 * tie rule each function uses and where fixed notation gives way to scientific. The randomized
 * tests use fixed seeds, so a failing value comes back on every run. The money tests cover the
 * exact whole-cents path, the floating path and the shown-as-zero rule. The rest fix the
 * day/month/year date text, whole-argument command-line switches and what the single-byte code
 * page can hold.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "base/CalendarDate.h"
#include "base/CommandLine.h"
#include "base/Cp1252.h"
#include "base/DecimalText.h"
#include "base/Money.h"
#include "base/Extended.h"

using namespace varlo;

// Each row gives the result of all three modes for one input, and only ties tell them apart:
// nearest-even sends 2.5 to 2 and 3.5 to 4, half-away sends both away from zero, and truncation
// keeps -0.5 at 0 while half-away makes it -1.
TEST(Rounding, ModesDifferOnHalves) {
    struct Case {
        Extended x, even, away, trunc;
    } cases[] = {
        {2.5L, 2, 3, 2}, {3.5L, 4, 4, 3}, {-2.5L, -2, -3, -2}, {-0.5L, 0, -1, 0}, {1.49L, 1, 1, 1}, {7, 7, 7, 7},
    };
    for (const auto& c : cases) {
        // Extended values are streamed as double, so a failure names the row that failed.
        EXPECT_EQ(NearestEven(c.x), c.even) << static_cast<double>(c.x);
        EXPECT_EQ(HalfAwayFromZero(c.x), c.away) << static_cast<double>(c.x);
        EXPECT_EQ(Truncate(c.x), c.trunc) << static_cast<double>(c.x);
    }
}

// Out-of-range inputs clamp to the int32 limits instead of wrapping. 2147483647.4 rounds to
// exactly INT32_MAX, and -2.5 is a tie that goes to the even -2.
TEST(Rounding, Int32Saturates) {
    EXPECT_EQ(NearestEvenInt32(1e12L), INT32_MAX);
    EXPECT_EQ(NearestEvenInt32(-1e12L), INT32_MIN);
    EXPECT_EQ(NearestEvenInt32(2147483647.4L), INT32_MAX);
    EXPECT_EQ(NearestEvenInt32(-2.5L), -2);
}

// 2.125 and 2.375 are exact in binary, so their third decimals are true ties: 2.12 keeps the even
// 2 and 2.38 moves up to the even 8. A count of -1 turns 7.25 into 7, the same as a count of 0,
// and 19 decimals leave 1.25 unchanged.
TEST(Rounding, DecimalsToEvenKeepValuesWithoutAFraction) {
    struct Case {
        Extended x;
        int decimals;
        const char* rounded; // to 6 places
    } cases[] = {
        {2.125L, 2, "2.120000"}, {2.375L, 2, "2.380000"}, {-2.125L, 2, "-2.120000"}, {2.5L, 0, "2.000000"},
        {7.25L, -1, "7.000000"}, {1.25L, 19, "1.250000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(RoundDecimalsNearestEven(c.x, c.decimals), 6, 18), c.rounded) << c.decimals;
    EXPECT_EQ(RoundDecimalsNearestEven(0x1p64L + 1024, 2), 0x1p64L + 1024); // no fraction left, nothing to overflow
    // NaN never compares equal to itself, so the result is checked with isnan.
    EXPECT_TRUE(std::isnan(RoundDecimalsNearestEven(NAN, 2)));
    // FormatPlainFixed writes every integer digit, so 1e20 keeps all 21 digits where FormatFixed
    // would switch to scientific notation.
    EXPECT_EQ(FormatPlainFixed(123456789, 0), "123456789");
    EXPECT_EQ(FormatPlainFixed(1e20L, 2), "100000000000000000000.00");
}

TEST(DecimalText, FixedRoundsHalfAwayAndFallsBackToScientific) {
    struct Case {
        Extended value;
        int decimals, precision;
        const char* text;
    } cases[] = {
        {1234.5L, 0, 8, "1235"},     {1234.5L, 2, 12, "1234.50"},  {-1234.5L, 0, 8, "-1235"},
        {0.125L, 2, 12, "0.13"},     {1.005L, 2, 12, "1.01"},      {0.0011L, 0, 8, "0"},
        {0.4L, 0, 8, "0"},           {-0.4L, 0, 8, "0"},           {99999999.5L, 0, 8, "1E8"},
        {123456789, 0, 8, "1.2345679E8"}, {60012, 0, 8, "60012"}, {0.005L, 2, 12, "0.01"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals, c.precision), c.text);
}

// Whole dollars and cents take a shorter road to their digits than other values; both must give the 18
// correctly rounded significant digits the C library's %.18Lg gives.
TEST(DecimalText, GeneralAgreesWithTheCLibraryOnAmountsAndOtherValues) {
    // Seed 7 gives the same 20000 rounds on every run.
    std::mt19937_64 random(7);
    auto check = [](Extended v) {
        if (std::fabs(v) < 1e-4L) return; // the library writes its exponent another way
        char want[64];
        std::snprintf(want, sizeof want, "%.18Lg", v);
        ASSERT_EQ(FormatGeneral(v), want) << want;
        // Reading the 18-digit library text back must not change the two-decimal text, so
        // FormatFixed gives one answer for a value and for its printed form.
        ASSERT_EQ(FormatFixed(v, 2, 18), FormatFixed(*ParseDecimal(want), 2, 18)) << want;
    };
    for (int i = 0; i < 20000; ++i) {
        auto cents = static_cast<std::int64_t>(random() % 100000000000000000ULL); // up to 17 digits
        if (cents == 0) continue;
        // Odd rounds are negative, so each value shape is checked with both signs.
        Extended sign = i % 2 ? -1 : 1;
        check(sign * static_cast<Extended>(cents) / 100);                     // cents
        check(sign * static_cast<Extended>(cents % 1000000000000LL + 1));       // whole dollars
        check(sign * static_cast<Extended>(cents % 100000000 + 1) / 10000);     // four decimals
        check(sign * static_cast<Extended>(cents) / 3);                       // not short
        // A small integer scaled by up to 2^-39 is exact in binary but has a long decimal
        // expansion.
        check(sign * std::ldexp(static_cast<Extended>(cents % 1000003 + 1), -int(random() % 40)));
    }
    // The edge values include 17-digit amounts and 1e16 + 1, where 18 digits are just enough, and
    // decimals such as 0.1 and 2.675 whose binary values differ from their written forms.
    for (Extended v : {0.01L, 0.0001L, 0.00015L, 99999999999999999.0L, 999999999999999.99L, 1e16L + 1, 0.1L,
                       0.29L, 1.005L, 2.675L})
        check(v);
}

// Short decimal texts are read without the C library; every text must read as strtold reads it.
TEST(DecimalText, ParseAgreesWithTheCLibrary) {
    // Seed 11 fixes the 100000 texts.
    std::mt19937_64 random(11);
    auto check = [](const std::string& text) {
        Extended want = std::strtold(text.c_str(), nullptr);
        std::optional<Extended> got = ParseDecimal(text);
        ASSERT_TRUE(got) << text;
        ASSERT_EQ(std::memcmp(&*got, &want, 10), 0) << text; // bit for bit, the sign of zero too
    };
    for (int i = 0; i < 100000; ++i) {
        int length = static_cast<int>(random() % 24) + 1; // up to 24 digits: past the 19 of the short road
        std::string digits;
        for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
        // The point's position runs from 0 to size + 1. Position size + 1 leaves out the point, so
        // some texts are whole numbers and others begin or end with the point.
        auto point = static_cast<std::size_t>(random() % (digits.size() + 2));
        if (point <= digits.size()) digits.insert(point, ".");
        // Every third text is negative, so texts made only of zeros must read as negative zero.
        check((i % 3 == 0 ? "-" : "") + digits);
    }
    // The fixed texts cover negative zeros, the largest 19-digit number, 2^64 - 1, a bare leading
    // or trailing point, a tiny fraction, and leading zeros that make a text long while its value
    // stays short.
    for (const char* text : {"0", "-0", "-0.0", "9999999999999999999", "18446744073709551615", "0.1", "5.",
                             ".5", "1234567890.123456789", "0.0000000000000000001", "00000000000000000001.5"})
        check(text);
}

// Commas group thousands after the dollar sign, and the minus sign comes before the dollar sign.
// At zero decimals, 1234567.5 is a tie that goes away from zero to $1,234,568, and 0.4 gives $0.
TEST(DecimalText, CurrencyGroupsThousands) {
    EXPECT_EQ(FormatMoney(8612, 0, 8), "$8,612");
    EXPECT_EQ(FormatMoney(1234567.5L, 0, 8), "$1,234,568");
    EXPECT_EQ(FormatMoney(-1234.5L, 2, 10), "-$1,234.50");
    EXPECT_EQ(FormatMoney(999, 0, 8), "$999");
    EXPECT_EQ(FormatMoney(0.4L, 0, 8), "$0");
}

// Whole cents take the exact path: the import's messages and grid cells, negatives and the largest amounts.
TEST(Money, CentsGroupedPlainAndWhole) {
    struct Case {
        std::int64_t cents;
        int decimals;
        TMoneyForm form;
        const char* text;
    } cases[] = {
        {123456, 2, TMoneyForm::mfGrouped, "$1,234.56"},
        {5, 2, TMoneyForm::mfGrouped, "$0.05"},
        {-150, 2, TMoneyForm::mfGrouped, "-$1.50"},
        {123456, 2, TMoneyForm::mfPlain, "1234.56"},
        {-150, 2, TMoneyForm::mfPlain, "-1.50"},
        {-50, 2, TMoneyForm::mfPlain, "-0.50"},
        {100000000, 0, TMoneyForm::mfGrouped, "$1,000,000"},
        {INT64_MIN, 2, TMoneyForm::mfGrouped, "-$92,233,720,368,547,758.08"},
        {0, 0, TMoneyForm::mfPlain, "0"},
    };
    // The plain form drops the dollar sign and the commas. -50 must keep its leading zero as
    // -0.50. INT64_MIN has no positive int64 of the same size, yet its full magnitude must still
    // be written.
    for (const Case& c : cases) EXPECT_EQ(FormatMoneyCents(c.cents, c.decimals, c.form), c.text) << c.cents;
    // The Extended overload takes the same form argument, so plain text applies to it too.
    EXPECT_EQ(FormatMoney(-1234.5L, 2, 10, TMoneyForm::mfPlain), "-1234.50");
}

// One rule for a figure shown as zero, in every report: the explicit zero and smaller either side.
TEST(Money, ShownAsZero) {
    // The explicit zero, either sign of it and 0.0005 all count as zero, while 0.0012 and 0.004 do
    // not, so the cut lies between 0.0005 and 0.0012. Figures that are not zero are shown in
    // general form.
    struct Case {
        Extended value;
        bool zero;
        const char* shown;
    } cases[] = {
        {0, true, "0"},          {kExplicitZero, true, "0"}, {-kExplicitZero, true, "0"},
        {0.0005L, true, "0"},    {0.0012L, false, "0.0012"}, {-0.01L, false, "-0.01"},
        {0.004L, false, "0.004"}, {1485, false, "1485"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownAsZero(c.value), c.zero) << c.shown;
        EXPECT_EQ(FormatShown(c.value), c.shown);
    }
}

TEST(DecimalText, GeneralAndParseRoundTrip) {
    // General text uses at most 18 significant digits with no trailing zeros, and large values use
    // a capital E, as in 1E20.
    EXPECT_EQ(FormatGeneral(1234.5L), "1234.5");
    EXPECT_EQ(FormatGeneral(0.0011L), "0.0011");
    EXPECT_EQ(FormatGeneral(-60012), "-60012");
    EXPECT_EQ(FormatGeneral(0), "0");
    EXPECT_EQ(FormatGeneral(-1.0L / 3.0L), "-0.333333333333333333"); // 18 significant digits at most
    EXPECT_EQ(FormatGeneral(1e20L), "1E20");
    // Each of these values, including the 17-digit 12345678901234567, must read back exactly from
    // its own general text.
    for (Extended v : {0.0011L, 1234.5L, 1e-7L, 12345678901234567.0L})
        EXPECT_EQ(*ParseDecimal(FormatGeneral(v)), v) << FormatGeneral(v);
}

// A stored figure as a person sees it: the explicit zero is 0, never the marker.
TEST(DecimalText, ShownFiguresHideTheExplicitZero) {
    const std::pair<Extended, const char*> cases[] = {
        {kExplicitZero, "0"}, {0, "0"}, {-kExplicitZero, "0"}, {1578, "1578"}, {-200, "-200"}, {1234.5L, "1234.5"},
        {0.01L, "0.01"},
    };
    // The failure message shows FormatGeneral's text, because FormatShown would print the explicit
    // zero as 0.
    for (auto [value, shown] : cases) EXPECT_EQ(FormatShown(value), shown) << FormatGeneral(value);
}

TEST(DecimalText, ParseAcceptsDecimalNumbersOnly) {
    // Surrounding spaces, a plus sign, a missing integer part and an exponent are accepted. A
    // thousands comma, a currency sign, a doubled sign, a second point or trailing letters make
    // the whole text fail, and no prefix of it is read.
    EXPECT_EQ(ParseDecimal(" 12.5 "), 12.5L);
    EXPECT_EQ(ParseDecimal("-.5"), -0.5L);
    EXPECT_EQ(ParseDecimal("+3"), 3.0L);
    EXPECT_EQ(ParseDecimal("1e3"), 1000.0L);
    for (const char* bad : {"", " ", "abc", "1,5", "1.2.3", "--1", "$5", "12a", "+-1"})
        EXPECT_FALSE(ParseDecimal(bad).has_value()) << bad;
}

TEST(CalendarDate, ParseFormatAndBlank) {
    // The day comes first, then the month, and one-digit fields are accepted. Format pads the day
    // and month to two digits and the year to four.
    EXPECT_EQ(CalendarDate::Parse("01/07/2004"), (CalendarDate{2004, 7, 1}));
    EXPECT_EQ(CalendarDate::Parse("1/7/2004"), (CalendarDate{2004, 7, 1}));
    EXPECT_EQ((CalendarDate{2005, 6, 30}).Format(), "30/06/2005");
    EXPECT_EQ((CalendarDate{5, 1, 9}).Format(), "09/01/0005");
    EXPECT_EQ((CalendarDate{12004, 12, 31}).Format(), "31/12/2004"); // four digits of the year at most
    // 2004 is a leap year, so its 29 February parses. 2005 has no 29 February, and day 31 of
    // April, day 0, month 13 and a two-digit year are all rejected.
    EXPECT_TRUE(CalendarDate::Parse("29/02/2004").has_value());
    for (const char* bad : {"29/02/2005", "31/04/2005", "00/01/2005", "01/13/2005", "01/01/05", "a1/01/2005", ""})
        EXPECT_FALSE(CalendarDate::Parse(bad).has_value()) << bad;

    // Empty text, spaces, bare separators and an impossible date such as 31/02 all count as blank,
    // so an invalid date is treated the same as no date.
    EXPECT_TRUE(DateTextBlank(""));
    EXPECT_TRUE(DateTextBlank("          "));
    EXPECT_TRUE(DateTextBlank("  /  /    "));
    EXPECT_TRUE(DateTextBlank("31/02/2005"));
    EXPECT_FALSE(DateTextBlank("28/02/2005"));
    EXPECT_FALSE(DateTextBlank("28/02/2005 and more")); // only the first ten characters count
}

// /V is matched in any case but only as a whole argument after the program name, so /VERBOSE, x/V
// and a leading /V do not set it. A quoted "/V" still counts, and an empty line sets nothing.
TEST(CommandLine, SwitchesAreWholeArgumentsWithoutCase) {
    struct Case {
        const char* line;
        bool accessibility, support;
    } cases[] = {
        {"host.exe /V", true, false},          {"host.exe /v", true, false},
        {"host.exe /VERBOSE", false, false},   {"host.exe x/V", false, false},
        {"/V host.exe", false, false},         {"host.exe supportz /v", true, true},
        {"\"my host.exe\" \"/V\"", true, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        auto s = ReadModuleSwitches(c.line);
        EXPECT_EQ(s.accessibility, c.accessibility) << c.line;
        EXPECT_EQ(s.support, c.support) << c.line;
    }
    // Quotes join words into one argument and are removed, and a run of spaces makes no empty
    // argument.
    EXPECT_EQ(SplitCommandLine("a \"b c\"  d"), (std::vector<std::string>{"a", "b c", "d"}));
}

TEST(Cp1252, RoundTripsEverySingleByte) {
    std::string all;
    // Bytes 1 to 255 must each survive conversion to UTF-8 and back.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(Utf8ToCp1252("\xE2\x98\x83"), "?");   // no single-byte form
}

// What the return file can hold is decided in one place: every character of the 251 assigned bytes and
// the five C1 controls standing for the unassigned ones, and nothing else.
TEST(Cp1252, HoldsExactlyTheCharactersOfItsBytes) {
    int held = 0;
    // Every code point a Windows-1252 byte maps to lies below 0x3000, so this count covers them
    // all.
    for (char32_t cp = 0; cp < 0x3000; ++cp) held += Cp1252Holds(cp) ? 1 : 0;
    EXPECT_EQ(held, 256);
    // U+0081 is one of the C1 controls kept for an unassigned byte. U+0080 is not held, because
    // byte 0x80 stands for the euro sign.
    for (char32_t cp : {U'\u00e9', U'\u00fc', U'\u2013', U'\u20ac', U'\u0081'}) EXPECT_TRUE(Cp1252Holds(cp)) << static_cast<unsigned>(cp);
    for (char32_t cp : {U'\u03b1', U'\u4e2d', U'\u0100', U'\u0080', U'\U0001F600'}) EXPECT_FALSE(Cp1252Holds(cp)) << static_cast<unsigned>(cp);

    // FirstUnheldCharacter reads UTF-8 and returns the first code point that Cp1252Holds rejects,
    // or nothing when every code point is held.
    EXPECT_FALSE(FirstUnheldCharacter("Caf\xC3\xA9 \xE2\x80\x93 ok").has_value());
    EXPECT_EQ(FirstUnheldCharacter("ab\xCE\xB1\xE4\xB8\xAD").value_or(0), U'\u03b1') << "the first one";
    EXPECT_EQ(FirstUnheldCharacter("\xF0\x9F\x98\x80").value_or(0), U'\U0001F600');
    EXPECT_FALSE(FirstUnheldCharacter("bad \xE9 byte").has_value()) << "a malformed byte reads as Latin-1";
    EXPECT_FALSE(FirstUnheldCharacter("").has_value());
    // A printable character is shown quoted in UTF-8, followed by its code as U+ with at least
    // four hex digits, or five for the emoji above FFFF.
    EXPECT_EQ(DescribeCharacter(U'\u03b1'), "\"\xCE\xB1\" (U+03B1)");
    EXPECT_EQ(DescribeCharacter(U'\U0001F600'), "\"\xF0\x9F\x98\x80\" (U+1F600)");
    EXPECT_EQ(DescribeCharacter(0x7F), "U+007F") << "a control character by its code alone";
}
