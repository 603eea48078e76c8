#include "screens/AssetScreens.h"

#include "cgt/ReceiptCalculation.h"
#include "controls/TTaxEdit.h"
#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"

namespace varlo {

int AssetKindFor(const TFrameWnd& frame, int screenId) {
    return frame.kindForScreens != 0 ? frame.kindForScreens : AssetScreenKind(screenId);
}

int OpenAssetWorksheet(TFrameWnd& frame, int screenId) {
    int kind = AssetKindFor(frame, screenId);
    frame.OpenWorksheet(kind, frame.returning ? frame.returningNumber : 1);
    return kind;
}

int OpenReceiptWorksheet(TFrameWnd& frame, int screenId) {
    int kind = AssetKindFor(frame, screenId);
    if (frame.returning)
        frame.OpenWorksheet(kind, frame.returningNumber);
    else
        frame.OpenWorksheetNew(kind);
    return kind;
}

void ConnectReceiptFigures(QObject& screen, std::initializer_list<QLineEdit*> watched, TTaxEdit& proceeds,
                           TTaxEdit& costs, TTaxEdit& gain, TTaxEdit& loss) {
    auto show = [&proceeds, &costs, &gain, &loss] {
        ReceiptCalculation r = CalculateReceipt(proceeds.NumValue(), costs.NumValue());
        gain.setNumValue(r.gain);
        loss.setNumValue(r.loss);
    };
    for (QLineEdit* edit : watched) QObject::connect(edit, &QLineEdit::textChanged, &screen, show);
}

} // namespace varlo
