#include "screens/TQCGT_67.h"

#include <QPushButton>
#include <QScrollBar>

#include "cgt/CgtSchedule.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/Guarded.h"
#include "printing/TPreviewForm.h"

namespace varlo {

TQCGT_67::TQCGT_67(TFrameWnd& frame) : TFormScreen(frame) {
    // The schedule is the choice table's result.
    MarkShowOnly();
    MarkWorksheetViewed();
    connect(ui.PrintScheduleBtn, &QPushButton::clicked, this, [this] {
        GuardedVoid("PrintScheduleBtn", [this] {
            (void)PrintWorksheetForm(this, "SCHEDCGT", Fields(), Module().Variables());
        });
    });
    OpenSchedule();
}

void TQCGT_67::OpenSchedule() {
    // The schedule exists once the choice table has been left forward; before that the screen shows it empty
    // and creates nothing.
    Worksheets& sheets = Module().Sheets();
    if (sheets.WorksheetCount(kScheduleKind) >= 1)
        Frame().OpenWorksheet(kScheduleKind, 1);
    else
        sheets.ClearWorksheetBlocks();
}

void TQCGT_67::FormShow() {
    Frame().ShowWorksheetPanel(false);
    ui.ScheduleScroll->verticalScrollBar()->setValue(0);
}

} // namespace varlo
