#pragma once
// 2107: the CGT schedule, every label read-only, from the schedule worksheet. Next ends the interview.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_67.h"

namespace varlo {

class TQCGT_67 : public TFormScreen<Ui::TQCGT_67> {
public:
    explicit TQCGT_67(TFrameWnd& frame);
    void FormShow() override;
    // 78 boxes whose shows differ only in their figures.
    bool KeptBetweenShows() const override { return true; }
    void ShowAgain() override { OpenSchedule(); }

private:
    void OpenSchedule();
};

} // namespace varlo
