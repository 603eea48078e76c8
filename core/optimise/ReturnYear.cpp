/*
 * Reads the rest of a return's year for the parcel optimiser. It builds a read-only choice table
 * over a copy of the fields and their worksheets, recomputes it, and reads the lowest-choice
 * problem. Each counted row then becomes either an open choice between indexed and discount
 * amounts or a settled gain in one of the year's buckets.
 */
#include "optimise/ReturnYear.h"

#include "cgt/ChoiceTable.h"
#include "cgt/LowestChoices.h"
#include "store/FieldTable.h"
#include "store/Worksheets.h"

namespace varlo {

YearRest YearRestOf(const FieldTable& fields) {
    // Build and Recompute work on this copy, so the caller's table stays as it was.
    FieldTable year = fields;
    Worksheets worksheets(year);
    ChoiceTable table;
    table.Build(year, worksheets, ChoiceTable::TWorksheetResults::wrReadOnly);
    table.Recompute(year);
    const LowestProblem problem = ReadLowestProblem(table, year);
    YearRest rest;
    auto full = [&](TLowestClass cls) -> std::int64_t& {
        return cls == lcCollectable ? rest.gains.fullCollectable : rest.gains.fullOther;
    };
    auto discount = [&](TLowestClass cls) -> std::int64_t& {
        return cls == lcCollectable  ? rest.gains.discountCollectable
               : cls == lcNonActive ? rest.gains.discountNonActive
                                    : rest.gains.discountActive;
    };
    // A row with a choice keeps both amounts. Otherwise a positive indexed amount counts at full
    // weight, else a positive discount amount goes to its discount line, else the other method's
    // amount, whatever its sign, counts at full weight.
    for (const LowestRow& r : problem.rows) {
        if (!r.counted || r.cls == lcNone) continue;
        if (r.choice) {
            TYearClass cls = r.cls == lcCollectable ? ycCollectable : r.cls == lcNonActive ? ycNonActive : ycActive;
            rest.choices.push_back({cls, r.indexed, r.discount});
        } else if (r.indexed > 0) {
            full(r.cls) += r.indexed;
        } else if (r.discount > 0) {
            discount(r.cls) += r.discount;
        } else {
            full(r.cls) += r.other;
        }
    }
    // The pools as the table holds them: the current year's losses with the prior years'.
    rest.currentCollectableLosses = problem.collectablePool;
    rest.currentLosses = problem.otherPool;
    return rest;
}

} // namespace varlo
