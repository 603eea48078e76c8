#pragma once
// What the validation of a table screen (the choice table, the concessions, the scrip-for-scrip roll-over)
// refuses with: the message shown, and the cell the grid's focus goes to.

#include <string>

namespace varlo {

// A row whose asset type the schedule has no line for: its gain or loss would be left out of the year.
inline constexpr const char* kAssetTypeMissingMessage = "You must select the asset type for each CGT Asset/Event.";

struct TableRefusal {
    std::string message;
    int row = 0; // data row, 0-based
    int column = 0;
};

} // namespace varlo
