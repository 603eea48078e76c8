#include "screens/TQCGT_58.h"

namespace varlo {

void TQCGT_58::ShowTaxpayerView(const AssetCalculation& calc) {
    // The boxes hold the stored figures; a method the event does not allow is a disabled column.
    const std::pair<const MethodColumn&, std::array<TTaxEdit*, 3>> columns[] = {
        {calc.indexed, {ui.ProceedsIndGainEdit, ui.CostbaseIndGainEdit, ui.IndGainEdit}},
        {calc.discount, {ui.ProceedsDisGainEdit, ui.CostbaseDisGainEdit, ui.DisGainEdit}},
        {calc.other, {ui.ProceedsOthGainEdit, ui.CostbaseOthGainEdit, ui.OthGainEdit}},
        {calc.loss, {ui.ProceedsLossEdit, ui.CostbaseLossEdit, ui.LossEdit}},
    };
    for (const auto& [column, boxes] : columns)
        for (TTaxEdit* box : boxes) box->setEnabled(column.enabled);

    ui.PartDisposalPanel->setVisible(calc.partDisposal.has_value());
    if (calc.partDisposal) {
        ShowFigure(ui.IndCostbaseCFEdit, calc.partDisposal->indexed);
        ShowFigure(ui.DisCostbaseCFEdit, calc.partDisposal->discount);
        ShowFigure(ui.RedCostbaseCFEdit, calc.partDisposal->reduced);
    }
}

} // namespace varlo
