#pragma once
// The two tables a user fills in by hand: the trust distribution table (1215, 41 texts a trust, the first 11
// shown) and the manual calculation table (1201, the choice table's 21 columns). Their cell rules and the
// checks made before they are left; the screens only show the texts and the refusals.
//
// Rows are the grid's data rows, 0-based; a refusal names the grid "XGrid1" and the cell as the grid counts
// it (rows from 1).

#include <optional>
#include <string>
#include <string_view>

#include "base/ScreenRefusal.h"
#include "controls/GridList.h"

namespace varlo {

inline constexpr int kTrustTableColumns = 41;
inline constexpr int kManualTableColumns = 21;

// Column 10 of every row: the sum of its nine gains (a cell that is not a number counts 0), or empty for a
// nameless row with nothing to sum.
void SumTrustRows(GridList& rows);
// A row holding amounts but no trust name.
Validation ValidateTrustTable(const GridList& rows);

// The grouping (column 0) of a manual row of this asset type; empty for an empty type.
std::string ManualGrouping(std::string_view assetType);
// A click that lands past the description of a described row: its grouping, and "Defer auto?" kept in step
// with "Can gain be deferred?" ("No" once deferral is possible, empty when it is not).
void GroupManualRow(GridList& rows, int row, int currentColumn);

// What leaving a cell of the manual table refused: the message, and the column the current cell moves to
// (the move to any other cell is cancelled).
struct ManualCellRefusal {
    std::string message;
    int column = 0;
};
// The checks of the cell being left, in order; the first that applies empties its cells and answers.
std::optional<ManualCellRefusal> LeaveManualCell(GridList& rows, int row, int column);
// The row checks before the table is left. A row with nothing but hidden texts is emptied on the way.
Validation ValidateManualTable(GridList& rows);

} // namespace varlo
