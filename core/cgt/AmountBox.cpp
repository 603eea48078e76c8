#include "cgt/AmountBox.h"

#include "controls/TCustomNumEdit.h"

#include <cmath>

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
    // A figure that is whole dollars or cents (most are) shows as its own digits, which read back as the
    // figure itself; only the others, and the blank and zero cases, go through the box's text.
    if (std::fabs(value) > kEmptyThreshold) {
        constexpr Extended kShortLimit = 1e15L; // 17 digits of cents at most: the text holds them exactly
        if (decimals > 0) {
            Extended shown = box.RoundedForDisplay(value);
            if (std::fabs(shown) < kShortLimit) {
                Extended cents = std::round(shown * 100);
                if (cents != 0 && cents / 100 == shown) return shown;
            }
        } else {
            Extended shown = HalfAwayFromZero(value);
            if (shown != 0 && std::fabs(shown) < kShortLimit) return shown;
        }
    }
    box.SetNumValue(value);
    return box.NumValue();
}

} // namespace varlo
