#include "controls/TXGridInplaceEditAccessible.h"

#include "controls/TXGrid.h"
#include "controls/TXGridAccessible.h"
#include "controls/TXGridInplaceEdit.h"

namespace varlo {
namespace {

QAccessibleInterface* InplaceEditFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("varlo::TXGridInplaceEdit")) return nullptr;
    auto* editor = qobject_cast<TXGridInplaceEdit*>(object);
    return editor ? new TXGridInplaceEditAccessible(editor) : nullptr;
}

} // namespace

void InstallInplaceEditAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(InplaceEditFactory);
}

TXGridInplaceEditAccessible::TXGridInplaceEditAccessible(TXGridInplaceEdit* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {}

TXGridInplaceEdit* TXGridInplaceEditAccessible::Editor() const { return static_cast<TXGridInplaceEdit*>(widget()); }

QAccessibleInterface* TXGridInplaceEditAccessible::parent() const {
    // The current cell holds the editor (and lists it as its child); without one, the table.
    TXGrid& grid = Editor()->Grid();
    TXGridAccessible* table = GridAccessible(grid);
    if (!table) return nullptr;
    if (QAccessibleInterface* cell = table->Cell(grid.Row(), grid.Col()); cell && cell->indexOfChild(this) == 0)
        return cell;
    return table;
}

QString TXGridInplaceEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return Editor()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State TXGridInplaceEditAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Editor()->isReadOnly();
    s.readOnly = Editor()->isReadOnly();
    s.selectableText = true;
    return s;
}

void* TXGridInplaceEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TXGridInplaceEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Editor()->hasSelectedText()) return;
    *startOffset = Editor()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(Editor()->selectedText().size());
}

int TXGridInplaceEditAccessible::selectionCount() const { return Editor()->hasSelectedText() ? 1 : 0; }

void TXGridInplaceEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TXGridInplaceEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Editor()->deselect();
}

void TXGridInplaceEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    Editor()->setSelection(startOffset, endOffset - startOffset);
}

int TXGridInplaceEditAccessible::cursorPosition() const { return Editor()->cursorPosition(); }

void TXGridInplaceEditAccessible::setCursorPosition(int position) { Editor()->setCursorPosition(position); }

QString TXGridInplaceEditAccessible::text(int startOffset, int endOffset) const {
    const QString all = Editor()->text();
    if (startOffset < 0 || endOffset < startOffset || startOffset > all.size()) return {};
    return all.mid(startOffset, endOffset - startOffset);
}

int TXGridInplaceEditAccessible::characterCount() const { return static_cast<int>(Editor()->text().size()); }

QRect TXGridInplaceEditAccessible::characterRect(int offset) const {
    const QString all = Editor()->text();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics = Editor()->fontMetrics();
    const QRect inside = Editor()->contentsRect();
    const int left = inside.left() + metrics.horizontalAdvance(all.left(offset));
    const QRect box(left, inside.top(), metrics.horizontalAdvance(all.at(offset)), inside.height());
    return box.translated(Editor()->mapToGlobal(QPoint(0, 0)));
}

int TXGridInplaceEditAccessible::offsetAtPoint(const QPoint& point) const {
    return Editor()->cursorPositionAt(Editor()->mapFromGlobal(point));
}

QString TXGridInplaceEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = std::max(characterCount(), offset);
    return {};
}

} // namespace varlo
