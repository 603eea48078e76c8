#pragma once
// The CGT schedule worksheet (kind 469, number 1): Parts A to I computed from the choice table when it is
// left, the concession and roll-over labels (Parts G, J, K) kept as stored, then fields 1579, 175 and 1578.

#include "cgt/ChoiceTable.h"
#include "store/Worksheets.h"

namespace varlo {

inline constexpr int kScheduleKind = 469;

// A schedule amount into the blocks, whatever the field held in the last worksheet.
void SetScheduleAmount(FieldTable& fields, int n, Extended value);
// Parts G and H from the blocks (1111..1124), then 1578 and the return totals.
void UpdateScheduleTotals(FieldTable& fields);

// Reads the choice table as it stands after its last recompute.
void ComputeSchedule(FieldTable& fields, Worksheets& worksheets, const ChoiceTable& table);
// The net capital gain ComputeSchedule finds in the table, before the stored concessions reduce it: each row's
// net truncated, the discount halved and truncated once per line.
Extended ScheduleGainBeforeConcessions(const ChoiceTable& table);
// The small business concession amounts stored in the schedule worksheet, which reduce the net capital gain.
Extended StoredConcessions(const FieldTable& fields);
// The net capital gain leaving the table forward gives the return (1578): the table's gain by the schedule's
// rule less the concessions stored. The figure the choice table shows.
Extended ScheduleNetCapitalGain(const ChoiceTable& table, const FieldTable& fields);

// Leaving the choice table forward: validation first, and only when it passes the choices are stored and the
// schedule and return totals computed. A refusal changes nothing.
[[nodiscard]] std::optional<TableRefusal> LeaveChoiceTable(FieldTable& fields, Worksheets& worksheets,
                                                           const ChoiceTable& table);

// The whole year as leaving the choice table forward computes it: every asset recalculated, the table
// built and recomputed, the automatic choices when asked, then LeaveChoiceTable. A refusal changes nothing
// but the recalculated assets.
[[nodiscard]] std::optional<TableRefusal> RecalculateYear(FieldTable& fields, Worksheets& worksheets,
                                                           bool autoChoices);

} // namespace varlo
