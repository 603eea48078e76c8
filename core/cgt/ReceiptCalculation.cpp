#include "cgt/ReceiptCalculation.h"

#include "cgt/AmountBox.h"
#include "cgt/AssetVocabulary.h"
#include "store/FieldNames.h"

namespace varlo {

ReceiptCalculation CalculateReceipt(Extended proceeds, Extended costs) {
    ReceiptCalculation r;
    r.proceeds = WholeDollarBox(proceeds);
    r.costs = WholeDollarBox(costs);
    Extended gain = r.proceeds - r.costs;
    if (gain < 0) {
        r.loss = WholeDollarBox(-gain);
        gain = 0;
    }
    r.gain = WholeDollarBox(gain);
    r.hasProceeds = r.proceeds > 0;
    return r;
}

ReceiptCalculation CalculateReceipt(const FieldTable& fields) {
    return CalculateReceipt(fields.GetFieldVal(kFieldOtherProceeds), fields.GetFieldVal(kFieldOtherCostBase));
}

void StoreReceiptCalculation(FieldTable& t, int kind, const ReceiptCalculation& c) {
    t.SetFieldVal(kFieldOtherProceeds, c.proceeds);
    t.SetFieldVal(kFieldOtherCostBase, c.costs);
    t.SetFieldVal(kFieldOtherGain, c.gain);
    t.SetFieldVal(kFieldLoss, c.loss);
    t.SetFieldChecked(kFieldHasProceeds, c.hasProceeds);
    if (kind == ckOtherCapPay) t.SetFieldStr(kFieldAssetType, c.hasProceeds ? "ON" : "");
}

} // namespace varlo
