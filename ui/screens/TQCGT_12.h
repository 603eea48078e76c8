#pragma once
// Section 3 of an asset: the cost elements, one grid row each, kept in date order.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_12.h"

namespace varlo {

class TQCGT_12 : public TFormScreen<Ui::TQCGT_12> {
public:
    explicit TQCGT_12(TFrameWnd& frame);
    void FormShow() override;

private:
    void XGrid1Click();
    void ValidateScreen();

    int kind_ = 0;
};

} // namespace varlo
