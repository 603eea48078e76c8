#pragma once
// The editable grid without a window: the column records read from the definition lines, the title row and
// the data rows as texts, the list conversion, totals and sorting, and the rules a cell follows while it is
// typed into, left and formatted. The widget (TXGrid) owns one and shows what it answers; the choice table
// and the calculations use it directly.
//
// Rows are numbered as the grid shows them: row 0 is the title row, the data rows are 1..RowCount-1 and
// there is always at least one. Columns are 0-based. Cells out of range read empty and ignore writes.

#include <string>
#include <string_view>
#include <vector>

#include "base/Extended.h"
#include "controls/GridColumn.h"
#include "controls/GridList.h"
#include "store/Slot.h"

namespace varlo {

inline constexpr std::string_view kPicklistMatchMessage = "Entry must match one of the picklist entries";
// Follows the cell text.
inline constexpr std::string_view kInvalidNumericEntrySuffix =
    " is an invalid numeric entry. Please re-enter amount before continuing.";
inline constexpr std::string_view kInvalidNumericMessage = "Invalid numeric entry";
inline constexpr std::string_view kDateFormatMessage = "Enter date in dd/mm/yyyy format";
inline constexpr std::string_view kRowDeletionRefusedMessage = "Row deletion not allowed on this grid";
inline constexpr std::string_view kDeleteRowQuestion = "Are you sure you want to delete this row?";

// What came of checking the cell being left.
struct GridCellCheck {
    bool passed = true;
    std::vector<std::string> warnings; // shown first, in order; they do not refuse
    std::string error;                 // the refusal's message
};

// What became of one typed character.
struct GridKeyOutcome {
    char ch = 0; // the character to type (case converted), 0 when it is discarded
    bool beep = false;
};

class GridModel {
public:
    // Five columns of the default definition and five rows, as a new grid.
    GridModel();

    // The definition lines, one per column; they take effect at ReadDefinitions.
    const StringList& Display() const { return display_; }
    void SetDisplay(StringList lines) { display_ = std::move(lines); }
    // Rebuilds every column record from its line (or the default line), writes the titles into the title
    // row and makes each column a tab stop exactly when it is not read-only.
    void ReadDefinitions();

    int ColCount() const { return rows_.ColCount(); }
    // New columns take their definition line at once; the records of the others are kept.
    void SetColCount(int count);
    int RowCount() const { return rows_.RowCount() + 1; }
    // At least 2: the title row and one data row. Rows added are empty.
    void SetRowCount(int count);

    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    bool RowBlank(int row) const { return rows_.RowBlank(row - 1); }
    // The data rows, 0-based as the list holds them.
    const GridList& Rows() const { return rows_; }

    const GridColumn& Column(int col) const;
    void SetPicklist(int col, StringList picklist);
    void SetColumnReadOnly(int col);
    void SetColumnEditable(int col);
    void SetColumnLocked(int col, bool locked);
    // A hidden column keeps its data but is never a tab stop.
    void SetColumnHidden(int col, bool hidden);
    bool ColumnHidden(int col) const;
    // The leading columns that stay in place while the grid scrolls sideways; they are never a tab stop, so
    // moves and wraps start from the first column after them. The value asked for is kept and taken as at
    // most ColCount - 1, so the order in which the two are set does not matter.
    int FixedCols() const;
    void SetFixedCols(int count) { fixedCols_ = count > 0 ? count : 0; }
    bool TabStop(int col) const;
    // The highest-numbered tab stop, -1 when there is none.
    int LastEditableCol() const;
    // col when it is a tab stop, else the next tab stop after it, wrapping to FixedCols; col when there is none.
    int TabStopFrom(int col) const;

    // Set while a totals bar shows under the grid: leaving a number cell then warns of a total too long
    // for its column.
    bool ShowsTotals() const { return showsTotals_; }
    void SetShowsTotals(bool shown) { showsTotals_ = shown; }

    // Every data row that is not blank, all its cells in column order (hidden columns included).
    StringList GridToList() const;
    // Fills the data rows from the list, ColCount entries a row (the last row partly when the list ends
    // inside it), appending rows as needed; the rows after the list are emptied, none removed.
    void ListToGrid(const StringList& list);
    void ClearRows() { ListToGrid({}); }

    // Number columns only (other kinds give 0); with the explicit-zero rule of GridList::ColumnTotal.
    Extended ColumnTotal(int col) const;
    // The total in fixed notation with the column's decimals.
    std::string ColumnTotalText(int col) const;
    // keys: column numbers separated by commas ("17,18,19"); items that are not a column are skipped. The
    // non-blank rows are sorted (GridList::SortRows) and written back from row 1 with ListToGrid.
    void SortRows(std::string_view keys);
    // An empty row at `at` (1..RowCount), the rows from there moving down.
    void InsertRow(int at);
    // Removes data row `at`, the rows below moving up; the only data row is emptied instead.
    void DeleteRow(int at);

    // A cell becoming current: reduced to the column's allowed characters when it has a set.
    void PrepareCell(int col, int row);
    // The checks of the cell being left (picklist membership, check digits, bounds, number and date syntax,
    // total length) and its display form after them; an unconvertible number empties the cell. The grid's
    // events around the check (picklist refresh, exit notification) are the widget's.
    GridCellCheck CheckCell(int col, int row);
    // A character typed into a cell of the column that holds text; hasSelection when the editor has
    // text selected (it will be replaced). Control characters pass.
    GridKeyOutcome FilterChar(int col, std::string_view text, char ch, bool hasSelection) const;

    // The picklist entry as the cell stores it: cut to the column's maximum length.
    std::string PicklistValue(int col, int index) const;
    // The first entry whose first characters are the text; -1 when none.
    int PicklistIndexOf(int col, std::string_view text) const;

private:
    std::string NumberDisplay(const GridColumn& column, Extended value) const;
    bool TotalTooLong(int col) const;

    StringList display_;
    std::vector<GridColumn> columns_;
    std::vector<bool> hidden_;
    int fixedCols_ = 0;
    std::vector<std::string> titles_;
    GridList rows_;
    bool showsTotals_ = false;
};

} // namespace varlo
