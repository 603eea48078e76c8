/*
 * Runs the manual calculation grid by reading its rows out with RowsOf and handing them to a core
 * rule. Those rules are GroupManualRow on a click, LeaveManualCell when a cell is left, and
 * ValidateManualTable when the screen is left. The rows are shown again with ShowRows whenever a
 * rule may have changed them. Grid rows count from 1 while the list counts from 0, hence row - 1.
 */
#include "screens/TQCGT02_05.h"

#include <QMetaObject>
#include <QPointer>

#include "cgt/ManualTables.h"
#include "interview/TFrameWnd.h"
#include "screens/TableRows.h"

namespace varlo {

TQCGT02_05::TQCGT02_05(TFrameWnd& frame) : TFormScreen(frame) {
    ui.XGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.XGridTotals1->setXGrid(ui.XGrid1);
    connect(ui.XGrid1, &TXGrid::OnClick, this, [this] { XGrid1Click(); });
    ui.XGrid1->OnExitCell = [this](TXGrid&, int col, int row, int&, int&, bool& enterExitCell) {
        XGrid1ExitCell(col, row, enterExitCell);
    };
}

void TQCGT02_05::FormShow() {
    Frame().SetValidationHandler([this](QObject*, int&) {
        GridList rows = RowsOf(*ui.XGrid1);
        Validation refusal = ValidateManualTable(rows);
        ShowRows(*ui.XGrid1, rows); // leftover rows emptied
        Refuse(refusal);
    });
    if (ui.TextLbl1->focusPolicy() != Qt::NoFocus) ui.TextLbl1->setFocus(Qt::OtherFocusReason);
}

void TQCGT02_05::XGrid1Click() {
    int row = ui.XGrid1->Row();
    // Row 0 has no list entry; row - 1 would be -1.
    if (row < 1) return;
    GridList rows = RowsOf(*ui.XGrid1);
    GroupManualRow(rows, row - 1, ui.XGrid1->Col());
    ShowRows(*ui.XGrid1, rows);
}

void TQCGT02_05::XGrid1ExitCell(int col, int row, bool& enterExitCell) {
    GridList rows = RowsOf(*ui.XGrid1);
    std::optional<ManualCellRefusal> refusal = LeaveManualCell(rows, row - 1, col);
    if (!refusal) return;
    ShowRows(*ui.XGrid1, rows);
    ScreenMessage(refusal->message, 1, MbOK);
    // With enterExitCell false the move out of the cell is refused; if the refusal names this same
    // column, the current cell is already the right one.
    enterExitCell = false;
    if (refusal->column == col) return;
    // Once the refused move has unwound, the cell the check names becomes current.
    QPointer<TXGrid> grid = ui.XGrid1;
    int column = refusal->column;
    // The QPointer is checked inside the queued call, so nothing is focused if the grid was
    // destroyed before the call runs.
    QMetaObject::invokeMethod(
        grid, [grid, column, row] { if (grid) grid->FocusCell(column, row); }, Qt::QueuedConnection);
}

} // namespace varlo
