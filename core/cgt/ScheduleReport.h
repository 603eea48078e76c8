#pragma once
// What `varlo-cgt schedule` prints: the schedule worksheet label by label, Parts A to K with their field numbers
// and the form's words, then the return fields the host reads.
//
// Text (Windows-1252):
//     Part A  Current year capital gains
//       711  Shares and units, non-active: indexation method          1200
//     ...
//     Return
//       1578  Net capital gain (this module)                           501
// JSON (UTF-8): {"schedule": {"711": "1200", ..., "1135": "A", "1136": true}, "return": {"1578": "501", ...,
//                "170": true, "171": false}}
// Amounts are the shortest decimal text of the stored value ("0.0011" is the explicit zero); an empty field
// prints empty (text) or is left out (JSON).

#include <string>

#include "store/FieldTable.h"

namespace varlo {

// Both read the schedule worksheet from its stored records and leave the blocks as they were.
std::string ScheduleText(const FieldTable& fields);
std::string ScheduleJson(const FieldTable& fields);
// The return fields after a recalculation, one per line in the schedule's words: field, words, amount
// (0 when empty); the CGT event flag as Yes or No.
std::string ReturnTotalsText(const FieldTable& fields);

} // namespace varlo
