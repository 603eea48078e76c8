#pragma once
// Text committed by an input method must pass the same filter as typed keys in the boxes that filter what
// is typed (the edit control and the grid's cell editor).

#include <QChar>
#include <functional>

class QInputMethodEvent;

namespace varlo {

// Passes the composition on as it is (`show`, the box's base class handler) and types each committed
// character through the box's filter (`type`). An event that commits nothing goes to `show` whole; a
// read-only box ignores the event.
void TypeInputMethodCommit(QInputMethodEvent& event, bool readOnly,
                           const std::function<void(QInputMethodEvent*)>& show,
                           const std::function<void(QChar)>& type);

} // namespace varlo
