#pragma once
// 2101: the manual calculation table, gains and losses the user worked out, one row per CGT event. Leaving a
// cell checks it, a click sets the row's grouping, and the rows are checked before the screen is left.

#include "interview/TFormScreen.h"
#include "ui_TQCGT02_05.h"

namespace varlo {

class TQCGT02_05 : public TFormScreen<Ui::TQCGT02_05> {
public:
    explicit TQCGT02_05(TFrameWnd& frame);
    void FormShow() override;

private:
    void XGrid1Click();
    void XGrid1ExitCell(int col, int row, bool& enterExitCell);
};

} // namespace varlo
