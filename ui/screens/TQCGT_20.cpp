#include "screens/TQCGT_20.h"

#include "interview/AssetScreenKinds.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/AssetScreens.h"

namespace varlo {

TQCGT_20::TQCGT_20(TFrameWnd& frame) : TFormScreen(frame) {
    int kind = CurrentAssetKind(frame);
    OpenAssetWorksheet(frame, kind);
    bool exemption = DeferralOffersExemption(kind);
    ui.TextLbl3->setCurrentSection(exemption ? 1 : 2);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Q1CheckBox, ui.TextLbl5, ui.YellowLbl}) w->setVisible(exemption);
    questions_ = new TDeferralQuestions(this, Fields(),
                                        {ui.Q2YesCheckBox, ui.Q2NoCheckBox, ui.Q3YesCheckBox, ui.Q3NoCheckBox, nullptr,
                                         nullptr, ui.Q1CheckBox},
                                        {ui.TextLbl4, nullptr, ui.TextLbl5});
}

void TQCGT_20::FormShow() {
    ui.TextLbl1->setText({RegisteredName(Fields(), QStringLiteral("Registered asset name: "), QString()).trimmed()});
    questions_->Show(*this, Frame());
}

} // namespace varlo
