/*
 * Splits an input method event so the composition reaches the box's own handler unchanged, while
 * each committed character goes through the box's key filter one at a time.
 */
#include "controls/InputMethodCommit.h"

#include <QInputMethodEvent>

namespace varlo {

void TypeInputMethodCommit(QInputMethodEvent& event, bool readOnly,
                           const std::function<void(QInputMethodEvent*)>& show,
                           const std::function<void(QChar)>& type) {
    if (readOnly) {
        event.ignore(); // nothing reaches a read-only box, composed or committed
        return;
    }
    const QString commit = event.commitString();
    if (commit.isEmpty()) {
        show(&event);
        return;
    }
    // A copy without the commit string, so show only updates the composition.
    QInputMethodEvent composing(event.preeditString(), event.attributes());
    show(&composing);
    for (QChar typed : commit)
        type(typed);
    event.accept();
}

} // namespace varlo
