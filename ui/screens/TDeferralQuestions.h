#pragma once
// The boxes of the exemption and deferral screens, kept as the core's rules have them: the follow-up
// questions open only after a roll-over Yes, one answer per question, the exemption only for an active
// asset, and (in accessibility mode) a question's label reached by Tab only while its boxes are open.

#include <QCheckBox>
#include <QObject>
#include <array>

#include "interview/DeferralQuestions.h"

namespace varlo {
class TChildForm;
class TFrameWnd;
}

namespace varlo {

class FieldTable;
class TTextLbl;

class TDeferralQuestions : public QObject {
public:
    struct Labels {
        TTextLbl* marriage = nullptr;
        TTextLbl* scrip = nullptr; // the shares and trusts screen only
        TTextLbl* exemption = nullptr;
    };
    // boxes: one per TDeferralBox; the scrip-for-scrip ones null on the screens that do not ask it.
    TDeferralQuestions(QObject* owner, FieldTable& fields, std::array<QCheckBox*, dbCount> boxes, Labels labels);

    bool AsksScrip() const { return boxes_[dbScripYes] != nullptr; }
    // The boxes as the screen shows them, after the fields were loaded into them, and the screen's check on
    // leaving forward: every question answered.
    void Show(TChildForm& screen, TFrameWnd& frame);

private:
    void Clicked(TDeferralBox box);
    void Apply(const DeferralBoxes& state);

    FieldTable& fields_;
    std::array<QCheckBox*, dbCount> boxes_;
    Labels labels_;
    bool accessibility_ = false;
};

} // namespace varlo
