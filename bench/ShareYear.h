#pragma once
// The year the recalculation and the choice-table screen benchmarks both measure, so their figures compare:
// n share assets, short-held, discount-only and either-method gains, every fourth a loss, and prior-year
// losses to apply.

#include <string>

#include "store/FieldTable.h"
#include "store/Worksheets.h"

namespace varlo {

inline void FillShareYear(FieldTable& f, int assets) {
    Worksheets w(f);
    static const char* kAcquired[] = {"15/08/2003", "15/08/2002", "15/03/1987", "15/08/2003"};
    for (int i = 0; i < assets; ++i) {
        int kind = i % 4;
        const char* acquired = kAcquired[kind];
        int cost = 1000 + (i % 97) * 10;
        int proceeds = kind == 3 ? cost / 2 : cost * 2;
        w.ClearWorksheetBlocks();
        f.SetFieldStr(710, "Co " + std::to_string(i));
        f.SetFieldStr(714, i % 8 == 1 ? "SA" : "SN");
        f.SetFieldStr(726, acquired);
        f.SetFieldStr(739, "15/09/2004");
        f.SetFieldVal(742, Extended(proceeds));
        f.SetFieldLst(737, {"1 - Purchase/Acquisition cost", acquired, "", "shares", std::to_string(cost) + ".00", "",
                            "", ""});
        w.StoreWorksheetAndEnd(451, i + 1);
    }
    f.SetFieldVal(921, Extended(5000));
}

} // namespace varlo
