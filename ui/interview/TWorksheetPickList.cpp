#include "interview/TWorksheetPickList.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

#include "controls/TItemListAccessible.h"
#include "platform/Guarded.h"

namespace varlo {
namespace {

// The list's entries, named by their captions; pressing one opens its worksheet as a click does.
class TPickListAccessible final : public TItemListAccessible {
public:
    explicit TPickListAccessible(TWorksheetPickList* list) : TItemListAccessible(list) {}
    TWorksheetPickList* List() const { return static_cast<TWorksheetPickList*>(widget()); }

    int ItemCount() const override { return List()->count(); }
    int FocusedItem() const override {
        return List()->hasFocus() && List()->isVisible() ? List()->currentRow() : -1;
    }
    QString ItemText(int row, QAccessible::Text t) const override {
        return t == QAccessible::Name ? List()->item(row)->text().simplified() : QString();
    }
    QRect ItemRect(int row) const override {
        TWorksheetPickList* list = List();
        QRect r = list->visualItemRect(list->item(row));
        return QRect(list->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State ItemState(int row) const override {
        TWorksheetPickList* list = List();
        QListWidgetItem* item = list->item(row);
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        s.selected = item->isSelected();
        // Focused only while the list itself has the focus; nothing of a hidden list shows.
        s.invisible = !list->isVisible();
        s.focused = !s.invisible && list->hasFocus() && list->currentItem() == item;
        return s;
    }
    bool ItemsPressable() const override { return true; }
    // Opening a worksheet checks and stores the screen first, which may ask the user: it runs after the
    // reader's call has returned.
    void PressItem(int row) override {
        QPointer<TWorksheetPickList> list = List();
        QTimer::singleShot(0, list, [list, row] {
            if (!list || row >= list->count()) return;
            GuardedVoid("TPickListAccessible::PressItem", [&] { emit list->itemClicked(list->item(row)); });
        });
    }
};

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
