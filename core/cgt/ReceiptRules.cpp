#include "cgt/ReceiptRules.h"

#include <cmath>

#include "cgt/AssetVocabulary.h"
#include "controls/GridList.h"
#include "store/FieldNames.h"

namespace varlo {
namespace {

constexpr const char* kPaymentGrid = "XGrid1";

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

ScreenRefusal AtRow(std::string_view message, int row) {
    // Grid rows count from 1 below the title row.
    return ScreenRefusal{std::string(message), kPaymentGrid, row + 1, 0};
}

ScreenRefusal At(std::string_view message, const char* control) { return ScreenRefusal{std::string(message), control}; }

// The two date checks both payment screens make on their first column.
Validation DateOrder(const FieldTable& fields, const std::optional<CalendarDate>& paid, int row) {
    if (!paid) return std::nullopt;
    auto acquired = DateOfText(fields.GetFieldStr(kFieldAcquired));
    if (acquired && *paid < *acquired) return AtRow(kReceiptBeforeAcquisitionText, row);
    auto effective = DateOfText(fields.GetFieldStr(kFieldCostBaseEffective));
    if (effective && !(*effective < *paid)) return AtRow(kReceiptBeforeEffectiveDateText, row);
    return std::nullopt;
}

bool Early(const std::string& text) {
    auto d = DateOfText(text);
    return d && *d < kEarliestCgtDate;
}

bool NotZero(Extended v) { return std::fabs(v) > 0.001L; }

} // namespace

Validation ValidateSharesPayments(const FieldTable& fields, const StringList& rows) {
    if (fields.GetFieldStr(kFieldAssetDescription).empty()) return std::nullopt;
    GridList grid = GridList::FromList(rows, kSharesPaymentColumns);
    for (int row = 0; row < grid.RowCount(); ++row) {
        auto event = DateOfText(grid.Cell(0, row));
        if (auto refusal = DateOrder(fields, event, row)) return refusal;
        bool amount = !Blank(grid.Cell(3, row));
        if (amount != event.has_value()) return AtRow(kDatesAndAmountText, row);
        if (Early(grid.Cell(0, row)) || Early(grid.Cell(1, row))) return AtRow(kEarlyDateMessageB, row);
    }
    return std::nullopt;
}

Validation ValidateTrustPayments(const FieldTable& fields, const StringList& rows) {
    if (fields.GetFieldStr(kFieldAssetDescription).empty()) return std::nullopt;
    GridList grid = GridList::FromList(rows, kTrustPaymentColumns);
    for (int row = 0; row < grid.RowCount(); ++row) {
        auto paid = DateOfText(grid.Cell(0, row));
        if (auto refusal = DateOrder(fields, paid, row)) return refusal;
        bool described = !Blank(grid.Cell(2, row));
        if (described != paid.has_value()) return AtRow(kDatesAndAmountText, row);
    }
    return std::nullopt;
}

Validation ValidatePaymentsWorksheet(const StringList& rows) {
    GridList grid = GridList::FromList(rows, kPaymentsWorksheetColumns);
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < 4; ++col)
            if (Early(grid.Cell(col, row))) return AtRow(kEarlyDateMessageB, row);
    return std::nullopt;
}

std::optional<TrustPaymentColumns> TrustPaymentRule(std::string_view paymentDate) {
    auto paid = DateOfText(paymentDate);
    if (!paid) return std::nullopt;
    TrustPaymentColumns c;
    // Up to 30 June 1998 the payment is its own event; later ones happen at the end of their income year.
    if (!(CalendarDate{1998, 6, 30} < *paid)) {
        c.eventDate = paid->Format();
    } else {
        int endYear = paid->month > 6 ? paid->year + 1 : paid->year;
        c.eventDate = "30/06/" + std::to_string(endYear);
    }
    c.concessionClosed = *paid < kIndexationFreeze;
    c.concessionEmptied = c.concessionClosed || CalendarDate{2001, 6, 30} < *paid;
    c.taxFreeClosed = *paid < CalendarDate{1986, 12, 18};
    c.exemptedClosed = *paid < CalendarDate{1990, 7, 1};
    return c;
}

Validation ValidateReceipt(const FieldTable& fields, int kind) {
    bool described = !Blank(fields.GetFieldStr(kFieldAssetDescription));
    Extended gain = fields.GetFieldVal(kFieldOtherGain), loss = fields.GetFieldVal(kFieldLoss);
    if (!described && !NotZero(gain)) return std::nullopt;
    if (!described) return At(kReceiptDescriptionText, "DescEdit");
    if (!NotZero(gain) && !NotZero(loss)) return At(kEnterAmountText, "ProceedsEdit");
    if (kind == ckCreationOfRights) {
        if (!fields.FieldChecked(kFieldRolloverYes) && !fields.FieldChecked(kFieldRolloverNo))
            return At(kRolloverAnswerText, "Q2YesCheckBox");
        if (fields.FieldChecked(kFieldRolloverYes) && !fields.FieldChecked(kFieldRolloverMarriageYes) &&
            !fields.FieldChecked(kFieldRolloverMarriageNo))
            return At(kMarriageBreakdownText, "Q3YesCheckBox");
        return std::nullopt;
    }
    if (Early(fields.GetFieldStr(kFieldEventDate))) return At(kEarlyDateMessageB, "DateofCGTEventEdit");
    return std::nullopt;
}

} // namespace varlo
