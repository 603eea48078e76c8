/*
 * Lays a second table view over the grid's left edge to show its fixed columns. The constructor
 * shares the grid's model and selection model, follows the grid's vertical scroll bar, and watches
 * the grid's viewport and title row so it can re-place itself. Sync has to run whenever the fixed
 * count, widths, row height or fixed colour change. It hides every column but the shown fixed ones
 * and sizes the grid's row header to their width, then calls Place. Only pressed rows and wheel
 * turns reach the grid; other mouse input stops here.
 */
#include "controls/TXGridFixedView.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "controls/TXGrid.h"
#include "controls/TXGridCellDelegate.h"

namespace varlo {

TXGridFixedView::TXGridFixedView(TXGrid& grid) : QTableView(&grid), grid_(grid) {
    setObjectName(QStringLiteral("FixedColumns"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Both views share one selection model, so they show the same current cell and selection. The
    // one setModel made is deleted only after it has been replaced, so the view never holds a
    // deleted model.
    setModel(grid.model());
    QItemSelectionModel* own = selectionModel();
    setSelectionModel(grid.selectionModel());
    delete own;
    setItemDelegate(new TXGridCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    setShowGrid(grid.showGrid());
    setGridStyle(grid.gridStyle());
    // No scroll bars: the only scrolling comes from the grid's bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView& titles = *horizontalHeader();
    titles.setSectionsClickable(false);
    titles.setHighlightSections(false);
    titles.setMinimumSectionSize(1);
    titles.setTextElideMode(Qt::ElideNone);
    titles.setSectionResizeMode(QHeaderView::Fixed);

    // The grid scrolls; this view only follows, also once its own range has caught up with new rows.
    QScrollBar* rows = grid.verticalScrollBar();
    connect(rows, &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // A value set before this view's range has grown with new rows is clamped, so it is set again
    // once the range changes.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { verticalScrollBar()->setValue(grid_.verticalScrollBar()->value()); });
    // Moves and resizes of the grid's viewport and title row re-place this view.
    grid.viewport()->installEventFilter(this);
    grid.horizontalHeader()->installEventFilter(this);
    // Hidden until Sync finds a fixed width above zero.
    hide();
}

int TXGridFixedView::FixedWidth() const {
    int width = 0;
    for (int c = 0; c < grid_.Model().FixedCols(); ++c)
        if (grid_.ColWidth(c) >= 0) width += grid_.ColWidth(c);
    return width;
}

void TXGridFixedView::Sync() {
    const int fixed = grid_.Model().FixedCols();
    // Every grid column is visited, so columns past the fixed count are always hidden here.
    for (int c = 0; c < grid_.ColCount(); ++c) {
        const bool shown = c < fixed && grid_.ColWidth(c) >= 0;
        setColumnHidden(c, !shown);
        if (shown) setColumnWidth(c, grid_.ColWidth(c));
    }
    verticalHeader()->setDefaultSectionSize(grid_.DefaultRowHeight());
    // The cells take the fixed colour; the room below the last row stays the grid's own.
    QPalette cells = palette(), room = viewport()->palette();
    cells.setColor(QPalette::Base, grid_.FixedColor());
    room.setColor(QPalette::Base, grid_.palette().color(QPalette::Base));
    setPalette(cells);
    viewport()->setPalette(room);

    // The grid's row header keeps the strip this view covers, so the grid's own columns start after it.
    const int width = FixedWidth();
    QHeaderView& strip = *grid_.verticalHeader();
    if (width > 0) {
        strip.setFixedWidth(width);
        strip.show();
    } else {
        strip.hide();
    }
    // The viewport is moved for the new strip width before Place reads its geometry.
    grid_.updateGeometries();
    setVisible(width > 0);
    Place();
}

void TXGridFixedView::Place() {
    const QHeaderView& titles = *grid_.horizontalHeader();
    const QRect area = grid_.viewport()->geometry();
    const int width = FixedWidth();
    horizontalHeader()->setFixedHeight(titles.height());
    // Shifted left by the fixed width and up by the title height, so it covers the row header and
    // the corner; e.g. viewport at (40, 24) gives (0, 0, 40, 24 + viewport height).
    setGeometry(area.left() - width, area.top() - titles.height(), width, titles.height() + area.height());
    // Raised so it paints over the grid's row header.
    raise();
}

bool TXGridFixedView::eventFilter(QObject* watched, QEvent* event) {
    // Nothing to re-place while hidden.
    if (!isHidden() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) Place();
    return QTableView::eventFilter(watched, event);
}

void TXGridFixedView::scrollTo(const QModelIndex&, ScrollHint) {
    // The grid decides what is in view; this view follows its scroll bar.
}

void TXGridFixedView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->position().toPoint());
    // Model row 0 is the grid's data row 1, hence the +1.
    if (cell.isValid()) grid_.FixedCellPressed(cell.row() + 1);
    event->accept();
}

// Swallowed, so the base view starts no selection, drag or edit.
void TXGridFixedView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void TXGridFixedView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void TXGridFixedView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// The grid scrolls, and this view follows through the scroll bar connection.
void TXGridFixedView::wheelEvent(QWheelEvent* event) { QApplication::sendEvent(grid_.viewport(), event); }

void TXGridFixedView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous); // QTableView's would announce a focus
}

} // namespace varlo
