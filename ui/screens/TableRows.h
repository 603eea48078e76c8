#pragma once
// A table screen shows rows that core keeps and reads back what the user typed: the grid is the view, the
// core table the rows.

#include "controls/GridList.h"

namespace varlo {

class TXGrid;

// Puts the rows into the grid: cell by cell when only a few changed, else all at once (one reset of the view).
void ShowRows(TXGrid& grid, const GridList& rows);
// The grid's data rows as the user left them.
const GridList& RowsOf(const TXGrid& grid);

} // namespace varlo
