/*
 * Gives screen readers a table view of TXGrid: a factory, installed once, wraps each TXGrid in a
 * TXGridAccessible whose children are column titles, row captions and cells. Those children are
 * TXGridCellAccessible objects made on first request, registered with QAccessible and cached by
 * kind, grid row and grid column; they die with the table or are pruned when a model change leaves
 * their row or column past the grid's end. The table translates between the grid's numbering
 * (title row 0, hidden columns counted) and the reader's (data rows from 0, only shown columns
 * counted).
 */
#include "controls/TXGridAccessible.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>

#include "controls/TXGrid.h"
#include "controls/TXGridInplaceEdit.h"
#include "controls/TXGridItemModel.h"

namespace varlo {
namespace {

// The item model has no title row, so grid row r is item row r - 1, as the calls below use it.
TXGridItemModel* Items(const TXGrid& grid) { return static_cast<TXGridItemModel*>(grid.model()); }

// A cell, a column's title or a row's caption. It names its place by the grid's numbering and reads the
// grid each time it is asked, so it stays right while the rows change under it.
class TXGridCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The grid is held by QPointer, so once the grid is destroyed isValid turns false and every
    // query answers empty.
    TXGridCellAccessible(TXGrid* grid, TXGridAccessible::Kind kind, int row, int col)
        : grid_(grid), kind_(kind), row_(row), col_(col) {}

    // A row caption checks only its row and a column title only its column; a cell checks both.
    // With RowCount 3, rows 1 and 2 are valid and row 3 is not; a hidden column is never valid.
    bool isValid() const override {
        if (!grid_) return false;
        if (kind_ != TXGridAccessible::kRowHeader && (col_ >= grid_->ColCount() || grid_->Model().ColumnHidden(col_)))
            return false;
        return kind_ == TXGridAccessible::kColumnHeader || (row_ >= 1 && row_ < grid_->RowCount());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Table() ? Table()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return Table(); }

