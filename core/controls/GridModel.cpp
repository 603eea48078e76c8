#include "controls/GridModel.h"

#include <algorithm>
#include <cmath>

#include "base/CalendarDate.h"
#include "base/DecimalText.h"
#include "base/TextScan.h"
#include "controls/CheckDigits.h"
#include "controls/DateEntry.h"
#include "controls/IdentifierDisplay.h"
#include "controls/TCustomNumEdit.h"

namespace varlo {
namespace {

const std::string kEmptyText;

constexpr int kNewGridColumns = 5;
constexpr int kNewGridRows = 5;

std::string DigitsWarning(std::string_view lead, int maxLength) {
    return std::string(lead) + "\rexceeds allowed number of digits (" + std::to_string(maxLength) + ")";
}

GridCellCheck Refuse(std::vector<std::string> warnings, std::string message) {
    return {false, std::move(warnings), std::move(message)};
}

} // namespace

GridModel::GridModel() : rows_(0) {
    SetColCount(kNewGridColumns);
    SetRowCount(kNewGridRows);
}

void GridModel::ReadDefinitions() {
    columns_.clear();
    SetColCount(ColCount());
}

void GridModel::SetColCount(int count) {
    count = std::max(count, 0);
    rows_.SetColCount(count);
    hidden_.resize(count, false);
    titles_.resize(count);
    std::size_t kept = std::min<std::size_t>(columns_.size(), count);
    columns_.resize(kept);
    for (std::size_t c = kept; c < static_cast<std::size_t>(count); ++c) {
        columns_.push_back(ParseGridColumn(c < display_.size() ? std::string_view(display_[c]) : kDefaultGridColumn));
        titles_[c] = columns_[c].title;
    }
}

void GridModel::SetRowCount(int count) {
    int data = std::max(count, 2) - 1;
    while (rows_.RowCount() > data) rows_.DeleteRow(rows_.RowCount() - 1);
    while (rows_.RowCount() < data) rows_.AppendRow();
}

const std::string& GridModel::Cell(int col, int row) const {
    if (row == 0) return col >= 0 && col < ColCount() ? titles_[col] : kEmptyText;
    return rows_.Cell(col, row - 1);
}

void GridModel::SetCell(int col, int row, std::string text) {
    if (row == 0) {
        if (col >= 0 && col < ColCount()) titles_[col] = std::move(text);
        return;
    }
    rows_.SetCell(col, row - 1, std::move(text));
}

const GridColumn& GridModel::Column(int col) const {
    static const GridColumn kDefault = ParseGridColumn(kDefaultGridColumn);
    return col >= 0 && col < ColCount() ? columns_[col] : kDefault;
}

void GridModel::SetPicklist(int col, StringList picklist) {
    if (col >= 0 && col < ColCount()) columns_[col].picklist = std::move(picklist);
}

void GridModel::SetColumnReadOnly(int col) {
    if (col < 0 || col >= ColCount()) return;
    columns_[col].readOnly = true;
    columns_[col].tabStop = false;
}

void GridModel::SetColumnEditable(int col) {
    if (col < 0 || col >= ColCount()) return;
    columns_[col].readOnly = false;
    columns_[col].tabStop = true;
}

void GridModel::SetColumnLocked(int col, bool locked) {
    if (col >= 0 && col < ColCount()) columns_[col].locked = locked;
}

void GridModel::SetColumnHidden(int col, bool hidden) {
    if (col >= 0 && col < ColCount()) hidden_[col] = hidden;
}

bool GridModel::ColumnHidden(int col) const { return col >= 0 && col < ColCount() && hidden_[col]; }

int GridModel::FixedCols() const { return std::clamp(fixedCols_, 0, std::max(ColCount() - 1, 0)); }

bool GridModel::TabStop(int col) const {
    return col >= FixedCols() && col < ColCount() && columns_[col].tabStop && !hidden_[col];
}

int GridModel::LastEditableCol() const {
    for (int c = ColCount() - 1; c >= 0; --c)
        if (TabStop(c)) return c;
    return -1;
}

int GridModel::TabStopFrom(int col) const {
    for (int i = 0; i < ColCount(); ++i) {
        int c = (col + i) % ColCount();
        if (c >= 0 && TabStop(c)) return c;
    }
    return col;
}

StringList GridModel::GridToList() const { return rows_.ToList(); }

void GridModel::ListToGrid(const StringList& list) {
    int data = rows_.RowCount();
    rows_ = GridList::FromList(list, ColCount());
    while (rows_.RowCount() < data) rows_.AppendRow();
    if (rows_.RowCount() == 0) rows_.AppendRow();
}

Extended GridModel::ColumnTotal(int col) const {
    if (Column(col).kind != gkNumber) return 0;
    return rows_.ColumnTotal(col);
}

std::string GridModel::ColumnTotalText(int col) const {
    return FormatPlainFixed(ColumnTotal(col), Column(col).decimals);
}

void GridModel::SortRows(std::string_view keys) {
    std::vector<GridSortKey> sortKeys;
    for (;;) {
        std::size_t comma = keys.find(',');
        std::string_view item = TrimBlanks(keys.substr(0, comma));
        if (AllDigits(item) && item.size() < 6) {
            int col = std::stoi(std::string(item));
            if (col < ColCount()) sortKeys.push_back({col, Column(col).kind});
        }
        if (comma == std::string_view::npos) break;
        keys.remove_prefix(comma + 1);
    }
    // As GridToList, sort, ListToGrid: the blank rows go, the rows written back from the first.
    int data = rows_.RowCount();
    rows_.DropBlankRows();
    rows_.SortRows(sortKeys);
    while (rows_.RowCount() < data) rows_.AppendRow();
}

void GridModel::InsertRow(int at) {
    if (at >= 1) rows_.InsertRow(at - 1);
}

void GridModel::DeleteRow(int at) {
    if (at < 1 || at >= RowCount()) return;
    rows_.DeleteRow(at - 1);
    if (rows_.RowCount() == 0) rows_.AppendRow();
}

void GridModel::PrepareCell(int col, int row) {
    const GridColumn& c = Column(col);
    if (c.allowed.none() || row < 1) return;
    SetCell(col, row, KeepCharSet(c.allowed, Cell(col, row)));
}

std::string GridModel::NumberDisplay(const GridColumn& column, Extended value) const {
    if (column.decimals > 0 && std::fabs(value) > kExplicitZero) value = RoundDecimalsNearestEven(value, column.decimals);
    if (std::fabs(value) < kExplicitZero) return {};
    return FormatPlainFixed(value, column.decimals);
}

bool GridModel::TotalTooLong(int col) const {
    const GridColumn& c = Column(col);
    Extended total = ColumnTotal(col);
    if (static_cast<int>(FormatPlainFixed(NearestEven(total), 0).size()) > c.maxLength) return true;
    if (c.decimals == 0) return false;
    // Room for the separator and the decimals.
    std::string text = FormatGeneral(total);
    std::size_t separator = text.find(kDecimalSeparator);
    if (separator != std::string::npos) return static_cast<int>(separator) + 1 > c.maxLength - c.decimals;
    return static_cast<int>(text.size()) > c.maxLength - c.decimals - 1;
}

GridCellCheck GridModel::CheckCell(int col, int row) {
    GridCellCheck result;
    if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount()) return result;
    const GridColumn& c = columns_[col];
    std::string cell = Cell(col, row);

