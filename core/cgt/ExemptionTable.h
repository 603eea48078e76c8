#pragma once
// The gains the small business 15-year exemption disregards: every asset worksheet of an active asset that
// qualifies (746) and shows no loss. Part J of the schedule takes their total and the first row's type letter.

#include "controls/GridList.h"
#include "store/FieldTable.h"
#include "store/Worksheets.h"

namespace varlo {

class ExemptionTable {
public:
    ExemptionTable() : grid_(3) {}
    GridList& Grid() { return grid_; }
    const GridList& Grid() const { return grid_; }

    // Rows of description, type letter and gain, sorted by gain then letter.
    void Build(FieldTable& fields, Worksheets& worksheets);
    // Fields 1134 and 1135 of the schedule worksheet.
    void Store(FieldTable& fields, Worksheets& worksheets) const;

private:
    GridList grid_;
};

// The worksheet in the blocks is exempted by the 15-year exemption (the choice table leaves it out).
bool IsFifteenYearExempt(const FieldTable& fields);

} // namespace varlo
