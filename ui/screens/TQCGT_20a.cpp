#include "screens/TQCGT_20a.h"

#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/AssetScreens.h"

namespace varlo {

TQCGT_20a::TQCGT_20a(TFrameWnd& frame) : TFormScreen(frame) {
    OpenAssetWorksheet(frame, CurrentAssetKind(frame));
    questions_ = new TDeferralQuestions(this, Fields(),
                                        {ui.Q2YesCheckBox, ui.Q2NoCheckBox, ui.Q3YesCheckBox, ui.Q3NoCheckBox, nullptr,
                                         nullptr, ui.Q1CheckBox},
                                        {ui.TextLbl4, nullptr, ui.TextLbl5});
}

void TQCGT_20a::FormShow() {
    ui.TextLbl1->setText({RegisteredName(Fields(), QStringLiteral("Registered asset name: "), QString()).trimmed()});
    questions_->Show(*this, Frame());
}

} // namespace varlo
