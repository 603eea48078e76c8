#include "controls/QuietFocusArrival.h"

#include <QAccessible>

namespace varlo {
namespace {

QObject* arriving = nullptr;
QAccessible::UpdateHandler handedOn = nullptr; // the handler before the filter, while it is installed

bool TextEvent(QAccessible::Event type) {
    switch (type) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextAttributeChanged:
    case QAccessible::TextColumnChanged: return true;
    default: return false;
    }
}

void Filter(QAccessibleEvent* event) {
    if (arriving && event->object() == arriving && TextEvent(event->type())) return;
    // Everything else goes on as if no filter were installed: to the handler before this one, or to the
    // platform's bridge. (The toolkit's own bookkeeping of a table's cells, done before any handler, runs
    // again for such an event; none comes from a box taking the focus.)
    QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(handedOn);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

} // namespace

// The filter is installed only while a box takes the focus: every other event takes the toolkit's own way.
QuietFocusArrival::QuietFocusArrival(QObject* object) : before_(arriving) {
    if (!before_) handedOn = QAccessible::installUpdateHandler(Filter);
    arriving = object;
}

QuietFocusArrival::~QuietFocusArrival() {
    arriving = before_;
    if (!before_) QAccessible::installUpdateHandler(handedOn);
}

} // namespace varlo
