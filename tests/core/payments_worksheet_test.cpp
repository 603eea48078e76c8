// The non-assessable payments worksheet of shares and trust interests, with figures worked by hand.
#include <gtest/gtest.h>

#include "base/DecimalText.h"
#include "cgt/PaymentsWorksheet.h"
#include "cgt_fixture.h"

using namespace varlo;
using test::AssetFields;

namespace {

constexpr int kCols = 23;

// The rows of the worksheet whose description starts with `prefix`.
std::vector<StringList> RowsStarting(const PaymentsWorksheet& s, const std::string& prefix) {
    std::vector<StringList> out;
    for (std::size_t i = 0; i + kCols <= s.rows.size(); i += kCols)
        if (s.rows[i + 4].rfind(prefix, 0) == 0) out.emplace_back(s.rows.begin() + i, s.rows.begin() + i + kCols);
    return out;
}

} // namespace

// Cost 1,000 (1 March 1998, index 120.3, factor 1.026), one payment of 1,500 on 1 August 2004: totals 1,000
// and 1,026, the bases are used up, 500 is a discount-method gain and 474 an indexation-method gain of the
// income year, and the rows carried to 2 August 2004 hold 0.
TEST(PaymentsWorksheet, APaymentLargerThanTheCostBaseIsAGain) {
    AssetFields a;
    a.Type("SN").Acquired("01/03/1998");
    a.Cost("1 - Purchase/Acquisition cost", "01/03/1998", "1000");
    a.SharePayment("01/08/2004", "1500");
    PaymentsWorksheet s = CalculatePayments(a.t, 451);

    EXPECT_EQ(s.yearsHeld, 1); // no event date yet: both methods stay open
    EXPECT_EQ(s.paymentsProcessed, 1);
    EXPECT_EQ(s.struckDate, "01/08/2004");
    EXPECT_EQ(s.bases, (std::array<Extended, 3>{0, 0, 0}));
    EXPECT_EQ(s.discountThisYear, 500);
    EXPECT_EQ(s.indexedThisYear, 474);
    EXPECT_EQ(s.discountPriorYears, 0);
    EXPECT_TRUE(s.gainThisYear);

    auto cost = RowsStarting(s, "cost");
    ASSERT_EQ(cost.size(), 1u);
    EXPECT_EQ(cost[0][9], "1000.00");
    EXPECT_EQ(cost[0][10], "120.3");
    EXPECT_EQ(cost[0][11], "123.4");
    EXPECT_EQ(cost[0][12], "1.026");
    EXPECT_EQ(cost[0][13], "1026.00");
    EXPECT_EQ(cost[0][22], "*");
    auto payment = RowsStarting(s, "Capital receipt");
    ASSERT_EQ(payment.size(), 1u);
    EXPECT_EQ(payment[0][3], "01/08/2004");
    EXPECT_EQ(payment[0][6], "G1");
    EXPECT_EQ(payment[0][16], "1500");
    auto totals = RowsStarting(s, "Total Cost bases at 01/08/2004");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0][19], "1000.00");
    EXPECT_EQ(totals[0][20], "1026.00");
    auto adjusted = RowsStarting(s, "Adjusted Costbase 01/08/2004");
    ASSERT_EQ(adjusted.size(), 1u);
    EXPECT_EQ(adjusted[0][19], "0.00");
    auto carried = RowsStarting(s, "Cost base - Indexed at 02/08/2004");
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0][0], "02/08/2004");
    EXPECT_EQ(carried[0][7], "0.00");
    EXPECT_EQ(carried[0][22], ""); // waits for the next payment
    EXPECT_EQ(RowsStarting(s, "Cost base - non-indexed  at 02/08/2004").size(), 1u);

    StorePaymentsWorksheet(a.t, s);
    EXPECT_EQ(a.t.GetFieldStr(1151), "01/08/2004");
    EXPECT_EQ(a.t.GetFieldVal(1155), 500);
    EXPECT_EQ(a.t.GetFieldVal(1157), 474);
    EXPECT_TRUE(a.t.FieldChecked(1198));
    EXPECT_EQ(*a.t.GetFieldLst(1199), s.rows);
}

