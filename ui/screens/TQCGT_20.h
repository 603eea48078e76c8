#pragma once
// Section 6 of a depreciating asset, a personal use asset or another asset: roll-over, marriage breakdown
// and, for other assets, the small business 15-year exemption.

#include "interview/TFormScreen.h"
#include "screens/TDeferralQuestions.h"
#include "ui_TQCGT_20.h"

namespace varlo {

class TQCGT_20 : public TFormScreen<Ui::TQCGT_20> {
public:
    explicit TQCGT_20(TFrameWnd& frame);
    void FormShow() override;

private:
    TDeferralQuestions* questions_ = nullptr;
};

} // namespace varlo
