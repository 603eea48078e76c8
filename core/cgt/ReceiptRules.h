#pragma once
// The rules of the receipt screens: the non-assessable payments of shares (2012) and trust interests
// (2025), the payments worksheet's leave check (2015), and the one-step receipts (2075 rights created in
// another entity, 2097 a receipt for an event relating to a CGT asset). Each validation answers the first
// refusal with its exact text and the control, or grid cell, the focus goes back to; the screens call them
// only when the user is not going back.

#include <optional>
#include <string>
#include <string_view>

#include "base/CalendarDate.h"
#include "cgt/AssetVocabulary.h"
#include "base/ScreenRefusal.h"
#include "store/FieldTable.h"

namespace varlo {

inline constexpr std::string_view kReceiptBeforeAcquisitionText =
    "Check dates. A non-assessable receipt cannot be received before the date of acquisition.";
inline constexpr std::string_view kReceiptBeforeEffectiveDateText =
    "Check dates. A non-assessable receipt cannot be received before the cost base effective date.";
inline constexpr std::string_view kDatesAndAmountText =
    "If either dates and amount are present then all must be completed.";
inline constexpr std::string_view kConcessionNotNeededText =
    "As the date of receipt of your non-assessable amount is after 30 June 2001,\r"
    "you do not have to enter the CGT concession amount";
inline constexpr std::string_view kReceiptDescriptionText = "Please enter a description for this receipt.";
inline constexpr std::string_view kEnterAmountText = "Please enter amount.";
inline constexpr std::string_view kRolloverAnswerText = "You must advise if the gain or loss for this event can be deferred";
inline constexpr std::string_view kMarriageBreakdownText = "You must select either 'Yes' or 'No'.";

// The payment grids' columns. Shares, 6 texts a row: date of the CGT event, date of receipt, description,
// amount, amount excluded, comments. Trust interests, 8: date of payment, date of the CGT event,
// description, total, CGT concession, tax-free, tax-exempted and tax-deferred amounts.
inline constexpr int kSharesPaymentColumns = 6;
inline constexpr int kTrustPaymentColumns = 8;
inline constexpr int kPaymentsWorksheetColumns = 23;

// 2012: the payment rows (as the grid holds them) against the acquisition (726) and the cost base's
// effective date (729). Nothing is checked while field 710 is empty. The focus goes to grid "XGrid1".
Validation ValidateSharesPayments(const FieldTable& fields, const StringList& rows);
// 2025: as for shares, except that the date and the description must come together, and there is no
// early-date check.
Validation ValidateTrustPayments(const FieldTable& fields, const StringList& rows);
// 2015: no date in the first four columns of the worksheet before 20/09/1985.
Validation ValidatePaymentsWorksheet(const StringList& rows);

// What the date of a trust payment does to its row: the date of the CGT event, and which amount columns
// are closed (emptied and made read-only) because the amount did not exist yet.
struct TrustPaymentColumns {
    std::string eventDate;             // column 1
    bool concessionClosed = false;     // column 4: before 21/09/1999
    bool concessionEmptied = false;    // column 4 emptied, but still open: after 30/06/2001
    bool taxFreeClosed = false;        // column 5: before 18/12/1986
    bool exemptedClosed = false;       // column 6: before 01/07/1990
};
// Nothing for a row without a payment date: its date of the CGT event is emptied and nothing more.
std::optional<TrustPaymentColumns> TrustPaymentRule(std::string_view paymentDate);

// 2097 (kind 462) and 2075 (kind 457), from the fields as the screen stores them: 710 the description,
// 1138 and 1141 the gain and the loss, 739 the date of the CGT event; for 2075 the roll-over answers 720..723.
Validation ValidateReceipt(const FieldTable& fields, int kind);

} // namespace varlo
