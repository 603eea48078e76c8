#include "screens/TQCGT_62.h"

#include <utility>

#include "base/DecimalText.h"
#include "base/Money.h"
#include "cgt/AutoChoices.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTableColumns.h"
#include "cgt/LowestChoices.h"
#include "interview/ScreenTable.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "platform/QtText.h"
#include "screens/TableRows.h"

namespace varlo {

namespace {

constexpr int kNetGainTag = 123;

QStringList ToQStringList(const StringList& lines) {
    QStringList out;
    for (const std::string& line : lines) out << ToQString(line);
    return out;
}

} // namespace

TQCGT_62::TQCGT_62(TFrameWnd& frame) : TFormScreen(frame) {
    ui.XGrid1->setDisplay(ToQStringList(ChoiceTableColumns()));
    ui.XGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.XGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.XGridTotals1->setXGrid(ui.XGrid1);
    for (int c = 0; c < ui.XGrid2->ColCount(); ++c) ui.XGrid2->SetColumnReadOnly(c); // shown, never typed into
    ui.TextLbl2->OnScreenTag = [this](TTextLbl&, int id, std::string& tag) {
        if (id == kNetGainTag) tag = FromQString(ui.NetCapGainLabel->text());
    };
    connect(ui.XGrid1, &TXGrid::OnClick, this, [this] { XGrid1Click(); });
    connect(ui.ApplyLossBtn, &QPushButton::clicked, this, [this] { ApplyLossBtnClick(); });
    connect(ui.DeferBtn, &QPushButton::clicked, this, [this] { DeferBtnClick(); });
    connect(ui.MethodBtn, &QPushButton::clicked, this, [this] { MethodBtnClick(); });
    connect(ui.RestartBtn, &QPushButton::clicked, this, [this] { RestartBtnClick(); });
    connect(ui.LowestBtn, &QPushButton::clicked, this, [this] { LowestBtnClick(); });
    setTabOrder(ui.RestartBtn, ui.LowestBtn); // after the four fixed-order buttons
}

void TQCGT_62::FormShow() {
    ui.XGrid1->setFixedCols(3);
    BuildTable();
    ShowTable();
    Frame().SetValidationHandler([this](QObject*, int& action) { Validation(action); });
    Frame().SetNextHandler([this](QObject*) {
        // The choices are stored by the validation, once it has passed.
        leavingForward_ = true;
        Module().Position().SetFromScreenId(FindScreenInfo(Module().Position().ScreenId())->next);
    });
}

void TQCGT_62::BuildTable() {
    table_.Build(Fields(), Module().Sheets());
    table_.Recompute(Fields());
}

bool TQCGT_62::ReadRows() { return table_.TakeGridRows(RowsOf(*ui.XGrid1)); }

void TQCGT_62::ShowTable() {
    ShowRows(*ui.XGrid1, std::as_const(table_).Grid());
    const auto& unapplied = table_.Unapplied();
    ui.XGrid2->SetCell(0, 1, "Prior Years");
    ui.XGrid2->SetCell(0, 2, "Current Year");
    for (int year = 0; year < 2; ++year)
        for (int kind = 0; kind < 2; ++kind) ui.XGrid2->SetCell(1 + kind, 1 + year, Whole10(unapplied[year][kind]));
    // A total that leaves out a gain still waiting for its method is no net capital gain: nothing is shown
    // until every method is chosen. The figure is the one Next gives the return, discount rounded per line.
    bool known = table_.NetCapitalGainKnown();
    ui.NetCapGainLabel->setText(
        known ? ToQString(FormatMoney(ScheduleNetCapitalGain(table_, Fields()), 0, 18)) : QString());
    ui.TextLbl2->setVisible(known);
    ui.TextLbl2->Refresh();
    // A net capital gain that a button or an edit changed is said at once: the focus stays where it was.
    const QString said = known ? ui.TextLbl2->plainText() : QString();
    if (shownOnce_ && said != lastSaid_) announcer_->Announce(said);
    lastSaid_ = said;
    shownOnce_ = true;
}

void TQCGT_62::XGrid1Click() {
    // Moving about the table changes nothing; an edit left behind is worked into the figures.
    if (!ReadRows()) return;
    table_.Recompute(Fields());
    ShowTable();
}

bool TQCGT_62::Confirm(const char* question) { return ScreenMessage(question, 3, MbYes | MbNo) == MrYes; }

void TQCGT_62::ApplyLossBtnClick() {
    ReadRows();
    if (Confirm("This step will now allow Varlo to make all of the method and deferment choices and to apply any "
                "qualifying losses against gains present.\r\n\r\nDo you wish to continue?"))
        MakeAllChoices(table_, Fields());
    table_.Recompute(Fields());
    ShowTable();
}

void TQCGT_62::DeferBtnClick() {
    ReadRows();
    if (!Confirm("This step will now allow Varlo to make all of the deferment choices.\r\n\r\nDo you wish to continue?"))
        return;
    table_.ClearColumns(ccDefer, ccDefer);
    AutoDeferralChoice(table_, Fields());
    ShowTable();
}

void TQCGT_62::MethodBtnClick() {
    ReadRows();
    if (!Confirm("This step will now allow Varlo to make all of the method choices. This will effect any losses "
                 "already applied.\r\n\r\nDo you wish to continue?"))
        return;
    table_.ClearColumns(ccMethod, ccMethod);
    AutoMethodChoice(table_);
    table_.Recompute(Fields());
    ShowTable();
}

void TQCGT_62::RestartBtnClick() {
    if (!Confirm("This option you have chosen will clear all of your method choices, deferment choices and applied "
                 "losses and allow you to start again.\r\n\r\nDo you wish to continue?"))
        return;
    table_.Build(Fields(), Module().Sheets());
    table_.ClearColumns(ccMethod, ccMethod);
    table_.ClearColumns(ccDefer, ccTransferredApplied);
    table_.Recompute(Fields());
    ShowTable();
}

void TQCGT_62::LowestBtnClick() {
    ReadRows();
    if (!Confirm("This step will now allow Varlo to find the method choices and the application of losses that give "
                 "your lowest net capital gain. It replaces all of your method choices and applied losses and keeps "
                 "your deferment choices.\r\n\r\nDo you wish to continue?"))
        return;
    LowestResult result = MakeLowestChoices(table_, Fields());
    ShowTable();
    ui.LowestLbl->setText(ToQString(LowestReport(result)));
    announcer_->Announce(ui.LowestLbl->text() + QLatin1Char(' ') + lastSaid_);
}

void TQCGT_62::KeepForClose() {
    // Choices live in their sources: a close keeps them there as made, without working out the schedule,
    // so the table shows them again next time (and the figures count as out of date until it is left).
    if (ReadRows()) table_.Recompute(Fields());
    table_.StoreChoices(Fields(), Module().Sheets());
}

void TQCGT_62::Validation(int&) {
    bool forward = std::exchange(leavingForward_, false);
    if (Frame().GoingBack()) return;
    if (ReadRows()) {
        table_.Recompute(Fields());
        ShowTable();
    }
    std::optional<TableRefusal> refusal =
        forward ? LeaveChoiceTable(Fields(), Module().Sheets(), table_) : table_.Validate(Fields());
    if (refusal) Refuse(ScreenRefusal{refusal->message, "XGrid1", refusal->row + 1, ccIndexed});
}

} // namespace varlo
