#include "screens/TQCGT_20b.h"

#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/AssetScreens.h"

namespace varlo {

TQCGT_20b::TQCGT_20b(TFrameWnd& frame) : TFormScreen(frame) {
    OpenAssetWorksheet(frame, CurrentAssetKind(frame));
    questions_ = new TDeferralQuestions(this, Fields(),
                                        {ui.Q2YesCheckBox, ui.Q2NoCheckBox, ui.Q3YesCheckBox, ui.Q3NoCheckBox,
                                         ui.ScripforScripYesCheckBox, ui.ScripforScripNoCheckBox, ui.Q1CheckBox},
                                        {ui.TextLbl4, ui.TextLbl5, ui.TextLbl1});
}

void TQCGT_20b::FormShow() {
    ui.DescLabel->setText(RegisteredName(Fields(), QString(), QStringLiteral("No Asset Selected")));
    questions_->Show(*this, Frame());
}

} // namespace varlo
