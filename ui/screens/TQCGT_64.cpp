#include "screens/TQCGT_64.h"

#include <utility>

#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/TableRows.h"

namespace varlo {

namespace {
constexpr int kSbaarColumn = 4, kSbroColumn = 6; // SBAAR, SBRE, SBRO
}

TQCGT_64::TQCGT_64(TFrameWnd& frame) : TFormScreen(frame) {
    ui.XGridTotals1->setXGrid(ui.XGrid1);
    // The empty row a grid shows when there are no gains takes no amount: it would be stored as half a row.
    connect(ui.XGrid1, &TXGrid::OnEnterCell, this, [this](int, int row) { LockRowWithoutGain(row); });
}

void TQCGT_64::LockRowWithoutGain(int row) {
    bool open = row >= 1 && ConcessionTable::TakesConcessions(RowsOf(*ui.XGrid1), row - 1);
    for (int c = kSbaarColumn; c <= kSbroColumn; ++c) ui.XGrid1->SetColumnLocked(c, !open);
}

void TQCGT_64::KeepForClose() {
    // The elections are figures of the return: a close stores them as leaving forward does (into each asset's
    // concession list and the schedule), unless they fail the checks the user was asked to close anyway over.
    table_.Grid() = RowsOf(*ui.XGrid1);
    (void)LeaveConcessionTable(Fields(), Module().Sheets(), table_);
}

void TQCGT_64::FormShow() {
    ui.XGrid1->setFixedCols(4);
    table_.Fill(Fields(), Module().Sheets());
    ShowRows(*ui.XGrid1, table_.Grid());
    LockRowWithoutGain(ui.XGrid1->Row());
    // Checked whichever way the user leaves; stored only going forward, and only once the checks pass.
    Frame().SetValidationHandler([this](QObject*, int&) {
        bool forward = std::exchange(leavingForward_, false);
        table_.Grid() = RowsOf(*ui.XGrid1);
        std::optional<TableRefusal> refusal =
            forward ? LeaveConcessionTable(Fields(), Module().Sheets(), table_) : table_.Validate();
        if (refusal) Refuse(ScreenRefusal{refusal->message, "XGrid1", refusal->row + 1, refusal->column});
    });
    Frame().SetNextHandler([this](QObject*) {
        leavingForward_ = true;
        Module().Position().SetFromScreenId(FindScreenInfo(Module().Position().ScreenId())->next);
    });
}

} // namespace varlo
