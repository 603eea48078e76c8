#include "screens/TableRows.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/TXGrid.h"

namespace varlo {

namespace {

// Beyond this many changed cells one reset of the view costs less than a notification per cell.
constexpr std::size_t kCellByCellLimit = 64;

} // namespace

const GridList& RowsOf(const TXGrid& grid) { return grid.Model().Rows(); }

void ShowRows(TXGrid& grid, const GridList& rows) {
    const GridList& shown = RowsOf(grid);
    std::vector<std::pair<int, int>> changed;
    if (shown.RowCount() == rows.RowCount() && shown.ColCount() == rows.ColCount()) {
        for (int r = 0; r < rows.RowCount() && changed.size() <= kCellByCellLimit; ++r)
            for (int c = 0; c < rows.ColCount(); ++c)
                if (shown.Cell(c, r) != rows.Cell(c, r)) changed.emplace_back(c, r);
        if (changed.size() <= kCellByCellLimit) {
            for (auto [c, r] : changed) grid.SetCell(c, r + 1, rows.Cell(c, r));
            return;
        }
    }
    StringList all;
    all.reserve(static_cast<std::size_t>(rows.RowCount()) * rows.ColCount());
    for (int r = 0; r < rows.RowCount(); ++r)
        for (int c = 0; c < rows.ColCount(); ++c) all.push_back(rows.Cell(c, r));
    grid.setRowCount(std::max(rows.RowCount(), 1) + 1);
    grid.ListToGrid(&all);
}

} // namespace varlo
