#include "controls/TItemListAccessible.h"

namespace varlo {
namespace {

// One item: everything it says is asked of its list, so it is valid exactly while its list has that item.
class TListItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TListItemAccessible(TItemListAccessible* list, int item) : list_(list), item_(item) {}

    bool isValid() const override { return list_->isValid() && item_ < list_->ItemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_->window(); }
    QAccessibleInterface* parent() const override { return list_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return isValid() ? list_->ItemText(item_, t) : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? list_->ItemRect(item_) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        return isValid() ? list_->ItemState(item_) : QAccessible::State();
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface && list_->ItemsPressable()
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }
    QStringList actionNames() const override {
        return list_->ItemsPressable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && list_->ItemsPressable() && isValid()) list_->PressItem(item_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TItemListAccessible* list_;
    int item_;
};

} // namespace

TItemListAccessible::~TItemListAccessible() {
    for (QAccessible::Id id : items_) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* TItemListAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    while (static_cast<int>(items_.size()) <= index)
        items_.push_back(QAccessible::registerAccessibleInterface(
            new TListItemAccessible(const_cast<TItemListAccessible*>(this), static_cast<int>(items_.size()))));
    return QAccessible::accessibleInterface(items_[index]);
}

int TItemListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (QAccessible::accessibleInterface(items_[i]) == child)
            return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    return -1;
}

QAccessibleInterface* TItemListAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
}

} // namespace varlo
