#include "screens/TQCGT_66.h"

#include <algorithm>
#include <utility>

#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/TableRows.h"

namespace varlo {

TQCGT_66::TQCGT_66(TFrameWnd& frame) : TFormScreen(frame) {
    ui.XGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.XGridTotals1->setXGrid(ui.XGrid1);
    ui.YBLbl->setFocusPolicy(Qt::NoFocus);
    connect(ui.XGrid1, &TXGrid::OnClick, this, [this] { XGrid1Click(); });
}

void TQCGT_66::FormShow() {
    table_.Build(Fields(), Module().Sheets());
    ShowRows(*ui.XGrid1, table_.Grid());
    ui.XGrid1->setRowCount(std::max(ui.XGrid1->RowCount(), 50));
    Frame().SetValidationHandler([this](QObject*, int&) {
        bool forward = std::exchange(leavingForward_, false);
        if (Frame().GoingBack()) return;
        // The spare rows go along: empty they pass and store nothing, typed into they are checked.
        table_.Grid() = RowsOf(*ui.XGrid1);
        std::optional<TableRefusal> refusal =
            forward ? LeaveScripRollover(Fields(), Module().Sheets(), table_) : table_.Validate();
        if (refusal) Refuse(ScreenRefusal{refusal->message, "XGrid1", refusal->row + 1, 2});
    });
    Frame().SetNextHandler([this](QObject*) {
        leavingForward_ = true;
        Module().Position().SetFromScreenId(FindScreenInfo(Module().Position().ScreenId())->next);
    });
    ui.YBLbl->setCurrentSection(3);
}

void TQCGT_66::KeepForClose() {
    // As on the concessions: a close stores the roll-overs as leaving forward does, when they pass the checks.
    table_.Grid() = RowsOf(*ui.XGrid1);
    (void)LeaveScripRollover(Fields(), Module().Sheets(), table_);
}

void TQCGT_66::XGrid1Click() {
    if (ui.XGrid1->Col() == 0) ui.XGrid1->MoveTo(2, ui.XGrid1->Row());
    int col = ui.XGrid1->Col();
    if (col == 1) ui.YBLbl->setCurrentSection(2);
    else if (col == 2) ui.YBLbl->setCurrentSection(3);
    else if (col == 3 || col == 4) ui.YBLbl->setCurrentSection(4);
}

} // namespace varlo
