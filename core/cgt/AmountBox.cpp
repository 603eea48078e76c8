#include "cgt/AmountBox.h"

#include "controls/TCustomNumEdit.h"

namespace varlo {
namespace {

TCustomNumEdit MakeBox(TNumericType kind) {
    TCustomNumEdit box;
    box.SetNumericType(kind);
    return box;
}

} // namespace

Extended AmountBoxValue(Extended value, int decimals) {
    // A box's reading depends only on its kind and the value set last, so one box of each kind serves every
    // figure (setting up a box's kind costs more than the figure).
    thread_local TCustomNumEdit whole = MakeBox(ntCurrency), cents = MakeBox(ntCurrencyCnt);
    TCustomNumEdit& box = decimals > 0 ? cents : whole;
    box.SetNumValue(value);
    return box.NumValue();
}

} // namespace varlo
