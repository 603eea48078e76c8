#include "screens/TQCGT_19a.h"

#include <QTimer>

#include "interview/AssetScreenKinds.h"
#include "interview/CgtEventEntry.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/AssetScreens.h"

namespace varlo {
namespace {
constexpr int kPercentage = 711, kInPool = 1197;
} // namespace

TQCGT_19a::TQCGT_19a(TFrameWnd& frame) : TFormScreen(frame) {
    OpenAssetWorksheet(frame, CurrentAssetKind(frame));
    FillItems(*ui.TypeTextComboBox, DepreciatingEventTypes());
    ui.TypeTextComboBox->setCurrentIndex(0);
    ui.BodyLbl1->setCurrentSection(1);
    // The percentage box keeps its figure only in a numeric field.
    if (Fields().FieldType(kPercentage) == dtNone) Fields().SetFieldType(kPercentage, dtNumeric);

    bool accessibility = Module().Switches().accessibility;
    ui.VIAssetTypeEdit->setVisible(accessibility);
    ui.TypeTextComboBox->setVisible(!accessibility);

    ui.rbLVPNo->setChecked(true);
    if (Fields().FieldChecked(kInPool)) {
        ui.rbLVPYes->setChecked(true);
        ApplyLowValuePool();
    }
    for (QRadioButton* answer : {ui.rbLVPYes, ui.rbLVPNo})
        connect(answer, &QRadioButton::clicked, this, [this] { ApplyLowValuePool(); });
}

void TQCGT_19a::FormShow() {
    ui.NameLbl->setText({RegisteredName(Fields(), QStringLiteral("Registered asset name: "), QString())});
    Frame().SetValidationHandler([this](QObject*, int&) { ValidateScreen(); });
    if (!Module().Switches().accessibility) return;
    for (TTextLbl* question : {ui.TypeLbl, ui.CostLbl, ui.TerminationLbl, ui.DateLbl, ui.LVPLbl, ui.LVPFractionLbl,
                               ui.SumofRednLbl, ui.TotDeclLbl})
        question->setTabStop(false);
    QWidget::setTabOrder(ui.VIAssetTypeEdit, ui.AssetCost);
    QTimer::singleShot(50, this, [this] { ui.VIAssetTypeEdit->setText(ui.TypeTextComboBox->currentText()); });
}

void TQCGT_19a::ApplyLowValuePool() {
    LowValuePoolView view = LowValuePool(ui.rbLVPYes->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{ui.SumofRednEdt, ui.TotDeclEdt, ui.SumofRednLbl, ui.TotDeclLbl, ui.OrLbl})
        w->setVisible(view.showReductions);
    ui.LVPFractionLbl->setCurrentSection(view.percentageSection);
    if (view.inPool)
        Fields().SetFieldChecked(kInPool);
    else
        Fields().SetFieldUnchecked(kInPool);
    if (!view.emptyReductions) return;
    ui.SumofRednEdt->setNumValue(0);
    ui.TotDeclEdt->setNumValue(0);
}

void TQCGT_19a::ValidateScreen() {
    if (Frame().GoingBack()) return;
    StoreControls();
    Refuse(ValidateDepreciatingEvent(Fields(), {ui.rbLVPYes->isChecked(), ui.rbLVPNo->isChecked()}));
}

} // namespace varlo
