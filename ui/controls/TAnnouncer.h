#pragma once
// Says a sentence to a screen reader that the focus does not bring: a result worked out behind a button,
// or a screen that replaced the one before while the focus stayed on the same button. It is a notification
// for the accessibility bridge: each Announce shows it again under its new text, and a reader speaks a
// notification as it appears. It draws nothing and takes no space or focus.

#include <QWidget>

namespace varlo {

class TAnnouncer final : public QWidget {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* parent);

    void Announce(const QString& text);
    const QString& Text() const { return text_; }

private:
    QString text_;
};

} // namespace varlo
