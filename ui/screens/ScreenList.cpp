// Every question screen class, registered under its own name, in screen ID order. A screen without
// handlers is its Designer form and one line here; a screen with handlers has a class of its own in this
// folder.
#include "interview/TFormScreen.h"
#include "interview/TScreenRegistry.h"
#include "screens/TQCGT02_04.h"
#include "screens/TQCGT02_05.h"
#include "screens/TQCGT_08.h"
#include "screens/TQCGT_11.h"
#include "screens/TQCGT_12.h"
#include "screens/TQCGT_19.h"
#include "screens/TQCGT_19a.h"
#include "screens/TQCGT_20.h"
#include "screens/TQCGT_20a.h"
#include "screens/TQCGT_20b.h"
#include "screens/TQCGT_39a.h"
#include "screens/TQCGT_18.h"
#include "screens/TQCGT_18b.h"
#include "screens/TQCGT_36.h"
#include "screens/TQCGT_36a.h"
#include "screens/TQCGT_56.h"
#include "screens/TQCGT_62.h"
#include "screens/TQCGT_64.h"
#include "screens/TQCGT_65.h"
#include "screens/TQCGT_66.h"
#include "screens/TQCGT_67.h"
#include "screens/TQCGT_58.h"
#include "screens/TQCGT_58A.h"
#include "screens/TQCGT_59a.h"
#include "ui_TQCGT_03a.h"
#include "ui_TQCGT_08g.h"
#include "ui_TQCGT_35.h"
#include "ui_TQCGT_37.h"
#include "ui_TQCGT_39.h"
#include "ui_TQCGT_40.h"
#include "ui_TQCGT_41.h"
#include "ui_TQCGT_42.h"
#include "ui_TQCGT_43.h"
#include "ui_TQCGT_43a.h"
#include "ui_TQCGT_43b.h"
#include "ui_TQCGT_44.h"
#include "ui_TQCGT_45.h"
#include "ui_TQCGT_45a.h"
#include "ui_TQCGT_46.h"
#include "ui_TQCGT_47.h"
#include "ui_TQCGT_47a.h"
#include "ui_TQCGT_48.h"
#include "ui_TQCGT_49.h"
#include "ui_TQCGT_49a.h"
#include "ui_TQCGT_50.h"
#include "ui_TQCGT_57.h"
#include "ui_TQCGT_60.h"
#include "ui_TQCGT_80.h"
#include "ui_TQCGT_81.h"
#include "ui_TQCGT_82.h"
#include "ui_TQCGT_83.h"
#include "ui_TQCGT_CeaseResidency.h"
#include "ui_TQCGT_UnappliedNCLs.h"

