#pragma once
// What a screen's validation answers when it will not let the user leave: the exact message, the control
// the focus goes back to (its object name on the form) and, for a table, the cell (grid rows count from 1,
// the title row being 0). A validation returns the first refusal, or nothing when the screen may be left.

#include <optional>
#include <string>

namespace varlo {

struct ScreenRefusal {
    std::string message;
    std::string control;
    int row = -1;    // -1: not a cell
    int column = -1;
    // A question rather than a refusal: Yes lets the user leave; No keeps the screen with the focus on the
    // control, as a refusal does. A validation asks it only once every check has passed.
    bool question = false;
};

using Validation = std::optional<ScreenRefusal>;

} // namespace varlo
