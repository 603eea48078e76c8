#include "cgt/CgtSchedule.h"

#include <array>

#include "cgt/AssetClass.h"
#include "cgt/AutoChoices.h"
#include "cgt/ReturnTotals.h"
#include "store/FieldNames.h"

namespace varlo {

namespace {

using Columns = std::array<Extended, 3>; // indexation, discount, other


// Splits the losses applied in each column between the current year (up to `current` in all) and prior years.
void SplitApplied(const Columns& applied, Extended current, Columns& currentPart, Columns& priorPart) {
    Extended used = 0;
    for (int k = 0; k < 3; ++k) {
        if (used + applied[k] >= current) {
            currentPart[k] = current - used;
            priorPart[k] = applied[k] - currentPart[k];
        } else {
            currentPart[k] = applied[k];
            priorPart[k] = 0;
        }
        used += currentPart[k];
    }
}

// The rows of the choice table summed into the schedule's lines: gains by line and method, losses by class, the
// losses applied by method and the nets before the discount. Every addition is truncated.
struct ScheduleTally {
    std::array<Columns, 7> lines{};
    Columns lossesByType{}; // shares and units, real estate, other
    Columns collectableApplied{}, otherApplied{}, transferredApplied{}, netNonActive{}, netActive{};
};

ScheduleTally TallySchedule(const ChoiceTable& table) {
    ScheduleTally tally;
    auto& [lines, lossesByType, collectableApplied, otherApplied, transferredApplied, netNonActive, netActive] = tally;
    for (const ChoiceRow& row : table.Rows()) {
        if (row.Deferred()) continue;
        const Extended indexed = row.indexed.Whole(), discount = row.discount.Whole(), other = row.other.Whole(),
                       loss = row.loss.Whole();
        int column = -1;
        Extended gain = 0;
        bool isLoss = false;
        const TChoiceRequired required = row.ChoiceRequired();
        if (required == TChoiceRequired::crYes) {
            if (loss > 0)
                isLoss = true;
            else if (row.Method() == TMethod::mdIndexed)
                column = 0, gain = indexed;
            else if (row.Method() == TMethod::mdDiscount)
                column = 1, gain = discount;
        } else if (required == TChoiceRequired::crNo) {
            if (loss > 0)
                isLoss = true;
            else if (indexed > 0)
                column = 0, gain = indexed;
            else if (discount > 0)
                column = 1, gain = discount;
            else if (other > 0)
                column = 2, gain = other;
        }
        const AssetClass cls = row.cls;
        if (isLoss) {
            // Collectable losses are reported with the other assets'.
            if (cls.SharesOrUnits())
                lossesByType[0] += Truncate(loss);
            else if (cls.RealEstate())
                lossesByType[1] += Truncate(loss);
            else if (cls.Known())
                lossesByType[2] += Truncate(loss);
            continue;
        }
        if (column < 0) continue;
        TScheduleLine line = cls.Line();
        const Extended c = row.collectableApplied.Whole(), o = row.otherApplied.Whole(), t = row.transferredApplied.Whole();
        Extended net = gain - c - o - t;
        if (line != slNone) {
            lines[line][column] += Truncate(gain);
            (line <= slCollectables ? netNonActive : netActive)[column] += Truncate(net);
        }
        if (c > 0) collectableApplied[column] += Truncate(c);
        if (o > 0) otherApplied[column] += Truncate(o);
        if (t > 0) transferredApplied[column] += Truncate(t);
    }

    return tally;
}

} // namespace

void SetScheduleAmount(FieldTable& fields, int n, Extended value) {
    if (!IsNumberType(fields.FieldType(n))) fields.SetFieldType(n, dtCurrency);
    fields.SetFieldVal(n, value);
}

void UpdateScheduleTotals(FieldTable& fields) {
    auto v = [&](int n) { return fields.GetFieldVal(n); };
    auto set = [&](int n, Extended value) { SetScheduleAmount(fields, n, value); };
    const int g = kFieldScheduleConcessionsFirst; // three columns each: reduction, retirement, roll-over
    const int r = kFieldScheduleReductionsFirst, h = kFieldScheduleNetByColumnFirst,
              e = kFieldScheduleNetFirst;
    set(r, v(g) + v(g + 3) + v(g + 6));
    set(r + 1, v(kFieldScheduleDiscountNonActive) + v(kFieldScheduleDiscountActive) + v(g + 1) + v(g + 4) +
                   v(g + 7));
    set(r + 2, v(g + 2) + v(g + 5) + v(g + 8));
    set(h, v(e) - v(r));
    set(h + 1, v(e + 1) - v(r + 1));
    set(h + 2, v(e + 2) - v(r + 2));
    set(kFieldScheduleNetCapitalGain, v(h) + v(h + 1) + v(h + 2));
    SetNetCapitalGain(fields, v(kFieldScheduleNetCapitalGain));
}

void ComputeSchedule(FieldTable& fields, Worksheets& worksheets, const ChoiceTable& table) {
    worksheets.ClearWorksheetBlocks();
    worksheets.LoadWorksheet(kScheduleKind, 1);
    worksheets.SetCurrent(kScheduleKind, 1);

    const ScheduleTally t = TallySchedule(table);
    const auto& [lines, lossesByType, collectableApplied, otherApplied, transferredApplied, netNonActive, netActive] = t;

    auto set = [&](int n, Extended value) { SetScheduleAmount(fields, n, value); };
    if (fields.FieldType(kFieldScheduleTitle) != dtString) fields.SetFieldType(kFieldScheduleTitle, dtString);
    fields.SetFieldStr(kFieldScheduleTitle, "Capital gains tax (CGT) schedule 2001");
    Columns gross{};
    for (int line = 0; line < 7; ++line)
        for (int k = 0; k < 3; ++k) gross[k] += lines[line][k];
    static_assert(kFieldScheduleLinesLast == kFieldScheduleLinesFirst + 3 * 7 - 1);
    for (int line = 0; line < 7; ++line)
        for (int k = 0; k < 3; ++k)
            set(kFieldScheduleLinesFirst + 3 * line + k,
                line == slCollectables ? lines[line][k] - collectableApplied[k] : lines[line][k]);
    for (int k = 0; k < 3; ++k)
        set(kFieldScheduleGrossFirst + k, gross[k] - collectableApplied[k]);
    for (int k = 0; k < 3; ++k)
        set(kFieldScheduleLossesFirst + k, lossesByType[k]);
    set(kFieldScheduleLosses, lossesByType[0] + lossesByType[1] + lossesByType[2]);

    const ChoiceTable::Applied& applied = table.LastApplied();
    Columns currentOther{}, priorOther{};
    SplitApplied(otherApplied, applied.currentOther, currentOther, priorOther);
    for (int k = 0; k < 3; ++k) {
        set(kFieldScheduleCurrentAppliedFirst + k, currentOther[k]);
        set(kFieldSchedulePriorAppliedFirst + k, priorOther[k]);
        set(kFieldScheduleTransferredAppliedFirst + k, transferredApplied[k]);
    }
    set(kFieldScheduleCurrentApplied, currentOther[0] + currentOther[1] + currentOther[2]);
    set(kFieldSchedulePriorApplied, priorOther[0] + priorOther[1] + priorOther[2]);
    set(kFieldScheduleTransferredApplied,
        transferredApplied[0] + transferredApplied[1] + transferredApplied[2]);
    for (int k = 0; k < 3; ++k)
        set(kFieldScheduleAllAppliedFirst + k, currentOther[k] + priorOther[k]);
    set(kFieldScheduleAllApplied,
        fields.GetFieldVal(kFieldScheduleCurrentApplied) + fields.GetFieldVal(kFieldSchedulePriorApplied));
    for (int k = 0; k < 3; ++k) {
        set(kFieldScheduleNetNonActiveFirst + k, netNonActive[k]);
        set(kFieldScheduleNetActiveFirst + k, netActive[k]);
        set(kFieldScheduleNetFirst + k, netNonActive[k] + netActive[k]);
    }

    Extended total = 0;
    for (int k = 0; k < 3; ++k)
        total += fields.GetFieldVal(kFieldScheduleGrossFirst + k);
    fields.SetFieldVal(kFieldTotalGains, total);
    if ((gross[0] > 0 || gross[1] > 0 || gross[2] > 0) && total == 0)
        fields.SetFieldVal(kFieldTotalGains, kExplicitZero);
    UpdateReturnTotals(fields);

    // The 50% discount, rounded down once per line.
    set(kFieldScheduleDiscountNonActive,
        Truncate(fields.GetFieldVal(kFieldScheduleNetDiscountNonActive) / 2));
    set(kFieldScheduleDiscountActive, Truncate(fields.GetFieldVal(kFieldScheduleNetDiscountActive) / 2));

    const auto& unapplied = table.Unapplied();
    set(kFieldScheduleCarriedCollectable, Truncate(unapplied[0][0]) + Truncate(unapplied[1][0]));
    set(kFieldScheduleCarriedOther, Truncate(unapplied[0][1]) + Truncate(unapplied[1][1]));
    fields.SetFieldVal(kFieldReturnLossesCarried, fields.GetFieldVal(kFieldScheduleCarriedCollectable) +
                                                      fields.GetFieldVal(kFieldScheduleCarriedOther));

    UpdateScheduleTotals(fields);
    worksheets.StoreWorksheetAndEnd(kScheduleKind, 1);
}

Extended ScheduleGainBeforeConcessions(const ChoiceTable& table) {
    const ScheduleTally t = TallySchedule(table);
    Extended net = 0;
    for (int k = 0; k < 3; ++k) net += t.netNonActive[k] + t.netActive[k];
    return net - Truncate(t.netNonActive[1] / 2) - Truncate(t.netActive[1] / 2);
}

Extended StoredConcessions(const FieldTable& fields) {
    const Slot& list = fields.SlotAt(Worksheets::ListField(kScheduleKind));
    const WorksheetList* records = list.type == dtWorksheet ? list.Records() : nullptr;
    if (!records) return 0;
    Extended amounts[9] = {};
    for (const WorksheetRecord& rec : *records)
        if (rec.number == 1 && rec.field >= kFieldScheduleConcessionsFirst && rec.field <= kFieldScheduleConcessionsLast &&
            IsNumberType(rec.slot.type))
            amounts[rec.field - kFieldScheduleConcessionsFirst] = rec.slot.Value();
    Extended total = 0;
    for (Extended a : amounts) total += a;
    return total;
}

Extended ScheduleNetCapitalGain(const ChoiceTable& table, const FieldTable& fields) {
    return ScheduleGainBeforeConcessions(table) - StoredConcessions(fields);
}

std::optional<TableRefusal> LeaveChoiceTable(FieldTable& fields, Worksheets& worksheets,
                                             const ChoiceTable& table) {
    if (std::optional<TableRefusal> refusal = table.Validate(fields)) return refusal;
    table.StoreChoices(fields, worksheets);
    ComputeSchedule(fields, worksheets, table);
    return std::nullopt;
}

std::optional<TableRefusal> RecalculateYear(FieldTable& fields, Worksheets& worksheets, bool autoChoices) {
    ChoiceTable table;
    table.Build(fields, worksheets);
    table.Recompute(fields);
    if (autoChoices) MakeAllChoices(table, fields);
    return LeaveChoiceTable(fields, worksheets, table);
}

} // namespace varlo
