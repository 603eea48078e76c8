#pragma once
// Draws a data cell of the grid: the background filled, the text 3 pixels in from its side (number columns
// on the right), centred vertically and word-wrapped, and in a drop-down column an inactive combo button at
// the right edge, as wide as a vertical scroll bar, that the text does not paint over. Text that does not
// fit the cell's height shows the lines that fit, the last one ending in an ellipsis, and the whole text
// is the cell's tooltip.

#include <QStyledItemDelegate>

namespace varlo {

class TXGridCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The lines a cell of this rectangle shows for the text: wrapped, and cut with an ellipsis on the last
    // line that fits when there is more.
    struct Shown {
        QStringList lines;
        bool cut = false;
    };
    static Shown ShownLines(const QString& text, const QFont& font, const QRect& textRect);
    // The area the text takes in a cell: inside the margins, left of a drop-down button.
    static QRect TextRect(const QStyleOptionViewItem& option, const QModelIndex& index);
};

} // namespace varlo
