#pragma once
// A widget read as a flat list of items: the navigator's rows, the worksheet list, a drop-down's popup list.
// Each item's interface is made when a reader first asks for it and lives as long as the list's; what an item
// is called, where it is, its state and its press come from the list through a few virtuals, so each list
// says only what differs.

#include <QAccessibleWidget>
#include <vector>

namespace varlo {

class TItemListAccessible : public QAccessibleWidget {
public:
    explicit TItemListAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::List) {}
    ~TItemListAccessible() override;

    int childCount() const override { return ItemCount(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override { return child(FocusedItem()); }

    virtual int ItemCount() const = 0;
    // The item a reader is on, or -1 (a list without the focus has none).
    virtual int FocusedItem() const = 0;
    virtual QString ItemText(int item, QAccessible::Text t) const = 0;
    // In screen coordinates.
    virtual QRect ItemRect(int item) const = 0;
    virtual QAccessible::State ItemState(int item) const = 0;
    // Lists whose items can be pressed say so; a press returns at once, since what it starts may ask the
    // user first.
    virtual bool ItemsPressable() const { return false; }
    virtual void PressItem(int) {}

private:
    mutable std::vector<QAccessible::Id> items_;
};

} // namespace varlo
