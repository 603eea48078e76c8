#pragma once
// 2050: the gain and loss of a depreciating asset, from its cost and termination value, less the
// indexation component and the non-taxable use.

#include "screens/TCalculationScreen.h"
#include "ui_TQCGT_58A.h"

namespace varlo {

class TQCGT_58A : public TCalculationScreen<Ui::TQCGT_58A> {
public:
    explicit TQCGT_58A(TFrameWnd& frame) : TCalculationScreen(frame) {}

protected:
    void ShowTaxpayerView(const AssetCalculation& calc) override;
};

} // namespace varlo
