#pragma once
// 2012: the non-assessable payments received on a parcel of shares (CGT event G1).

#include "interview/TFormScreen.h"
#include "ui_TQCGT_18.h"

namespace varlo {

class TQCGT_18 : public TFormScreen<Ui::TQCGT_18> {
public:
    explicit TQCGT_18(TFrameWnd& frame);
    void FormShow() override;
};

} // namespace varlo
