#include "interview/TNavigatorTree.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

#include "controls/TItemListAccessible.h"
#include "platform/Guarded.h"

namespace varlo {
namespace {

// The shown rows as one flat list (topics and, under an open topic, its screens); a topic says so, and
// pressing a row moves the interview there as activating it does.
class TNavigatorTreeAccessible final : public TItemListAccessible {
public:
    explicit TNavigatorTreeAccessible(TNavigatorTree* tree) : TItemListAccessible(tree) {}
    TNavigatorTree* Tree() const { return static_cast<TNavigatorTree*>(widget()); }
    QTreeWidgetItem* Row(int index) const { return Tree()->ShownRows().value(index); }

    int ItemCount() const override { return static_cast<int>(Tree()->ShownRows().size()); }
    int FocusedItem() const override {
        return Tree()->hasFocus() ? static_cast<int>(Tree()->ShownRows().indexOf(Tree()->currentItem())) : -1;
    }
    QString ItemText(int index, QAccessible::Text t) const override {
        QTreeWidgetItem* row = Row(index);
        if (t == QAccessible::Name) return row->text(0);
        if (t == QAccessible::Description && row->childCount() > 0) return QStringLiteral("topic");
        return {};
    }
    QRect ItemRect(int index) const override {
        TNavigatorTree* tree = Tree();
        QRect r = tree->visualItemRect(Row(index));
        return QRect(tree->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State ItemState(int index) const override {
        TNavigatorTree* tree = Tree();
        QTreeWidgetItem* row = Row(index);
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        s.selected = row->isSelected();
        // Focused only while the list itself has the focus, never while a button has it.
        s.focused = tree->hasFocus() && tree->currentItem() == row;
        s.invisible = !tree->isVisible();
        if (row->childCount() > 0) {
            s.expandable = true;
            s.expanded = row->isExpanded();
            s.collapsed = !row->isExpanded();
        }
        return s;
    }
    bool ItemsPressable() const override { return true; }
    // Choosing a topic moves the interview, which may ask the user first: it runs after the reader's call
    // has returned, on the row of the same caption then shown.
    void PressItem(int index) override {
        QPointer<TNavigatorTree> tree = Tree();
        QString caption = Row(index)->text(0);
        QTimer::singleShot(0, tree, [tree, caption] {
            if (!tree) return;
            GuardedVoid("TNavigatorTreeAccessible::PressItem", [&] {
                for (QTreeWidgetItem* r : tree->ShownRows())
                    if (r->text(0) == caption) emit tree->itemActivated(r, 0);
            });
        });
    }
};

QAccessibleInterface* NavigatorFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("varlo::TNavigatorTree")) return nullptr;
    auto* tree = qobject_cast<TNavigatorTree*>(object);
    return tree ? new TNavigatorTreeAccessible(tree) : nullptr;
}

} // namespace

TNavigatorTree::TNavigatorTree(QWidget* parent) : QTreeWidget(parent) {
    static const bool installed = (QAccessible::installFactory(NavigatorFactory), true);
    (void)installed;
    setObjectName(QStringLiteral("NavigatorTree"));
}

QList<QTreeWidgetItem*> TNavigatorTree::ShownRows() const {
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* topic = topLevelItem(i);
        if (topic->isHidden()) continue;
        rows << topic;
        if (!topic->isExpanded()) continue;
        for (int j = 0; j < topic->childCount(); ++j)
            if (!topic->child(j)->isHidden()) rows << topic->child(j);
    }
    return rows;
}

QString TNavigatorTree::ElideCaption(const QFontMetrics& metrics, const QString& caption, int rowWidth) {
    return metrics.elidedText(caption, Qt::ElideRight, std::max(0, rowWidth - 4));
}

QString TNavigatorTree::ShownCaption(const QTreeWidgetItem* row) const {
    return ElideCaption(fontMetrics(), row->text(0), visualItemRect(row).width());
}

void TNavigatorTree::SetCaptionTips() {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* topic = topLevelItem(i);
        topic->setToolTip(0, topic->text(0));
        for (int j = 0; j < topic->childCount(); ++j) topic->child(j)->setToolTip(0, topic->child(j)->text(0));
    }
}

void TNavigatorTree::AnnounceCurrent() {
    if (!QAccessible::isActive() || !hasFocus()) return;
    int at = static_cast<int>(ShownRows().indexOf(currentItem()));
    if (at < 0) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(at);
    QAccessible::updateAccessibility(&event);
}

void TNavigatorTree::focusInEvent(QFocusEvent* e) {
    QTreeWidget::focusInEvent(e);
    GuardedVoid("TNavigatorTree::focusInEvent", [&] { AnnounceCurrent(); });
}

void TNavigatorTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The tree view would announce a table cell; the rows are told here instead, and redrawn.
    QAbstractItemView::currentChanged(current, previous);
    viewport()->update();
    GuardedVoid("TNavigatorTree::currentChanged", [&] { AnnounceCurrent(); });
}

} // namespace varlo
