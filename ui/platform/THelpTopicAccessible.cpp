#include "platform/THelpTopicAccessible.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace varlo {
namespace {

QAccessibleInterface* HelpTopicFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QTextBrowser") || object->objectName() != QLatin1String("HelpBrowser"))
        return nullptr;
    auto* browser = qobject_cast<QTextBrowser*>(object);
    return browser ? new THelpTopicAccessible(browser) : nullptr;
}

} // namespace

void InstallHelpTopicAccessibility() {
    static const bool installed = (QAccessible::installFactory(HelpTopicFactory), true);
    (void)installed;
}

THelpTopicAccessible::THelpTopicAccessible(QTextBrowser* browser) : QAccessibleWidget(browser, QAccessible::Document) {}

QTextBrowser* THelpTopicAccessible::Browser() const { return static_cast<QTextBrowser*>(widget()); }

QAccessible::State THelpTopicAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

void* THelpTopicAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString THelpTopicAccessible::Characters() const {
    QString raw = Browser()->document()->toRawText();
    for (QChar& c : raw)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1))
            c = QLatin1Char('\n');
        else if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
    return raw;
}

int THelpTopicAccessible::characterCount() const { return std::max(0, Browser()->document()->characterCount() - 1); }

QString THelpTopicAccessible::text(int startOffset, int endOffset) const {
    const QString all = Characters();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

QString THelpTopicAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    QTextCursor cursor(Browser()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    cursor.movePosition(QTextCursor::StartOfLine);
    *startOffset = cursor.position();
    cursor.movePosition(QTextCursor::EndOfLine);
    // The line's break belongs to it, as a reader's line includes its end.
    *endOffset = std::min(cursor.position() + 1, characterCount());
    return text(*startOffset, *endOffset);
}

void THelpTopicAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = Browser()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection()) return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int THelpTopicAccessible::selectionCount() const { return Browser()->textCursor().hasSelection() ? 1 : 0; }

void THelpTopicAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void THelpTopicAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    QTextCursor cursor = Browser()->textCursor();
    cursor.clearSelection();
    Browser()->setTextCursor(cursor);
}

void THelpTopicAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    QTextCursor cursor(Browser()->document());
    cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
    cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    Browser()->setTextCursor(cursor);
}

int THelpTopicAccessible::cursorPosition() const { return Browser()->textCursor().position(); }

void THelpTopicAccessible::setCursorPosition(int position) {
    QTextCursor cursor = Browser()->textCursor();
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    Browser()->setTextCursor(cursor);
}

QRect THelpTopicAccessible::characterRect(int offset) const {
    QTextCursor cursor(Browser()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    QRect at = Browser()->cursorRect(cursor);
    const QString c = text(offset, offset + 1);
    at.setWidth(std::max(1, Browser()->fontMetrics().horizontalAdvance(c.isEmpty() ? QStringLiteral(" ") : c)));
    return QRect(Browser()->viewport()->mapToGlobal(at.topLeft()), at.size());
}

int THelpTopicAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint at = Browser()->viewport()->mapFromGlobal(point);
    if (!Browser()->viewport()->rect().contains(at)) return -1;
    return Browser()->cursorForPosition(at).position();
}

void THelpTopicAccessible::scrollToSubstring(int startIndex, int endIndex) {
    QTextCursor cursor(Browser()->document());
    cursor.setPosition(std::clamp(endIndex, 0, characterCount()));
    Browser()->setTextCursor(cursor);
    Browser()->ensureCursorVisible();
    cursor.setPosition(std::clamp(startIndex, 0, characterCount()));
    Browser()->setTextCursor(cursor);
    Browser()->ensureCursorVisible();
}

QString THelpTopicAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace varlo
