#include "screens/TQCGT_65.h"

#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/TableRows.h"

namespace varlo {

TQCGT_65::TQCGT_65(TFrameWnd& frame) : TFormScreen(frame) {
    ui.XGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.XGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the three columns fit
    ui.XGridTotals1->setXGrid(ui.XGrid1);
}

void TQCGT_65::FormShow() {
    table_.Build(Fields(), Module().Sheets());
    ShowRows(*ui.XGrid1, table_.Grid());
    Frame().SetNextHandler([this](QObject*) {
        table_.Grid() = RowsOf(*ui.XGrid1);
        table_.Store(Fields(), Module().Sheets());
        Module().Position().SetFromScreenId(FindScreenInfo(Module().Position().ScreenId())->next);
    });
}

} // namespace varlo
