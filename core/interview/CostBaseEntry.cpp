/*
 * Applies the cost base screen's rules: which boxes open when it shows or when the roll-over date
 * changes, and the ordered checks that refuse a save. The inherited answer is kept in field 731 as
 * a number. PrepareDeceasedField readies it before the boxes read it, AnswerDeceased records each
 * click, and RolloverDateBoxes mirrors 731 into the boxes. ValidateCostBase reads the stored
 * fields plus the screen's unbound box state and returns the first refusal, or nothing while the
 * worksheet is unnamed.
 */
#include "interview/CostBaseEntry.h"

#include <optional>

#include "base/TextScan.h"
#include "cgt/AssetVocabulary.h"
#include "interview/AssetScreenKinds.h"
#include "store/FieldTable.h"

namespace varlo {
namespace {

constexpr int kType = 714, kAcquired = 726, kAcquiredAfterNoon = 728, kEffective = 729, kRollover = 730,
              kDeceased = 731, kLegalYes = 732, kLegalNo = 733, kIndexed = 734, kNonIndexed = 735, kReduced = 736;

bool Before(const std::optional<CalendarDate>& d, const CalendarDate& limit) { return d && *d < limit; }

ScreenRefusal Refusal(std::string_view message, std::string_view control) {
    return {std::string(message), std::string(control)};
}

} // namespace

// A field of another type is cleared before retyping, so the zero check below finds no answer and
// stores 2, the No answer.
void PrepareDeceasedField(FieldTable& fields) {
    if (fields.FieldType(kDeceased) != dtNumeric) {
        fields.ClearField(kDeceased);
        fields.SetFieldType(kDeceased, dtNumeric);
    }
    if (fields.GetFieldVal(kDeceased) == 0) fields.SetFieldVal(kDeceased, 2);
}

void AnswerDeceased(FieldTable& fields, bool yes) { fields.SetFieldVal(kDeceased, yes ? 1 : 2); }

bool IndexedCostBaseOpenOnShow(const FieldTable& fields) {
    // Opens for an acquisition or roll-over date before kIndexationFreeze, or when box 728 or the
    // legal time No box 733 is checked; unreadable dates do not open it.
    return Before(DateOfText(fields.GetFieldStr(kAcquired)), kIndexationFreeze) || fields.FieldChecked(kAcquiredAfterNoon) ||
           Before(DateOfText(fields.GetFieldStr(kRollover)), kIndexationFreeze) || fields.FieldChecked(kLegalNo);
}

bool RolloverDateOpensIndexedCostBase(std::string_view rolloverText) {
    return Before(DateOfText(rolloverText), kIndexationFreeze);
}

RolloverBoxes RolloverDateBoxes(const FieldTable& fields, std::string_view rolloverText) {
    RolloverBoxes boxes;
    std::optional<CalendarDate> date = DateOfText(rolloverText);
    // An unreadable roll-over date leaves every box disabled and unchecked.
    if (!date) return boxes;
    boxes.deceasedEnabled = true;
    int answer = fields.GetFieldInt(kDeceased);
    // Any value of 731 other than 1 or 2 leaves both boxes unchecked.
    boxes.deceasedYes = answer == 1;
    boxes.deceasedNo = answer == 2;
    boxes.legalEnabled = *date == kIndexationFreeze;
    return boxes;
}

Validation ValidateCostBase(const FieldTable& fields, const CostBaseState& state) {
    if (!AssetNamed(fields)) return std::nullopt;
    const Extended indexed = fields.GetFieldVal(kIndexed), nonIndexed = fields.GetFieldVal(kNonIndexed),
                   reduced = fields.GetFieldVal(kReduced);
    const std::optional<CalendarDate> rollover = DateOfText(fields.GetFieldStr(kRollover));
    const std::optional<CalendarDate> acquired = DateOfText(fields.GetFieldStr(kAcquired));
    const std::optional<CalendarDate> effective = DateOfText(fields.GetFieldStr(kEffective));
    // The indexed box takes the focus only while the user can type into it.
    const std::string_view indexedOrNot = state.indexedEnabled ? "AssetIndCostBaseEdit" : "AssetDisCostBaseEdit";

    // Values below kExplicitZero count as left empty, so a roll-over needs at least one of the two
    // cost bases.
    if (rollover && indexed < kExplicitZero && nonIndexed < kExplicitZero)
        return Refusal("You must enter the cost base of the asset at the time of roll-over.", indexedOrNot);
    // A typed zero is refused in one cost base box while the other holds an amount; a lone zero
    // passes both checks.
    if (indexed > kExplicitZero && nonIndexed == kExplicitZero)
        return Refusal("You cannot enter a value of zero. If you do not wish to use the discount method then leave blank.",
                       "AssetDisCostBaseEdit");
    if (indexed == kExplicitZero && nonIndexed > kExplicitZero)
        return Refusal("You cannot enter a value of zero. If you do not wish to use indexation then leave blank.",
                       indexedOrNot);
    if (rollover && *rollover == kIndexationFreeze && !fields.FieldChecked(kLegalYes) && !fields.FieldChecked(kLegalNo))
        return Refusal(kAnswerLegalTimeMessage, "PreLegalYesCheckBox");
    // Read from the screen's boxes, not from 731.
    if (rollover && !state.deceasedYes && !state.deceasedNo)
        return Refusal("If acquisition date is present, you must advise if asset was inherited.", "DeceasedCheckBoxNo");
    if (Before(rollover, kEarliestCgtDate)) return Refusal(kEarlyDateMessageB, "DateofRolloverEdit");
    if (rollover && AfterIncomeYear(*rollover)) return Refusal(kLateRolloverMessage, "DateofRolloverEdit");
    // Only type P may roll over without a reduced cost base.
    if (rollover && reduced == 0 && TrimBlanks(fields.GetFieldStr(kType)) != "P")
        return Refusal("You must enter the reduced cost base of the asset at the time of roll-over.", "AssetRedCostBaseEdit");
    if (rollover && acquired && *acquired < *rollover)
        return Refusal("Check dates. The date of acquisition of the asset that was rolled over\r"
                       "cannot be later than the date you acquired the current asset.",
                       "DateofRolloverEdit");
    // An indexed amount is refused when the legal time Yes box is checked or the roll-over came
    // after kIndexationFreeze.
    if (indexed > 0 && (fields.FieldChecked(kLegalYes) || (rollover && kIndexationFreeze < *rollover)))
        return Refusal("Cannot have a Indexed cost base if the date original asset acquired was after 21/09/1999.",
                       indexedOrNot);
    if (effective && AfterIncomeYear(*effective)) return Refusal(kLateEffectiveMessage, "EffectiveDateEdit");
    if ((indexed > 0 || nonIndexed > 0 || reduced > 0) && !effective)
        return Refusal("You must enter the effective date of the cost base and reduced cost base.", "EffectiveDateEdit");
    if (effective && acquired && *effective < *acquired)
        return Refusal("The effective date of the cost base cannot be earlier than the date of acquisition.",
                       "EffectiveDateEdit");
    return std::nullopt;
}

} // namespace varlo
