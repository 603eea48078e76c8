#include "cgt/ChoiceTable.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/DecimalText.h"
#include "base/TextScan.h"
#include "cgt/AssetClass.h"
#include "cgt/AssetVocabulary.h"
#include "cgt/ExemptionTable.h"
#include "cgt/ReturnTotals.h"
#include "cgt/WorksheetCalculation.h"
#include "store/FieldNames.h"

namespace varlo {

namespace {

constexpr int kTrustRecordTexts = 41;
constexpr int kManualRecordTexts = 21;
constexpr int kLossesAppliedTexts = 34;

std::string Padded(std::string text) {
    if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
    return text;
}

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// "A1".."A9" for the categories 0..8.
std::string TrustCode(int k) { return std::string{'A', static_cast<char>('1' + k)}; }

std::string OrDefault(const std::string& text, const char* defaultText) {
    return text.empty() ? std::string(defaultText) : text;
}

// Texts beyond the end of a stored list read as empty.
const std::string& ListText(const StringList* list, std::size_t i) {
    static const std::string empty;
    return list && i < list->size() ? (*list)[i] : empty;
}

} // namespace

// The nine categories of a trust distribution, A1..A9.
struct TrustCategory {
    const char* suffix;
    const char* type;
    int gainColumn;
    int factor;
    int recordText; // text of the trust distribution table record
};
static constexpr std::array<TrustCategory, 9> kTrustCategories{{
    {" - Trust Col/Ind", "A", ccIndexed, 1, 4},
    {" - Trust Oth/Ind", "ON", ccIndexed, 1, 1},
    {" - Trust SBAA/Ind", "OA", ccIndexed, 2, 7},
    {" - Trust Col/Dis", "A", ccDiscount, 2, 5},
    {" - Trust Oth/Dis", "ON", ccDiscount, 2, 2},
    {" - Trust SBAA/Dis", "OA", ccDiscount, 4, 8},
    {" - Trust Col/Oth", "A", ccOther, 1, 6},
    {" - Trust Oth/Oth", "ON", ccOther, 1, 3},
    {" - Trust SBAA/Oth", "OA", ccOther, 2, 9},
}};

Extended CellValue(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    return t.empty() ? 0 : ParseDecimal(t).value_or(0);
}

std::string Whole10(Extended value) { return Padded(FormatFixed(value, 0, 18)); }
std::string TwoDecimals10(Extended value) { return Padded(FormatFixed(value, 2, 18)); }

std::vector<ChoiceRow>& ChoiceTable::Rows() {
    if (current_ == TCurrent::cuGrid) rows_ = RowsOfGrid(grid_);
    current_ = TCurrent::cuRows; // the caller may change them
    return rows_;
}

const std::vector<ChoiceRow>& ChoiceTable::Rows() const {
    if (current_ == TCurrent::cuGrid) {
        rows_ = RowsOfGrid(grid_);
        current_ = TCurrent::cuBoth;
    }
    return rows_;
}

GridList& ChoiceTable::Grid() {
    if (current_ == TCurrent::cuRows) grid_ = RowsAsGrid(rows_);
    current_ = TCurrent::cuGrid;
    return grid_;
}

const GridList& ChoiceTable::Grid() const {
    if (current_ == TCurrent::cuRows) {
        grid_ = RowsAsGrid(rows_);
        current_ = TCurrent::cuBoth;
    }
    return grid_;
}

bool ChoiceTable::TakeGridRows(const GridList& shown) {
    // Both forms current: the rows, and their texts to compare with.
    std::as_const(*this).Rows();
    std::as_const(*this).Grid();
    if (shown.RowCount() != grid_.RowCount()) {
        rows_ = RowsOfGrid(shown);
        grid_ = shown;
        current_ = TCurrent::cuBoth;
        return true;
    }
    // Only the cells that differ are read again: an edit is a cell or two of thousands.
    bool changed = false;
    for (int r = 0; r < shown.RowCount(); ++r)
        for (int c = 0; c < ccColumnCount; ++c) {
            const std::string& text = shown.Cell(c, r);
            if (text == grid_.Cell(c, r)) continue;
            SetCellText(rows_[r], c, text);
            grid_.SetCell(c, r, text);
            changed = true;
        }
    return changed;
}

ChoiceRowValues ChoiceTable::Row(int row) const {
    static const ChoiceRow kEmptyRow;
    const std::vector<ChoiceRow>& rows = Rows();
    const ChoiceRow& x = row >= 0 && row < static_cast<int>(rows.size()) ? rows[row] : kEmptyRow;
    ChoiceRowValues v;
    v.indexed = x.indexed.Whole();
    v.discount = x.discount.Whole();
    v.other = x.other.Whole();
    v.loss = x.loss.Whole();
    v.collectableApplied = x.collectableApplied.Whole();
    v.otherApplied = x.otherApplied.Whole();
    v.transferredApplied = x.transferredApplied.Whole();
    v.netGain = x.netGain.Value();
    std::string type = Trimmed(x.assetType);
    v.assetType = type.empty() ? "Z" : type;
    v.cls = x.cls;
    v.grouping = OrDefault(x.grouping, "Not Allocated");
    v.choiceRequired = x.ChoiceRequired();
    v.method = x.Method();
    v.canDefer = x.CanDefer();
    v.deferAutomatic = x.DeferAutomatic();
    v.defer = x.Defer();
    return v;
}

Extended ChoiceTable::ColumnTotal(ChoiceAmount ChoiceRow::*column) const {
    Extended sum = 0;
    bool zeroEntered = false;
    for (const ChoiceRow& row : Rows()) {
        const ChoiceAmount& a = row.*column;
        if (a.ZeroEntered())
            zeroEntered = true;
        else
            sum += a.Counted();
    }
    return sum == 0 && zeroEntered ? kExplicitZero : sum;
}

// The grid's own sort over the rows' key cells, so that the order is exactly the one the grid would give to
// the rows standing in `start`: the rows' indices in their new order.
std::vector<std::size_t> ChoiceTable::SortedOrder(std::span<const GridSortKey> keys,
                                                  const std::vector<std::size_t>& start) const {
    const std::vector<ChoiceRow>& rows = Rows();
    const int keyCount = static_cast<int>(keys.size());
    GridList order(keyCount + 1);
    std::vector<GridSortKey> orderKeys;
    for (int k = 0; k < keyCount; ++k) orderKeys.push_back({k, keys[k].kind});
    for (std::size_t i = 0; i < start.size(); ++i) {
        int r = order.AppendRow();
        for (int k = 0; k < keyCount; ++k) order.SetCell(k, r, CellText(rows[start[i]], keys[k].column));
        order.SetCell(keyCount, r, std::to_string(i));
    }
    order.SortRows(orderKeys);
    std::vector<std::size_t> sorted(start.size());
    for (int r = 0; r < order.RowCount(); ++r) sorted[r] = start[std::stoul(order.Cell(keyCount, r))];
    return sorted;
}

void ChoiceTable::Reorder(const std::vector<std::size_t>& order) {
    std::vector<ChoiceRow>& rows = Rows();
    bool inOrder = true;
    for (std::size_t i = 0; i < order.size() && inOrder; ++i) inOrder = order[i] == i;
    if (inOrder) return;
    std::vector<ChoiceRow> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

namespace {

constexpr GridSortKey kSourceOrder[] = {{ccSource, gkNumber}, {ccNumber, gkNumber}, {ccRowCode, gkText}};
constexpr GridSortKey kTypeOrder[] = {{ccAssetType, gkText}, {ccIndexFactor, gkNumber}};

std::vector<std::size_t> Identity(std::size_t n) {
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    return order;
}

} // namespace

std::vector<std::size_t> ChoiceTable::TypeOrder() const { return SortedOrder(kTypeOrder, Identity(Rows().size())); }

void ChoiceTable::SortSourceOrderFrom(const std::vector<std::size_t>& order) {
    Reorder(SortedOrder(kSourceOrder, order));
}

void ChoiceTable::SortSourceOrder() { Reorder(SortedOrder(kSourceOrder, Identity(Rows().size()))); }

void ChoiceTable::SortTypeOrder() { Reorder(TypeOrder()); }

void ChoiceTable::ClearColumns(int first, int last) {
    for (ChoiceRow& row : Rows())
        for (int c = first; c <= last; ++c) SetCellText(row, c, "");
}

void ChoiceTable::Build(FieldTable& fields, Worksheets& worksheets, TWorksheetResults results) {
    rows_.clear();
    current_ = TCurrent::cuRows;
    // The tables' rows are put after the worksheets', where source order has them, so that the sort below
    // finds the rows in order and moves none.
    std::vector<ChoiceRow> tableRows;
    std::vector<ChoiceRow>& rows = tableRows;
    SetCgtActivity(fields, false);
    auto gainOf = [](ChoiceRow& row, int column) -> ChoiceAmount& {
        return column == ccIndexed ? row.indexed : column == ccDiscount ? row.discount : row.other;
    };

    // Trust distribution table.
    StringList trusts;
    if (const StringList* l = fields.GetFieldLst(kTrustTableSource)) trusts = *l;
    for (std::size_t m = 0; m < trusts.size() / kTrustRecordTexts; ++m) {
        SetCgtActivity(fields, true);
        const std::string* rec = &trusts[m * kTrustRecordTexts];
        for (int k = 0; k < 9; ++k) {
            const TrustCategory& cat = kTrustCategories[k];
            const std::string& amount = rec[cat.recordText];
            if (amount.empty()) continue;
            ChoiceRow& row = rows.emplace_back();
            row.grouping = "Other trust";
            row.description = rec[0] + cat.suffix;
            row.SetAssetType(cat.type);
            gainOf(row, cat.gainColumn) =
                cat.factor == 1 ? ChoiceAmount::FromText(amount)
                                : ChoiceAmount::Whole10(ParseDecimal(TrimBlanks(amount)).value_or(0) * cat.factor);
            row.choiceRequired = ChoiceWord::wdNo;
            row.canDefer = ChoiceWord::wdNo;
            auto applied = [&](ChoiceAmount& cell, int text) {
                std::string t = Trimmed(rec[text]);
                if (!t.empty()) cell = ChoiceAmount::FromText(std::move(t));
            };
            applied(row.collectableApplied, cat.recordText + 10);
            applied(row.otherApplied, cat.recordText + 19);
            applied(row.transferredApplied, cat.recordText + 28);
            row.source = ChoiceAmount::General(kTrustTableSource);
            row.number = ChoiceAmount::Whole10(m);
            row.rowCode = TrustCode(k);
        }
    }

    const std::ptrdiff_t trustRows = static_cast<std::ptrdiff_t>(tableRows.size());

    // Manual calculation table: its texts are the row's, read as the grid reads them.
    StringList manual;
    if (const StringList* l = fields.GetFieldLst(kManualTableSource)) manual = *l;
    for (std::size_t m = 0; m < manual.size() / kManualRecordTexts; ++m) {
        SetCgtActivity(fields, true);
        const std::string* rec = &manual[m * kManualRecordTexts];
        if (rec[1].empty()) continue;
        ChoiceRow& row = rows.emplace_back();
        for (int c = 0; c <= 4; ++c) SetCellText(row, c, rec[c]);
        Extended indexed = row.indexed.Value(), discount = row.discount.Value();
        // A discount gain of 0 would be the divisor of the index factor: such a record cannot use either method.
        bool choice = !rec[3].empty() && !rec[4].empty() && (indexed > kExplicitZero || discount > kExplicitZero) &&
                      discount > kExplicitZero;
        if (choice) {
            row.choiceRequired = ChoiceWord::wdYes;
            row.indexFactor = ChoiceAmount::FromText(Padded(FormatFixed(indexed / discount * 100, 5, 18)));
            row.method = ChoiceWord::FromText(Trimmed(rec[6]));
        } else {
            row.choiceRequired = ChoiceWord::wdNo;
        }
        for (int c = 7; c <= 12; ++c) SetCellText(row, c, rec[c]);
        row.otherApplied = ChoiceAmount::FromText(rec[14]);
        row.transferredApplied = ChoiceAmount::FromText(rec[15]);
        row.source = ChoiceAmount::General(kManualTableSource);
        row.number = ChoiceAmount::Whole10(m);
        row.rowCode = "C";
    }

    // The manual table's rows come before the trust table's in source order.
    std::rotate(tableRows.begin(), tableRows.begin() + trustRows, tableRows.end());

    // Asset worksheets, each recalculated from its inputs first so that no stale result reaches the table.
    std::size_t worksheetCount = 0;
    for (int kind = ckShares; kind <= ckOtherCapPay; ++kind) worksheetCount += worksheets.WorksheetCount(kind);
    std::vector<ChoiceRow>& assetRows = rows_;
    assetRows.reserve(worksheetCount + worksheetCount / 4 + tableRows.size() + 1);
    for (int kind = ckShares; kind <= ckOtherCapPay; ++kind) {
        int count = worksheets.WorksheetCount(kind);
        for (int number = 1; number <= count; ++number) {
            SetCgtActivity(fields, true);
            if (KindCalculation(kind) == TKindCalculation::kcNone) {
                worksheets.LoadWorksheet(kind, number);
            } else {
                (void)RecalculateWorksheet(fields, worksheets, kind, number, false);
                if (results == TWorksheetResults::wrStored) {
                    // Read back as stored: what storing leaves out (empty texts, blank lists) reads as empty.
                    (void)worksheets.StoreWorksheet(kind, number);
                    worksheets.LoadWorksheet(kind, number);
                }
            }
            if (IsFifteenYearExempt(fields)) continue; // listed with the 15-year exemption instead
            const StringList* losses = fields.GetFieldLst(kFieldLossesApplied);
            std::string name = fields.GetFieldStr(kFieldAssetDescription);
            auto newRow = [&](std::string code) -> ChoiceRow& {
                ChoiceRow& row = assetRows.emplace_back();
                row.grouping = std::string(KindShortName(kind));
                row.source = ChoiceAmount::General(kind);
                row.number = ChoiceAmount::Whole10(number);
                row.rowCode = std::move(code);
                return row;
            };
            auto applied = [&](ChoiceRow& row, std::size_t collectable, std::size_t other, std::size_t transferred) {
                auto put = [&](ChoiceAmount& cell, std::size_t i) {
                    std::string t = Trimmed(ListText(losses, i));
                    if (!t.empty()) cell = ChoiceAmount::FromText(std::move(t));
                };
                put(row.collectableApplied, collectable);
                put(row.otherApplied, other);
                put(row.transferredApplied, transferred);
            };
            // The two gains of a row that may use either method; both must be at least the explicit zero.
            auto methods = [&](ChoiceRow& row, int indexedField, int discountField) {
                Extended i = fields.GetFieldVal(indexedField), d = fields.GetFieldVal(discountField);
                if (i > 0) row.indexed = ChoiceAmount::Whole10(i);
                if (d > 0) row.discount = ChoiceAmount::Whole10(d);
                if (i < kExplicitZero || d < kExplicitZero) {
                    row.choiceRequired = ChoiceWord::wdNo;
                    return;
                }
                row.choiceRequired = ChoiceWord::wdYes;
                row.indexFactor = ChoiceAmount::FromText(Padded(FormatFixed(i / d * 100, 5, 18)));
                row.method = ChoiceWord::FromText(Trimmed(fields.GetFieldStr(kFieldMethodChosen)));
            };

            if ((kind == ckTrusts || kind == ckOtherTrust) && fields.FieldChecked(kFieldTrustCategories)) {
                for (int k = 0; k < 9; ++k) {
                    Extended amount = fields.GetFieldVal(kFieldTrustCategoryFirst + k);
                    if (!(amount > 0)) continue;
                    const TrustCategory& cat = kTrustCategories[k];
                    ChoiceRow& row = newRow(TrustCode(k));
                    row.description = name + (k == 3 ? " - Trust Col/Disc" : cat.suffix);
                    row.SetAssetType(cat.type);
                    gainOf(row, cat.gainColumn) = ChoiceAmount::Whole10(amount * cat.factor);
                    row.choiceRequired = ChoiceWord::wdNo;
                    row.canDefer = ChoiceWord::wdNo;
                    applied(row, 5 + 2 * k, 6 + 2 * k, 25 + k);
                }
            }
            if ((kind == ckShares || kind == ckTrusts || kind == ckOtherTrust || kind == ckOtherAssets ||
                 kind == ckCreationOfRights) &&
                fields.FieldChecked(kFieldPaymentGainThisYear)) {
                ChoiceRow& row = newRow("B");
                row.description = name + " - Non-ass receipt";
                row.SetAssetType("ON");
                methods(row, kFieldPaymentIndexedGain, kFieldPaymentDiscountGain);
                Extended other = fields.GetFieldVal(kFieldPaymentOtherGain);
                if (other > kExplicitZero) row.other = ChoiceAmount::Whole10(other);
                row.canDefer = ChoiceWord::wdNo;
                applied(row, 3, 4, 24);
            }
            // A loss with nothing received still leaves field 1196 unchecked; its loss counts all the same.
            if (fields.FieldChecked(kFieldHasProceeds) || fields.GetFieldVal(kFieldLoss) >= 1) {
                ChoiceRow& row = newRow("C");
                row.description = name + " - Disposal";
                row.SetAssetType(fields.GetFieldStr(kFieldAssetType));
                methods(row, kFieldIndexedGain, kFieldDiscountGain);
                Extended other = fields.GetFieldVal(kFieldOtherGain), loss = fields.GetFieldVal(kFieldLoss);
                if (other > 0) row.other = ChoiceAmount::Whole10(other);
                if (loss > 0) row.loss = ChoiceAmount::Whole10(loss);
                if (fields.FieldChecked(kFieldRolloverYes)) {
                    row.canDefer = ChoiceWord::wdYes;
                    if (fields.FieldChecked(kFieldRolloverMarriageYes))
                        row.deferAutomatic = ChoiceWord::wdYes;
                    else
                        row.defer = ChoiceWord::FromText(Trimmed(fields.GetFieldStr(kFieldDeferralChosen)));
                } else {
                    row.canDefer = ChoiceWord::wdNo;
                }
                applied(row, 1, 2, 23);
            }
        }
    }
    worksheets.ClearWorksheetBlocks();
    worksheets.SetCurrent(0, 0);

    std::move(tableRows.begin(), tableRows.end(), std::back_inserter(rows_));
    if (rows_.empty()) rows_.emplace_back();
    SortSourceOrder();
    CountLossPools();
    fields.SetFieldVal(kFieldChoiceTableLosses, ColumnTotal(&ChoiceRow::loss));
}

// A deferred row reports no loss this year, so its loss stays out of the pools.
void ChoiceTable::CountLossPools() {
    currentCollectable_ = currentOther_ = 0;
    for (const ChoiceRow& row : Rows()) {
        if (row.Deferred()) continue;
        (row.cls.Collectable() ? currentCollectable_ : currentOther_) += row.loss.Whole();
    }
}

Extended ChoiceTable::AvailableCollectable(const FieldTable& fields) const {
    return currentCollectable_ + fields.GetFieldVal(kFieldPriorCollectableLosses) -
           Truncate(ColumnTotal(&ChoiceRow::collectableApplied));
}

Extended ChoiceTable::AvailableOther(const FieldTable& fields) const {
    return currentOther_ + fields.GetFieldVal(kFieldPriorOtherLosses) - Truncate(ColumnTotal(&ChoiceRow::otherApplied));
}

ChoiceTable::Applied ChoiceTable::TakeApplied() const {
    Applied a;
    a.t12 = Truncate(ColumnTotal(&ChoiceRow::collectableApplied));
    a.t14 = Truncate(ColumnTotal(&ChoiceRow::otherApplied));
    a.t15 = Truncate(ColumnTotal(&ChoiceRow::transferredApplied));
    a.currentCollectable = std::min(a.t12, currentCollectable_);
    a.priorCollectable = a.t12 - a.currentCollectable;
    a.currentOther = std::min(a.t14, currentOther_);
    a.priorOther = a.t14 - a.currentOther;
    return a;
}

void ChoiceTable::Recompute(FieldTable& fields) {
    StringList activeGains;
    netCapitalGainKnown_ = true;
    for (ChoiceRow& row : Rows()) {
        const bool deferred = row.Deferred();
        if (!deferred && row.IsChoice() && !(row.loss.Whole() > 0) && !row.MethodChosen()) netCapitalGainKnown_ = false;
        if (deferred) {
            row.collectableApplied = row.otherApplied = row.transferredApplied = ChoiceAmount();
            row.netGain = ChoiceAmount::General(0);
            continue;
        }
        Extended applied = row.collectableApplied.Whole() + row.otherApplied.Whole() + row.transferredApplied.Whole();
        int position = 0; // 1 indexation, 2 discount, 3 other
        Extended net = 0;
        const TChoiceRequired required = row.ChoiceRequired();
        if (required == TChoiceRequired::crYes) {
            if (row.Method() == TMethod::mdIndexed)
                position = 1, net = row.indexed.Whole() - applied;
            else if (row.Method() == TMethod::mdDiscount)
                position = 2, net = (row.discount.Whole() - applied) / 2;
        } else if (required == TChoiceRequired::crNo) {
            if (row.indexed.Whole() > 0)
                position = 1, net = row.indexed.Whole() - applied;
            else if (row.discount.Whole() > 0)
                position = 2, net = (row.discount.Whole() - applied) / 2;
            else if (row.other.Whole() > 0)
                position = 3, net = row.other.Whole() - applied;
        }
        if (position == 0) continue;
        row.netGain = net == 0 ? ChoiceAmount::General(0) : ChoiceAmount::TwoDecimals10(net);
        if (row.cls.Known() && row.cls.active) {
            // The stored list of active gains: its texts as the table spells them.
            StringList rec(9);
            rec[0] = row.description;
            rec[position] = row.netGain.Text();
            rec[7] = row.source.Text();
            rec[8] = row.number.Text();
            activeGains.insert(activeGains.end(), rec.begin(), rec.end());
        }
    }
    fields.SetFieldLst(kFieldActiveGains, std::move(activeGains));

    CountLossPools();
    applied_ = TakeApplied();
    auto unapplied = [&](Extended t, Extended current, Extended prior, int col) {
        if (t > current) {
            unapplied_[1][col] = 0;
            unapplied_[0][col] = prior - (t - current);
        } else {
            unapplied_[1][col] = current - t;
            unapplied_[0][col] = prior;
        }
    };
    unapplied(applied_.t12, currentCollectable_, fields.GetFieldVal(kFieldPriorCollectableLosses), 0);
    unapplied(applied_.t14, currentOther_, fields.GetFieldVal(kFieldPriorOtherLosses), 1);

    // Shown, never written: the return's net capital gain (1578, 174) is the schedule's, which also counts the
    // concessions and rounds the discount once per line.
    netCapitalGain_ = Truncate(ColumnTotal(&ChoiceRow::netGain));
}

std::optional<TableRefusal> ChoiceTable::Validate(const FieldTable& fields) const {
    const std::vector<ChoiceRow>& rows = Rows();
    Extended collectableGains = 0, otherGains = 0;
    bool transferredTaker = false;
    for (const ChoiceRow& row : rows) {
        if (!row.netGain.Blank()) (row.cls.Collectable() ? collectableGains : otherGains) += row.netGain.Value();
        if (!row.Deferred() && !row.transferredApplied.Blank()) transferredTaker = true;
    }
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ChoiceRow& row = rows[r];
        auto filledAbove = [](const ChoiceAmount& a) { return !a.Empty() && a.Value() > kExplicitZero; };
        const bool deferred = row.Deferred();
        const char* message = nullptr;
        if (row.CanDefer() && row.Defer() == TDeferAnswer::daUnanswered && !row.DeferAutomatic())
            message = "You must advise if you wish to defer a gain that can be deferred.";
        else if (deferred && filledAbove(row.netGain))
            message = "If gain is deferred, net gain must be zero.";
        else if (deferred && (filledAbove(row.collectableApplied) || filledAbove(row.otherApplied)))
            message = "A loss cannot be applied against a deferred gain.";
        else if (row.IsChoice() && !row.MethodChosen())
            message = "You must choose the method you wish to use.";
        else if (!row.netGain.Empty() && row.netGain.Value() < -kExplicitZero)
            message = "A loss applied cannot result in a negative gain.";
        if (message) return TableRefusal{message, r, ccIndexed};
    }
    // A gain or loss the schedule has no line for would leave the year without a word; checked before the
    // loss pools, which count it.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ChoiceRow& row = rows[r];
        bool amounts = !row.indexed.Blank() || !row.discount.Blank() || !row.other.Blank() || !row.loss.Blank();
        if (amounts && !row.cls.Known()) return TableRefusal{kAssetTypeMissingMessage, r, ccAssetType};
    }
    Applied a = TakeApplied();
    Extended transferredIn = fields.GetFieldVal(kFieldLossesTransferredIn);
    auto refuse = [](std::string message) { return TableRefusal{std::move(message), 0, ccIndexed}; };
    if (AvailableCollectable(fields) > kExplicitZero && collectableGains > kExplicitZero)
        return refuse("Collectable losses must be applied until available collectable gains are exhausted.");
    // Other losses reduce collectable gains too.
    if (AvailableOther(fields) > kExplicitZero && otherGains + collectableGains > kExplicitZero)
        return refuse("Losses must be applied until available gains are exhausted.");
    if (currentCollectable_ + fields.GetFieldVal(kFieldPriorCollectableLosses) < a.t12)
        return refuse("Collectable losses applied cannot be more than available.");
    if (currentOther_ + fields.GetFieldVal(kFieldPriorOtherLosses) < a.t14) return refuse("Other losses applied cannot be more than available.");
    // Only a row that already carries transferred-in losses can take more; with none the user has no way to comply.
    if (transferredTaker && a.t15 < transferredIn)
        return refuse("Check Capital losses transferred in. Losses cannot be transferred in unless they can be applied.");
    if (a.t15 > transferredIn)
        return refuse("Check Capital losses transferred in applied. Capital losses transferred in applied cannot be more "
                      "than available.\rIf necessary click prev and adjust the amount of capital losses transferred "
                      "in.\rTotal capital losses transferred in applied are " +
                      Whole10(a.t15));
    return std::nullopt;
}