namespace varlo {

// Builds a new registry on each call and returns it by value. Each registered name maps to one
// class. A class whose name covers several screen IDs serves all of them, so any difference
// between those screens has to come from the class itself, for example from the screen ID it
// reads.
TScreenRegistry TScreenRegistry::Standard() {
    TScreenRegistry r;
    // Wrapping a Designer form in TFormScreen gives it the generic screen behaviour, without
    // handlers of its own.
    r.Add<TFormScreen<Ui::TQCGT_83>>("TQCGT_83"); // 2004
    r.Add<TQCGT_56>("TQCGT_56"); // 2005
    r.Add<TQCGT_39a>("TQCGT_39a"); // 2006
    r.Add<TFormScreen<Ui::TQCGT_39>>("TQCGT_39"); // 2007
    // A single class serves six screens here.
    r.Add<TQCGT_08>("TQCGT_08"); // 2009, 2022, 2035, 2045, 2055, 2065
    r.Add<TQCGT_11>("TQCGT_11"); // 2010, 2023, 2036, 2047, 2056, 2066
    r.Add<TQCGT_12>("TQCGT_12"); // 2011, 2024, 2037, 2048, 2057, 2067
    r.Add<TQCGT_18>("TQCGT_18"); // 2012
    r.Add<TQCGT_19>("TQCGT_19"); // 2013, 2026, 2038, 2058, 2068
    r.Add<TQCGT_20b>("TQCGT_20b"); // 2014, 2027
    r.Add<TQCGT_59a>("TQCGT_59a"); // 2015
    // One of the two calculation screens. TCalculationScreen hides the non-assessable print button
    // on 2040 and 2060 of these IDs, so the IDs listed here and that check must stay in step.
    r.Add<TQCGT_58>("TQCGT_58"); // 2016, 2029, 2040, 2060, 2070
    r.Add<TFormScreen<Ui::TQCGT_40>>("TQCGT_40"); // 2017
    r.Add<TFormScreen<Ui::TQCGT_03a>>("TQCGT_03a"); // 2018
    r.Add<TQCGT02_04>("TQCGT02_04"); // 2019
    r.Add<TFormScreen<Ui::TQCGT_41>>("TQCGT_41"); // 2020
    r.Add<TQCGT_18b>("TQCGT_18b"); // 2025
    // The class TQCGT_59a is registered a second time under its own second name; the two entries
    // differ only in that name.
    r.Add<TQCGT_59a>("TQCGT_59b"); // 2028
    r.Add<TFormScreen<Ui::TQCGT_42>>("TQCGT_42"); // 2030
    r.Add<TFormScreen<Ui::TQCGT_43a>>("TQCGT_43a"); // 2031
    r.Add<TFormScreen<Ui::TQCGT_43b>>("TQCGT_43b"); // 2032
    r.Add<TFormScreen<Ui::TQCGT_43>>("TQCGT_43"); // 2033
    r.Add<TQCGT_20a>("TQCGT_20a"); // 2039
    r.Add<TFormScreen<Ui::TQCGT_44>>("TQCGT_44"); // 2041
    r.Add<TFormScreen<Ui::TQCGT_80>>("TQCGT_80"); // 2042
    r.Add<TFormScreen<Ui::TQCGT_81>>("TQCGT_81"); // 2043
    r.Add<TQCGT_19a>("TQCGT_19a"); // 2046
    r.Add<TQCGT_20>("TQCGT_20"); // 2049, 2059, 2069
    // The other calculation screen. TCalculationScreen hides its non-assessable print button as
    // well, by its ID 2050.
    r.Add<TQCGT_58A>("TQCGT_58A"); // 2050
    r.Add<TFormScreen<Ui::TQCGT_82>>("TQCGT_82"); // 2051
    r.Add<TFormScreen<Ui::TQCGT_45a>>("TQCGT_45a"); // 2052
    r.Add<TFormScreen<Ui::TQCGT_45>>("TQCGT_45"); // 2053
    r.Add<TFormScreen<Ui::TQCGT_46>>("TQCGT_46"); // 2061
    r.Add<TFormScreen<Ui::TQCGT_47a>>("TQCGT_47a"); // 2062
    r.Add<TFormScreen<Ui::TQCGT_47>>("TQCGT_47"); // 2063
    r.Add<TFormScreen<Ui::TQCGT_48>>("TQCGT_48"); // 2071
    r.Add<TFormScreen<Ui::TQCGT_49a>>("TQCGT_49a"); // 2072
    r.Add<TFormScreen<Ui::TQCGT_49>>("TQCGT_49"); // 2073
    r.Add<TFormScreen<Ui::TQCGT_08g>>("TQCGT_08g"); // 2074
    r.Add<TQCGT_36a>("TQCGT_36a"); // 2075
    r.Add<TFormScreen<Ui::TQCGT_50>>("TQCGT_50"); // 2081
    r.Add<TFormScreen<Ui::TQCGT_60>>("TQCGT_60"); // 2088
    r.Add<TFormScreen<Ui::TQCGT_35>>("TQCGT_35"); // 2096
    r.Add<TQCGT_36>("TQCGT_36"); // 2097
    r.Add<TFormScreen<Ui::TQCGT_37>>("TQCGT_37"); // 2098
    r.Add<TQCGT02_05>("TQCGT02_05"); // 2101
    r.Add<TFormScreen<Ui::TQCGT_57>>("TQCGT_57"); // 2102
    r.Add<TQCGT_62>("TQCGT_62"); // 2103
    r.Add<TQCGT_64>("TQCGT_64"); // 2104
    r.Add<TQCGT_65>("TQCGT_65"); // 2105
    r.Add<TQCGT_66>("TQCGT_66"); // 2106
    r.Add<TQCGT_67>("TQCGT_67"); // 2107
    // These two names break the numbered pattern, but they still keep their place by screen ID at
    // the end.
    r.Add<TFormScreen<Ui::TQCGT_UnappliedNCLs>>("TQCGT_UnappliedNCLs"); // 2125
    r.Add<TFormScreen<Ui::TQCGT_CeaseResidency>>("TQCGT_CeaseResidency"); // 2126
    // Screens are added in ascending screen ID order, so a new screen belongs where its ID falls.
    return r;
}

} // namespace varlo
