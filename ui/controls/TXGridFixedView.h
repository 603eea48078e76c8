#pragma once
// The fixed columns of a grid: a frameless table view laid over the grid's left edge that shows the first
// FixedCols columns of the grid's own item model through the grid's own selection model, at the grid's column
// widths, row height and title height, following the grid's vertical scrolling. The grid leaves those columns
// out of its own view and keeps a strip of their width on its left (its row header, which this view covers),
// so it scrolls sideways by whole columns starting after them.
//
// Nothing here takes the focus or an editor: a click hands its row to the grid, the wheel scrolls the grid.
// Screen readers read the grid, whose item model holds every column.

#include <QTableView>

namespace varlo {

class TXGrid;

class TXGridFixedView final : public QTableView {
    Q_OBJECT

public:
    explicit TXGridFixedView(TXGrid& grid);

    // Follows the grid's fixed count, column widths, row height and fixed colour, and shows or hides itself.
    void Sync();
    // The width of the fixed columns shown (hidden ones take none).
    int FixedWidth() const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The grid's current cell is shared, but it is the grid that tells a reader of the move: a table view
    // would tell of it again, as a focus on a cell of this strip.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // Over the grid's row header and the corner above it, as tall as the title row and the grid's viewport.
    void Place();

    TXGrid& grid_;
};

} // namespace varlo
