#include "screens/TQCGT_59a.h"

#include "cgt/AssetVocabulary.h"
#include "cgt/PaymentsWorksheet.h"
#include "cgt/ReceiptRules.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/QtText.h"
#include "screens/AssetScreens.h"
#include "screens/TCalculationScreen.h"

namespace varlo {

TQCGT_59a::TQCGT_59a(TFrameWnd& frame) : TFormScreen(frame) {
    kind_ = CurrentAssetKind(frame);
    OpenAssetWorksheet(frame, kind_);
    ui.VILbl->setVisible(Module().Switches().accessibility);
    ui.XGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.XGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(ui.TaxpayerViewBtn, &QAbstractButton::clicked, this, [this] { SetView(false); });
    connect(ui.WorksheetViewBtn, &QAbstractButton::clicked, this, [this] { SetView(true); });
}

void TQCGT_59a::SetView(bool worksheet) {
    SetRadio(ui.TaxpayerViewBtn, !worksheet);
    SetRadio(ui.WorksheetViewBtn, worksheet);
    ui.TaxpayerPanel->setVisible(!worksheet);
    ui.EventDataPanel->setVisible(worksheet);
    ui.XGrid1->setVisible(worksheet);
}

void TQCGT_59a::FormShow() {
    std::string name = Fields().GetFieldStr(710);
    if (!name.empty()) ui.AssetNameLbl->setText(ToQString(name));
    Frame().SetNextHandler([this](QObject*) { Module().Position().subScreen += 1; });
    // Only the shares worksheet holds dates the entry screens may have let through.
    if (kind_ == ckShares) {
        Frame().SetValidationHandler([this](QObject*, int&) {
            if (Frame().GoingBack()) return;
            Refuse(ValidatePaymentsWorksheet(ui.XGrid1->GridToList()));
        });
    }
    // The worksheet runs afresh on every show.
    PaymentsWorksheet sheet = CalculatePayments(Fields(), kind_);
    StorePaymentsWorksheet(Fields(), sheet);
    LoadControls();
    for (TTaxEdit* box : {ui.IndCapGainEdt, ui.PYIndCapGainEdt}) box->setEnabled(sheet.indexedEnabled);
    for (TTaxEdit* box : {ui.DisCapGainEdt, ui.PYDisCapGainEdt}) box->setEnabled(sheet.discountEnabled);
    std::string code = AssetTypeCode(Fields().GetFieldStr(714));
    SetRadio(ui.ActiveBtn, IsActiveAsset(code));
    SetRadio(ui.NonActiveBtn, IsNonActiveAsset(code));
    std::string_view cls = AssetClassName(code);
    SetRadio(ui.SharesUnitsBtn, cls == "Shares/units");
    SetRadio(ui.RealEstateBtn, cls == "Real estate");
    SetRadio(ui.OtherBtn, cls == "Other");
    SetRadio(ui.CollectableBtn, cls == "Collectable");
    SetView(false);
}

} // namespace varlo
