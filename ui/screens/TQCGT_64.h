#pragma once
// 2104: the small business concessions elected for each active-asset gain. Leaving forward validates, and only
// then stores the elections into the worksheets and Part G of the schedule.

#include "cgt/ConcessionTable.h"
#include "interview/TFormScreen.h"
#include "ui_TQCGT_64.h"

namespace varlo {

class TQCGT_64 : public TFormScreen<Ui::TQCGT_64> {
public:
    explicit TQCGT_64(TFrameWnd& frame);
    void FormShow() override;
    void KeepForClose() override;

private:
    // The concession cells of a row (grid rows from 1) take input only when the row holds a gain.
    void LockRowWithoutGain(int row);

    ConcessionTable table_;
    bool leavingForward_ = false;
};

} // namespace varlo
