#include "cgt/ManualTables.h"

#include "base/DecimalText.h"
#include "base/TextScan.h"
#include "cgt/AssetClass.h"
#include "cgt/ChoiceTable.h"

namespace varlo {

namespace {

constexpr const char* kGridName = "XGrid1";
constexpr const char* kDescriptionMissing = "Each row of data must have an asset description present.";

// A cell as the table checks read it: its number, or `missing` when it is empty or not a number.
Extended Amount(const GridList& rows, int col, int row, Extended missing) {
    std::string_view text = TrimBlanks(rows.Cell(col, row));
    if (text.empty()) return missing;
    return ParseDecimal(text).value_or(missing);
}

ScreenRefusal Refusal(std::string message, int row, int column) {
    return ScreenRefusal{std::move(message), kGridName, row + 1, column};
}

} // namespace

void SumTrustRows(GridList& rows) {
    for (int r = 0; r < rows.RowCount(); ++r) {
        Extended sum = 0;
        for (int c = 1; c <= 9; ++c) sum += Amount(rows, c, r, 0);
        bool named = !rows.Cell(0, r).empty();
        rows.SetCell(10, r, named || sum > 0 ? FormatGeneral(sum) : std::string());
    }
}

Validation ValidateTrustTable(const GridList& rows) {
    for (int r = 0; r < rows.RowCount(); ++r) {
        if (!rows.Cell(0, r).empty()) continue;
        for (int c = 1; c < kTrustTableColumns; ++c)
            if (!rows.Cell(c, r).empty()) return Refusal(kDescriptionMissing, r, 0);
    }
    return std::nullopt;
}

std::string ManualGrouping(std::string_view assetType) {
    if (TrimBlanks(assetType).empty()) return {};
    switch (AssetClass::Of(assetType).kind) {
    case TAssetKind::akUnits: return "Fixed trust";
    case TAssetKind::akShares: return "Shares";
    case TAssetKind::akRealEstate: return "Real estate";
    case TAssetKind::akIntellectual: return "Intellectual";
    case TAssetKind::akCollectable:
    case TAssetKind::akPersonalUse: return "Personal use";
    case TAssetKind::akOther: return "Other assets";
    case TAssetKind::akNone: break;
    }
    return "Not Allocated";
}

void GroupManualRow(GridList& rows, int row, int currentColumn) {
    if (currentColumn <= 1 || rows.Cell(ccDescription, row).empty()) return;
    rows.SetCell(ccGrouping, row, ManualGrouping(rows.Cell(ccAssetType, row)));
    bool canDefer = ChoiceWord::FromText(rows.Cell(ccCanDefer, row)).IsYes();
    if (canDefer && rows.Cell(ccDeferAutomatic, row).empty())
        rows.SetCell(ccDeferAutomatic, row, ChoiceWord(ChoiceWord::wdNo).Text());
    if (!canDefer && !rows.Cell(ccDeferAutomatic, row).empty()) rows.SetCell(ccDeferAutomatic, row, "");
}

std::optional<ManualCellRefusal> LeaveManualCell(GridList& rows, int row, int column) {
    Extended indexed = Amount(rows, ccIndexed, row, 0), discount = Amount(rows, ccDiscount, row, 0);
    if (column > 3 && (indexed != 0 || discount != 0) && indexed > discount) {
        rows.SetCell(ccIndexed, row, "");
        rows.SetCell(ccDiscount, row, "");
        return ManualCellRefusal{"Discount Amount must be greater than or equal to Indexed Amount.", ccIndexed};
    }
    if (column > 6 && AssetClass::Of(rows.Cell(ccAssetType, row)).PersonalUse() && Amount(rows, ccLoss, row, 0) > 0) {
        rows.SetCell(ccLoss, row, "");
        return ManualCellRefusal{"You cannot have a loss if asset type is \"P\".", column};
    }
    if (column == ccDeferAutomatic && !rows.Cell(ccDeferAutomatic, row).empty() && !ChoiceWord::FromText(rows.Cell(ccCanDefer, row)).IsYes()) {
        rows.SetCell(ccDeferAutomatic, row, "");
        return ManualCellRefusal{"\"Defer auto?\" must be blank unless \"Can gain be defered\" is \"Yes\"", column};
    }
    return std::nullopt;
}

Validation ValidateManualTable(GridList& rows) {
    for (int r = 0; r < rows.RowCount(); ++r) {
        if (rows.Cell(ccDescription, r).empty()) {
            for (int c : {ccAssetType, ccIndexed, ccDiscount, ccOther, ccLoss, ccCanDefer, ccDeferAutomatic})
                if (!rows.Cell(c, r).empty()) return Refusal(kDescriptionMissing, r, ccDescription);
            // A leftover row of hidden texts only: cleaned up.
            for (int c = 0; c < rows.ColCount(); ++c) rows.SetCell(c, r, "");
            continue;
        }
        Extended i = Amount(rows, ccIndexed, r, -1), d = Amount(rows, ccDiscount, r, -1);
        Extended o = Amount(rows, ccOther, r, -1), l = Amount(rows, ccLoss, r, -1);
        std::string_view type = TrimBlanks(rows.Cell(ccAssetType, r));
        if (type.empty())
            return Refusal(kAssetTypeMissingMessage, r, ccAssetType);
        if (i >= 0 && d >= 0 && i > d)
            return Refusal("Discount amount must be greater than or equal to indexed amount. Please correct.", r,
                           ccDescription);
        if ((i >= 0 || d >= 0) && o >= 0)
            return Refusal("Check gains entered. Other gain cannot be present if a Discount or Indexed gain has been "
                           "entered.",
                           r, ccChoiceRequired);
        if ((i >= 0 || d >= 0 || o >= 0) && l >= 0)
            return Refusal("Check loss entered. Loss cannot be present if a Discount, Indexed or Other gain has been "
                           "entered.",
                           r, ccLoss);
        if (AssetClass::Of(type).PersonalUse() && l > 0)
            return Refusal("A loss cannot be recorded against an asset of type \"P\". Please correct.", r,
                           ccDescription);
    }
    return std::nullopt;
}

} // namespace varlo
