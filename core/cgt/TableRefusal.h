#pragma once
// What the validation of a table screen (the choice table, the concessions, the scrip-for-scrip roll-over)
// refuses with: the message shown, and the cell the grid's focus goes to.

#include <string>

namespace varlo {

struct TableRefusal {
    std::string message;
    int row = 0; // data row, 0-based
    int column = 0;
};

} // namespace varlo
