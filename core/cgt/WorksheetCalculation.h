#pragma once
// Recalculating one stored asset worksheet without a window, as its calculation screens would: the
// worksheet is loaded into the blocks, the non-assessable payments worksheet runs first for shares and
// trust interests with payments (its results stay in the blocks, so the asset's calculation continues
// from the struck cost bases), then the calculation of the worksheet's kind. Optionally the results are
// stored back into the worksheet.

#include <optional>
#include <string>

#include "cgt/AssetCalculation.h"
#include "cgt/PaymentsWorksheet.h"
#include "cgt/ReceiptCalculation.h"
#include "store/Worksheets.h"

namespace varlo {

enum class TKindCalculation { kcNone, kcStandard, kcDepreciating, kcReceipt };
// Which calculation screen a worksheet kind has.
TKindCalculation KindCalculation(int kind);

struct WorksheetCalculation {
    int kind = 0;
    int number = 0;
    std::string name; // field 710
    std::optional<PaymentsWorksheet> payments;
    std::optional<AssetCalculation> asset;
    std::optional<ReceiptCalculation> receipt;
};

enum class TRecalcStatus { rsOk, rsNoCalculation, rsNoWorksheet };

struct RecalcResult {
    TRecalcStatus status = TRecalcStatus::rsOk;
    WorksheetCalculation calc;
};

// The calculation of the worksheet already in the blocks (kind `kind`), stored into the blocks as leaving
// its screens would: the calculation screens call this, and RecalculateWorksheet does after loading.
// The kind must have a calculation; the number is left 0.
WorksheetCalculation RecalculateCurrent(FieldTable& fields, int kind, const IncomeYear& year = kIncomeYear2005);

// With store set, the worksheet is stored back and the blocks are cleared; otherwise the blocks keep the
// recalculated worksheet and the stored worksheet is unchanged.
RecalcResult RecalculateWorksheet(FieldTable& fields, Worksheets& worksheets, int kind, int number, bool store,
                                  const IncomeYear& year = kIncomeYear2005);

} // namespace varlo
