#pragma once
// A plain label that screen readers are told is a heading (the frame's screen title).

#include <QLabel>

namespace varlo {

class THeadingLabel : public QLabel {
    Q_OBJECT
public:
    explicit THeadingLabel(QWidget* parent = nullptr);
};

} // namespace varlo
