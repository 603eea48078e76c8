/*
 * Sets up the payments grid for a trust interest. The constructor fixes the event text and writes
 * kTrustsPaymentCode to field 748. FormShow sets field 1150 to "ON" and hides the worksheet panel.
 * Leaving forward checks the grid with ValidateTrustPayments, and Next sorts by column 0 before
 * advancing subScreen. Each click runs GridClick, which fills column 1 from TrustPaymentRule for
 * the row's column 0 and decides which of columns 4 to 6 stay open.
 */
#include "screens/TQCGT_18b.h"

#include "cgt/AssetVocabulary.h"
#include "cgt/ReceiptRules.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/QtText.h"
#include "screens/AssetScreens.h"

namespace varlo {

TQCGT_18b::TQCGT_18b(TFrameWnd& frame) : TFormScreen(frame) {
    OpenAssetWorksheet(frame, CurrentAssetKind(frame));
    ui.CGTEventEdit->setText(QStringLiteral("E4 - Capital payment for trust interest"));
    Fields().SetFieldStr(748, std::string(kTrustsPaymentCode));
    ui.XGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.XGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui.XGridTotals1->setXGrid(ui.XGrid1);
    connect(ui.XGrid1, &TXGrid::OnClick, this, [this] { GridClick(); });
}

void TQCGT_18b::FormShow() {
    std::string name = Fields().GetFieldStr(710);
    ui.AssetNameLbl->setText(name.empty() ? QStringLiteral("No asset selected") : ToQString(name));
    Fields().SetFieldStr(1150, "ON");
    ui.YBLbl->setCurrentSection(1);
    Frame().ShowWorksheetPanel(false);
    Frame().SetValidationHandler([this](QObject*, int&) {
        if (Frame().GoingBack()) return;
        Refuse(ValidateTrustPayments(Fields(), ui.XGrid1->GridToList()));
    });
    Frame().SetNextHandler([this](QObject*) {
        ui.XGrid1->SortRows("0");
        Module().Position().subScreen += 1;
    });
}

void TQCGT_18b::GridClick() {
    TXGrid& grid = *ui.XGrid1;
    int col = grid.Col(), row = grid.Row();
    // Column 0 shows hint section 1.
    ui.YBLbl->setCurrentSection(col + 1);
    std::optional<TrustPaymentColumns> rule = TrustPaymentRule(grid.Cell(0, row));
    if (!rule) {
        // With no rule, the event date is blanked and columns 4 to 6 are left as they were.
        grid.SetCell(1, row, std::string());
        return;
    }
    grid.SetCell(1, row, rule->eventDate);
    // Editability is set per column, not per row, so all three are reopened first and the rule
    // then closes only the ones it names; otherwise a column closed for an earlier row would stay
    // closed here.
    for (int c : {4, 5, 6}) grid.SetColumnEditable(c);
    auto close = [&](int c) {
        grid.SetCell(c, row, std::string());
        grid.SetColumnReadOnly(c);
    };
    // For example, concessionClosed alone blanks column 4 on this row and makes it read-only,
    // while columns 5 and 6 stay editable.
    if (rule->concessionClosed) {
        close(4);
    } else if (rule->concessionEmptied) {
        grid.SetCell(4, row, std::string());
        if (col == 4) ScreenInfo(std::string(kConcessionNotNeededText));
    }
    if (rule->taxFreeClosed) close(5);
    if (rule->exemptedClosed) close(6);
}

} // namespace varlo
