#include "screens/TQCGT_36.h"

#include "cgt/ReceiptCalculation.h"
#include "cgt/ReceiptRules.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/AssetScreens.h"

namespace varlo {

TQCGT_36::TQCGT_36(TFrameWnd& frame) : TFormScreen(frame) {
    accessibilityReordering = false;
    kind_ = OpenReceiptWorksheet(frame);
    ConnectReceiptFigures(*this, {ui.DescEdit, ui.ProceedsEdit, ui.CostsEdit, ui.DateofCGTEventEdit}, *ui.ProceedsEdit,
                          *ui.CostsEdit, *ui.GainEdit, *ui.LossEdit);
}

void TQCGT_36::FormShow() {
    Frame().ShowWorksheetPanel(true);
    Frame().returning = false;
    Frame().SetValidationHandler([this](QObject*, int&) {
        if (Frame().GoingBack()) return;
        StoreControls();
        Refuse(ValidateReceipt(Fields(), kind_));
    });
    Frame().SetNextHandler([this](QObject*) {
        StoreControls();
        StoreReceiptCalculation(Fields(), kind_, CalculateReceipt(Fields()));
        Module().Position().subScreen += 1;
    });
}

} // namespace varlo
