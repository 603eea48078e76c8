/*
 * Sets up the CGT event screen from EventSetupFor for the asset kind: the type and event lists,
 * their first entries, and the hint sections. In accessibility mode a read-only box takes the
 * place of the type list. Leaving the date and FormShow both run ShowLegalTimeQuestion, which
 * shows the 21 September label and boxes only when AsksEventLegalTime says so and clears them
 * otherwise. Leaving forward stores the controls and runs ValidateCgtEvent.
 */
#include "screens/TQCGT_19.h"

#include <QTimer>

#include "interview/AssetScreenKinds.h"
#include "interview/CgtEventEntry.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/QtText.h"
#include "screens/AssetScreens.h"

namespace varlo {

TQCGT_19::TQCGT_19(TFrameWnd& frame) : TFormScreen(frame) {
    kind_ = CurrentAssetKind(frame);
    OpenAssetWorksheet(frame, kind_);
    const EventSetup& setup = EventSetupFor(kind_);
    FillItems(*ui.TypeTextComboBox, setup.types);
    FillItems(*ui.CGTEventTextComboBox, setup.events);
    // An empty list leaves the index at -1.
    ui.TypeTextComboBox->setCurrentIndex(ui.TypeTextComboBox->count() > 0 ? 0 : -1);
    ui.CGTEventTextComboBox->setCurrentIndex(ui.CGTEventTextComboBox->count() > 0 ? 0 : -1);
    ui.YellowLbl->setCurrentSection(setup.yellowSection);
    ui.BodyLbl1->setCurrentSection(setup.bodySection);

    // A screen reader cannot reach the disabled type list: a read-only box takes its place.
    bool accessibility = Module().Switches().accessibility;
    ui.VIAssetTypeEdit->setVisible(accessibility);
    // Exactly one of the two shows, by the accessibility switch.
    ui.TypeTextComboBox->setVisible(!accessibility);

    connect(ui.DateofCGTEventEdit, &TTaxEdit::OnExit, this, [this] { ShowLegalTimeQuestion(); });
    // Checking either box unchecks the other; unchecking leaves both clear.
    connect(ui.PreLegalYesCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (on) ui.PreLegalNoCheckBox->setChecked(false);
    });
    connect(ui.PreLegalNoCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (on) ui.PreLegalYesCheckBox->setChecked(false);
    });
}

void TQCGT_19::FormShow() {
    ui.NameLbl->setText({RegisteredName(Fields(), QStringLiteral("Registered asset name: "), QString())});
    // The event list is not shown: the asset's event is the first of its kind.
    if (ui.CGTEventTextComboBox->currentIndex() < 0 && ui.CGTEventTextComboBox->count() > 0)
        ui.CGTEventTextComboBox->setCurrentIndex(0);
    ShowLegalTimeQuestion();
    Frame().SetValidationHandler([this](QObject*, int&) { ValidateScreen(); });
    // These three labels leave the Tab chain in every mode.
    for (TTextLbl* question : {ui.TypeLbl, ui.DateLbl, ui.ProceedsLbl}) question->setTabStop(false);
    if (Module().Switches().accessibility) {
        // The read-only box stands in for the hidden list, so it comes just before the date.
        QWidget::setTabOrder(ui.VIAssetTypeEdit, ui.DateofCGTEventEdit);
        // The timer has this screen as its context, so the copy is dropped if the screen is gone
        // before it fires.
        QTimer::singleShot(50, this, [this] { ui.VIAssetTypeEdit->setText(ui.TypeTextComboBox->currentText()); });
    }
}

void TQCGT_19::ShowLegalTimeQuestion() {
    bool ask = AsksEventLegalTime(FromQString(ui.DateofCGTEventEdit->text()));
    // The label hides along with the boxes, so the question disappears whole.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.LegalLbl, ui.PreLegalYesCheckBox, ui.PreLegalNoCheckBox})
        w->setVisible(ask);
    if (ask) return;
    // A hidden question keeps no answer.
    ui.PreLegalYesCheckBox->setChecked(false);
    ui.PreLegalNoCheckBox->setChecked(false);
}

void TQCGT_19::ValidateScreen() {
    // Going back skips the check.
    if (Frame().GoingBack()) return;
    StoreControls();
    Refuse(ValidateCgtEvent(Fields()));
}

} // namespace varlo
