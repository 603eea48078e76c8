#include "screens/TQCGT_36a.h"

#include "cgt/ReceiptCalculation.h"
#include "cgt/ReceiptRules.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/AssetScreens.h"

namespace varlo {

TQCGT_36a::TQCGT_36a(TFrameWnd& frame) : TFormScreen(frame) {
    accessibilityReordering = false;
    kind_ = OpenReceiptWorksheet(frame);
    ConnectReceiptFigures(*this, {ui.DescEdit, ui.ProceedsEdit, ui.CostsEdit, ui.DateofCGTEventEdit}, *ui.ProceedsEdit,
                          *ui.CostsEdit, *ui.GainEdit, *ui.LossEdit);
    // A described receipt without a type is a non-active one.
    connect(ui.DescEdit, &TTaxEdit::OnExit, this, [this] {
        if (!ui.DescEdit->text().trimmed().isEmpty() && ui.TypeTextComboBox->currentIndex() < 0)
            ui.TypeTextComboBox->setCurrentIndex(1);
    });
    for (QCheckBox* box : {ui.Q2YesCheckBox, ui.Q2NoCheckBox, ui.Q3YesCheckBox, ui.Q3NoCheckBox})
        connect(box, &QCheckBox::clicked, this, [this, box] { RolloverClick(box); });
}

void TQCGT_36a::RolloverClick(QCheckBox* box) {
    if (!box->isChecked()) return;
    if (box == ui.Q2YesCheckBox) {
        ui.Q2NoCheckBox->setChecked(false);
    } else if (box == ui.Q2NoCheckBox) {
        ui.Q2YesCheckBox->setChecked(false);
        ui.Q3YesCheckBox->setChecked(false);
        ui.Q3NoCheckBox->setChecked(false);
    } else {
        (box == ui.Q3YesCheckBox ? ui.Q3NoCheckBox : ui.Q3YesCheckBox)->setChecked(false);
    }
    bool rollover = ui.Q2YesCheckBox->isChecked();
    ui.Q3YesCheckBox->setEnabled(rollover);
    ui.Q3NoCheckBox->setEnabled(rollover);
}

void TQCGT_36a::FormShow() {
    Frame().ShowWorksheetPanel(true);
    Frame().returning = false;
    bool rollover = !ui.Q2NoCheckBox->isChecked();
    ui.Q3YesCheckBox->setEnabled(rollover);
    ui.Q3NoCheckBox->setEnabled(rollover);
    Frame().SetValidationHandler([this](QObject*, int&) {
        if (Frame().GoingBack()) return;
        StoreControls();
        Refuse(ValidateReceipt(Fields(), kind_));
    });
    Frame().SetNextHandler([this](QObject*) {
        StoreControls();
        StoreReceiptCalculation(Fields(), kind_, CalculateReceipt(Fields()));
        Module().Position().subScreen += 6;
    });
}

} // namespace varlo
