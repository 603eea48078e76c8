#pragma once
// 2025: the non-assessable payments of a trust interest (CGT event E4), from the distribution statements.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_18b.h"

namespace varlo {

class TQCGT_18b : public TFormScreen<Ui::TQCGT_18b> {
public:
    explicit TQCGT_18b(TFrameWnd& frame);
    void FormShow() override;

private:
    // The row's date of payment decides its date of CGT event and the amount columns open to it.
    void GridClick();
};

} // namespace varlo
