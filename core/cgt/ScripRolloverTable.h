#pragma once
// Gains deferred under a scrip-for-scrip roll-over: shares and trust interests (451, 452) with the roll-over
// (724) whose deferral the user chose in the choice table. The market value of the replacement interests and
// the cash received must make up the capital proceeds; their totals fill Part K of the schedule.

#include <optional>
#include <string>

#include "cgt/TableRefusal.h"
#include "controls/GridList.h"
#include "store/FieldTable.h"
#include "store/Worksheets.h"

namespace varlo {

class ScripRolloverTable {
public:
    static constexpr int kColumns = 7;
    ScripRolloverTable() : grid_(kColumns) {}
    GridList& Grid() { return grid_; }
    const GridList& Grid() const { return grid_; }

    void Build(FieldTable& fields, Worksheets& worksheets);
    std::optional<TableRefusal> Validate() const;
    // Fields 1146 and 1147 of each worksheet; Part K of the schedule.
    void Store(FieldTable& fields, Worksheets& worksheets) const;

private:
    GridList grid_;
};

[[nodiscard]] std::optional<TableRefusal> LeaveScripRollover(FieldTable& fields, Worksheets& worksheets,
                                                             const ScripRolloverTable& table);

} // namespace varlo
