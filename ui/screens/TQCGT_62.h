#pragma once
// 2103: the choice table. Every gain and loss of the year in one grid, where the user (or the program, through
// the buttons) chooses methods and deferrals and applies losses. The rows are core's ChoiceTable; the grid
// shows them and hands back what the user typed. Leaving forward validates, and only then stores the choices
// and computes the schedule and the return totals.

#include "cgt/ChoiceTable.h"
#include "controls/TAnnouncer.h"
#include "interview/TFormScreen.h"
#include "ui_TQCGT_62.h"

namespace varlo {

class TQCGT_62 : public TFormScreen<Ui::TQCGT_62> {
public:
    explicit TQCGT_62(TFrameWnd& frame);
    void FormShow() override;
    void KeepForClose() override;

    const ChoiceTable& Table() const { return table_; }

private:
    void ApplyLossBtnClick();
    void DeferBtnClick();
    void MethodBtnClick();
    void RestartBtnClick();
    void LowestBtnClick();
    void XGrid1Click();
    // The question of a button, asked with Yes and No; true for Yes.
    bool Confirm(const char* question);
    // Builds the table from its sources and recomputes it.
    void BuildTable();
    // The user's edits into the table; true when anything differed from what was shown.
    bool ReadRows();
    // The table's rows, the unapplied losses and the net capital gain onto the screen.
    void ShowTable();
    void Validation(int& action);

    ChoiceTable table_;
    bool leavingForward_ = false;
    TAnnouncer* announcer_ = new TAnnouncer(this);
    QString lastSaid_;
    bool shownOnce_ = false;
};

} // namespace varlo