void ChoiceTable::StoreChoices(FieldTable& fields, Worksheets& worksheets) const {
    const std::vector<ChoiceRow>& rows = Rows();
    const StringList* trustList = fields.GetFieldLst(kTrustTableSource);
    const StringList* manualList = fields.GetFieldLst(kManualTableSource);
    StringList trusts = trustList ? *trustList : StringList{};
    StringList manual = manualList ? *manualList : StringList{};
    auto recordText = [](StringList& list, std::size_t width, std::size_t record, std::size_t text) -> std::string& {
        if (list.size() < (record + 1) * width) list.resize((record + 1) * width);
        return list[record * width + text];
    };
    // The rows of each source record, wherever the table's order put them: a record stored once per
    // stretch of its rows would keep only the last stretch's losses. Kinds come in ascending order.
    std::map<std::pair<int, int>, std::vector<int>> records;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) records[{rows[r].Source(), rows[r].Number()}].push_back(r);
    // A row's part of its source: the trust category 0..8, or -1.
    auto trustCategory = [](const std::string& code) {
        return code.size() == 2 && code[0] == 'A' && code[1] >= '1' && code[1] <= '9' ? code[1] - '1' : -1;
    };
    for (const auto& [key, members] : records) {
        const auto [source, number] = key;
        if (source == kTrustTableSource && number >= 0) {
            for (int i : members) {
                const ChoiceRow& row = rows[i];
                int k = trustCategory(row.rowCode);
                if (k < 0) continue;
                int c = kTrustCategories[k].recordText;
                recordText(trusts, kTrustRecordTexts, number, c + 10) = row.collectableApplied.Text();
                recordText(trusts, kTrustRecordTexts, number, c + 19) = row.otherApplied.Text();
                recordText(trusts, kTrustRecordTexts, number, c + 28) = row.transferredApplied.Text();
            }
        } else if (source == kManualTableSource && number >= 0) {
            for (int i : members)
                for (int col : {ccMethod, ccDefer, ccCollectableApplied, ccOtherApplied, ccTransferredApplied})
                    recordText(manual, kManualRecordTexts, number, col) = CellText(rows[i], col);
        } else if (source >= ckShares && source <= ckOtherCapPay && number >= 1) {
            // Only asset worksheets are worksheets: the two tables' source numbers are list fields.
            // A row of a worksheet deleted since the table was built.
            if (number > worksheets.WorksheetCount(source)) continue;
            worksheets.LoadWorksheet(source, number);
            StringList losses(kLossesAppliedTexts, " ");
            losses[0] = "Losses Applied";
            for (int i : members) {
                const ChoiceRow& row = rows[i];
                const std::string& code = row.rowCode;
                std::size_t c = 0, o = 0, t = 0;
                if (code == "C") {
                    c = 1, o = 2, t = 23;
                } else if (code == "B") {
                    c = 3, o = 4, t = 24;
                } else if (int k = trustCategory(code); k >= 0) {
                    c = 5 + 2 * k, o = 6 + 2 * k, t = 25 + k;
                } else {
                    continue;
                }
                losses[c] = row.collectableApplied.Text();
                losses[o] = row.otherApplied.Text();
                losses[t] = row.transferredApplied.Text();
                if (code == "B" || code == "C") {
                    fields.SetFieldStr(kFieldMethodChosen, row.method.Text());
                    fields.SetFieldStr(kFieldDeferralChosen, row.defer.Text());
                }
            }
            fields.SetFieldLst(kFieldLossesApplied, std::move(losses));
            worksheets.StoreWorksheetAndEnd(source, number);
        }
    }
    if (trustList || !trusts.empty()) fields.SetFieldLst(kTrustTableSource, std::move(trusts));
    if (manualList || !manual.empty()) fields.SetFieldLst(kManualTableSource, std::move(manual));
}

} // namespace varlo
