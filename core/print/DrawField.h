#pragma once
// The field drawing handler of the printing screens: a field record not filled in advance is drawn as
// its field's text in a white box (Courier New bold), a "1" record as a caution sign.

#include "print/TXReport.h"

namespace varlo {

DrawFieldFn MakeDrawField(const FieldTable& fields);

} // namespace varlo
