/*
 * Shows the trust distribution grid: a click sums the rows through SumTrustRows and redraws them,
 * and leaving in any direction runs ValidateTrustTable over the grid's rows.
 */
#include "screens/TQCGT02_04.h"

#include "cgt/ManualTables.h"
#include "interview/TFrameWnd.h"
#include "screens/TableRows.h"

namespace varlo {

TQCGT02_04::TQCGT02_04(TFrameWnd& frame) : TFormScreen(frame) {
    ui.XGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.XGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.XGridTotals1->setXGrid(ui.XGrid1);
    connect(ui.XGrid1, &TXGrid::OnClick, this, [this] { XGrid1Click(); });
}

void TQCGT02_04::FormShow() {
    // Checked whichever way the user leaves, Prev too.
    Frame().SetValidationHandler([this](QObject*, int&) { Refuse(ValidateTrustTable(RowsOf(*ui.XGrid1))); });
}

void TQCGT02_04::XGrid1Click() {
    // The rows are read fresh from the grid on every click, so edits made since the last click are
    // summed too.
    GridList rows = RowsOf(*ui.XGrid1);
    SumTrustRows(rows);
    ShowRows(*ui.XGrid1, rows);
}

} // namespace varlo
