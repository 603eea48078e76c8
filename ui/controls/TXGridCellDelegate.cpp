/*
 * Paints a grid data cell and gives it a tooltip, both built on the same two helpers. TextRect
 * finds the area left for text once the side margins and any drop-down button are taken off.
 * ShownLines wraps the display text into that area. paint fills the background, draws the inactive
 * button, then the wrapped lines. helpEvent reruns the same layout and shows the whole text only
 * when ShownLines reports a cut, so a tooltip appears exactly when the painted text ends in an
 * ellipsis.
 */
#include "controls/TXGridCellDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

#include "controls/TXGridItemModel.h"

namespace varlo {

namespace {

// Pixels between the text and each side of the cell.
constexpr int kMargin = 3;

// The button's width is the style's scroll bar extent, from the cell's widget style when there is
// one, so TextRect and paint agree on it.
int DropDownWidth(const QStyleOptionViewItem& option) {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}

} // namespace

QRect TXGridCellDelegate::TextRect(const QStyleOptionViewItem& option, const QModelIndex& index) {
    QRect textRect = option.rect.adjusted(kMargin, 0, -kMargin, 0);
    if (index.data(TXGridItemModel::kDropDownRole).toBool())
        textRect.setRight(option.rect.right() - DropDownWidth(option) - 1);
    return textRect;
}

TXGridCellDelegate::Shown TXGridCellDelegate::ShownLines(const QString& text, const QFont& font,
                                                         const QRect& textRect) {
    const QFontMetrics metrics(font);
    // Width and line count are each at least 1, so an empty rectangle or zero line spacing still
    // lays out one line; e.g. height 40 with spacing 16 fits 2 lines.
    const int width = std::max(1, textRect.width());
    const int fitting = std::max(1, textRect.height() / std::max(1, metrics.lineSpacing()));
    Shown shown;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs[p];
        QTextLayout layout(paragraph, font);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const int end = line.textStart() + line.textLength();
            // Fires on the last line that fits, and only when text remains after it, in this
            // paragraph or a later one; e.g. with 2 fitting and three wrapped lines, the first is
            // kept and the second becomes the elided rest.
            if (static_cast<int>(shown.lines.size()) + 1 == fitting &&
                (end < paragraph.size() || p + 1 < paragraphs.size())) {
                // The last line that fits takes the rest of the text, cut with an ellipsis.
                QString rest = paragraph.mid(line.textStart());
                // Later paragraphs are joined with spaces, so the ellipsis line reads on across
                // the hard breaks.
                for (int q = p + 1; q < paragraphs.size(); ++q)
                    rest += QLatin1Char(' ') + paragraphs[q];
                shown.lines << metrics.elidedText(rest, Qt::ElideRight, width);
                shown.cut = true;
                layout.endLayout();
                return shown;
            }
            // Trimming drops the spaces left at a wrap point.
            shown.lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return shown;
}

void TXGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    painter->save();
    painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    if (index.data(TXGridItemModel::kDropDownRole).toBool()) {
        int width = DropDownWidth(option);
        QStyleOption button;
        button.rect = QRect(option.rect.right() - width + 1, option.rect.top(), width, option.rect.height());
        button.palette = option.palette;
        button.state = QStyle::State_Raised; // not enabled: the inactive look
        style->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, painter, widget);
        button.rect = button.rect.adjusted(3, 3, -3, -3);
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &button, painter, widget);
    }
    const QRect textRect = TextRect(option, index);
    // Only the model's horizontal alignment is used; vertical is always centred.
    auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    const Shown shown = ShownLines(index.data(Qt::DisplayRole).toString(), option.font, textRect);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    // The lines are already wrapped and elided, so the joined newlines are the only breaks.
    painter->drawText(textRect, int(alignment | Qt::AlignVCenter), shown.lines.join(QLatin1Char('\n')));
    painter->restore();
}

bool TXGridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // The same rectangle and font as paint, so the tooltip shows only when the painted text
        // was cut; otherwise the base class handles the event.
        if (ShownLines(text, option.font, TextRect(option, index)).cut) {
            QToolTip::showText(event->globalPos(), text, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace varlo
