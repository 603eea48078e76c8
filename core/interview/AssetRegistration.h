#pragma once
// The rules of the asset registration screen (one class for every kind): what it refuses, where Next
// leads, and the type it picks when a description is entered without one. The screen stores its
// controls first; the rules read the description (710), the type code (714), the acquisition date (726)
// and its time-of-day answer (727/728).

#include <string_view>

#include "base/ScreenRefusal.h"

namespace varlo {

class FieldTable;

// Next's own check, run before the validation: a type or a date without a description.
Validation RegistrationNextRefusal(const FieldTable& fields, int kind);

// The validation: the first refusal, in the screen's order.
Validation ValidateRegistration(const FieldTable& fields, int kind);

// The screen ID Next leads to: with an empty description the rest of the asset's interview is skipped
// (to the kind's another-event question), otherwise section 2 of the kind follows.
int RegistrationNextScreen(int screenId, int kind, bool descriptionEmpty);

// The time-of-day question (after 11.45am legal time in the ACT?) is answered only for an acquisition on
// 21/09/1999; for any other date its boxes (727 Yes, 728 No) are hidden and unchecked.
bool AsksAcquisitionLegalTime(std::string_view acquisitionDateText);

// True when the description (710) is empty once its blanks are removed.
bool RegistrationDescriptionEmpty(const FieldTable& fields);

} // namespace varlo
