#pragma once
// The totals bar under a grid: the total of each number column not left out of the totals, right-aligned
// under its column between vertical lines at the columns' right edges. It places itself directly under its
// grid, which repaints it whenever its cells, scrolling, size or place change. Screen readers get the
// totals as the bar's accessible description.

#include <QPointer>
#include <QWidget>
#include <map>

namespace varlo {

class TXGrid;

class TXGridTotals final : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb kFrameColor = qRgb(128, 128, 128);

    explicit TXGridTotals(QWidget* parent = nullptr);

    TXGrid* XGrid() const { return grid_; }
    // Links the bar to its grid (null unlinks it).
    void setXGrid(TXGrid* grid);

    // "Title: total" for every total drawn, in column order, separated by "; ".
    QString TotalsText() const;
    // Places the bar under the grid and repaints it.
    void Refresh();
    // The grid's cells changed: the totals are summed again.
    void Recount();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Shown {
        int col;
        QRect rect;
    };
    // The vertical lines and the totals that fit, in the bar's coordinates.
    std::vector<int> ColumnEdges() const;
    std::vector<Shown> ShownTotals() const;
    // A column's total text, summed once per refresh.
    const QString& Total(int col) const;

    QPointer<TXGrid> grid_;
    mutable std::map<int, QString> totals_;
    bool describePending_ = false;
};

} // namespace varlo
