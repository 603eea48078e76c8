#include "controls/TComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <vector>
#include <algorithm>

namespace varlo {
namespace {

// The drop-down list's popup list: its parent is the combo box (the popup's frame is no node of its own).
QComboBox* ComboOfPopup(const QObject* view) {
    const QObject* frame = view ? view->parent() : nullptr;
    return frame ? qobject_cast<QComboBox*>(frame->parent()) : nullptr;
}

class TComboListAccessible;

// One item of the popup list: selected when it is the item the drop-down shows, shown only while the list
// is open, focused only while the open list has the focus on it.
class TComboItemAccessible final : public QAccessibleInterface {
public:
    TComboItemAccessible(TComboListAccessible* list, int row) : list_(list), row_(row) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    TComboListAccessible* list_;
    int row_;
};

class TComboListAccessible final : public QAccessibleWidget {
public:
    TComboListAccessible(QAbstractItemView* view, QComboBox* combo)
        : QAccessibleWidget(view, QAccessible::List), combo_(combo) {}
    ~TComboListAccessible() override {
        for (QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
    }
    QAbstractItemView* View() const { return static_cast<QAbstractItemView*>(widget()); }
    QComboBox* Combo() const { return combo_; }
    bool isValid() const override { return QAccessibleWidget::isValid() && combo_; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(combo_.data()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && combo_) return combo_->accessibleName();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return combo_ ? combo_->count() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (static_cast<int>(children_.size()) <= index)
            children_.push_back(QAccessible::registerAccessibleInterface(new TComboItemAccessible(
                const_cast<TComboListAccessible*>(this), static_cast<int>(children_.size()))));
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
        if (!View()->isVisible() || !View()->hasFocus()) return nullptr;
        return child(View()->currentIndex().row());
    }

private:
    QPointer<QComboBox> combo_;
    mutable std::vector<QAccessible::Id> children_;
};

bool TComboItemAccessible::isValid() const { return list_->isValid() && row_ < list_->childCount(); }

QWindow* TComboItemAccessible::window() const { return list_->window(); }

QAccessibleInterface* TComboItemAccessible::parent() const { return list_; }

QString TComboItemAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return {};
    return list_->Combo()->itemText(row_).simplified();
}

QRect TComboItemAccessible::rect() const {
    if (!isValid()) return {};
    QAbstractItemView* view = list_->View();
    QComboBox* combo = list_->Combo();
    QRect r = view->visualRect(combo->model()->index(row_, combo->modelColumn(), combo->rootModelIndex()));
    return QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State TComboItemAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) return s;
    QAbstractItemView* view = list_->View();
    s.selectable = true;
    s.focusable = true;
    s.selected = list_->Combo()->currentIndex() == row_;
    s.invisible = !view->isVisible();
    s.focused = !s.invisible && view->hasFocus() && view->currentIndex().row() == row_;
    return s;
}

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
