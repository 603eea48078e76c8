/*
 * Sets up the payments grid for a parcel of shares. When subScreen is 12, the constructor makes
 * the date-of-receipt column read-only, locks it and sets its width to -1. For shares it sets help
 * context 184, the body section and the event text, and writes kSharesPaymentCode to field 748.
 * FormShow installs two handlers: leaving forward checks the grid with ValidateSharesPayments, and
 * Next sorts by columns 0 and 1 before advancing subScreen.
 */
#include "screens/TQCGT_18.h"

#include <QTimer>

#include "cgt/AssetVocabulary.h"
#include "cgt/ReceiptRules.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/QtText.h"
#include "screens/AssetScreens.h"

namespace varlo {

TQCGT_18::TQCGT_18(TFrameWnd& frame) : TFormScreen(frame) {
    int kind = CurrentAssetKind(frame);
    OpenAssetWorksheet(frame, kind);
    ui.XGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.XGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The date of receipt is kept for other uses of the form, never asked here.
    if (Module().Position().subScreen == 12) {
        ui.XGrid1->SetColumnReadOnly(1);
        ui.XGrid1->SetColumnLocked(1, true);
        ui.XGrid1->SetColWidth(1, -1);
    }
    if (kind == ckShares) {
        helpContext = 184;
        ui.BodyLbl->setCurrentSection(1);
        ui.CGTEventEdit->setText(QStringLiteral("G1 - Capital payment for shares"));
        Fields().SetFieldStr(748, std::string(kSharesPaymentCode));
    }
    // The hint section is the column plus one, so column 0 shows section 1.
    connect(ui.XGrid1, &TXGrid::OnClick, this, [this] { ui.YBLbl->setCurrentSection(ui.XGrid1->Col() + 1); });
}

void TQCGT_18::FormShow() {
    std::string name = Fields().GetFieldStr(710);
    // An empty field 710 shows the placeholder text instead of a blank.
    ui.AssetNameLbl->setText(name.empty() ? QStringLiteral("No asset selected") : ToQString(name));
    ui.TypeTextComboBox->setCurrentIndex(1);
    ui.YBLbl->setCurrentSection(1);
    if (Module().Switches().accessibility) {
        ui.VIAssetTypeEdit->show();
        // The timer is given this screen as context, so the copy is dropped if the screen is gone
        // before it fires.
        QTimer::singleShot(50, this, [this] { ui.VIAssetTypeEdit->setText(ui.TypeTextComboBox->currentText()); });
    }
    Frame().SetValidationHandler([this](QObject*, int&) {
        // Going back skips the check.
        if (Frame().GoingBack()) return;
        Refuse(ValidateSharesPayments(Fields(), ui.XGrid1->GridToList()));
    });
    Frame().SetNextHandler([this](QObject*) {
        // Rows are sorted before subScreen advances, so they are stored in that order.
        ui.XGrid1->SortRows("0,1");
        Module().Position().subScreen += 1;
    });
}

} // namespace varlo
