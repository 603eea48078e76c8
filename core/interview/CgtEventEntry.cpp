/*
 * Checks the two CGT event screens against the stored fields: ValidateCgtEvent for the standard
 * screen and ValidateDepreciatingEvent for a depreciating asset. Each returns the first refusal in
 * a fixed order, or nothing while the worksheet is unnamed. Both share the expense check
 * (EventBeforeAnExpense) and the start-date check (EventAfterTheStart), and both end with
 * EarlyEventQuestion, so the early-date question appears only once no hard refusal remains. Dates
 * come from field text through DateOfText, and an unreadable date is treated as absent.
 * LowValuePool and AsksEventLegalTime only decide what the screens show.
 */
#include "interview/CgtEventEntry.h"

#include <optional>

#include "base/TextScan.h"
#include "cgt/AssetVocabulary.h"
#include "interview/AssetScreenKinds.h"
#include "interview/CostElements.h"
#include "store/FieldTable.h"

namespace varlo {
namespace {

// Field numbers the rules read; kCostElements holds the grid's texts flat, in rows of cecCount.
constexpr int kPercentage = 711, kReductions = 712, kDecline = 713, kCost = 715, kAcquired = 726, kEffective = 729,
              kCostElements = 737, kEventDate = 739, kLegalYes = 740, kLegalNo = 741, kProceeds = 742;

constexpr const char* kDateEdit = "DateofCGTEventEdit";
constexpr const char* kProceedsEdit = "CapitalProceedsEdit";
constexpr const char* kCostEdit = "AssetCost";
constexpr const char* kPercentageEdit = "LVPFractionEdt";
constexpr const char* kReductionsEdit = "SumofRednEdt";
constexpr const char* kDeclineEdit = "TotDeclEdt";

constexpr std::string_view kExpenseAfterEvent = "The date asset disposed of cannot be earlier than date an expense was incurred.";
constexpr std::string_view kNoEventDate = "You must enter the date of the CGT event.";
constexpr std::string_view kEventBeforeAcquisition = "Check dates. A CGT event cannot occur prior to acquisition.";
constexpr std::string_view kEventBeforeEffective =
    "Check dates. You cannot have a CGT event date prior to cost base effective date.";
constexpr std::string_view kNoProceeds =
    "You must enter the proceeds for this event.\rIf gain or loss is being deferred you can enter 0";

ScreenRefusal Refusal(std::string_view message, std::string_view control) {
    return {std::string(message), std::string(control)};
}

// Empty when the field's text is not a readable date, so later checks treat an unreadable date
// like a missing one.
std::optional<CalendarDate> FieldDate(const FieldTable& fields, int n) { return DateOfText(fields.GetFieldStr(n)); }

// An amount box left empty holds 0; a typed 0 is the explicit zero and counts as entered.
bool Entered(const FieldTable& fields, int n) { return fields.GetFieldVal(n) != 0; }

// The acquisition and the cost base's effective date must not come after the event.
Validation EventAfterTheStart(const FieldTable& fields, const CalendarDate& event) {
    // Acquisition is checked before the effective date, so an event before both gets the
    // acquisition message; a missing or unreadable start date passes.
    if (auto acquired = FieldDate(fields, kAcquired); acquired && event < *acquired)
        return Refusal(kEventBeforeAcquisition, kDateEdit);
    if (auto effective = FieldDate(fields, kEffective); effective && event < *effective)
        return Refusal(kEventBeforeEffective, kDateEdit);
    return std::nullopt;
}

// Asked once everything else passed: an event before the income year is most likely a slip of the year.
Validation EarlyEventQuestion(const std::optional<CalendarDate>& event) {
    // Nothing is asked without a readable event, or for an event on or after the start of
    // kIncomeYear2005; otherwise the refusal is flagged as a question.
    if (!event || !(*event < kIncomeYear2005.start)) return std::nullopt;
    ScreenRefusal question = Refusal(kEarlyEventQuestion, kDateEdit);
    question.question = true;
    return question;
}

} // namespace

bool AsksEventLegalTime(std::string_view eventDateText) {
    std::optional<CalendarDate> date = DateOfText(eventDateText);
    return date && *date == kIndexationFreeze;
}

bool EventBeforeAnExpense(const FieldTable& fields) {
    std::optional<CalendarDate> event = FieldDate(fields, kEventDate);
    const StringList* list = fields.GetFieldLst(kCostElements);
    // Without a readable event date or a stored list there is nothing to compare, so no expense
    // counts as later.
    if (!event || !list) return false;
    // Walks the flat list one row of cecCount texts at a time; the bound stops before a trailing
    // row too short to hold its date incurred. For example, 17 texts give rows at 0 and 8, then 16
    // + 1 < 17 fails. Rows with a blank element are skipped.
    for (std::size_t at = 0; at + cecIncurred < list->size(); at += cecCount) {
        if (TrimBlanks((*list)[at + cecElement]).empty()) continue;
        // An unreadable date incurred counts as the earliest day there is.
        CalendarDate incurred = DateOfText((*list)[at + cecIncurred]).value_or(kDayZero);
        if (*event < incurred) return true;
    }
    return false;
}

Validation ValidateCgtEvent(const FieldTable& fields) {
    if (!AssetNamed(fields)) return std::nullopt;
    std::optional<CalendarDate> event = FieldDate(fields, kEventDate);
    // The date range and expense checks come first, and a missing date is refused only when
    // proceeds were entered. The start dates, proceeds and the 21/09/1999 answer are checked only
    // for a readable event.
    if (event && *event < kEarliestCgtDate) return Refusal(kEarlyDateMessageA, kDateEdit);
    if (event && AfterIncomeYear(*event)) return Refusal(kLateEventMessage, kDateEdit);
    if (EventBeforeAnExpense(fields)) return Refusal(kExpenseAfterEvent, kDateEdit);
    if (!event && fields.GetFieldVal(kProceeds) != 0) return Refusal(kNoEventDate, kDateEdit);
    if (event) {
        if (Validation refusal = EventAfterTheStart(fields, *event)) return refusal;
        if (!Entered(fields, kProceeds)) return Refusal(kNoProceeds, kProceedsEdit);
        // The legal time boxes count only for an event on kIndexationFreeze, the same date
        // AsksEventLegalTime shows them for.
        if (*event == kIndexationFreeze && !fields.FieldChecked(kLegalYes) && !fields.FieldChecked(kLegalNo))
            return Refusal("If CGT event date was 21/09/1999, you must answer Yes or No.", "PreLegalYesCheckBox");
    }
    return EarlyEventQuestion(event);
}

// Yes hides the reductions and total decline, marks them to be emptied and moves the percentage
// label to section 2; No keeps them shown with section 1.
LowValuePoolView LowValuePool(bool yesChecked) {
    LowValuePoolView view;
    view.showReductions = !yesChecked;
    view.percentageSection = yesChecked ? 2 : 1;
    view.inPool = yesChecked;
    view.emptyReductions = yesChecked;
    return view;
}

Validation ValidateDepreciatingEvent(const FieldTable& fields, LowValuePoolAnswer pool) {
    if (!AssetNamed(fields)) return std::nullopt;
    std::optional<CalendarDate> event = FieldDate(fields, kEventDate);
    const bool cost = Entered(fields, kCost), termination = Entered(fields, kProceeds);
    const bool percentage = Entered(fields, kPercentage), reductions = Entered(fields, kReductions),
               decline = Entered(fields, kDecline);
    // A date box holding anything but blanks or the empty mask counts as input even when it is not
    // a readable date, which then meets the missing date refusal below.
    const bool dateText = !TrimBlanks(fields.GetFieldStr(kEventDate)).empty() &&
                          fields.GetFieldStr(kEventDate) != kEmptyDateMask;

    // Once any of the six inputs holds something, the pool answer is checked first, then cost,
    // termination value and date in that order, then the taxable use the chosen pool needs.
    if (cost || termination || dateText || percentage || reductions || decline) {
        constexpr std::string_view kAmounts =
            "You must enter amounts in \"Cost\", \"Termination value\" and \"Date of CGT event\" before moving on.";
        if (!pool.yes && !pool.no)
            return Refusal("You must enter whether the asset belongs to a low-value pool and complete further details.",
                           "rbLVPYes");
        if (!cost) return Refusal(kAmounts, kCostEdit);
        if (!termination) return Refusal(kAmounts, kProceedsEdit);
        if (!event) return Refusal(kAmounts, kDateEdit);
        if (pool.no && !percentage && !reductions && !decline)
            return Refusal("You must fill in either \"Taxable use percentage\" or both \"Sum of reductions\" and "
                           "\"Total decline\" before moving on.",
                           kPercentageEdit);
        if (pool.yes && !percentage)
            return Refusal("You must fill in \"Taxable use percentage\" before moving on.", kPercentageEdit);
    }
    if (event && AfterIncomeYear(*event)) return Refusal(kLateEventMessage, kDateEdit);
    if (EventBeforeAnExpense(fields)) return Refusal(kExpenseAfterEvent, kDateEdit);
    // Refuses a mix: passes only when date, termination value and cost are all present or all
    // absent, so cost alone is refused.
    if (!(!event && !termination && !cost) && (!event || !termination || !cost))
        return Refusal("Asset cost, Termination value and date of the CGT event must all be entered.", kCostEdit);
    // With a termination value, the taxable use must come either as a percentage or as both
    // reductions and decline, never both ways.
    if (termination) {
        if (!percentage && !reductions && !decline)
            return Refusal("Either taxable use percentage or sum of reductions and total decline must be entered.",
                           kPercentageEdit);
        if (percentage && (reductions || decline))
            return Refusal("Only one of taxable use percentage or sum of reductions and total decline can be present.",
                           kPercentageEdit);
        if (reductions != decline)
            return Refusal("Both sum of reductions and total decline amount are required.", kReductionsEdit);
    }
    // Compares the two amounts after NearestEven; for example, reductions 500 with decline 400 is
    // refused.
    if ((reductions || decline) &&
        NearestEven(fields.GetFieldVal(kDecline)) < NearestEven(fields.GetFieldVal(kReductions)))
        return Refusal("Total decline amount must be greater than or equal to the sum of reductions amount.", kDeclineEdit);
    if (!event && termination) return Refusal(kNoEventDate, kDateEdit);
    if (event) {
        if (Validation refusal = EventAfterTheStart(fields, *event)) return refusal;
        if (!termination) return Refusal(kNoProceeds, kProceedsEdit);
    }
    return EarlyEventQuestion(event);
}

} // namespace varlo
