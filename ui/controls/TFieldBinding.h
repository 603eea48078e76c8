#pragma once
// How a control shows its field and gives it back. The edit box and the grid are their own binding; the
// stock widgets a form may bind (check boxes, radio buttons, drop-down lists, line edits, labels) get an
// adapter, chosen in one place, so the screen base never tests widget types itself.

#include <functional>

class QWidget;

namespace varlo {

class FieldTable;

class TFieldBinding {
public:
    virtual ~TFieldBinding() = default;
    virtual void LoadField(const FieldTable& fields, int n) = 0;
    // A control that only shows its field (a label) stores nothing.
    virtual void StoreField(FieldTable& fields, int n) = 0;
};

// Calls use with the control's binding; false (use not called) for a control that binds no field.
bool WithFieldBinding(QWidget& control, const std::function<void(TFieldBinding&)>& use);

} // namespace varlo
