#include "cgt/WorksheetCalculation.h"
#include "store/FieldNames.h"

namespace varlo {

TKindCalculation KindCalculation(int kind) {
    switch (kind) {
    case ckShares:
    case ckTrusts:
    case ckRealEstate:
    case ckPersonalUse:
    case ckOtherAssets: return TKindCalculation::kcStandard;
    case ckDepreciating: return TKindCalculation::kcDepreciating;
    case ckCreationOfRights:
    case ckOtherCapPay: return TKindCalculation::kcReceipt;
    default: return TKindCalculation::kcNone;
    }
}

WorksheetCalculation RecalculateCurrent(FieldTable& fields, int kind, const IncomeYear& year) {
    WorksheetCalculation calc;
    calc.kind = kind;
    calc.name = fields.GetFieldStr(kFieldAssetDescription);
    TKindCalculation what = KindCalculation(kind);
    if (what == TKindCalculation::kcNone) return calc;
    if (what == TKindCalculation::kcReceipt) {
        calc.receipt = CalculateReceipt(fields);
        StoreReceiptCalculation(fields, kind, *calc.receipt);
        return calc;
    }
    if ((kind == ckShares || kind == ckTrusts) && HasPayments(fields, kind)) {
        calc.payments = CalculatePayments(fields, kind, year);
        StorePaymentsWorksheet(fields, *calc.payments);
    }
    TCalcForm form = what == TKindCalculation::kcDepreciating ? TCalcForm::cfDepreciating : TCalcForm::cfStandard;
    calc.asset = CalculateAsset(fields, form, year);
    StoreAssetCalculation(fields, *calc.asset);
    return calc;
}

RecalcResult RecalculateWorksheet(FieldTable& fields, Worksheets& worksheets, int kind, int number, bool store,
                                  const IncomeYear& year) {
    RecalcResult result;
    TKindCalculation what = KindCalculation(kind);
    if (what == TKindCalculation::kcNone) {
        result.status = TRecalcStatus::rsNoCalculation;
        return result;
    }
    if (number < 1 || number > worksheets.WorksheetCount(kind)) {
        result.status = TRecalcStatus::rsNoWorksheet;
        return result;
    }
    worksheets.LoadWorksheet(kind, number);
    worksheets.SetCurrent(kind, number);
    result.calc = RecalculateCurrent(fields, kind, year);
    result.calc.number = number;
    if (store) worksheets.StoreWorksheetAndEnd(kind, number);
    return result;
}

} // namespace varlo
