#pragma once
// A label whose new text a screen reader says at once, wherever the focus is: a notification to the
// accessibility bridge, shown again under each new text (a reader speaks a notification as it appears).

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace announced {

inline const char* const kProperty = "varloAnnounced";

inline QAccessibleInterface* Factory(const QString& className, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (className != QLatin1String("QLabel") || !label || !label->property(kProperty).toBool()) return nullptr;
    struct Notification final : QAccessibleWidget {
        explicit Notification(QLabel* l) : QAccessibleWidget(l, QAccessible::Notification) {}
        QString text(QAccessible::Text t) const override {
            if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
            return QAccessibleWidget::text(t);
        }
    };
    return new Notification(label);
}

// Makes label one that is said when Show gives it a text.
inline void Mark(QLabel& label) {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
    label.setProperty(kProperty, true);
}

inline void Show(QLabel& label, const QString& text) {
    label.hide();
    label.setText(text);
    if (text.isEmpty()) return;
    label.show();
}

} // namespace announced
