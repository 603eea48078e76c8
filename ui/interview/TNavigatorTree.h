#pragma once
// The navigator's list of topics. To a screen reader it is a list of list items (not a table of cells): no
// hidden header, each row named by its whole caption, focused only while the list has the focus, and
// tabbing into it says which topic is current. Captions that do not fit are cut with an ellipsis and
// given whole as the row's tooltip.

#include <QTreeWidget>

namespace varlo {

class TNavigatorTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TNavigatorTree(QWidget* parent = nullptr);

    // The rows a reader walks: the topics and the rows of the expanded ones, top to bottom.
    QList<QTreeWidgetItem*> ShownRows() const;
    // A caption as drawn in a row of that width (2 pixels in from each side): whole, or cut with an ellipsis.
    static QString ElideCaption(const QFontMetrics& metrics, const QString& caption, int rowWidth);
    QString ShownCaption(const QTreeWidgetItem* row) const;
    // Sets every row's tooltip to its whole caption.
    void SetCaptionTips();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void AnnounceCurrent();
};

} // namespace varlo
