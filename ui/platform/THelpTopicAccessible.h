#pragma once
// What a screen reader finds in the help window's topic: a document (not the static text Qt makes of a text
// browser), with a caret it can follow line by line and word by word, the link the keyboard is on as the
// selected text, and the whole topic to read from the caret on.

#include <QAccessibleWidget>

class QTextBrowser;

namespace varlo {

// Registers the factory that gives the help topic's browser (object name "HelpBrowser") this interface.
void InstallHelpTopicAccessibility();

class THelpTopicAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit THelpTopicAccessible(QTextBrowser* browser);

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
    using QAccessibleWidget::text;
    // Lines are the lines as drawn, not paragraphs: a reader moving down a line hears that line.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QTextBrowser* Browser() const;
    // The document's characters, one per caret position, with its paragraph and table marks as line breaks.
    QString Characters() const;
};

} // namespace varlo