// Cost 10,000 (July 1996, factor 123.4 / 120.1 = 1.027); payments of 2,000 on 15/06/2004 and 9,000 on
// 10/10/2004. The first leaves 8,000 and 8,270; the second starts from those alone (the totals restart) and
// gives gains of 1,000 (discount) and 730 (indexation).
TEST(PaymentsWorksheet, SeveralPaymentsStartFromWhatTheLastOneLeft) {
    AssetFields a;
    a.Type("SN").Acquired("01/07/1996").Str(739, "15/03/2005");
    a.Cost("1 - Purchase/Acquisition cost", "01/07/1996", "10000");
    a.SharePayment("10/10/2004", "9000");
    a.SharePayment("15/06/2004", "2000");
    PaymentsWorksheet s = CalculatePayments(a.t, 451);
    EXPECT_EQ(s.paymentsProcessed, 2);
    EXPECT_EQ(s.struckDate, "10/10/2004");
    auto firstAdjusted = RowsStarting(s, "Adjusted Costbase 15/06/2004");
    ASSERT_EQ(firstAdjusted.size(), 1u);
    EXPECT_EQ(firstAdjusted[0][19], "8000.00");
    EXPECT_EQ(firstAdjusted[0][20], "8270.00");
    auto secondTotals = RowsStarting(s, "Total Cost bases at 10/10/2004");
    ASSERT_EQ(secondTotals.size(), 1u);
    EXPECT_EQ(secondTotals[0][19], "8000.00");
    EXPECT_EQ(secondTotals[0][20], "8270.00");
    EXPECT_EQ(s.bases, (std::array<Extended, 3>{0, 0, 0}));
    EXPECT_EQ(s.discountThisYear, 1000);
    EXPECT_EQ(s.indexedThisYear, 730);
    EXPECT_EQ(s.discountPriorYears, 0);
    // Every row but the last payment's carried rows has been taken into a total.
    int open = 0;
    for (std::size_t i = 0; i < s.rows.size(); i += kCols) open += s.rows[i + 22] != "*";
    EXPECT_EQ(open, 3);
}

TEST(PaymentsWorksheet, PaymentsBeforeTheIncomeYearArePriorYearGains) {
    AssetFields a;
    a.Type("SN").Acquired("01/07/1996");
    a.Cost("1 - Purchase/Acquisition cost", "01/07/1996", "10000");
    a.SharePayment("15/06/2004", "12000");
    PaymentsWorksheet s = CalculatePayments(a.t, 451);
    EXPECT_EQ(s.discountPriorYears, 2000);
    EXPECT_EQ(s.indexedPriorYears, 1730);
    EXPECT_EQ(s.discountThisYear, 0);
    EXPECT_FALSE(s.gainThisYear);
}

TEST(PaymentsWorksheet, TheMethodFlagsMoveOrClearTheGains) {
    struct Case {
        const char* acquired;
        const char* event;
        Extended discount, indexed, other;
        bool discountEnabled, indexedEnabled;
    } cases[] = {
        {"01/07/1996", "", 2000, 1730, 0, true, true},
        {"01/07/1996", "15/09/1999", 0, 1730, 2000, false, true}, // event before the freeze: no discount
        {"01/07/2000", "", 2000, 0, 0, true, false},              // bought after the freeze: no indexation
        {"01/07/2004", "01/07/2005", 0, 0, 2000, false, false},   // held less than a year
    };
    for (const auto& c : cases) {
        AssetFields a;
        a.Type("SN").Acquired(c.acquired).Str(739, c.event);
        a.Cost("1 - Purchase/Acquisition cost", c.acquired, "10000");
        a.SharePayment("15/10/2004", "12000");
        PaymentsWorksheet s = CalculatePayments(a.t, 451);
        std::string what = std::string(c.acquired) + " " + c.event;
        EXPECT_EQ(s.discountThisYear, c.discount) << what;
        EXPECT_EQ(s.otherThisYear, c.other) << what;
        EXPECT_EQ(s.discountEnabled, c.discountEnabled) << what;
        EXPECT_EQ(s.indexedEnabled, c.indexedEnabled) << what;
        if (c.indexedEnabled) {
            EXPECT_EQ(s.indexedThisYear, c.indexed) << what;
        }
    }
}

// Two distributions with the same date of CGT event are one payment: concession 100 + deferred 300 + 200
// reduce the cost base by 600, with the tax-free 50 the reduced cost base by 650; tax-exempted amounts never.
TEST(PaymentsWorksheet, TrustDistributionsOfOneEventDateAreOnePayment) {
    AssetFields a;
    a.Type("UN").Acquired("01/07/2000");
    a.Cost("1 - Purchase/Acquisition cost", "01/07/2000", "10000");
    a.TrustPayment("15/08/2004", "30/06/2005", "100", "", "500", "300");
    a.TrustPayment("20/11/2004", "30/06/2005", "", "50", "", "200");
    PaymentsWorksheet s = CalculatePayments(a.t, 452);
    EXPECT_EQ(s.paymentsProcessed, 1);
    auto payment = RowsStarting(s, "Capital receipt");
    ASSERT_EQ(payment.size(), 1u);
    EXPECT_EQ(payment[0][2], "20/11/2004");
    EXPECT_EQ(payment[0][6], "E4");
    EXPECT_EQ(payment[0][16], "0");
    EXPECT_EQ(payment[0][17], "-600");
    EXPECT_EQ(payment[0][18], "-650");
    EXPECT_EQ(RowsStarting(s, "Cost bases at 30/06/2005").size(), 1u);
    EXPECT_EQ(s.struckDate, "30/06/2005");
    EXPECT_EQ(s.bases, (std::array<Extended, 3>{9400, 9400, 9350}));
    EXPECT_FALSE(s.indexedEnabled);
    EXPECT_FALSE(s.gainThisYear);
}

