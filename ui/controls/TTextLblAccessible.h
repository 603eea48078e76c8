#pragma once
// What a screen reader learns of a marked-up label: static text (or a heading) whose name is the label's
// plain text, a text interface over its lines so a reader can move by line and word, and one link child
// per link as the reader sees it (pieces of one jump drawn over two lines are one link), each of which
// can be pressed.

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "controls/TTextLbl.h"
#include "controls/TTextLblLink.h"
#include "text/TextLblLinks.h"

namespace varlo {

// A marked-up label with this property set to true is exposed as a heading.
inline constexpr const char* kAccessibleHeadingProperty = "AccessibleHeading";

// Registers the factory that gives every TTextLbl (and its subclasses) and every THeadingLabel its
// interface; their constructors call it once.
void InstallTextLblAccessibility();

class TTextLblAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TTextLblAccessible(TTextLbl* label);
    ~TTextLblAccessible() override;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    TTextLbl* Label() const;
    std::vector<LabelLink> Links() const { return JoinLinkPieces(Label()->Layout()); }

    // The text interface: the shown lines, one per line. Nothing in a label can be selected.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return static_cast<int>(Lines().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString Lines() const;

    mutable std::vector<QAccessible::Id> children_;
};

// One link of a label as its keyboard stop: focusable, focused when the stop is, pressed as a click.
class TTextLblLinkAccessible final : public QAccessibleWidget {
public:
    explicit TTextLblLinkAccessible(TTextLblLink* stop);

    // A stop whose link the label no longer has is gone, though the widget goes only later.
    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    // Returns at once; the link acts once the reader's call has returned, since it may open a modal box.
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    TTextLblLink* Stop() const;
};

// One link of a label that has no stop (yet): what a reader learns of it before the label lays it out.
class TTextLblHotSpotAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TTextLblHotSpotAccessible(TTextLblAccessible* parent, int index) : parent_(parent), index_(index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override { return {pressAction()}; }
    // Returns at once; the link acts once the reader's call has returned, since it may open a modal box.
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::optional<LabelLink> Link() const;

    TTextLblAccessible* parent_;
    int index_;
};

} // namespace varlo
