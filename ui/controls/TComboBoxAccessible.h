#pragma once
// What a screen reader learns of a drop-down list: a combo box named after the label that stands for it,
// whose value is the item it shows. (Qt's own interface on this platform gives the shown item as the name
// as well, so a reader hears the value twice and never the question.) The rest is as Qt has it: the popup
// list as first child, the edit box as second when the list is editable, the actions that open the list, and
// a value change told at each change of item; a labelled-by relation to a buddy label comes with the widget
// interface. The shown item can also be read through a text interface, as a reader reads a text box. The
// popup list's items are shown only while it is open, and the item the drop-down shows is the selected one.

#include <QAccessibleWidget>

class QComboBox;

namespace varlo {

// A drop-down list without a buddy label names the label beside it in this property (a QObject*): the list
// is then labelled by it for a reader.
inline constexpr const char* kLabelledByProperty = "LabelledBy";

// Registers the factory that gives every drop-down list of the program this interface; the main window and
// the screens call it once.
void InstallComboBoxAccessibility();

class TComboBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TComboBoxAccessible(QComboBox* combo);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // The text interface: the shown item, read only.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QComboBox* Combo() const;
    QString Shown() const;
};

} // namespace varlo
