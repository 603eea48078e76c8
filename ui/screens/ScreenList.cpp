// Every question screen class, registered under its own name. A screen without handlers is its Designer
// form and one line here; a screen with handlers has a class of its own in this folder.
#include "interview/TFormScreen.h"
#include "interview/TScreenRegistry.h"
#include "screens/TQCGT_56.h"
#include "ui_TQCGT_60.h"
#include "ui_TQCGT_83.h"
#include "ui_TQCGT_CeaseResidency.h"
#include "ui_TQCGT_UnappliedNCLs.h"

namespace varlo {

TScreenRegistry TScreenRegistry::Standard() {
    TScreenRegistry r;
    r.Add<TFormScreen<Ui::TQCGT_83>>("TQCGT_83");
    r.Add<TQCGT_56>("TQCGT_56");
    r.Add<TFormScreen<Ui::TQCGT_60>>("TQCGT_60");
    r.Add<TFormScreen<Ui::TQCGT_UnappliedNCLs>>("TQCGT_UnappliedNCLs");
    r.Add<TFormScreen<Ui::TQCGT_CeaseResidency>>("TQCGT_CeaseResidency");
    return r;
}

} // namespace varlo
