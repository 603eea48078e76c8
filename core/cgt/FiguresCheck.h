#pragma once
// Whether the return's capital gains figures are still those its stored answers and choices give. The year is
// worked again on a copy of the table, exactly as leaving the choice table forward works it, and the figures the
// host reads (1578, 1579, 175, 174, 169) are compared with the stored ones. Nothing of the return changes:
// the figures are the user's to update, by walking to the end of the interview, never silently.

#include <optional>
#include <string>
#include <vector>

#include "base/Extended.h"
#include "cgt/TableRefusal.h"
#include "store/FieldTable.h"

namespace varlo {

struct FiguresCheck {
    struct Difference {
        int field = 0;
        Extended stored = 0, now = 0;
    };
    // The stored choices no longer pass the choice table's checks (a new gain without a method, losses that
    // no longer fit): the figures cannot be worked without the user, so they count as out of date.
    std::optional<TableRefusal> refusal;
    std::vector<Difference> differences;
    bool UpToDate() const { return !refusal && differences.empty(); }
};

// The return fields compared, in the order they are reported.
inline constexpr int kCheckedFigures[] = {1578, 1579, 175, 174, 169};

// The year recomputed from a copy of the return (a caller done with its table moves it in).
[[nodiscard]] FiguresCheck CheckReturnFigures(FieldTable year);

// For `varlo-cgt dump`: one line of text (Windows-1252), and a JSON member (UTF-8) without a trailing comma:
//   figures up to date
//   figures out of date: 1578 stored 1000, now 1485; 174 stored 1000, now 1485
//   figures out of date: the choice table refuses: You must choose the method you wish to use.
//   "figures": {"upToDate": false, "refusal": "...", "differences": [{"field": 1578, "stored": "1000", "now": "1485"}]}
// Amounts are shown as the screens show them: the explicit zero is 0.
std::string FiguresCheckText(const FiguresCheck& check);
std::string FiguresCheckJson(const FiguresCheck& check);

} // namespace varlo
