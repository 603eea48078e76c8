/*
 * Gives a hidden one-pixel widget an accessible Notification role whose name is the last announced
 * text, so showing it makes a screen reader speak that text.
 */
#include "controls/TAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace varlo {
namespace {

class TAnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(TAnnouncer* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<TAnnouncer*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("varlo::TAnnouncer"))
        if (auto* announcer = qobject_cast<TAnnouncer*>(object)) return new TAnnouncerAccessible(announcer);
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
    // The function-local static installs the factory once, however many announcers are made.
    static const bool installed = (QAccessible::installFactory(AnnouncerFactory), true);
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
}

void TAnnouncer::Announce(const QString& text) {
    // Hidden first: the reader is told of the showing, which it speaks, only when the widget appears.
    hide();
    text_ = text.simplified();
    // Empty or whitespace-only text leaves the widget hidden, so nothing is spoken.
    if (text_.isEmpty()) return;
    // The name change is sent before show, so the reader has the new text when it is told of the
    // showing.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    show();
    raise();
}

} // namespace varlo
