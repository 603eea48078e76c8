// The receipt screens' rules: the payment grids' validations, the trust payment's event date and closed
// columns, the one-step receipts' validations.
#include <gtest/gtest.h>

#include "cgt/ReceiptRules.h"
#include "cgt_fixture.h"

using namespace varlo;
using varlo::test::AssetFields;

namespace {

// A shares payment row: date of the CGT event, date of receipt, description, amount, excluded, comments.
StringList ShareRow(const std::string& event, const std::string& amount, const std::string& received = "") {
    // The receipt date is the third parameter but lands in the second column, so a row built
    // without it has an empty receipt date. The description is always filled, yet the "a blank row
    // passes" case still treats such a row as blank.
    return {event, received, "return of capital", amount, "", ""};
}

// Concatenates the rows cell after cell with no separator, which is how the validators read a
// grid. The row width is therefore fixed only by the helper that built each row.
StringList Rows(std::initializer_list<StringList> rows) {
    StringList out;
    for (const StringList& r : rows) out.insert(out.end(), r.begin(), r.end());
    return out;
}

// With no message the rows must be accepted. Otherwise the case names the refusal text and its
// 1-based row: in "before acquisition" the second row fails and is reported as 2.
struct Expected {
    std::string_view message; // empty: accepted
    int row = -1;
};

// A refusal must point at the grid control "XGrid1", the expected row and column 0. The column
// stays 0 even when the missing cell is the amount. gtest streams got->message only when
// EXPECT_FALSE fails, which is exactly when got holds a refusal.
void ExpectRefusal(const Validation& got, const Expected& want) {
    if (want.message.empty()) {
        EXPECT_FALSE(got) << got->message;
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->message, want.message);
    EXPECT_EQ(got->control, "XGrid1");
    EXPECT_EQ(got->row, want.row);
    EXPECT_EQ(got->column, 0);
}

} // namespace

