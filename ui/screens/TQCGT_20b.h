#pragma once
// Section 6 of shares and trust interests: roll-over, marriage breakdown, scrip for scrip and the small
// business 15-year exemption. Next follows the screen table: the payments worksheet only with payments.

#include "interview/TFormScreen.h"
#include "screens/TDeferralQuestions.h"
#include "ui_TQCGT_20b.h"

namespace varlo {

class TQCGT_20b : public TFormScreen<Ui::TQCGT_20b> {
public:
    explicit TQCGT_20b(TFrameWnd& frame);
    void FormShow() override;

private:
    TDeferralQuestions* questions_ = nullptr;
};

} // namespace varlo
