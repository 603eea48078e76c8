#include "screens/TQCGT_12.h"

#include "interview/AssetScreenKinds.h"
#include "interview/CostElements.h"
#include "interview/TFrameWnd.h"
#include "interview/TInterviewSession.h"
#include "screens/AssetScreens.h"

namespace varlo {
namespace {

StringList Picklist(int kind) {
    StringList items;
    for (std::string_view item : CostElementPicklist(kind)) items.emplace_back(item);
    return items;
}

} // namespace

TQCGT_12::TQCGT_12(TFrameWnd& frame) : TFormScreen(frame) {
    kind_ = CurrentAssetKind(frame);
    OpenAssetWorksheet(frame, kind_);
    // The date paid stays empty: nobody types into it and nobody sees it.
    ui.XGrid1->SetColumnReadOnly(cecPaid);
    ui.XGrid1->SetColumnLocked(cecPaid, true);
    ui.XGrid1->SetColWidth(cecPaid, -1);
    ui.XGrid1->Model().SetPicklist(cecElement, Picklist(kind_));
    ui.XGrid1->OnPicklistDropdown = [this](TXGrid&, int col, int, StringList& picklist) {
        if (col == cecElement) picklist = Picklist(kind_);
    };
    connect(ui.XGrid1, &TXGrid::OnClick, this, [this] { XGrid1Click(); });
}

void TQCGT_12::FormShow() {
    ui.NameLbl->setText(
        {RegisteredName(Fields(), QStringLiteral("Registered asset name: "), QStringLiteral("No Asset Selected"))});
    ui.YBLbl->setCurrentSection(1);
    Frame().SetValidationHandler([this](QObject*, int&) { ValidateScreen(); });
    Frame().SetNextHandler([this](QObject*) {
        ui.XGrid1->SortRows(kCostElementSortKeys);
        Module().Position().subScreen += 1;
    });
    // The grid takes the focus, so that its first cell is entered; in accessibility mode the screen is read
    // from its first label instead.
    if (!Module().Switches().accessibility) ui.XGrid1->setFocus(Qt::OtherFocusReason);
}

void TQCGT_12::XGrid1Click() {
    int col = ui.XGrid1->Col(), row = ui.XGrid1->Row();
    ui.YBLbl->setCurrentSection(CostElementHintSection(kind_, col));
    if (row < 1 || !ClearsExclusions(ui.XGrid1->Cell(cecElement, row), col)) return;
    ui.XGrid1->SetCell(cecExcluded, row, {});
    ui.XGrid1->SetCell(cecExcludedReduced, row, {});
}

void TQCGT_12::ValidateScreen() {
    if (Frame().GoingBack()) return;
    StoreControls();
    Refuse(ValidateCostElements(Fields(), ui.XGrid1->Model().Rows()));
}

} // namespace varlo
