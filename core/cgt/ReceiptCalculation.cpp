#include "cgt/ReceiptCalculation.h"

#include "cgt/AmountBox.h"
#include "cgt/AssetVocabulary.h"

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
    return CalculateReceipt(fields.GetFieldVal(1136), fields.GetFieldVal(1137));
}

void StoreReceiptCalculation(FieldTable& t, int kind, const ReceiptCalculation& c) {
    t.SetFieldVal(1136, c.proceeds);
    t.SetFieldVal(1137, c.costs);
    t.SetFieldVal(1138, c.gain);
    t.SetFieldVal(1141, c.loss);
    t.SetFieldChecked(1196, c.hasProceeds);
    if (kind == ckOtherCapPay) t.SetFieldStr(714, c.hasProceeds ? "ON" : "");
}

} // namespace varlo
