/*
 * Builds section 1 for the current asset kind from RegistrationSetupFor: the heading, which date
 * and depreciation parts show, and the type list. It opens either the worksheet numbered in
 * frame.returningNumber or a new one. The Next handler stores the controls and may refuse through
 * RegistrationNextRefusal. Otherwise it records the worksheet number and sets frame.returning, so
 * the next construction of this screen reopens that worksheet, then moves the interview position.
 * FormShow clears returning, so only that Next path ever leaves it set.
 */
#include "screens/TQCGT_08.h"

#include "cgt/AssetVocabulary.h"
#include "interview/AssetRegistration.h"
#include "interview/AssetScreenKinds.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/QtText.h"
#include "screens/AssetScreens.h"

namespace varlo {

TQCGT_08::TQCGT_08(TFrameWnd& frame) : TFormScreen(frame) {
    kind_ = CurrentAssetKind(frame);
    // A returning visit reopens the recorded worksheet; any other visit starts a new one.
    if (frame.returning)
        frame.OpenWorksheet(kind_, frame.returningNumber);
    else
        frame.OpenWorksheetNew(kind_);

    const RegistrationSetup& setup = RegistrationSetupFor(kind_);
    // The heading is split on CRLF, and each line gets the <T1> prefix before the label takes the
    // list.
    QStringList heading = ToQString(std::string(setup.heading)).split(QStringLiteral("\r\n"));
    for (QString& line : heading) line = QStringLiteral("<T1>") + line;
    ui.TextLbl2->setText(heading);
    ui.AcqLbl->setCurrentSection(setup.acquisitionSection);
    ui.AcqLbl->setVisible(setup.asksDate);
    ui.DateofAcqEdit->setVisible(setup.asksDate);
    ui.DepnAssetsLbl->setVisible(setup.depreciationSection > 0);
    // A section of 0 or less only hides the label and leaves its section as it was.
    if (setup.depreciationSection > 0) ui.DepnAssetsLbl->setCurrentSection(setup.depreciationSection);
    SetDynamicJump(*ui.lblClickHere, setup.examplesJump);
    FillItems(*ui.TypeTextComboBox, setup.types);
    // An empty type list leaves the index at -1, which DescEditExit can later fill with the
    // default type.
    if (ui.TypeTextComboBox->count() > 0) ui.TypeTextComboBox->setCurrentIndex(0);
    new TTypeAhead(*ui.TypeTextComboBox);

    connect(ui.DescEdit, &TTaxEdit::OnExit, this, [this] { DescEditExit(); });
    connect(ui.DateofAcqEdit, &TTaxEdit::OnExit, this, [this] { ShowLegalTimeQuestion(); });
    // The two boxes act as one answer: checking either unchecks the other, and unchecking leaves
    // both clear.
    connect(ui.PreLegalYesCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (on) ui.PreLegalNoCheckBox->setChecked(false);
    });
    connect(ui.PreLegalNoCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (on) ui.PreLegalYesCheckBox->setChecked(false);
    });
    if (Module().Switches().accessibility) PrepareTabStops();
}

void TQCGT_08::PrepareTabStops() {
    // The screen reads top to bottom, each question's label before its box.
    accessibilityReordering = false;
    QWidget* order[] = {ui.TextLbl2, ui.TextLbl1,         ui.BodyTextLbl, ui.DescEdit,     ui.TextLbl3,
                        ui.TypeTextComboBox, ui.AcqLbl, ui.DateofAcqEdit, ui.PreLegalYesCheckBox,
                        ui.PreLegalNoCheckBox, ui.lblClickHere, ui.DepnAssetsLbl};
    for (TTextLbl* label : {ui.TextLbl2, ui.TextLbl1, ui.BodyTextLbl, ui.TextLbl3, ui.AcqLbl, ui.lblClickHere,
                            ui.DepnAssetsLbl})
        label->setTabStop(true);
    // Chains neighbours pairwise: the 12 widgets need 11 setTabOrder calls, from TextLbl2 through
    // to DepnAssetsLbl.
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TQCGT_08::FormShow() {
    ShowLegalTimeQuestion();
    Frame().ShowWorksheetPanel(true);
    // Share trades can come from a broker's file (the panel's import button and its handler).
    Frame().ImportButton()->setVisible(kind_ == ckShares);
    Frame().returning = false;
    Frame().SetNextHandler([this](QObject*) { BtnNextClick(); });
    Frame().SetValidationHandler([this](QObject*, int&) { ValidateScreen(); });
}

// The answer boxes show only for an acquisition on 21/09/1999 (a kind that asks no date never shows them).
void TQCGT_08::ShowLegalTimeQuestion() {
    // isVisibleTo(this) asks about the date edit relative to this screen, so the answer holds even
    // before the screen itself is shown; it is false for kinds whose setup hides the date.
    bool ask = ui.DateofAcqEdit->isVisibleTo(this) && AsksAcquisitionLegalTime(FromQString(ui.DateofAcqEdit->text()));
    ui.PreLegalYesCheckBox->setVisible(ask);
    ui.PreLegalNoCheckBox->setVisible(ask);
    if (ask) return;
    // Hidden boxes are cleared so that no answer to an unasked question is stored.
    ui.PreLegalYesCheckBox->setChecked(false);
    ui.PreLegalNoCheckBox->setChecked(false);
}

void TQCGT_08::DescEditExit() {
    int fallback = RegistrationSetupFor(kind_).defaultType;
    // The default applies only when a description was typed, no type is chosen, and a default
    // exists: description "Cottage", index -1, defaultType 2 gives index 2, while an index of 0 or
    // a defaultType of -1 changes nothing.
    if (ui.DescEdit->text().trimmed().isEmpty() || ui.TypeTextComboBox->currentIndex() >= 0 || fallback < 0) return;
    ui.TypeTextComboBox->setCurrentIndex(fallback);
}

void TQCGT_08::BtnNextClick() {
    StoreControls();
    if (Refuse(RegistrationNextRefusal(Fields(), kind_))) return;
    // The number is taken before the position moves on, while the current sheet is still this
    // asset's.
    Frame().returningNumber = Module().Sheets().CurrentNumber();
    Frame().returning = true;
    InterviewPosition& position = Module().Position();
    // The next screen depends on whether the description is empty, which is how an empty
    // description skips the rest of the asset.
    position.SetFromScreenId(RegistrationNextScreen(position.ScreenId(), kind_, RegistrationDescriptionEmpty(Fields())));
}

void TQCGT_08::ValidateScreen() {
    // Going back skips the check entirely.
    if (Frame().GoingBack()) return;
    StoreControls();
    Refuse(ValidateRegistration(Fields(), kind_));
}

} // namespace varlo
