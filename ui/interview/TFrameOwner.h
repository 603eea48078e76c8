#pragma once
// What the interview frame asks of the window that owns it: leaving the module, help, and support mode's
// Jump. The module's main form answers; the frame needs nothing else of it.

#include <QObject>

namespace varlo {

class TFrameOwner {
public:
    // Leaving the module from a question screen runs the screen's validation and stores its answers
    // first; false when the screen keeps the user.
    virtual bool CloseQuery(QObject* sender) = 0;
    // Tells the host the run has ended; sender is the button that ended it.
    virtual void CloseHandler(QObject* sender) = 0;
    // Opens the topic of that context number in the module's help (0: its contents).
    virtual void ShowHelpTopic(int context) = 0;
    // Support mode's Jump makes every button of the owner's bar visible.
    virtual void ShowAllButtons() = 0;

protected:
    ~TFrameOwner() = default;
};

} // namespace varlo
