#include "cgt/ReturnTotals.h"
#include "store/FieldNames.h"

namespace varlo {

void UpdateEventFlags(FieldTable& fields) {
    bool event = fields.FieldChecked(kFieldHasSources) || fields.FieldChecked(kFieldHostEvent);
    fields.SetFieldChecked(kFieldReturnEventYes, event);
    fields.SetFieldChecked(kFieldReturnEventNo, !event);
}

void UpdateReturnTotals(FieldTable& fields) {
    UpdateEventFlags(fields);
    fields.SetFieldVal(kFieldReturnNetCapitalGain, fields.GetFieldVal(kFieldHostNetCapitalGain, true) +
                                                       fields.GetFieldVal(kFieldNetCapitalGain, true));
    fields.SetFieldVal(kFieldReturnTotalGains, fields.GetFieldVal(kFieldHostTotalGains, true) +
                                                   fields.GetFieldVal(kFieldTotalGains, true));
}

void SetCgtActivity(FieldTable& fields, bool active) {
    fields.SetFieldChecked(kFieldHasSources, active);
    UpdateEventFlags(fields);
}

void SetNetCapitalGain(FieldTable& fields, Extended amount) {
    fields.SetFieldVal(kFieldNetCapitalGain, amount);
    if (fields.GetFieldVal(kFieldTotalGains, true) > 0 && fields.GetFieldVal(kFieldNetCapitalGain, true) == 0)
        fields.SetFieldVal(kFieldNetCapitalGain, kExplicitZero);
    UpdateReturnTotals(fields);
}

} // namespace varlo
