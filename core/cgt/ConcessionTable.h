#pragma once
// The small business concession elections: one row per active-asset gain of the choice table (field 801, 9
// texts a row), with the active asset reduction (SBAAR), retirement exemption (SBRE) and roll-over (SBRO)
// elected for it. The amounts live in each asset worksheet's concession list (719) and, summed by method
// column, in Part G of the schedule worksheet.

#include <optional>
#include <string>

#include "cgt/TableRefusal.h"
#include "controls/GridList.h"
#include "store/FieldTable.h"
#include "store/Worksheets.h"

namespace varlo {

class ConcessionTable {
public:
    static constexpr int kColumns = 9;
    ConcessionTable() : grid_(kColumns) {}

    GridList& Grid() { return grid_; }
    const GridList& Grid() const { return grid_; }

    // The active-asset gains list (801) with the concessions stored in each row's asset worksheet.
    void Fill(FieldTable& fields, Worksheets& worksheets);
    std::optional<TableRefusal> Validate() const;
    // A concession belongs to a gain: a row without a description is passed over by the checks and the
    // store, so its concession cells take nothing.
    static bool TakesConcessions(const GridList& grid, int row) { return !grid.Cell(0, row).empty(); }
    // Concession lists into the worksheets, Part G and H of the schedule, field 1578 and the return totals.
    void Store(FieldTable& fields, Worksheets& worksheets) const;

private:
    GridList grid_;
};

// Leaving the concession screen: nothing is stored when the validation refuses.
[[nodiscard]] std::optional<TableRefusal> LeaveConcessionTable(FieldTable& fields, Worksheets& worksheets,
                                                               const ConcessionTable& table);

} // namespace varlo