    if (c.editStyle == esPickList && !cell.empty()) {
        bool listed = std::any_of(c.picklist.begin(), c.picklist.end(), [&](const std::string& entry) {
            return cell == std::string_view(entry).substr(0, c.maxLength);
        });
        if (!listed) return Refuse({}, std::string(kPicklistMatchMessage));
    }
    if (cell.empty() || c.kind == gkText) return result;

    switch (c.kind) {
    case gkABN:
    case gkTFN: {
        bool abn = c.kind == gkABN;
        if (!(abn ? ValidABN(cell) : ValidTFN(cell)))
            return Refuse({}, std::string(abn ? kInvalidABNMessage : kInvalidTFNMessage));
        SetCell(col, row, IdentifierDisplayForm(abn ? ntABN : ntTFN, cell));
        return result;
    }
    case gkNumber: {
        Extended lenient = ParseDecimal(cell).value_or(0);
        if (c.Bounded() && (lenient < c.minValue || lenient > c.maxValue))
            return Refuse({}, FormatRangeMessage(c.minValue, c.maxValue));
        std::size_t separator = cell.find(kDecimalSeparator);
        if (c.decimals > 0 && separator != std::string::npos &&
            static_cast<int>(separator) + 1 > c.maxLength - c.decimals)
            result.warnings.push_back(
                DigitsWarning("Value of \"" + cell + "\" with two decimal places", c.maxLength));
        if (showsTotals_ && !c.excludeFromTotals && TotalTooLong(col))
            result.warnings.push_back(DigitsWarning("Column Total of \"" + c.title + "\" ", c.maxLength));
        std::string reduced = KeepCharSet(c.allowed, cell);
        Extended value = 0;
        if (!reduced.empty()) {
            auto parsed = ParseDecimal(reduced);
            if (!parsed) {
                SetCell(col, row, {});
                return Refuse(std::move(result.warnings), cell + std::string(kInvalidNumericEntrySuffix));
            }
            value = std::fabs(*parsed) <= kExplicitZero ? kExplicitZero : *parsed;
        }
        // The explicit zero stands for 0 against the bounds.
        Extended bounded = value == kExplicitZero ? 0 : value;
        if (c.Bounded() && (bounded < c.minValue || bounded > c.maxValue))
            return Refuse(std::move(result.warnings), std::string(kInvalidNumericMessage));
        SetCell(col, row, NumberDisplay(c, value));
        return result;
    }
    case gkDate: {
        cell = InsertDateSeparators(cell);
        SetCell(col, row, cell);
        auto date = ParseDateEntry(cell);
        if (!date) return Refuse({}, std::string(kDateFormatMessage));
        SetCell(col, row, *date <= kDayZero ? std::string() : date->Format());
        return result;
    }
    case gkText: break;
    }
    return result;
}

