#pragma once
// 2105: the gains the small business 15-year exemption disregards, smallest first; Next puts their total and
// the first row's type letter into Part J of the schedule.

#include "cgt/ExemptionTable.h"
#include "interview/TFormScreen.h"
#include "ui_TQCGT_65.h"

namespace varlo {

class TQCGT_65 : public TFormScreen<Ui::TQCGT_65> {
public:
    explicit TQCGT_65(TFrameWnd& frame);
    void FormShow() override;

private:
    ExemptionTable table_;
};

} // namespace varlo
