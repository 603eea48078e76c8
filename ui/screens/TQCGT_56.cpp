#include "screens/TQCGT_56.h"

namespace varlo {

TQCGT_56::TQCGT_56(TFrameWnd& frame) : TFormScreen(frame) {
    // A loss of zero is no loss: the box is emptied so that nothing is stored.
    for (TTaxEdit* edit : {ui.ProceedsEdit, ui.CostsEdit}) {
        connect(edit, &TTaxEdit::OnExit, this, [edit] {
            if (std::fabs(edit->NumValue()) < 0.005L) edit->AssignText(QString());
        });
    }
}

} // namespace varlo
