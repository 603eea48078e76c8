#pragma once
// What a screen reader learns of a grid: a table of the columns a person sees (a hidden column only holds
// data and is left out, so a reader counts the columns shown), each column headed by its title and each
// row by its caption. The children are the column titles, then row by row the row's caption and its cells.
// A cell is kept for as long as its row exists, so a reader told of one can still ask it what it holds; the
// cell editor is the one child of the current cell.

#include <QAccessibleWidget>
#include <map>
#include <tuple>

namespace varlo {

class TXGrid;

class TXGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TXGridAccessible(TXGrid* grid);
    ~TXGridAccessible() override;

    // Registers the factory for every grid; the grid's constructor calls it.
    static void Install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    TXGrid* Grid() const;
    // The cell of a grid's data row (1 = first) and column, the title of a column, the caption of a row;
    // null for a hidden column or a row or column out of range.
    QAccessibleInterface* Cell(int gridRow, int gridCol) const;
    QAccessibleInterface* ColumnHeader(int gridCol) const;
    QAccessibleInterface* RowHeader(int gridRow) const;
    // The place of a grid column among the shown ones (-1 when hidden), and back.
    int ShownIndex(int gridCol) const;
    int GridColumn(int shown) const;
    // Forgets the cells of rows that no longer exist (a reader asking one is told it is gone).
    void Prune();

    enum Kind { kCell, kColumnHeader, kRowHeader };

private:
    QAccessibleInterface* Made(Kind kind, int gridRow, int gridCol) const;

    mutable std::map<std::tuple<int, int, int>, QAccessible::Id> made_;
};

// The grid's accessible table.
TXGridAccessible* GridAccessible(TXGrid& grid);

} // namespace varlo
