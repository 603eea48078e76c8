#pragma once
// 2016, 2029, 2040, 2060, 2070: the gain and loss of an asset with a cost base interview, in three views.

#include "screens/TCalculationScreen.h"
#include "ui_TQCGT_58.h"

namespace varlo {

class TQCGT_58 : public TCalculationScreen<Ui::TQCGT_58> {
public:
    explicit TQCGT_58(TFrameWnd& frame) : TCalculationScreen(frame) {}

protected:
    void ShowTaxpayerView(const AssetCalculation& calc) override;
    void ShowKindBlocks(bool payments) override { ui.NonAssPanel->setVisible(payments); }
};

} // namespace varlo
