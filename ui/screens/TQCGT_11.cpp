/*
 * Section 2 of an asset, built around ApplyRolloverDate. That method sets the deceased estate and
 * 21 September boxes from RolloverDateBoxes for the typed roll-over date. The constructor applies
 * it without focus, while FormShow and leaving the date apply it with focus. The indexed cost base
 * edit is enabled from three places in this file (the 21 September No box, FormShow and the
 * roll-over date), and nothing here disables it again. ValidateScreen passes that enabled state
 * and both deceased boxes to ValidateCostBase.
 */
#include "screens/TQCGT_11.h"

#include <QScrollBar>

#include "interview/CostBaseEntry.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/QtText.h"
#include "screens/AssetScreens.h"

namespace varlo {
namespace {
// Where leaving the roll-over date scrolls the screen: its follow-up questions in view.
constexpr int kFollowUpsScroll = 154;
} // namespace

TQCGT_11::TQCGT_11(TFrameWnd& frame) : TFormScreen(frame) {
    OpenAssetWorksheet(frame, CurrentAssetKind(frame));
    PrepareDeceasedField(Fields());
    if (Module().Switches().accessibility) PrepareTabStops();
    // No focus is moved while the screen is still being built.
    ApplyRolloverDate(false);

    connect(ui.DateofRolloverEdit, &TTaxEdit::OnExit, this, [this] { RolloverDateLeft(); });
    connect(ui.DateofRolloverEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Clearing the date closes the follow-ups at once; a non-empty date waits until the field
        // is left.
        if (text.trimmed().isEmpty()) ApplyRolloverDate(false);
    });
    connect(ui.DeceasedCheckBoxYes, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) return;
        ui.DeceasedCheckBoxNo->setChecked(false);
        // The answer goes to the fields on the click itself; unchecking a box returns early and
        // leaves the stored answer alone.
        AnswerDeceased(Fields(), true);
    });
    connect(ui.DeceasedCheckBoxNo, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) return;
        ui.DeceasedCheckBoxYes->setChecked(false);
        AnswerDeceased(Fields(), false);
    });
    connect(ui.PreLegalYesCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (on) ui.PreLegalNoCheckBox->setChecked(false);
    });
    connect(ui.PreLegalNoCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) return;
        ui.PreLegalYesCheckBox->setChecked(false);
        // Only the No answer opens the indexed cost base; checking Yes does not close it again.
        ui.AssetIndCostBaseEdit->setEnabled(true);
    });
}

void TQCGT_11::PrepareTabStops() {
    // Each question is read before its answer.
    accessibilityReordering = false;
    QWidget* order[] = {ui.TextLbl10,           ui.HeadingLbl,          ui.ExplainLbl,         ui.EffectiveLbl,
                        ui.EffectiveDateEdit,   ui.RolloverLbl,         ui.DateofRolloverEdit, ui.DeceasedLbl,
                        ui.DeceasedCheckBoxYes, ui.DeceasedCheckBoxNo,  ui.PreLegalLbl,        ui.PreLegalYesCheckBox,
                        ui.PreLegalNoCheckBox,  ui.IndCostBaseLbl,      ui.AssetIndCostBaseEdit, ui.DisCostBaseLbl,
                        ui.AssetDisCostBaseEdit, ui.RedCostBaseLbl,     ui.AssetRedCostBaseEdit};
    // qobject_cast picks out the labels among the listed widgets; the edits and boxes keep their
    // own focus policy.
    for (QWidget* w : order)
        if (auto* label = qobject_cast<TTextLbl*>(w)) label->setTabStop(true);
    // The 19 widgets are chained pairwise by 18 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TQCGT_11::FormShow() {
    ui.TextLbl10->setText({RegisteredName(Fields(), QStringLiteral("Registered asset name: "), QString())});
    Frame().SetValidationHandler([this](QObject*, int&) { ValidateScreen(); });
    // Once open, the indexed cost base stays open while the screen shows.
    if (IndexedCostBaseOpenOnShow(Fields())) ui.AssetIndCostBaseEdit->setEnabled(true);
    // Runs after the indexed cost base check, with focus, now that the fields are loaded.
    ApplyRolloverDate(true);
}

void TQCGT_11::ApplyRolloverDate(bool focusDeceased) {
    RolloverBoxes boxes = RolloverDateBoxes(Fields(), FromQString(ui.DateofRolloverEdit->text()));
    ui.DeceasedCheckBoxYes->setEnabled(boxes.deceasedEnabled);
    ui.DeceasedCheckBoxNo->setEnabled(boxes.deceasedEnabled);
    ui.DeceasedCheckBoxYes->setChecked(boxes.deceasedYes);
    ui.DeceasedCheckBoxNo->setChecked(boxes.deceasedNo);
    ui.PreLegalYesCheckBox->setEnabled(boxes.legalEnabled);
    ui.PreLegalNoCheckBox->setEnabled(boxes.legalEnabled);
    // A closed 21 September question carries no answer, while the deceased boxes always take
    // whatever RolloverDateBoxes reports.
    if (!boxes.legalEnabled) {
        ui.PreLegalYesCheckBox->setChecked(false);
        ui.PreLegalNoCheckBox->setChecked(false);
    }
    // In accessibility mode the focus stays where the screen reader is.
    if (focusDeceased && boxes.deceasedEnabled && !Module().Switches().accessibility)
        ui.DeceasedCheckBoxYes->setFocus(Qt::OtherFocusReason);
}

void TQCGT_11::RolloverDateLeft() {
    // A date can open the indexed cost base but never closes it.
    if (RolloverDateOpensIndexedCostBase(FromQString(ui.DateofRolloverEdit->text())))
        ui.AssetIndCostBaseEdit->setEnabled(true);
    ApplyRolloverDate(true);
    ui.ScrollBox1->verticalScrollBar()->setValue(kFollowUpsScroll);
}

void TQCGT_11::ValidateScreen() {
    if (Frame().GoingBack()) return;
    StoreControls();
    // The edit's enabled state is not a field, so the check is given the widgets' state directly.
    CostBaseState state{ui.AssetIndCostBaseEdit->isEnabled(), ui.DeceasedCheckBoxYes->isChecked(),
                        ui.DeceasedCheckBoxNo->isChecked()};
    Refuse(ValidateCostBase(Fields(), state));
}

} // namespace varlo
