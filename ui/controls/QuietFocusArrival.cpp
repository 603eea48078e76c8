#include "controls/QuietFocusArrival.h"

#include <QAccessible>

namespace varlo {
namespace {

QObject* arriving = nullptr;
QAccessible::UpdateHandler handedOn = nullptr;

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
    // platform's bridge.
    QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(handedOn);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

} // namespace

QuietFocusArrival::QuietFocusArrival(QObject* object) : before_(arriving) {
    static const bool installed = (handedOn = QAccessible::installUpdateHandler(Filter), true);
    (void)installed;
    arriving = object;
}

QuietFocusArrival::~QuietFocusArrival() { arriving = before_; }

} // namespace varlo
