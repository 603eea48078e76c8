#include "controls/TComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

#include "controls/TItemListAccessible.h"

namespace varlo {
namespace {

// The drop-down list's popup list: its parent is the combo box (the popup's frame is no node of its own).
QComboBox* ComboOfPopup(const QObject* view) {
    const QObject* frame = view ? view->parent() : nullptr;
    return frame ? qobject_cast<QComboBox*>(frame->parent()) : nullptr;
}

// The popup list, named as its drop-down. An item is selected when it is the item the drop-down shows, shown
// only while the list is open, focused only while the open list has the focus on it.
class TComboListAccessible final : public TItemListAccessible {
public:
    TComboListAccessible(QAbstractItemView* view, QComboBox* combo) : TItemListAccessible(view), combo_(combo) {}
    QAbstractItemView* View() const { return static_cast<QAbstractItemView*>(widget()); }
    bool isValid() const override { return TItemListAccessible::isValid() && combo_; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(combo_.data()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && combo_) return combo_->accessibleName();
        return TItemListAccessible::text(t);
    }

    int ItemCount() const override { return combo_ ? combo_->count() : 0; }
    int FocusedItem() const override {
        return View()->isVisible() && View()->hasFocus() ? View()->currentIndex().row() : -1;
    }
    QString ItemText(int row, QAccessible::Text t) const override {
        return t == QAccessible::Name ? combo_->itemText(row).simplified() : QString();
    }
    QRect ItemRect(int row) const override {
        QAbstractItemView* view = View();
        QRect r = view->visualRect(combo_->model()->index(row, combo_->modelColumn(), combo_->rootModelIndex()));
        return QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State ItemState(int row) const override {
        QAbstractItemView* view = View();
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        s.selected = combo_->currentIndex() == row;
        s.invisible = !view->isVisible();
        s.focused = !s.invisible && view->hasFocus() && view->currentIndex().row() == row;
        return s;
    }

private:
    QPointer<QComboBox> combo_;
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        auto* combo = qobject_cast<QComboBox*>(object);
        return combo ? new TComboBoxAccessible(combo) : nullptr;
    }
    // The popup's own list view, as the combo box makes it.
    if (className == QLatin1String("QComboBoxListView")) {
        auto* view = qobject_cast<QAbstractItemView*>(object);
        QComboBox* combo = ComboOfPopup(view);
        return view && combo && combo->view() == view ? new TComboListAccessible(view, combo) : nullptr;
    }
    return nullptr;
}

} // namespace

void InstallComboBoxAccessibility() {
    static const bool installed = (QAccessible::installFactory(ComboBoxFactory), true);
    (void)installed;
}

TComboBoxAccessible::TComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QComboBox* TComboBoxAccessible::Combo() const { return static_cast<QComboBox*>(widget()); }

QString TComboBoxAccessible::Shown() const {
    QComboBox* combo = Combo();
    // An item's padding is layout, not words; what is typed into an editable list is read as it stands.
    return combo->isEditable() && combo->lineEdit() ? combo->lineEdit()->text() : combo->currentText().simplified();
}

QString TComboBoxAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Value: return Shown();
    // The widget's name: its own, else its buddy label's words.
    case QAccessible::Name: return QAccessibleWidget::text(t).simplified();
    case QAccessible::Accelerator:
        if (QString mnemonic = QAccessibleWidget::text(t); !mnemonic.isEmpty()) return mnemonic;
        return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    default: return QAccessibleWidget::text(t);
    }
}

int TComboBoxAccessible::childCount() const { return Combo()->isEditable() && Combo()->lineEdit() ? 2 : 1; }

QAccessibleInterface* TComboBoxAccessible::child(int index) const {
    if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && childCount() == 2) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
}

int TComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    if (child->object() == Combo()->view()) return 0;
    if (childCount() == 2 && child->object() == Combo()->lineEdit()) return 1;
    return -1;
}

QAccessibleInterface* TComboBoxAccessible::childAt(int x, int y) const {
    if (childCount() == 2) {
        QLineEdit* edit = Combo()->lineEdit();
        if (QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y)) return child(1);
    }
    return nullptr;
}

void* TComboBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TComboBoxAccessible::relations(
    QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Label)) return found;
    auto* label = Combo()->property(kLabelledByProperty).value<QObject*>();
    if (!label) return found;
    QAccessibleInterface* labelInterface = QAccessible::queryAccessibleInterface(label);
    if (!labelInterface) return found;
    for (const auto& [other, relation] : found)
        if (other == labelInterface && (relation & QAccessible::Label)) return found;
    found.append({labelInterface, QAccessible::Label});
    return found;
}

QStringList TComboBoxAccessible::actionNames() const { return {showMenuAction(), pressAction()}; }

QString TComboBoxAccessible::localizedActionDescription(const QString& actionName) const {
    if (actionName == showMenuAction() || actionName == pressAction()) return QComboBox::tr("Open the list");
    return QAccessibleWidget::localizedActionDescription(actionName);
}

void TComboBoxAccessible::doAction(const QString& actionName) {
    if (actionName != showMenuAction() && actionName != pressAction()) return;
    if (!Combo()->isEnabled()) return;
    if (Combo()->view()->isVisible())
        Combo()->hidePopup();
    else
        Combo()->showPopup();
}

QStringList TComboBoxAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == showMenuAction() || actionName == pressAction())
        return {QKeySequence(Qt::ALT | Qt::Key_Down).toString(QKeySequence::NativeText)};
    return {};
}

QString TComboBoxAccessible::text(int startOffset, int endOffset) const {
    const QString all = Shown();
    const int size = static_cast<int>(all.size());
    startOffset = std::clamp(startOffset, 0, size);
    endOffset = endOffset < 0 ? size : std::clamp(endOffset, startOffset, size);
    return all.mid(startOffset, endOffset - startOffset);
}

QString TComboBoxAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace varlo
