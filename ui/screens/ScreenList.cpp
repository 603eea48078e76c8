// Every question screen class, registered under its own name. A screen without handlers is its Designer
// form and one line here; a screen with handlers has a class of its own in this folder.
#include "interview/TFormScreen.h"
#include "interview/TScreenRegistry.h"
#include "screens/TQCGT_39a.h"
#include "screens/TQCGT_56.h"
#include "screens/TQCGT_60.h"
#include "screens/TQCGT_83.h"
#include "screens/TQCGT_CeaseResidency.h"
#include "screens/TQCGT_UnappliedNCLs.h"
#include "ui_TQCGT_39.h"
#include "ui_TQCGT_40.h"
#include "ui_TQCGT_03a.h"
#include "ui_TQCGT_41.h"
#include "ui_TQCGT_42.h"
#include "ui_TQCGT_43a.h"
#include "ui_TQCGT_43b.h"
#include "ui_TQCGT_43.h"
#include "ui_TQCGT_44.h"
#include "ui_TQCGT_80.h"
#include "ui_TQCGT_81.h"
#include "ui_TQCGT_82.h"
#include "ui_TQCGT_45a.h"
#include "ui_TQCGT_45.h"
#include "ui_TQCGT_46.h"
#include "ui_TQCGT_47a.h"
#include "ui_TQCGT_47.h"
#include "ui_TQCGT_48.h"
#include "ui_TQCGT_49a.h"
#include "ui_TQCGT_49.h"
#include "ui_TQCGT_08g.h"
#include "ui_TQCGT_50.h"
#include "ui_TQCGT_35.h"
#include "ui_TQCGT_37.h"
#include "ui_TQCGT_57.h"

namespace varlo {

TScreenRegistry TScreenRegistry::Standard() {
    TScreenRegistry r;
    r.Add<TQCGT_83>("TQCGT_83");
    r.Add<TQCGT_UnappliedNCLs>("TQCGT_UnappliedNCLs");
    r.Add<TQCGT_56>("TQCGT_56");
    r.Add<TQCGT_CeaseResidency>("TQCGT_CeaseResidency");
    r.Add<TQCGT_60>("TQCGT_60");
    r.Add<TQCGT_39a>("TQCGT_39a");
    r.Add<TFormScreen<Ui::TQCGT_39>>("TQCGT_39");
    r.Add<TFormScreen<Ui::TQCGT_40>>("TQCGT_40");
    r.Add<TFormScreen<Ui::TQCGT_03a>>("TQCGT_03a");
    r.Add<TFormScreen<Ui::TQCGT_41>>("TQCGT_41");
    r.Add<TFormScreen<Ui::TQCGT_42>>("TQCGT_42");
    r.Add<TFormScreen<Ui::TQCGT_43a>>("TQCGT_43a");
    r.Add<TFormScreen<Ui::TQCGT_43b>>("TQCGT_43b");
    r.Add<TFormScreen<Ui::TQCGT_43>>("TQCGT_43");
    r.Add<TFormScreen<Ui::TQCGT_44>>("TQCGT_44");
    r.Add<TFormScreen<Ui::TQCGT_80>>("TQCGT_80");
    r.Add<TFormScreen<Ui::TQCGT_81>>("TQCGT_81");
    r.Add<TFormScreen<Ui::TQCGT_82>>("TQCGT_82");
    r.Add<TFormScreen<Ui::TQCGT_45a>>("TQCGT_45a");
    r.Add<TFormScreen<Ui::TQCGT_45>>("TQCGT_45");
    r.Add<TFormScreen<Ui::TQCGT_46>>("TQCGT_46");
    r.Add<TFormScreen<Ui::TQCGT_47a>>("TQCGT_47a");
    r.Add<TFormScreen<Ui::TQCGT_47>>("TQCGT_47");
    r.Add<TFormScreen<Ui::TQCGT_48>>("TQCGT_48");
    r.Add<TFormScreen<Ui::TQCGT_49a>>("TQCGT_49a");
    r.Add<TFormScreen<Ui::TQCGT_49>>("TQCGT_49");
    r.Add<TFormScreen<Ui::TQCGT_08g>>("TQCGT_08g");
    r.Add<TFormScreen<Ui::TQCGT_50>>("TQCGT_50");
    r.Add<TFormScreen<Ui::TQCGT_35>>("TQCGT_35");
    r.Add<TFormScreen<Ui::TQCGT_37>>("TQCGT_37");
    r.Add<TFormScreen<Ui::TQCGT_57>>("TQCGT_57");
    return r;
}

} // namespace varlo
