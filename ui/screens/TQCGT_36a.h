#pragma once
// 2075: rights created in another entity, their gain or loss in one step, and whether it rolls over.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_36a.h"

namespace varlo {

class TQCGT_36a : public TFormScreen<Ui::TQCGT_36a> {
public:
    explicit TQCGT_36a(TFrameWnd& frame);
    void FormShow() override;

private:
    void RolloverClick(QCheckBox* box);
    int kind_ = 0;
};

} // namespace varlo
