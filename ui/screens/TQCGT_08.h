#pragma once
// Section 1 of an asset, for every kind: the description, the asset type and the date of acquisition.
// Leaving it with no description skips the rest of the asset's interview.

#include "interview/TFormScreen.h"
#include "ui_TQCGT_08.h"

namespace varlo {

class TQCGT_08 : public TFormScreen<Ui::TQCGT_08> {
public:
    explicit TQCGT_08(TFrameWnd& frame);
    void FormShow() override;

private:
    void DescEditExit();
    void BtnNextClick();
    void ValidateScreen();
    void PrepareTabStops();
    void ShowLegalTimeQuestion();

    int kind_ = 0;
};

} // namespace varlo
