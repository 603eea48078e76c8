#pragma once
// While a text box takes the focus it moves its caret and may change its text (a box shows its raw form
// when entered); the toolkit tells a screen reader of those before it tells of the focus, and a reader
// that sees the caret of a focused box move takes that box as its focus silently, then hears the focus
// itself as nothing new. A QuietFocusArrival held over a box's focus-in handling keeps the box's text
// events from readers, so the focus is the first they hear of it and the box is read in full.

class QObject;

namespace varlo {

class QuietFocusArrival {
public:
    explicit QuietFocusArrival(QObject* arriving);
    ~QuietFocusArrival();
    QuietFocusArrival(const QuietFocusArrival&) = delete;
    QuietFocusArrival& operator=(const QuietFocusArrival&) = delete;

private:
    QObject* before_;
};

} // namespace varlo
