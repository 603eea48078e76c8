#pragma once
// 2106: gains deferred under a scrip-for-scrip roll-over, from the worksheets whose deferral the user chose.
// The market value and the cash received must make up the proceeds; only then are they stored, with Part K.

#include "cgt/ScripRolloverTable.h"
#include "interview/TFormScreen.h"
#include "ui_TQCGT_66.h"

namespace varlo {

class TQCGT_66 : public TFormScreen<Ui::TQCGT_66> {
public:
    explicit TQCGT_66(TFrameWnd& frame);
    void FormShow() override;
    void KeepForClose() override;

private:
    void XGrid1Click();

    ScripRolloverTable table_;
    bool leavingForward_ = false;
};

} // namespace varlo
