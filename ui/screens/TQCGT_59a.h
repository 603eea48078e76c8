#pragma once
// 2015 (shares) and 2028 (trust interests, registered as TQCGT_59b): the non-assessable payments worksheet.
// The core works through the costs and payments in date order; the screen shows the struck cost bases and
// the gains, and the worksheet itself.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_59a.h"

namespace varlo {

class TQCGT_59a : public TFormScreen<Ui::TQCGT_59a> {
public:
    explicit TQCGT_59a(TFrameWnd& frame);
    void FormShow() override;

private:
    void SetView(bool worksheet);
    int kind_ = 0;
};

} // namespace varlo
