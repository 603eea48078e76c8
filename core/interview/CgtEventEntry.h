#pragma once
// The rules of the CGT event screens: the standard one (date and capital proceeds) and the one for a
// depreciating asset (cost, termination value, date and the taxable use). The screens store their bound
// controls first; the rules read the event date (739) with its 21 September 1999 answer (740/741), the
// proceeds or termination value (742), the acquisition and effective dates (726, 729), the cost element
// list (737) and, for a depreciating asset, 711, 712, 713 and 715.

#include <string_view>

#include "base/ScreenRefusal.h"

namespace varlo {

class FieldTable;

// The question whether the event happened after 11.45am legal time in the ACT is asked exactly for an
// event on 21/09/1999; for any other date its boxes are hidden and unchecked.
bool AsksEventLegalTime(std::string_view eventDateText);

// True when an expense of the cost element list was incurred after the event date (a date).
bool EventBeforeAnExpense(const FieldTable& fields);

// An event after the income year is refused; one before it, once every check has passed, is a question
// (ScreenRefusal::question) whether to keep the date.
Validation ValidateCgtEvent(const FieldTable& fields);

// The low value pool answer of a depreciating asset and what it shows.
struct LowValuePoolView {
    bool showReductions = true; // the sum of reductions, the total decline, their labels and "or"
    int percentageSection = 1;  // of the percentage's label
    bool inPool = false;        // field 1197
    bool emptyReductions = false;
};
LowValuePoolView LowValuePool(bool yesChecked);

struct LowValuePoolAnswer {
    bool yes = false, no = false;
};
Validation ValidateDepreciatingEvent(const FieldTable& fields, LowValuePoolAnswer pool);

} // namespace varlo