GridKeyOutcome GridModel::FilterChar(int col, std::string_view text, char ch, bool hasSelection) const {
    const GridColumn& c = Column(col);
    auto code = static_cast<unsigned char>(ch);
    if (c.readOnly || c.locked) return {};
    if (code >= 1 && code <= 31) return {ch};
    const GridKeyOutcome refused{0, true};
    bool hasSeparator = text.find(kDecimalSeparator) != std::string_view::npos;
    // The integer part keeps room for the separator.
    if (c.kind == gkNumber && c.decimals > 0 && !hasSeparator &&
        static_cast<int>(text.size()) + 1 == c.maxLength - c.decimals && ch != kDecimalSeparator)
        return refused;
    int limit = c.maxLength + (text.find('-') != std::string_view::npos ? 1 : 0);
    if (static_cast<int>(text.size()) >= limit && !hasSelection) return refused;
    switch (c.kind) {
    case gkNumber:
        if (!InCharSet(c.allowed, ch)) return refused;
        if ((ch == '-' || ch == kDecimalSeparator) && text.find(ch) != std::string_view::npos) return refused;
        return {ch};
    case gkDate: return InCharSet(c.allowed, ch) ? GridKeyOutcome{ch} : refused;
    case gkText:
    case gkABN:
    case gkTFN: break;
    }
    if (c.charCase == 1) ch = UpperChar(ch);
    if (c.charCase == 2) ch = LowerChar(ch);
    return c.allowed.none() || InCharSet(c.allowed, ch) ? GridKeyOutcome{ch} : refused;
}

std::string GridModel::PicklistValue(int col, int index) const {
    const GridColumn& c = Column(col);
    if (index < 0 || index >= static_cast<int>(c.picklist.size())) return {};
    return c.picklist[index].substr(0, c.maxLength);
}

int GridModel::PicklistIndexOf(int col, std::string_view text) const {
    const StringList& list = Column(col).picklist;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::string_view(list[i]).substr(0, text.size()) == text) return static_cast<int>(i);
    return -1;
}

} // namespace varlo
