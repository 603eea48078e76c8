#pragma once
// The rules of the section 2 cost base screen: which boxes it opens, what it refuses and in which order.
// The screen stores its bound controls first; the rules read the acquisition (726, 728), the effective
// date (729), the roll-over date (730) with its 21 September 1999 answer (732/733), the three cost
// bases (734 indexed, 735 non-indexed, 736 reduced) and the type (714). Whether the asset was inherited
// is kept in 731 (1 yes, 2 no) by the two boxes' clicks, which are not bound.

#include <string_view>

#include "base/ScreenRefusal.h"

namespace varlo {

class FieldTable;

// 731 as the screen needs it: numeric (emptied when it held another type), 2 when nothing was answered.
void PrepareDeceasedField(FieldTable& fields);
// A click that checked the deceased estate Yes (true) or No box.
void AnswerDeceased(FieldTable& fields, bool yes);

// The indexed cost base box opens on show for an asset acquired before 21/09/1999 (or on that day but
// not after 11.45am), or rolled over from one; once open it stays open while the screen shows.
bool IndexedCostBaseOpenOnShow(const FieldTable& fields);
// Leaving the roll-over date opens the indexed cost base when the date is before 21/09/1999.
bool RolloverDateOpensIndexedCostBase(std::string_view rolloverText);

// What the roll-over date makes of the deceased estate and 21 September 1999 boxes.
struct RolloverBoxes {
    bool deceasedEnabled = false;
    bool deceasedYes = false, deceasedNo = false; // the boxes' state when enabled; both off when not
    bool legalEnabled = false;                    // the 21 September boxes; unchecked when disabled
};
RolloverBoxes RolloverDateBoxes(const FieldTable& fields, std::string_view rolloverText);

// The state of the screen's boxes that are not fields.
struct CostBaseState {
    bool indexedEnabled = false;
    bool deceasedYes = false, deceasedNo = false;
};

Validation ValidateCostBase(const FieldTable& fields, const CostBaseState& state);

} // namespace varlo
