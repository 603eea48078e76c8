#pragma once
// Section 6 of real estate: roll-over, marriage breakdown and the small business 15-year exemption.

#include "interview/TFormScreen.h"
#include "screens/TDeferralQuestions.h"
#include "ui_TQCGT_20a.h"

namespace varlo {

class TQCGT_20a : public TFormScreen<Ui::TQCGT_20a> {
public:
    explicit TQCGT_20a(TFrameWnd& frame);
    void FormShow() override;

private:
    TDeferralQuestions* questions_ = nullptr;
};

} // namespace varlo
