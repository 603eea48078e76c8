#include "cgt/ReturnTotals.h"

namespace varlo {

void UpdateEventFlags(FieldTable& fields) {
    bool event = fields.FieldChecked(1585) || fields.FieldChecked(1584);
    fields.SetFieldChecked(170, event);
    fields.SetFieldChecked(171, !event);
}

void UpdateReturnTotals(FieldTable& fields) {
    UpdateEventFlags(fields);
    fields.SetFieldVal(174, fields.GetFieldVal(1557, true) + fields.GetFieldVal(1578, true));
    fields.SetFieldVal(169, fields.GetFieldVal(1558, true) + fields.GetFieldVal(1579, true));
}

void SetCgtActivity(FieldTable& fields, bool active) {
    fields.SetFieldChecked(1585, active);
    UpdateEventFlags(fields);
}

void SetNetCapitalGain(FieldTable& fields, Extended amount) {
    fields.SetFieldVal(1578, amount);
    if (fields.GetFieldVal(1579, true) > 0 && fields.GetFieldVal(1578, true) == 0) fields.SetFieldVal(1578, kExplicitZero);
    UpdateReturnTotals(fields);
}

} // namespace varlo
