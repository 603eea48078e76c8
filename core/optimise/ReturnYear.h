#pragma once
// The rest of a return's year as the parcel optimiser weighs it: the gains of its asset worksheets and their
// methods, the current losses and the prior years' losses, read as the choice table reads them.

#include "optimise/ParcelOptimiser.h"

namespace varlo {

class FieldTable;

// Works on a copy: the return is left as it was.
YearRest YearRestOf(const FieldTable& fields);

} // namespace varlo
