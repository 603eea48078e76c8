#pragma once
// 2019: the trust distribution table. Each click sums a trust's gains into its last shown column; every row
// with amounts needs the trust's name before the screen is left.

#include "interview/TFormScreen.h"
#include "ui_TQCGT02_04.h"

namespace varlo {

class TQCGT02_04 : public TFormScreen<Ui::TQCGT02_04> {
public:
    explicit TQCGT02_04(TFrameWnd& frame);
    void FormShow() override;

private:
    void XGrid1Click();
};

} // namespace varlo