// Each case builds a fresh asset and expects the first failing row and the first check that
// refuses it. Acquisition is checked before the effective date: 01/01/2000 precedes both 2001 and
// 2002, and the acquisition text wins. A receipt on the acquisition day passes, but one on the
// effective date is refused. An amount or a date alone is refused, and a row empty apart from its
// description is skipped. The 20/09/1985 limit applies to both the event date and the receipt
// date, and that day itself passes.
TEST(ReceiptRules, SharesPaymentsFirstFailingRowAndCheck) {
    struct Case {
        const char* what;
        std::string acquired, effective;
        StringList rows;
        Expected want;
    } cases[] = {
        {"a payment after acquisition", "01/03/1998", "", Rows({ShareRow("01/08/2004", "1500")}), {}},
        {"before acquisition", "01/03/1998", "", Rows({ShareRow("01/08/2004", "10"), ShareRow("28/02/1998", "10")}),
         {kReceiptBeforeAcquisitionText, 2}},
        {"on the acquisition day", "01/03/1998", "", Rows({ShareRow("01/03/1998", "10")}), {}},
        {"on the cost base effective date", "01/03/1998", "01/07/2000", Rows({ShareRow("01/07/2000", "10")}),
         {kReceiptBeforeEffectiveDateText, 1}},
        {"the day after the effective date", "01/03/1998", "01/07/2000", Rows({ShareRow("02/07/2000", "10")}), {}},
        {"acquisition wins over the effective date", "01/03/2001", "01/07/2002", Rows({ShareRow("01/01/2000", "10")}),
         {kReceiptBeforeAcquisitionText, 1}},
        {"an amount without a date", "", "", Rows({ShareRow("", "10")}), {kDatesAndAmountText, 1}},
        {"a date without an amount", "", "", Rows({ShareRow("01/08/2004", "")}), {kDatesAndAmountText, 1}},
        {"a blank row passes", "", "", Rows({ShareRow("", ""), ShareRow("01/08/2004", "5")}), {}},
        {"an event before 20/09/1985", "", "", Rows({ShareRow("19/09/1985", "5")}), {kEarlyDateMessageB, 1}},
        {"a receipt before 20/09/1985", "", "", Rows({ShareRow("20/09/1985", "5", "01/01/1985")}),
         {kEarlyDateMessageB, 1}},
        {"20/09/1985 itself", "", "", Rows({ShareRow("20/09/1985", "5")}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetFields a;
        a.Str(710, "Tulip Ltd");
        // Dates are set only when a case gives them, so the pairing and early-date cases run with
        // no date-order check in play.
        if (!c.acquired.empty()) a.Acquired(c.acquired);
        if (!c.effective.empty()) a.Str(729, c.effective);
        ExpectRefusal(ValidateSharesPayments(a.t, c.rows), c.want);
    }
    // Without an asset nothing is checked.
    AssetFields none;
    EXPECT_FALSE(ValidateSharesPayments(none.t, Rows({ShareRow("", "10")})));
}

// Trust rows are eight cells wide: the paid date first, the description third and an amount of 10
// fifth in every row. In these cases the refusals turn on the date and the description.
TEST(ReceiptRules, TrustPaymentsNeedDateAndDescriptionTogether) {
    auto row = [](const std::string& paid, const std::string& description) {
        return StringList{paid, "", description, "", "10", "", "", ""};
    };
    struct Case {
        const char* what;
        StringList rows;
        Expected want;
    } cases[] = {
        {"date and description", Rows({row("15/08/2004", "distribution")}), {}},
        {"a date alone", Rows({row("15/08/2004", "")}), {kDatesAndAmountText, 1}},
        {"a description alone", Rows({row("15/08/2004", "a"), row("", "b")}), {kDatesAndAmountText, 2}},
        {"before acquisition", Rows({row("01/01/1995", "a")}), {kReceiptBeforeAcquisitionText, 1}},
        {"on the effective date", Rows({row("01/07/1999", "a")}), {kReceiptBeforeEffectiveDateText, 1}},
        {"no early-date check", Rows({row("", ""), row("02/07/1999", "a")}), {}},
    };
    // Every case uses acquisition 01/03/1998 and effective date 01/07/1999. So 01/01/1995 fails
    // the acquisition check, 01/07/1999 fails the effective-date check, and 02/07/1999 is
    // accepted. The blank first row of the last case passes although its amount is 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetFields a;
        a.Str(710, "Units").Acquired("01/03/1998").Str(729, "01/07/1999");
        ExpectRefusal(ValidateTrustPayments(a.t, c.rows), c.want);
    }
}

// The event date equals the paid date up to 30/06/1998. From 01/07/1998 it is the following 30
// June: 01/07/1998 gives 30/06/1999, and 15/03/2005 gives 30/06/2005. The concession column is
// closed in every case up to 20/09/1999 and open from 21/09/1999. It is left unemptied only for
// 21/09/1999 and 30/06/2001. The tax-free column is closed only for 01/12/1986. The exempted
// column is closed for 01/12/1986, 18/12/1986 and 01/07/1989, but not for 01/07/1990.
TEST(ReceiptRules, TrustPaymentEventDateAndClosedColumns) {
    struct Case {
        const char* paid;
        const char* eventDate;
        bool concessionClosed, concessionEmptied, taxFreeClosed, exemptedClosed;
    } cases[] = {
        {"15/05/1998", "15/05/1998", true, true, false, false},
        {"30/06/1998", "30/06/1998", true, true, false, false},
        {"01/07/1998", "30/06/1999", true, true, false, false},
        {"15/08/2004", "30/06/2005", false, true, false, false},
        {"15/03/2005", "30/06/2005", false, true, false, false},
        {"01/12/1986", "01/12/1986", true, true, true, true},
        {"18/12/1986", "18/12/1986", true, true, false, true},
        {"01/07/1989", "01/07/1989", true, true, false, true},
        {"01/07/1990", "01/07/1990", true, true, false, false},
        {"20/09/1999", "30/06/2000", true, true, false, false},
        {"21/09/1999", "30/06/2000", false, false, false, false},
        {"30/06/2001", "30/06/2001", false, false, false, false},
        {"01/07/2001", "30/06/2002", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        auto rule = TrustPaymentRule(c.paid);
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->eventDate, c.eventDate);
        EXPECT_EQ(rule->concessionClosed, c.concessionClosed);
        EXPECT_EQ(rule->concessionEmptied, c.concessionEmptied);
        EXPECT_EQ(rule->taxFreeClosed, c.taxFreeClosed);
        EXPECT_EQ(rule->exemptedClosed, c.exemptedClosed);
    }
    // A blank date, or the empty date mask, yields no rule, so a caller must test the result
    // before reading its fields.
    EXPECT_FALSE(TrustPaymentRule(""));
    EXPECT_FALSE(TrustPaymentRule("  /  /    "));
}

// A row's early-date check covers only its first four cells. The limit date in the fourth cell
// (index 3) of the second row is refused as row 2, while 01/07/1995 in the first row passes.
TEST(ReceiptRules, PaymentsWorksheetRefusesEarlyDatesInItsFirstFourColumns) {
    StringList rows(2 * kPaymentsWorksheetColumns);
    rows[0] = "01/07/1995";
    EXPECT_FALSE(ValidatePaymentsWorksheet(rows));
    rows[kPaymentsWorksheetColumns + 3] = "19/09/1985";
    ExpectRefusal(ValidatePaymentsWorksheet(rows), {kEarlyDateMessageB, 2});
    // Clearing the fourth cell first leaves the fifth cell as the only early date, so this last
    // check sees only that column.
    rows[kPaymentsWorksheetColumns + 3].clear();
    rows[kPaymentsWorksheetColumns + 4] = "19/09/1985"; // a description, not a date column
    EXPECT_FALSE(ValidatePaymentsWorksheet(rows));
}

// Each case puts a description in field 710, a gain in 1138, a loss in 1141, an event date in 739
// and the listed check boxes. It then names the refusal message and the control that should take
// focus. For kind 462, a gain without a description, a description without any amount, and an
// event date before 1985 are refused; a loss alone counts as an amount. Kind 457 also needs check
// box 720 or 721. After 720 it needs 722; after 721 it needs only an amount.
TEST(ReceiptRules, OneStepReceipts) {
    struct Case {
        const char* what;
        int kind;
        std::string description;
        Extended gain, loss;
        std::string eventDate;
        std::vector<int> checked;
        std::string_view message;
        std::string control;
    } cases[] = {
        {"nothing entered", 462, "", 0, 0, "", {}, {}, ""},
        {"a gain without a description", 462, "", 50, 0, "", {}, kReceiptDescriptionText, "DescEdit"},
        {"a description without an amount", 462, "Compensation", 0, 0, "", {}, kEnterAmountText, "ProceedsEdit"},
        {"a loss alone is an amount", 462, "Compensation", 0, 50, "", {}, {}, ""},
        {"an early event date", 462, "Compensation", 50, 0, "01/01/1985", {}, kEarlyDateMessageB,
         "DateofCGTEventEdit"},
        {"no roll-over answer", 457, "Lease", 50, 0, "", {}, kRolloverAnswerText, "Q2YesCheckBox"},
        {"roll-over without marriage answer", 457, "Lease", 50, 0, "", {720}, kMarriageBreakdownText,
         "Q3YesCheckBox"},
        {"roll-over, marriage breakdown", 457, "Lease", 50, 0, "", {720, 722}, {}, ""},
        {"no roll-over", 457, "Lease", 0, 50, "", {721}, {}, ""},
        {"rights without an amount", 457, "Lease", 0, 0, "", {721}, kEnterAmountText, "ProceedsEdit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetFields a;
        if (!c.description.empty()) a.Str(710, c.description);
        a.Val(1138, c.gain).Val(1141, c.loss);
        if (!c.eventDate.empty()) a.Str(739, c.eventDate);
        for (int n : c.checked) a.Check(n);
        Validation got = ValidateReceipt(a.t, c.kind);
        // Same convention as ExpectRefusal, but no row is involved and the focused control differs
        // per case.
        if (c.message.empty()) {
            EXPECT_FALSE(got) << got->message;
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->message, c.message);
        EXPECT_EQ(got->control, c.control);
    }
}
