#pragma once
// The choice table: every capital gain and loss of the year, one row each, from the asset worksheets, the
// manual calculation table (1201) and the trust distribution table (1215), held as typed rows (ChoiceRow).
// Here the table is built, recomputed (row net gains, the active-asset gains list 801, the unapplied losses),
// validated, and its choices stored back into their sources.
//
// The grid's 21 texts a row exist only at the edges: the stored lists are read once when the table is built
// and written once when its choices are stored, and Grid() shows the rows to the screen and takes its edits.
// Rows are the grid's data rows, 0-based (the screen's row 1 is row 0 here).

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Extended.h"
#include "cgt/AssetClass.h"
#include "cgt/ChoiceRow.h"
#include "cgt/TableRefusal.h"
#include "controls/GridList.h"
#include "store/FieldTable.h"
#include "store/Worksheets.h"

namespace varlo {

enum TChoiceColumn {
    ccGrouping = 0, ccDescription = 1, ccAssetType = 2, ccIndexed = 3, ccDiscount = 4, ccChoiceRequired = 5,
    ccMethod = 6, ccOther = 7, ccLoss = 8, ccCanDefer = 9, ccDeferAutomatic = 10, ccDefer = 11,
    ccCollectableApplied = 12, ccPriorCollectableApplied = 13, ccOtherApplied = 14, ccTransferredApplied = 15,
    ccNetGain = 16, ccSource = 17, ccNumber = 18, ccRowCode = 19, ccIndexFactor = 20, ccColumnCount = 21
};

inline constexpr int kManualTableSource = 1201;
inline constexpr int kTrustTableSource = 1215;

// A row as the tests and the benchmarks read it: amounts rounded to whole dollars, decisions in their terms.
struct ChoiceRowValues {
    Extended indexed = 0, discount = 0, other = 0, loss = 0;
    Extended collectableApplied = 0, otherApplied = 0, transferredApplied = 0;
    Extended netGain = 0;
    std::string assetType, grouping; // as stored: the type code ("Z" when empty), the grouping text
    AssetClass cls;
    TChoiceRequired choiceRequired = TChoiceRequired::crNo;
    TMethod method = TMethod::mdNone;
    bool canDefer = false, deferAutomatic = false;
    TDeferAnswer defer = TDeferAnswer::daUnanswered;
    bool Deferred() const { return deferAutomatic || defer == TDeferAnswer::daYes; }
    bool IsChoice() const { return choiceRequired == TChoiceRequired::crYes; }
    bool MethodChosen() const { return method == TMethod::mdIndexed || method == TMethod::mdDiscount; }
};

// The cell texts of the decisions, spelled only at the table's edges.
const char* MethodText(TMethod method); // "Indexed", "Discount", empty otherwise
const char* YesNoText(bool yes);

class ChoiceTable {
public:
    ChoiceTable() : grid_(ccColumnCount) {}

    // The rows in tax terms. Edits made through Grid() are read into them first.
    std::vector<ChoiceRow>& Rows();
    const std::vector<ChoiceRow>& Rows() const;
    int RowCount() const { return static_cast<int>(Rows().size()); }

    // The grid adapter: the rows as the grid's texts. The list handed out may be edited as the screen's grid
    // is; the next operation on the rows reads it back into them, text for text.
    GridList& Grid();
    const GridList& Grid() const;
    // Takes the rows a screen shows when they differ from the table's; true when they did.
    bool TakeGridRows(const GridList& shown);

    ChoiceRowValues Row(int row) const;
    // Sum of an amount column as the grid totals it (an entered zero alone totals the explicit zero).
    Extended ColumnTotal(ChoiceAmount ChoiceRow::*column) const;

    // Whether Build stores each worksheet's new results. A caller that only reads the table (the figures
    // check, on a copy of the return it throws away) leaves them in the blocks it reads them from.
    enum class TWorksheetResults { wrStored, wrReadOnly };

    // Recalculates every asset worksheet from its inputs and stores its results (unless `results` says read
    // only), then fills the table from the sources and sorts it into source order. Field 1585 says whether
    // any source exists.
    void Build(FieldTable& fields, Worksheets& worksheets, TWorksheetResults results = TWorksheetResults::wrStored);
    void SortSourceOrder();
    void SortTypeOrder();
    // The rows' indices in the order SortTypeOrder gives, the rows left where they are; and the source order
    // SortSourceOrder gives to the rows standing in `order`. A pass in type order moves no row.
    std::vector<std::size_t> TypeOrder() const;
    void SortSourceOrderFrom(const std::vector<std::size_t>& order);
    void ClearColumns(int first, int last);

    // Row net gains, the active-asset gains list (801), the applied and unapplied losses and the table's net
    // capital gain. The return's totals (1578, 174, 169) are left alone: only the schedule writes them.
    void Recompute(FieldTable& fields);

    // The first check that fails, or nothing when the table may be left.
    std::optional<TableRefusal> Validate(const FieldTable& fields) const;
    // Writes the choices and applied losses back into the worksheets and the two tables.
    void StoreChoices(FieldTable& fields, Worksheets& worksheets) const;

    // Loss pools of the current year (deferred rows left out) and what is left to apply.
    Extended CurrentCollectableLosses() const { return currentCollectable_; }
    Extended CurrentOtherLosses() const { return currentOther_; }
    Extended AvailableCollectable(const FieldTable& fields) const;
    Extended AvailableOther(const FieldTable& fields) const;

    // Results of the last recompute.
    struct Applied {
        Extended t12 = 0, t14 = 0, t15 = 0;
        Extended currentCollectable = 0, priorCollectable = 0, currentOther = 0, priorOther = 0;
    };
    const Applied& LastApplied() const { return applied_; }
    // [0] prior years, [1] current year; each {collectable, other}.
    const std::array<std::array<Extended, 2>, 2>& Unapplied() const { return unapplied_; }
    Extended NetCapitalGain() const { return netCapitalGain_; }
    // False while a gain that must choose its method has none: the total then leaves that gain out and is
    // not the year's net capital gain.
    bool NetCapitalGainKnown() const { return netCapitalGainKnown_; }

    // The grid adapter's conversions.
    static GridList RowsAsGrid(const std::vector<ChoiceRow>& rows);
    static std::vector<ChoiceRow> RowsOfGrid(const GridList& grid);

private:
    void CountLossPools();
    Applied TakeApplied() const;
    std::vector<std::size_t> SortedOrder(std::span<const GridSortKey> keys, const std::vector<std::size_t>& start) const;
    void Reorder(const std::vector<std::size_t>& order);

    // Which of the two forms is current: the rows alone, both alike, or the grid edited since it was handed out.
    enum class TCurrent { cuRows, cuBoth, cuGrid };
    mutable std::vector<ChoiceRow> rows_;
    mutable GridList grid_;
    mutable TCurrent current_ = TCurrent::cuRows;
    Extended currentCollectable_ = 0, currentOther_ = 0;
    Applied applied_;
    std::array<std::array<Extended, 2>, 2> unapplied_{};
    Extended netCapitalGain_ = 0;
    bool netCapitalGainKnown_ = true;
};

// A grid cell read as an amount: empty, blank or not a number counts 0.
Extended CellValue(std::string_view text);
// The whole-dollar or two-decimal text of the table's cells, right-aligned in 10 characters.
std::string Whole10(Extended value);
std::string TwoDecimals10(Extended value);

} // namespace varlo
