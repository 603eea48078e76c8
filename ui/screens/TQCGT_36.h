#pragma once
// 2097: a receipt for an event relating to a CGT asset, its gain or loss worked out in one step.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_36.h"

namespace varlo {

class TQCGT_36 : public TFormScreen<Ui::TQCGT_36> {
public:
    explicit TQCGT_36(TFrameWnd& frame);
    void FormShow() override;

private:
    int kind_ = 0;
};

} // namespace varlo
