#pragma once
// What a screen reader learns of a table's cell editor: the text box of the current cell, named by the
// column's title and described by the row's name, the one child of that cell in the table. Its text can be
// read by character, word and line, its caret followed and its selection read, as in any text box.

#include <QAccessibleWidget>

namespace varlo {

class TXGridInplaceEdit;

// Registers the factory for every cell editor; the editor's constructor calls it once.
void InstallInplaceEditAccessibility();

class TXGridInplaceEditAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TXGridInplaceEditAccessible(TXGridInplaceEdit* editor);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TXGridInplaceEdit* Editor() const;
};

} // namespace varlo
