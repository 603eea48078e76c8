/*
 * Checks the cost element grid row by row against the acquisition date and the section 2 effective
 * date. It returns the first failing row's refusal, or nothing while the worksheet is unnamed.
 * CheckRow reports only a message and a column, and ValidateCostElements adds the grid control and
 * the row. ClearsExclusions tells the screen when a balancing adjustment's exclusion cells are
 * emptied.
 */
#include "interview/CostElements.h"

#include <optional>

#include "base/TextScan.h"
#include "cgt/AssetVocabulary.h"
#include "controls/GridList.h"
#include "interview/AssetScreenKinds.h"
#include "store/FieldTable.h"

namespace varlo {
namespace {

constexpr int kAcquired = 726, kEffective = 729;

bool Balancing(std::string_view code) { return code == "6C" || code == "6R"; }
bool Filled(std::string_view text) { return !TrimBlanks(text).empty(); }
// Blank or unreadable text counts as 0.
Extended Amount(std::string_view text) { return TextToValue(TrimBlanks(text), 0); }

// The first check the row fails, naming the message and the column; the caller adds the grid and row.
Validation CheckRow(const GridList& rows, int row, const std::optional<CalendarDate>& acquired,
                    const std::optional<CalendarDate>& effective) {
    auto cell = [&](int col) -> const std::string& { return rows.Cell(col, row); };
    // Leaves the control empty and the row -1; ValidateCostElements fills both.
    auto fault = [](std::string_view message, int column = cecElement) {
        return ScreenRefusal{std::string(message), {}, -1, column};
    };
    const std::string code = ItemCode(cell(cecElement));
    const std::optional<CalendarDate> incurred = DateOfText(cell(cecIncurred));
    const std::optional<CalendarDate> paid = DateOfText(cell(cecPaid));
    const bool amount = Filled(cell(cecAmount));

    if (effective && code == "1")
        return fault("If you completed Section 2, Cost element 1 can only be entered if purchased by instalments.");
    // A date's refusal puts the focus on the date it is about.
    if (incurred && acquired && *incurred < *acquired)
        return fault("Check dates. An expense must be incurred no earlier than the acquisition date.", cecIncurred);
    if (incurred && effective && *incurred < *effective)
        return fault("Check dates. An expense must be incurred no earlier than the effective date entered previously..",
                     cecIncurred);
    if (incurred && *incurred < kEarliestCgtDate) return fault(kEarlyDateMessageA, cecIncurred);
    if (paid && *paid < kEarliestCgtDate) return fault(kEarlyDateMessageA, cecPaid);
    if ((incurred && AfterIncomeYear(*incurred)) || (paid && AfterIncomeYear(*paid)))
        return fault(kLateExpenseMessage, cecIncurred); // the date paid is never shown
    // The excluded amount may not exceed the amount; a blank amount or exclusion skips this check.
    if (amount && Filled(cell(cecExcluded)) && Amount(cell(cecAmount)) < Amount(cell(cecExcluded)))
        return fault("Check Cost Base adjustment amount entered.  Amount entered must not exceed original amount "
                     "already entered.",
                     cecAmount);
    // A row passes when its date incurred, element and amount are all absent or all present; date
    // paid, description and comments play no part.
    bool empty = !incurred && code.empty() && !amount;
    bool complete = incurred && !code.empty() && amount;
    if (!empty && !complete) return fault("If either dates and amount are present then all must be completed.");
    // A balancing adjustment must carry a negative amount; zero also passes.
    if (Balancing(code) && Amount(cell(cecAmount)) > 0)
        return fault("If cost element 6C or 6R is present, amount must be entered as a negative.");
    return std::nullopt;
}

} // namespace

Validation ValidateCostElements(const FieldTable& fields, const GridList& rows) {
    if (!AssetNamed(fields)) return std::nullopt;
    const std::optional<CalendarDate> acquired = DateOfText(fields.GetFieldStr(kAcquired));
    const std::optional<CalendarDate> effective = DateOfText(fields.GetFieldStr(kEffective));
    for (int row = 0; row < rows.RowCount(); ++row) {
        Validation fault = CheckRow(rows, row, acquired, effective);
        if (!fault) continue;
        // Rows are reported from 1, so the third row (index 2) gives row 3.
        fault->control = "XGrid1";
        fault->row = row + 1;
        return fault;
    }
    return std::nullopt;
}

bool ClearsExclusions(std::string_view elementText, int column) {
    return column != cecElement && Balancing(ItemCode(elementText));
}

} // namespace varlo
