#include "controls/TLineEditAccessible.h"

#include <QLineEdit>
#include <algorithm>

namespace varlo {
namespace {

QAccessibleInterface* LineEditFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("varlo::TTaxEdit")) return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(object);
    return edit ? new TLineEditAccessible(edit) : nullptr;
}

} // namespace

void TLineEditAccessible::Install() {
    static const bool installed = (QAccessible::installFactory(LineEditFactory), true);
    (void)installed;
}

TLineEditAccessible::TLineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* TLineEditAccessible::Edit() const { return static_cast<QLineEdit*>(widget()); }

QString TLineEditAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Value) return QAccessibleWidget::text(t);
    if (Edit()->echoMode() == QLineEdit::Normal) return Edit()->text();
    if (Edit()->echoMode() == QLineEdit::NoEcho) return {};
    return QString(Edit()->text().size(), QLatin1Char('*'));
}

QAccessible::State TLineEditAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Edit()->isReadOnly();
    s.readOnly = Edit()->isReadOnly();
    s.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    s.selectableText = true;
    return s;
}

void* TLineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TLineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
}

int TLineEditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

void TLineEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TLineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Edit()->deselect();
}

void TLineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    Edit()->setSelection(startOffset, endOffset - startOffset);
}

int TLineEditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

void TLineEditAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

QString TLineEditAccessible::text(int startOffset, int endOffset) const {
    if (Edit()->echoMode() != QLineEdit::Normal) return {};
    const QString all = Edit()->text();
    if (startOffset < 0 || endOffset < startOffset || startOffset > all.size()) return {};
    return all.mid(startOffset, endOffset - startOffset);
}

int TLineEditAccessible::characterCount() const { return static_cast<int>(Edit()->text().size()); }

QRect TLineEditAccessible::characterRect(int offset) const {
    const QString all = Edit()->text();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics = Edit()->fontMetrics();
    const QRect inside = Edit()->contentsRect();
    const int left = inside.left() + metrics.horizontalAdvance(all.left(offset));
    const QRect box(left, inside.top(), metrics.horizontalAdvance(all.at(offset)), inside.height());
    return box.translated(Edit()->mapToGlobal(QPoint(0, 0)));
}

int TLineEditAccessible::offsetAtPoint(const QPoint& point) const {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

QString TLineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = std::max(characterCount(), offset);
    return {};
}

void TLineEditAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void TLineEditAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void TLineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (Edit()->isReadOnly() || startOffset < 0 || endOffset < startOffset) return;
    // As typed: through the box's validator and its signals.
    Edit()->setSelection(startOffset, endOffset - startOffset);
    Edit()->insert(text);
}

} // namespace varlo
