#pragma once
// Section 5 of a depreciating asset: its cost, the termination value, the date of the event and the
// taxable use, as a percentage or as the sum of reductions and the total decline (not for a low value pool).

#include "interview/TFormScreen.h"
#include "ui_TQCGT_19a.h"

namespace varlo {

class TQCGT_19a : public TFormScreen<Ui::TQCGT_19a> {
public:
    explicit TQCGT_19a(TFrameWnd& frame);
    void FormShow() override;

private:
    void ApplyLowValuePool();
    void ValidateScreen();
};

} // namespace varlo
