#include "controls/TXGridTotals.h"

#include <QHeaderView>
#include <QPainter>

#include "controls/TXGrid.h"
#include "platform/QtText.h"

namespace varlo {

TXGridTotals::TXGridTotals(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Column totals"));
}

void TXGridTotals::setXGrid(TXGrid* grid) {
    if (grid_ == grid) return;
    if (grid_) {
        grid_->totals_ = nullptr;
        grid_->Model().SetShowsTotals(false);
    }
    grid_ = grid;
    if (grid_) {
        grid_->totals_ = this;
        grid_->Model().SetShowsTotals(true);
    }
    Refresh();
}

void TXGridTotals::Refresh() {
    if (!grid_) return;
    // Directly under the grid, overlapping its bottom line.
    QPoint topLeft = grid_->geometry().topLeft();
    if (parentWidget() && grid_->parentWidget() != parentWidget())
        topLeft = parentWidget()->mapFromGlobal(grid_->mapToGlobal(QPoint(0, 0)));
    setGeometry(topLeft.x(), topLeft.y() + grid_->height() - 1, grid_->width() - 2, grid_->DefaultRowHeight() + 2);
    // Summing every row is the dear part: a hidden bar says its totals when it is shown.
    describePending_ = !isVisible();
    if (!describePending_) setAccessibleDescription(TotalsText());
    update();
}

void TXGridTotals::Recount() {
    totals_.clear();
    Refresh();
}

void TXGridTotals::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!describePending_ || !grid_) return;
    describePending_ = false;
    setAccessibleDescription(TotalsText());
}

const QString& TXGridTotals::Total(int col) const {
    auto [it, added] = totals_.try_emplace(col);
    if (added) it->second = ToQString(grid_->ColumnTotalText(col));
    return it->second;
}

std::vector<int> TXGridTotals::ColumnEdges() const {
    std::vector<int> edges;
    if (!grid_) return edges;
    int offset = grid_->viewport()->x();
    for (int c = std::max(grid_->columnAt(0), 0); c < grid_->ColCount(); ++c) {
        if (grid_->isColumnHidden(c)) continue;
        int right = offset + grid_->columnViewportPosition(c) + grid_->columnWidth(c) - 1;
        if (right >= width()) break;
        edges.push_back(right);
    }
    return edges;
}

std::vector<TXGridTotals::Shown> TXGridTotals::ShownTotals() const {
    std::vector<Shown> shown;
    if (!grid_) return shown;
    const GridModel& model = grid_->Model();
    int offset = grid_->viewport()->x();
    for (int c = std::max(grid_->columnAt(0), 0); c < grid_->ColCount(); ++c) {
        if (grid_->isColumnHidden(c)) continue;
        const GridColumn& column = model.Column(c);
        if (column.kind != gkNumber || column.excludeFromTotals) continue;
        // A column cut at its left would have its total drawn under the fixed columns, or cut.
        if (grid_->columnViewportPosition(c) < 0) continue;
        int left = offset + grid_->columnViewportPosition(c);
        int right = left + grid_->columnWidth(c) - 1;
        if (right - 2 >= width() - 3) break;
        shown.push_back({c, QRect(QPoint(left + 2, 2), QPoint(right - 2, height() - 2))});
    }
    return shown;
}

QString TXGridTotals::TotalsText() const {
    QStringList parts;
    if (!grid_) return {};
    for (const Shown& total : ShownTotals()) {
        QString title = grid_->model()->headerData(total.col, Qt::Horizontal).toString().simplified();
        parts << title + QStringLiteral(": ") + Total(total.col);
    }
    return parts.join(QStringLiteral("; "));
}

void TXGridTotals::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(QPen(QColor(kFrameColor), 3));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    if (!grid_) return;
    painter.setFont(grid_->font());
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    for (int x : ColumnEdges()) painter.drawLine(x, 1, x, height() - 2);
    painter.setPen(palette().color(QPalette::Text));
    for (const Shown& total : ShownTotals())
        painter.drawText(total.rect, Qt::AlignRight | Qt::AlignTop, Total(total.col));
}

} // namespace varlo
