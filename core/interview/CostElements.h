#pragma once
// The rules of the section 3 cost element grid: the checks of its rows, the exclusion columns that
// balancing adjustments may not use, and the order the rows are kept in. A row is the 8 texts of field
// 737 (element, date incurred, date paid, description, amount, excluded from the cost base, excluded
// from the reduced cost base, comments).

#include <string_view>

#include "base/ScreenRefusal.h"

namespace varlo {

class FieldTable;
class GridList;

enum TCostElementColumn {
    cecElement = 0, cecIncurred = 1, cecPaid = 2, cecDescription = 3, cecAmount = 4, cecExcluded = 5,
    cecExcludedReduced = 6, cecComments = 7, cecCount = 8,
};

// The rows are kept in date order: date incurred, date paid, then element.
inline constexpr std::string_view kCostElementSortKeys = "1,2,0";

// The first row that fails a check, in the screen's order, against the acquisition date (726) and the
// effective date of a section 2 cost base (729); the refusal names the grid's cell (rows from 1).
Validation ValidateCostElements(const FieldTable& fields, const GridList& rows);

// A balancing adjustment (6C, 6R) excludes nothing: its exclusion cells are emptied whenever the user is
// in another column of its row.
bool ClearsExclusions(std::string_view elementText, int column);

} // namespace varlo
