#include "screens/TQCGT_64.h"

#include <utility>

#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"
#include "module/TModule.h"
#include "screens/TableRows.h"

namespace varlo {

TQCGT_64::TQCGT_64(TFrameWnd& frame) : TFormScreen(frame) {
    ui.XGridTotals1->setXGrid(ui.XGrid1);
}

void TQCGT_64::FormShow() {
    ui.XGrid1->setFixedCols(4);
    table_.Fill(Fields(), Module().Sheets());
    ShowRows(*ui.XGrid1, table_.Grid());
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