    // The current cell holds the editor while it is shown.
    bool HoldsEditor() const {
        return kind_ == TXGridAccessible::kCell && isValid() && grid_->InplaceEditor() &&
               grid_->InplaceEditor()->isVisible() && grid_->Row() == row_ && grid_->Col() == col_;
    }
    // The editor is the cell's only child, and only while the cell holds it.
    int childCount() const override { return HoldsEditor() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && HoldsEditor() ? QAccessible::queryAccessibleInterface(grid_->InplaceEditor()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && HoldsEditor() && child->object() == grid_->InplaceEditor() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override {
        return HoldsEditor() && grid_->InplaceEditor()->hasFocus() ? child(0) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        // Only the name is given; every other text kind is empty.
        if (!isValid() || t != QAccessible::Name) return {};
        TXGridItemModel& items = *Items(*grid_);
        switch (kind_) {
        case TXGridAccessible::kColumnHeader:
            return items.headerData(col_, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        case TXGridAccessible::kRowHeader: return items.RowCaption(row_);
        case TXGridAccessible::kCell: {
            const QString value = items.data(items.index(row_ - 1, col_), Qt::AccessibleTextRole).toString();
            // A figure only shown is named by its column too: a reader reading a whole row says no column's
            // title, and a row of bare figures tells nothing. A typed cell is its text alone (its column is
            // said as the focus comes to it), as is a row's caption in a fixed column.
            const GridColumn& column = grid_->Model().Column(col_);
            // For example, a locked column titled Amount holding 12 reads "Amount: 12", while the
            // same figure in an unlocked tab-stop column reads "12".
            if (value.isEmpty() || col_ < grid_->FixedCols() || (grid_->Model().TabStop(col_) && !column.locked))
                return value;
            return items.headerData(col_, Qt::Horizontal, Qt::AccessibleTextRole).toString() + QStringLiteral(": ") +
                   value;
        }
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Every rectangle is in global screen coordinates, as readers expect.
    QRect rect() const override {
        if (!isValid()) return {};
        QWidget* viewport = grid_->viewport();
        switch (kind_) {
        case TXGridAccessible::kColumnHeader: {
            QHeaderView* header = grid_->horizontalHeader();
            QRect r(header->sectionViewportPosition(col_), 0, header->sectionSize(col_), header->height());
            // A fixed column's title is drawn where the fixed strip lies: at the cell's left edge.
            const QRect cell = grid_->visualRect(Items(*grid_)->index(0, col_));
            if (col_ < grid_->FixedCols()) r.moveLeft(cell.left());
            return r.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
        }
        case TXGridAccessible::kRowHeader: {
            // A row caption has no drawn place of its own, so it is a one-pixel-wide strip at the
            // viewport's left edge, as tall as the row.
            const int y = grid_->rowViewportPosition(row_ - 1);
            return QRect(0, y, 1, grid_->rowHeight(row_ - 1)).translated(viewport->mapToGlobal(QPoint(0, 0)));
        }
        case TXGridAccessible::kCell:
            // The grid's visualRect puts fixed cells left of the viewport, so this rectangle
            // follows the fixed strip too.
            return grid_->visualRect(Items(*grid_)->index(row_ - 1, col_)).translated(viewport->mapToGlobal(QPoint(0, 0)));
        }
        return {};
    }

    QAccessible::Role role() const override {
        switch (kind_) {
        case TXGridAccessible::kColumnHeader: return QAccessible::ColumnHeader;
        case TXGridAccessible::kRowHeader: return QAccessible::RowHeader;
        case TXGridAccessible::kCell: break;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // (The fixed columns are shown left of the viewport, inside the grid.)
        const QRect shown(grid_->mapToGlobal(QPoint(0, 0)), grid_->size());
        // Titles and captions turn invisible only with the grid; a cell also does when its
        // rectangle lies wholly outside the grid on screen, as after scrolling. Offscreen always
        // follows invisible.
        if (!grid_->isVisible() || (kind_ == TXGridAccessible::kCell && !shown.intersects(rect()))) s.invisible = true;
        if (s.invisible) s.offscreen = true;
        if (kind_ != TXGridAccessible::kCell) return s;
        // Only a tab-stop column is focusable, and only an unlocked one is editable; every other
        // cell reports read-only.
        const bool stop = grid_->Model().TabStop(col_);
        s.focusable = stop;
        s.editable = stop && !grid_->Model().Column(col_).locked;
        s.readOnly = !s.editable;
        // The current cell is the focused one while the grid has the focus (its editor, as proxy, has it).
        s.focused = grid_->hasFocus() && grid_->Row() == row_ && grid_->Col() == col_;
        s.active = s.focused;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // Selection is not reported; the focused state marks the current cell instead.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        TXGridAccessible* t = Table();
        QAccessibleInterface* h = t && kind_ == TXGridAccessible::kCell ? t->ColumnHeader(col_) : nullptr;
        return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        TXGridAccessible* t = Table();
        QAccessibleInterface* h = t && kind_ == TXGridAccessible::kCell ? t->RowHeader(row_) : nullptr;
        return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
    }
    int columnIndex() const override {
        TXGridAccessible* t = Table();
        // The reader's column index counts only shown columns; a row caption has none.
        return t && kind_ != TXGridAccessible::kRowHeader ? t->ShownIndex(col_) : -1;
    }
    // A column title has no row; data row r is reader row r - 1.
    int rowIndex() const override { return kind_ == TXGridAccessible::kColumnHeader ? -1 : row_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return Table(); }

private:
    // Reached through the grid's own registered interface, so every child shares one table and its
    // cache.
    TXGridAccessible* Table() const { return grid_ ? GridAccessible(*grid_) : nullptr; }

    QPointer<TXGrid> grid_;
    TXGridAccessible::Kind kind_;
    int row_;
    int col_;
};

QAccessibleInterface* GridFactory(const QString& className, QObject* object) {
    // Other classes get null, leaving them to other factories or the default interfaces.
    if (className != QLatin1String("varlo::TXGrid")) return nullptr;
    auto* grid = qobject_cast<TXGrid*>(object);
    return grid ? new TXGridAccessible(grid) : nullptr;
}

} // namespace

void TXGridAccessible::Install() {
    // The static's initializer runs once, so repeated calls install the factory only once.
    static const bool installed = (QAccessible::installFactory(GridFactory), true);
    (void)installed;
}

TXGridAccessible* GridAccessible(TXGrid& grid) {
    // Null when the grid's interface is not a TXGridAccessible, for instance before Install has
    // been called.
    return dynamic_cast<TXGridAccessible*>(QAccessible::queryAccessibleInterface(&grid));
}

TXGridAccessible::TXGridAccessible(TXGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

TXGridAccessible::~TXGridAccessible() {
    // Each cached child is deleted by its registration id, so none outlives the table.
    for (const auto& [key, id] : made_) QAccessible::deleteAccessibleInterface(id);
}

TXGrid* TXGridAccessible::Grid() const { return static_cast<TXGrid*>(widget()); }

// Counts the shown columns left of gridCol. With column 1 hidden, grid column 3 is shown index 2
// and grid column 1 gives -1.
int TXGridAccessible::ShownIndex(int gridCol) const {
    const TXGrid& grid = *Grid();
    if (gridCol < 0 || gridCol >= grid.ColCount() || grid.Model().ColumnHidden(gridCol)) return -1;
    int shown = 0;
    for (int c = 0; c < gridCol; ++c)
        if (!grid.Model().ColumnHidden(c)) ++shown;
    return shown;
}

// The inverse of ShownIndex: each shown column uses up one step of shown. With column 1 hidden,
// shown 2 passes columns 0 and 2 and returns 3.
int TXGridAccessible::GridColumn(int shown) const {
    const TXGrid& grid = *Grid();
    if (shown < 0) return -1;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (!grid.Model().ColumnHidden(c) && shown-- == 0) return c;
    return -1;
}

int TXGridAccessible::columnCount() const {
    const TXGrid& grid = *Grid();
    int shown = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (!grid.Model().ColumnHidden(c)) ++shown;
    return shown;
}

// The title row is not counted; a grid with no rows gives 0, not -1.
int TXGridAccessible::rowCount() const { return std::max(Grid()->RowCount() - 1, 0); }

// The cache stores registration ids, not pointers: an id whose interface was deleted finds
// nothing, and a new interface then replaces it under the same key.
QAccessibleInterface* TXGridAccessible::Made(Kind kind, int gridRow, int gridCol) const {
    const auto key = std::make_tuple(int(kind), gridRow, gridCol);
    if (auto it = made_.find(key); it != made_.end())
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(it->second)) return known;
    auto* made = new TXGridCellAccessible(Grid(), kind, gridRow, gridCol);
    made_[key] = QAccessible::registerAccessibleInterface(made);
    return made;
}

QAccessibleInterface* TXGridAccessible::Cell(int gridRow, int gridCol) const {
    // Only data rows and shown columns have cells; the title row and hidden columns give null.
    if (gridRow < 1 || gridRow >= Grid()->RowCount() || ShownIndex(gridCol) < 0) return nullptr;
    return Made(kCell, gridRow, gridCol);
}

QAccessibleInterface* TXGridAccessible::ColumnHeader(int gridCol) const {
    if (ShownIndex(gridCol) < 0) return nullptr;
    return Made(kColumnHeader, 0, gridCol);
}

QAccessibleInterface* TXGridAccessible::RowHeader(int gridRow) const {
    if (gridRow < 1 || gridRow >= Grid()->RowCount()) return nullptr;
    // Row captions are keyed with column -1.
    return Made(kRowHeader, gridRow, -1);
}

// Reader row 0 is grid row 1; the reader's column is mapped past hidden columns.
QAccessibleInterface* TXGridAccessible::cellAt(int row, int column) const { return Cell(row + 1, GridColumn(column)); }

QString TXGridAccessible::columnDescription(int column) const {
    QAccessibleInterface* header = ColumnHeader(GridColumn(column));
    return header ? header->text(QAccessible::Name) : QString();
}

QString TXGridAccessible::rowDescription(int row) const {
    QAccessibleInterface* header = RowHeader(row + 1);
    return header ? header->text(QAccessible::Name) : QString();
}

// The children: the shown columns' titles, then each row's caption followed by its cells.
int TXGridAccessible::childCount() const {
    const int columns = columnCount();
    // With 3 shown columns and 2 data rows: 3 + 2 × 4 = 11. No shown columns means no children at
    // all, whatever the rows.
    return columns == 0 ? 0 : columns + rowCount() * (columns + 1);
}

QAccessibleInterface* TXGridAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0) return nullptr;
    if (index < columns) return ColumnHeader(GridColumn(index));
    index -= columns;
    // With 3 columns, index 9 becomes 6: row 6 / 4 + 1 = 2, place 6 % 4 = 2, so the cell at shown
    // column 1 of grid row 2; index 7 gives place 0, row 2's caption.
    const int row = index / (columns + 1) + 1, place = index % (columns + 1);
    return place == 0 ? RowHeader(row) : Cell(row, GridColumn(place - 1));
}

int TXGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QAccessibleTableCellInterface* cell =
        child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    // Only this table's own titles, captions and cells have an index here.
    if (!cell || cell->table() != this) return -1;
    const int columns = columnCount();
    switch (child->role()) {
    case QAccessible::ColumnHeader: return cell->columnIndex();
    case QAccessible::RowHeader: return columns + cell->rowIndex() * (columns + 1);
    // The inverse of child: reader row 1, shown column 1, 3 columns gives 3 + 4 + 1 + 1 = 9.
    case QAccessible::Cell: return columns + cell->rowIndex() * (columns + 1) + 1 + cell->columnIndex();
    default: return -1;
    }
}

QAccessibleInterface* TXGridAccessible::childAt(int x, int y) const {
    const TXGrid& grid = *Grid();
    // The point is tried against the cells first, then against the column titles.
    const QPoint at = grid.viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = grid.indexAt(at);
    if (index.isValid()) return Cell(index.row() + 1, index.column());
    const QPoint inHeader = grid.horizontalHeader()->viewport()->mapFromGlobal(QPoint(x, y));
    if (grid.horizontalHeader()->rect().contains(inHeader))
        return ColumnHeader(grid.horizontalHeader()->logicalIndexAt(inHeader));
    return nullptr;
}

QAccessibleInterface* TXGridAccessible::focusChild() const {
    const TXGrid& grid = *Grid();
    QAccessibleInterface* cell = Cell(grid.Row(), grid.Col());
    // While the editor has the focus, the reader is sent to the editor's interface under the cell;
    // otherwise to the cell, or null when the current position is not a valid cell.
    if (cell && grid.InplaceEditor() && grid.InplaceEditor()->hasFocus()) return cell->child(0) ? cell->child(0) : cell;
    return cell;
}

void* TXGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Any row or column change prunes the cache; the surviving children read the grid afresh when
// asked.
void TXGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) { Prune(); }

void TXGridAccessible::Prune() {
    const TXGrid& grid = *Grid();
    for (auto it = made_.begin(); it != made_.end();) {
        const auto [kind, row, col] = it->first;
        // Only rows or columns past the grid's end count as gone: a title's row and a caption's
        // column (-1) are ignored, and hidden columns stay cached since isValid covers them. A
        // surviving row number keeps its interface, which then reads whatever row now has that
        // number.
        const bool gone = (kind != kColumnHeader && row >= grid.RowCount()) || (kind != kRowHeader && col >= grid.ColCount());
        if (gone) {
            QAccessible::deleteAccessibleInterface(it->second);
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace varlo
