#pragma once
// Section 5 of an asset (shares, trusts, real estate, personal use and other assets): the date of the
// CGT event and the capital proceeds. An event on 21/09/1999 also asks whether it happened after 11.45am.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_19.h"

namespace varlo {

class TQCGT_19 : public TFormScreen<Ui::TQCGT_19> {
public:
    explicit TQCGT_19(TFrameWnd& frame);
    void FormShow() override;

private:
    void ShowLegalTimeQuestion();
    void ValidateScreen();

    int kind_ = 0;
};

} // namespace varlo
