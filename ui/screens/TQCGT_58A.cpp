#include "screens/TQCGT_58A.h"

namespace varlo {

void TQCGT_58A::ShowTaxpayerView(const AssetCalculation& calc) {
    // The indexation component has no field of its own: the indexed gain is what field 1132 holds, so only
    // the gain's box is bound to it.
    const DepreciatingView none;
    const DepreciatingView& v = calc.depreciating ? *calc.depreciating : none;
    const MethodColumn* columns[] = {&calc.indexed, &calc.discount, &calc.other, &calc.loss};
    const std::array<TTaxEdit*, 4> bound[] = {
        {ui.TermValueIndEdt, ui.CostbaseIndEdit, ui.TmpIndGainEdit, ui.IndGainEdit},
        {ui.TermValueDisEdt, ui.CostbaseDisEdit, ui.TmpDisGainEdit, ui.DisGainEdit},
        {ui.TermValueOthEdt, ui.CostbaseOthEdit, ui.TmpOthGainEdit, ui.OthGainEdit},
        {ui.TermValueLossEdt, ui.CostbaseLossEdit, ui.TmpLossEdit, ui.LossEdit},
    };
    TTaxEdit* const adjusted[] = {ui.AdjIndGainEdit, ui.AdjDisGainEdit, ui.AdjOthGainEdit, ui.AdjLosGainEdit};
    TTaxEdit* const nonTaxable[] = {ui.NonTaxIndEdit, ui.NonTaxDisEdit, ui.NonTaxOthEdit, ui.NonTaxLossEdit};
    for (int i = 0; i < 4; ++i) {
        bool enabled = columns[i]->enabled;
        for (TTaxEdit* box : bound[i]) box->setEnabled(enabled);
        // The adjusted indexed gain is bound (1166); the others show figures no field keeps.
        if (i == 0)
            ui.AdjIndGainEdit->setEnabled(enabled);
        else
            ShowFigure(adjusted[i], v.adjusted[i], enabled);
        ShowFigure(nonTaxable[i], v.nonTaxableUsePercent, enabled);
    }
    ShowFigure(ui.CostbaseIndComEdit, v.indexationComponent, calc.indexed.enabled);
}

} // namespace varlo
