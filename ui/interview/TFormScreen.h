#pragma once
// A question screen made of its Designer form alone. Screens with handlers derive from it and add only
// their handlers; the route, buttons, caption and help come from the screen table.

#include "interview/TChildForm.h"

namespace varlo {

template <typename Form>
class TFormScreen : public TChildForm {
public:
    explicit TFormScreen(TFrameWnd& frame) : TChildForm(frame) { ui.setupUi(this); }
    bool FollowsScreenTable() const override { return true; }

protected:
    Form ui;
};

} // namespace varlo
