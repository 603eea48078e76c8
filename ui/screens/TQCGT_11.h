#pragma once
// Section 2 of an asset: a cost base already calculated, its effective date and, after a roll-over, when
// the asset given up was acquired and whether the asset came from a deceased estate.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_11.h"

namespace varlo {

class TQCGT_11 : public TFormScreen<Ui::TQCGT_11> {
public:
    explicit TQCGT_11(TFrameWnd& frame);
    void FormShow() override;

private:
    // The deceased estate and 21 September boxes as the roll-over date has them.
    void ApplyRolloverDate(bool focusDeceased);
    void RolloverDateLeft();
    void ValidateScreen();
    void PrepareTabStops();
};

} // namespace varlo
