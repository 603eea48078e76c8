#include "interview/TWorksheetPickList.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QTimer>

#include "platform/Guarded.h"

namespace varlo {
namespace {

class TPickListAccessible;

// One entry of the list.
class TPickItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TPickItemAccessible(TPickListAccessible* list, int row) : list_(list), row_(row) {}

    bool isValid() const override { return Item() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        QListWidgetItem* item = Item();
        return item && t == QAccessible::Name ? item->text().simplified() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Returns at once: opening a worksheet checks and stores the screen first, which may ask the user.
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QListWidgetItem* Item() const;

private:
    TPickListAccessible* list_;
    int row_;
};

class TPickListAccessible final : public QAccessibleWidget {
public:
    explicit TPickListAccessible(TWorksheetPickList* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~TPickListAccessible() override {
        for (QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
    }
    TWorksheetPickList* List() const { return static_cast<TWorksheetPickList*>(widget()); }
    int childCount() const override { return List()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (static_cast<int>(children_.size()) <= index)
            children_.push_back(QAccessible::registerAccessibleInterface(new TPickItemAccessible(
                const_cast<TPickListAccessible*>(this), static_cast<int>(children_.size()))));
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
        if (!List()->hasFocus() || !List()->isVisible()) return nullptr;
        return child(List()->currentRow());
    }

private:
    mutable std::vector<QAccessible::Id> children_;
};

QWindow* TPickItemAccessible::window() const { return list_->window(); }

QAccessibleInterface* TPickItemAccessible::parent() const { return list_; }

QListWidgetItem* TPickItemAccessible::Item() const {
    if (!list_->isValid()) return nullptr;
    return list_->List()->item(row_);
}

QRect TPickItemAccessible::rect() const {
    QListWidgetItem* item = Item();
    if (!item) return {};
    TWorksheetPickList* list = list_->List();
    QRect r = list->visualItemRect(item);
    return QRect(list->viewport()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State TPickItemAccessible::state() const {
    QAccessible::State s;
    QListWidgetItem* item = Item();
    if (!item) return s;
    TWorksheetPickList* list = list_->List();
    s.selectable = true;
    s.focusable = true;
    s.selected = item->isSelected();
    // Focused only while the list itself has the focus; nothing of a hidden list shows.
    s.invisible = !list->isVisible();
    s.focused = !s.invisible && list->hasFocus() && list->currentItem() == item;
    return s;
}

void TPickItemAccessible::doAction(const QString& actionName) {
    QListWidgetItem* item = Item();
    if (actionName != pressAction() || !item) return;
    QPointer<TWorksheetPickList> list = list_->List();
    const int row = row_;
    QTimer::singleShot(0, list, [list, row] {
        if (!list || row >= list->count()) return;
        GuardedVoid("TPickItemAccessible::doAction", [&] { emit list->itemClicked(list->item(row)); });
    });
}

QAccessibleInterface* PickListFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("varlo::TWorksheetPickList")) return nullptr;
    auto* list = qobject_cast<TWorksheetPickList*>(object);
    return list ? new TPickListAccessible(list) : nullptr;
}

} // namespace

TWorksheetPickList::TWorksheetPickList(QWidget* parent) : QListWidget(parent) {
    static const bool installed = (QAccessible::installFactory(PickListFactory), true);
    (void)installed;
}

void TWorksheetPickList::AnnounceCurrent() {
    if (!QAccessible::isActive() || !hasFocus() || !isVisible()) return;
    int at = currentRow();
    if (at < 0) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(at);
    QAccessible::updateAccessibility(&event);
}

void TWorksheetPickList::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    GuardedVoid("TWorksheetPickList::focusInEvent", [&] { AnnounceCurrent(); });
}

void TWorksheetPickList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The list view would announce its new current item even while hidden or without the focus (the
    // panel refills the list on every screen); it is told here only while the list has the focus.
    QAbstractItemView::currentChanged(current, previous);
    viewport()->update();
    GuardedVoid("TWorksheetPickList::currentChanged", [&] { AnnounceCurrent(); });
}

} // namespace varlo
