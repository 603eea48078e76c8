#include "interview/TNavigatorTree.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QTimer>

#include "platform/Guarded.h"

namespace varlo {
namespace {

class TNavigatorTreeAccessible;

// One row of the list.
class TNavigatorRowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TNavigatorRowAccessible(TNavigatorTreeAccessible* list, int index) : list_(list), index_(index) {}

    bool isValid() const override { return Row() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        QTreeWidgetItem* row = Row();
        if (!row) return {};
        if (t == QAccessible::Name) return row->text(0);
        if (t == QAccessible::Description && row->childCount() > 0) return QStringLiteral("topic");
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Returns at once: choosing a topic moves the interview, which may ask the user first.
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QTreeWidgetItem* Row() const;

private:
    TNavigatorTreeAccessible* list_;
    int index_;
};

class TNavigatorTreeAccessible final : public QAccessibleWidget {
public:
    explicit TNavigatorTreeAccessible(TNavigatorTree* tree) : QAccessibleWidget(tree, QAccessible::List) {}
    ~TNavigatorTreeAccessible() override {
        for (QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
    }
    TNavigatorTree* Tree() const { return static_cast<TNavigatorTree*>(widget()); }
    int childCount() const override { return static_cast<int>(Tree()->ShownRows().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (static_cast<int>(children_.size()) <= index)
            children_.push_back(QAccessible::registerAccessibleInterface(new TNavigatorRowAccessible(
                const_cast<TNavigatorTreeAccessible*>(this), static_cast<int>(children_.size()))));
        return QAccessible::accessibleInterface(children_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (QAccessible::accessibleInterface(children_[i]) == child)
                return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (!Tree()->hasFocus()) return nullptr;
        int at = static_cast<int>(Tree()->ShownRows().indexOf(Tree()->currentItem()));
        return at >= 0 ? child(at) : nullptr;
    }

private:
    mutable std::vector<QAccessible::Id> children_;
};

QWindow* TNavigatorRowAccessible::window() const { return list_->window(); }

QAccessibleInterface* TNavigatorRowAccessible::parent() const { return list_; }

QTreeWidgetItem* TNavigatorRowAccessible::Row() const {
    if (!list_->isValid()) return nullptr;
    QList<QTreeWidgetItem*> rows = list_->Tree()->ShownRows();
    return index_ < rows.size() ? rows[index_] : nullptr;
}

QRect TNavigatorRowAccessible::rect() const {
    QTreeWidgetItem* row = Row();
    if (!row) return {};
    TNavigatorTree* tree = list_->Tree();
    QRect r = tree->visualItemRect(row);
    return QRect(tree->viewport()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State TNavigatorRowAccessible::state() const {
    QAccessible::State s;
    QTreeWidgetItem* row = Row();
    if (!row) return s;
    TNavigatorTree* tree = list_->Tree();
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

void TNavigatorRowAccessible::doAction(const QString& actionName) {
    QTreeWidgetItem* row = Row();
    if (actionName != pressAction() || !row) return;
    QPointer<TNavigatorTree> tree = list_->Tree();
    QString caption = row->text(0);
    QTimer::singleShot(0, tree, [tree, caption] {
        if (!tree) return;
        GuardedVoid("TNavigatorRowAccessible::doAction", [&] {
            for (QTreeWidgetItem* r : tree->ShownRows())
                if (r->text(0) == caption) emit tree->itemActivated(r, 0);
        });
    });
}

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
