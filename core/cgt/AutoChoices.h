#pragma once
// The choices the program makes for the user in the choice table: deferral, method, and the application of
// collectable and other capital losses. They aim at a low net capital gain without searching every
// combination: a gain is deferred unless it carries a loss, losses go first to gains the discount will not
// halve, and a row that may use either method takes the one that leaves less after the losses it receives.

#include "cgt/ChoiceTable.h"

namespace varlo {

// The automatic answer to a deferrable row's question: deferred unless the row carries a loss.
void AnswerDeferral(ChoiceRow& row);
// Decides column 11 of every deferrable row not answered "No", then recomputes the table.
void AutoDeferralChoice(ChoiceTable& table, FieldTable& fields);
// Decides column 6 of every choice row without a method.
void AutoMethodChoice(ChoiceTable& table);
// Both expect columns 12 to 15 emptied first; each leaves the table in source order.
void ApplyCollectableLosses(ChoiceTable& table, FieldTable& fields);
void ApplyOtherLosses(ChoiceTable& table, FieldTable& fields);
// "Let Varlo make all choices": empties the method, deferral and applied columns, decides the deferrals,
// applies the losses, decides the methods and recomputes. Nothing the user chose before is kept: the
// button's question says the program makes all of these choices.
void MakeAllChoices(ChoiceTable& table, FieldTable& fields);
// The same with the deferral answers left as they stand: the fixed order the lowest choices are measured against.
void MakeAllChoicesAsAnswered(ChoiceTable& table, FieldTable& fields);

} // namespace varlo