TEST(PaymentsWorksheet, WithoutPaymentsTheResultFieldsStay) {
    AssetFields a;
    a.Type("SN").Acquired("01/07/1996").Str(1151, "01/01/2004").Val(1152, 77);
    a.Cost("1 - Purchase/Acquisition cost", "01/07/1996", "10000");
    a.SharePayment("  /  /    ", "500"); // an unreadable date is no payment
    EXPECT_FALSE(HasPayments(a.t, 451));
    PaymentsWorksheet s = CalculatePayments(a.t, 451);
    EXPECT_EQ(s.paymentsProcessed, 0);
    EXPECT_TRUE(s.rows.empty()); // no payment: no costs up to it either
    StorePaymentsWorksheet(a.t, s);
    EXPECT_EQ(a.t.GetFieldStr(1151), "01/01/2004");
    EXPECT_EQ(a.t.GetFieldVal(1152), 77);
    EXPECT_FALSE(a.t.FieldChecked(1198));
}

TEST(PaymentsWorksheet, SectionTwoCostBaseIsCarriedIntoTheWorksheet) {
    AssetFields a;
    a.Type("UN").Acquired("01/01/1995").Str(729, "01/01/1996").Val(734, 5000).Val(735, 4800).Val(736, 4700);
    a.TrustPayment("15/08/2004", "30/06/2005", "", "", "", "1000");
    PaymentsWorksheet s = CalculatePayments(a.t, 452);
    auto indexed = RowsStarting(s, "Cost base - indexed");
    ASSERT_EQ(indexed.size(), 1u);
    EXPECT_EQ(indexed[0][0], "01/01/1996");
    EXPECT_EQ(indexed[0][12], "1.037"); // 123.4 / 119.0
    EXPECT_EQ(RowsStarting(s, "Cost base - discount/non-indexed").size(), 1u);
    // 1A is indexed only, 1B counts as non-indexed only, 1C as reduced only.
    EXPECT_EQ(s.bases, (std::array<Extended, 3>{3800, 4185, 3700}));
}

namespace {

// FNV-1a over every text and figure of a worksheet, so a long worksheet's whole output compares as one value.
std::uint64_t Fingerprint(const PaymentsWorksheet& s) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const std::string& text) {
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xFF) * 1099511628211ull;
    };
    for (const std::string& cell : s.rows) mix(cell);
    mix(s.struckDate);
    for (Extended v : {s.bases[0], s.bases[1], s.bases[2], s.discountThisYear, s.discountPriorYears, s.indexedThisYear,
                       s.indexedPriorYears, s.otherThisYear, s.otherPriorYears})
        mix(FormatFixed(v, 4, 30));
    mix(std::to_string(s.paymentsProcessed) + (s.gainThisYear ? "g" : "") + (s.indexedEnabled ? "i" : "") +
        (s.discountEnabled ? "d" : ""));
    return h;
}

} // namespace

// Long worksheets whose costs and payments crowd onto a few days (so the date order's ties decide which rows
// a payment strikes), with bases carried in on a date written in full or in short, and rows without a date:
// their whole output is what it has always been.
TEST(PaymentsWorksheet, LongWorksheetsWithCrowdedDatesKeepTheirOutput) {
    static const char* kItems[] = {"1 - Purchase/Acquisition cost", "2A - Incidentals re holding and acquisition",
                                   "3A - Non-capital costs of ownership", "3B - Non-capital costs", "4 - Capital expenditure",
                                   "6C - Adjustments to the cost base"};
    struct Case {
        int kind;
        const char* carriedDate; // field 729; empty for no carried bases
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        {451, "", 6306757657091702114ull},
        {451, "01/07/1999", 6997629534043046510ull},
        {451, "1/7/99", 4976787208468748362ull},
        {452, "", 8190711196243998035ull},
        {452, "15/3/2001", 12578728272648474166ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " carried " << c.carriedDate);
        AssetFields a;
        a.Type(c.kind == 451 ? "SN" : "UN").Acquired("01/03/1995");
        if (*c.carriedDate) {
            a.Str(729, c.carriedDate).Val(734, 5000).Val(735, 4800).Val(736, 4700);
        }
        for (int i = 0; i < 300; ++i) {
            CalendarDate day{1996 + i % 9, 1 + (i * 7) % 12, 1 + (i % 3) * 14};
            std::string date = i % 37 == 5 ? "31/02/2001" : day.Format();
            a.Cost(kItems[i % 6], date, std::to_string(200 + i % 50) + ".25", i % 5 == 0 ? "10" : "");
            CalendarDate paid{1996 + (i * 5) % 9, 1 + (i * 3) % 12, 1 + (i % 2) * 14};
            if (c.kind == 451)
                a.SharePayment(paid.Format(), std::to_string(15 + i % 40) + ".50", i % 7 == 0 ? "1" : "");
            else
                a.TrustPayment(paid.Format(), i % 4 == 3 ? CalendarDate{paid.year, 6, 30}.Format() : paid.Format(), "1.00",
                               std::to_string(i % 9), "0.50", std::to_string(10 + i % 20));
        }
        a.Event("15/09/2004", 90000);
        PaymentsWorksheet s = CalculatePayments(a.t, c.kind);
        EXPECT_GT(s.paymentsProcessed, 10);
        EXPECT_EQ(Fingerprint(s), c.fingerprint);
    }
}
