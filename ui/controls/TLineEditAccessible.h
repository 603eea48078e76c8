#pragma once
// What a screen reader learns of a text box: its name, value and state, its text by character, word and
// line, its caret and its selection, and edits made through the reader. Qt's own box gives each character
// a run of text attributes that ends where it starts, so a reader that reads a line by its runs of
// attributes leaves the last character out ("810" for 8100): here the one run covers the whole text.

#include <QAccessibleWidget>

class QLineEdit;

namespace varlo {

class TLineEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit TLineEditAccessible(QLineEdit* edit);

    // Registers the factory for the program's own boxes (TTaxEdit and what derives from it).
    static void Install();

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

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    QLineEdit* Edit() const;
};

} // namespace varlo
