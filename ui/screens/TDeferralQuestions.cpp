/*
 * Keeps a screen's deferral check boxes in step with the interview's fields. Each click reads the
 * checked and enabled state of every box that exists, lets ClickDeferralBox rework that state
 * against the fields, and writes it back through Apply. Show loads the starting state from the
 * fields and installs the check that runs when the user leaves forward. A null box is skipped
 * everywhere, which is how screens without the scrip question are handled.
 */
#include "screens/TDeferralQuestions.h"

#include <QSignalBlocker>

#include "controls/TTextLbl.h"
#include "interview/TChildForm.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/Guarded.h"

namespace varlo {

TDeferralQuestions::TDeferralQuestions(QObject* owner, FieldTable& fields, std::array<QCheckBox*, dbCount> boxes,
                                       Labels labels)
    : QObject(owner), fields_(fields), boxes_(boxes), labels_(labels) {
    for (int i = 0; i < dbCount; ++i) {
        if (!boxes_[i]) continue;
        auto box = static_cast<TDeferralBox>(i);
        // The loop index is captured as the box's TDeferralBox, so one handler serves every box;
        // GuardedVoid runs the click under the name "DeferralClick".
        connect(boxes_[i], &QCheckBox::clicked, this, [this, box] { GuardedVoid("DeferralClick", [&] { Clicked(box); }); });
    }
}

void TDeferralQuestions::Show(TChildForm& screen, TFrameWnd& frame) {
    // Read before Apply runs, because Apply consults it to decide whether the label tab stops are
    // touched at all.
    accessibility_ = frame.Module().Switches().accessibility;
    Apply(DeferralBoxesOnShow(fields_, AsksScrip()));
    frame.SetValidationHandler([this, &screen, &frame](QObject*, int&) {
        // Going back is never checked, so the user can leave backwards with questions unanswered.
        if (frame.GoingBack()) return;
        // The controls are stored before ValidateDeferral reads the fields.
        screen.StoreControls();
        screen.Refuse(ValidateDeferral(fields_, AsksScrip()));
    });
}

void TDeferralQuestions::Clicked(TDeferralBox box) {
    DeferralBoxes state;
    for (int i = 0; i < dbCount; ++i) {
        if (!boxes_[i]) continue;
        state.checked[i] = boxes_[i]->isChecked();
        state.enabled[i] = boxes_[i]->isEnabled();
    }
    ClickDeferralBox(state, box, AsksScrip(), fields_);
    Apply(state);
}

void TDeferralQuestions::Apply(const DeferralBoxes& state) {
    for (int i = 0; i < dbCount; ++i) {
        if (!boxes_[i]) continue;
        // Signals from this box are blocked only for these two writes, so setting the state raises
        // no toggled signal while the screen is being brought into line.
        QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setChecked(state.checked[i]);
        boxes_[i]->setEnabled(state.enabled[i]);
    }
    // Outside accessibility mode the labels keep whatever tab stop they already had.
    if (!accessibility_) return;
    // Each label is a tab stop only while its question's box is enabled, so Tab never lands on a
    // question that cannot yet be answered.
    if (labels_.marriage) labels_.marriage->setTabStop(state.Enabled(dbMarriageYes));
    if (labels_.scrip) labels_.scrip->setTabStop(state.Enabled(dbScripYes));
    if (labels_.exemption) labels_.exemption->setTabStop(state.Enabled(dbExemption));
}

} // namespace varlo
