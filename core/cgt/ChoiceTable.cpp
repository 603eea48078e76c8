/*
 * Builds the capital gains choice table as a text grid from three sources, the trust distribution
 * list, the manual calculation list and each asset worksheet, then derives net gains and loss
 * pools from it, checks it and writes the user's choices and applied losses back. Build fills and
 * sorts the grid and counts the pools; Recompute writes each row's net gain, the active gains list
 * and the unapplied losses; Validate returns the first refusal; StoreChoices groups rows by source
 * record and writes them back. Row() parses a grid row afresh on each call. currentCollectable_
 * and currentOther_ are set only by CountLossPools and read by AvailableCollectable,
 * AvailableOther, TakeApplied and Validate, so they hold whatever the last Build or Recompute
 * counted.
 */
#include "cgt/ChoiceTable.h"

#include <algorithm>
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

// Widths of the flat stored lists: record m starts at text m times the width, and a trailing
// partial record is dropped by the integer division in Build.
constexpr int kTrustRecordTexts = 41;
constexpr int kManualRecordTexts = 21;
constexpr int kLossesAppliedTexts = 34;

// Left-pads to ten characters; longer texts are returned unchanged.
std::string Padded(std::string text) {
    if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
    return text;
}

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// "A1".."A9" for the categories 0..8.
std::string TrustCode(int k) { return std::string{'A', static_cast<char>('1' + k)}; }

// Only an empty text takes the default; a text of blanks is kept.
std::string OrDefault(const std::string& text, const char* defaultText) {
    return text.empty() ? std::string(defaultText) : text;
}

// Texts beyond the end of a stored list read as empty.
const std::string& ListText(const StringList* list, std::size_t i) {
    // A static empty string lets a reference be returned for a null list or an index past its end.
    static const std::string empty;
    return list && i < list->size() ? (*list)[i] : empty;
}

} // namespace

// The nine categories of a trust distribution, A1..A9.
struct TrustCategory {
    const char* suffix;
    const char* type;
    // Which of the three gain columns the category's amount goes into.
    int gainColumn;
    // Multiplier applied before the amount enters the grid; with 1 the stored text is copied
    // verbatim, otherwise it is parsed and re-spelled, e.g. 25 for SBAA/Dis gives 100.
    int factor;
    // Its applied losses sit at this text plus 10, 19 and 28, read by Build and written by
    // StoreChoices.
    int recordText; // text of the trust distribution table record
};
// Index k is category A(k+1) for TrustCode, and the worksheet losses list holds its texts at 5+2k,
// 6+2k and 25+k.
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

// Blanks are trimmed first; an empty or unparsable text reads as 0.
Extended CellValue(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    return t.empty() ? 0 : ParseDecimal(t).value_or(0);
}

// Text forms, unlike ChoiceAmount's spellings: FormatFixed with zero or two decimals, padded to
// ten.
std::string Whole10(Extended value) { return Padded(FormatFixed(value, 0, 18)); }
std::string TwoDecimals10(Extended value) { return Padded(FormatFixed(value, 2, 18)); }

// Amount cells are rounded to whole dollars with NearestEven while the net gain keeps its cents;
// an empty asset type is shown as "Z" but its class comes from the empty text, and words must
// match exactly, so "yes" in the defer cell reads as No.
ChoiceRowValues ChoiceTable::Row(int row) const {
    auto cell = [&](int col) -> const std::string& { return grid_.Cell(col, row); };
    auto amount = [&](int col) {
        const std::string& text = cell(col);
        return text.empty() ? Extended(0) : NearestEven(CellValue(text)); // most cells are empty
    };
    ChoiceRowValues v;
    v.indexed = amount(ccIndexed);
    v.discount = amount(ccDiscount);
    v.other = amount(ccOther);
    v.loss = amount(ccLoss);
    v.collectableApplied = amount(ccCollectableApplied);
    v.otherApplied = amount(ccOtherApplied);
    v.transferredApplied = amount(ccTransferredApplied);
    v.netGain = CellValue(cell(ccNetGain));
    std::string type = Trimmed(cell(ccAssetType));
    v.assetType = type.empty() ? "Z" : type;
    v.cls = AssetClass::Of(type);
    v.grouping = OrDefault(cell(ccGrouping), "Not Allocated");
    const std::string& required = cell(ccChoiceRequired);
    v.choiceRequired = required.empty() || required == "No" ? TChoiceRequired::crNo
                       : required == "Yes"                  ? TChoiceRequired::crYes
                                                            : TChoiceRequired::crOther;
    const std::string& method = cell(ccMethod);
    v.method = method.empty() || method == "None" ? TMethod::mdNone
               : method == MethodText(TMethod::mdIndexed)  ? TMethod::mdIndexed
               : method == MethodText(TMethod::mdDiscount) ? TMethod::mdDiscount
                                                           : TMethod::mdOther;
    // Only the exact text "Yes" counts; anything else, empty included, is false.
    v.canDefer = cell(ccCanDefer) == YesNoText(true);
    v.deferAutomatic = cell(ccDeferAutomatic) == YesNoText(true);
    const std::string& defer = cell(ccDefer);
    v.defer = defer.empty() ? TDeferAnswer::daUnanswered
              : defer == YesNoText(true) ? TDeferAnswer::daYes
                                         : TDeferAnswer::daNo;
    return v;
}

const char* MethodText(TMethod method) {
    switch (method) {
    case TMethod::mdIndexed: return "Indexed";
    case TMethod::mdDiscount: return "Discount";
    case TMethod::mdNone:
    case TMethod::mdOther: break;
    }
    return "";
}

const char* YesNoText(bool yes) { return yes ? "Yes" : "No"; }

// Orders rows by source and record number as numbers, then row code as text, so each record's rows
// sit together with "A1".."A9" before "B" before "C".
void ChoiceTable::SortSourceOrder() {
    static constexpr GridSortKey keys[] = {{ccSource, gkNumber}, {ccNumber, gkNumber}, {ccRowCode, gkText}};
    grid_.SortRows(keys);
}

// Orders rows by asset type text, then by index factor as a number.
void ChoiceTable::SortTypeOrder() {
    static constexpr GridSortKey keys[] = {{ccAssetType, gkText}, {ccIndexFactor, gkNumber}};
    grid_.SortRows(keys);
}

// Both column bounds are inclusive, and every row is cleared.
void ChoiceTable::ClearColumns(int first, int last) {
    for (int r = 0; r < grid_.RowCount(); ++r)
        for (int c = first; c <= last; ++c) grid_.SetCell(c, r, "");
}

// Rebuilds the grid from scratch. results chooses whether worksheet results are read as just
// calculated or as storing and reloading leaves them.
void ChoiceTable::Build(FieldTable& fields, Worksheets& worksheets, TWorksheetResults results) {
    grid_ = GridList(ccColumnCount);
    // Cleared here and set again for each record or worksheet visited, even one that yields no
    // row.
    SetCgtActivity(fields, false);

    // Trust distribution table.
    StringList trusts;
    if (const StringList* l = fields.GetFieldLst(kTrustTableSource)) trusts = *l;
    // m counts from 0, and that index is what the row's number cell holds and what StoreChoices
    // writes back to.
    for (std::size_t m = 0; m < trusts.size() / kTrustRecordTexts; ++m) {
        SetCgtActivity(fields, true);
        const std::string* rec = &trusts[m * kTrustRecordTexts];
        for (int k = 0; k < 9; ++k) {
            const TrustCategory& cat = kTrustCategories[k];
            const std::string& amount = rec[cat.recordText];
            // Only an empty text skips the category; a blank-only amount still makes a row.
            if (amount.empty()) continue;
            int r = grid_.AppendRow();
            grid_.SetCell(ccGrouping, r, "Other trust");
            grid_.SetCell(ccDescription, r, rec[0] + cat.suffix);
            grid_.SetCell(ccAssetType, r, cat.type);
            grid_.SetCell(cat.gainColumn, r,
                          cat.factor == 1 ? amount : Whole10(ParseDecimal(TrimBlanks(amount)).value_or(0) * cat.factor));
            grid_.SetCell(ccChoiceRequired, r, "No");
            grid_.SetCell(ccCanDefer, r, "No");
            auto applied = [&](int col, int text) {
                // Trimmed so that blank texts leave the applied cell empty.
                std::string t = Trimmed(rec[text]);
                if (!t.empty()) grid_.SetCell(col, r, t);
            };
            applied(ccCollectableApplied, cat.recordText + 10);
            applied(ccOtherApplied, cat.recordText + 19);
            applied(ccTransferredApplied, cat.recordText + 28);
            grid_.SetCell(ccSource, r, std::to_string(kTrustTableSource));
            grid_.SetCell(ccNumber, r, Whole10(m));
            grid_.SetCell(ccRowCode, r, TrustCode(k));
        }
    }

    // Manual calculation table.
    StringList manual;
    if (const StringList* l = fields.GetFieldLst(kManualTableSource)) manual = *l;
    for (std::size_t m = 0; m < manual.size() / kManualRecordTexts; ++m) {
        SetCgtActivity(fields, true);
        const std::string* rec = &manual[m * kManualRecordTexts];
        // A record with an empty second text makes no row but still counts toward activity and
        // keeps its index m.
        if (rec[1].empty()) continue;
        int r = grid_.AppendRow();
        // The manual record's first texts share the grid's column ids, copied position for
        // position, as are texts 7 to 12 below.
        for (int c = 0; c <= 4; ++c) grid_.SetCell(c, r, rec[c]);
        Extended indexed = CellValue(rec[3]), discount = CellValue(rec[4]);
        // A discount gain of 0 would be the divisor of the index factor: such a record cannot use either method.
        bool choice = !rec[3].empty() && !rec[4].empty() && (indexed > kExplicitZero || discount > kExplicitZero) &&
                      discount > kExplicitZero;
        if (choice) {
            grid_.SetCell(ccChoiceRequired, r, "Yes");
            // Indexed gain as a percentage of discount gain to five decimals: 300 and 400 give
            // "75.00000" padded to ten.
            grid_.SetCell(ccIndexFactor, r, Padded(FormatFixed(indexed / discount * 100, 5, 18)));
            grid_.SetCell(ccMethod, r, Trimmed(rec[6]));
        } else {
            grid_.SetCell(ccChoiceRequired, r, "No");
        }
        for (int c = 7; c <= 12; ++c) grid_.SetCell(c, r, rec[c]);
        grid_.SetCell(ccOtherApplied, r, rec[14]);
        grid_.SetCell(ccTransferredApplied, r, rec[15]);
        grid_.SetCell(ccSource, r, std::to_string(kManualTableSource));
        grid_.SetCell(ccNumber, r, Whole10(m));
        grid_.SetCell(ccRowCode, r, "C");
    }

    // Asset worksheets, each recalculated from its inputs first so that no stale result reaches the table.
    for (int kind = ckShares; kind <= ckOtherCapPay; ++kind) {
        int count = worksheets.WorksheetCount(kind);
        for (int number = 1; number <= count; ++number) {
            SetCgtActivity(fields, true);
            // Kinds with no calculation are only loaded, not recalculated.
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
            // The worksheet has already counted as CGT activity.
            if (IsFifteenYearExempt(fields)) continue; // listed with the 15-year exemption instead
            // May be null; ListText then reads every losses text as empty.
            const StringList* losses = fields.GetFieldLst(kFieldLossesApplied);
            std::string name = fields.GetFieldStr(kFieldAssetDescription);
            auto newRow = [&](const std::string& code) {
                int r = grid_.AppendRow();
                grid_.SetCell(ccGrouping, r, std::string(KindShortName(kind)));
                grid_.SetCell(ccSource, r, std::to_string(kind));
                grid_.SetCell(ccNumber, r, Whole10(number));
                grid_.SetCell(ccRowCode, r, code);
                return r;
            };
            // Positions in the worksheet losses list: disposal row 1, 2, 23; receipt row 1 higher
            // in each pool's first slots (3, 4, 24); category k 5+2k, 6+2k, 25+k, the same layout
            // StoreChoices writes.
            auto applied = [&](int r, std::size_t collectable, std::size_t other, std::size_t transferred) {
                auto put = [&](int col, std::size_t i) {
                    std::string t = Trimmed(ListText(losses, i));
                    if (!t.empty()) grid_.SetCell(col, r, t);
                };
                put(ccCollectableApplied, collectable);
                put(ccOtherApplied, other);
                put(ccTransferredApplied, transferred);
            };
            // The two gains of a row that may use either method; both must be at least the explicit zero.
            auto methods = [&](int r, int indexedField, int discountField) {
                // Each gain is shown only when above 0, but the row is a choice only when neither
                // is below kExplicitZero; then the index factor and the stored method are written.
                Extended i = fields.GetFieldVal(indexedField), d = fields.GetFieldVal(discountField);
                if (i > 0) grid_.SetCell(ccIndexed, r, Whole10(i));
                if (d > 0) grid_.SetCell(ccDiscount, r, Whole10(d));
                if (i < kExplicitZero || d < kExplicitZero) {
                    grid_.SetCell(ccChoiceRequired, r, "No");
                    return;
                }
                grid_.SetCell(ccChoiceRequired, r, "Yes");
                grid_.SetCell(ccIndexFactor, r, Padded(FormatFixed(i / d * 100, 5, 18)));
                grid_.SetCell(ccMethod, r, Trimmed(fields.GetFieldStr(kFieldMethodChosen)));
            };

            // Category rows come only from these two kinds and only when the categories field is
            // checked; each positive category amount gets its own row A1..A9.
            if ((kind == ckTrusts || kind == ckOtherTrust) && fields.FieldChecked(kFieldTrustCategories)) {
                for (int k = 0; k < 9; ++k) {
                    Extended amount = fields.GetFieldVal(kFieldTrustCategoryFirst + k);
                    if (!(amount > 0)) continue;
                    const TrustCategory& cat = kTrustCategories[k];
                    int r = newRow(TrustCode(k));
                    // Category 3 (A4) is described as " - Trust Col/Disc" here, where the trust
                    // table uses its suffix.
                    grid_.SetCell(ccDescription, r, name + (k == 3 ? " - Trust Col/Disc" : cat.suffix));
                    grid_.SetCell(ccAssetType, r, cat.type);
                    grid_.SetCell(cat.gainColumn, r, Whole10(amount * cat.factor));
                    grid_.SetCell(ccChoiceRequired, r, "No");
                    grid_.SetCell(ccCanDefer, r, "No");
                    applied(r, 5 + 2 * k, 6 + 2 * k, 25 + k);
                }
            }
            // A non-assessable receipt row "B" comes only from these five kinds.
            if ((kind == ckShares || kind == ckTrusts || kind == ckOtherTrust || kind == ckOtherAssets ||
                 kind == ckCreationOfRights) &&
                fields.FieldChecked(kFieldPaymentGainThisYear)) {
                int r = newRow("B");
                grid_.SetCell(ccDescription, r, name + " - Non-ass receipt");
                grid_.SetCell(ccAssetType, r, "ON");
                methods(r, kFieldPaymentIndexedGain, kFieldPaymentDiscountGain);
                Extended other = fields.GetFieldVal(kFieldPaymentOtherGain);
                // The receipt's other gain is shown above kExplicitZero, the disposal's below only
                // above 0.
                if (other > kExplicitZero) grid_.SetCell(ccOther, r, Whole10(other));
                grid_.SetCell(ccCanDefer, r, "No");
                applied(r, 3, 4, 24);
            }
            // A loss with nothing received still leaves field 1196 unchecked; its loss counts all the same.
            if (fields.FieldChecked(kFieldHasProceeds) || fields.GetFieldVal(kFieldLoss) >= 1) {
                int r = newRow("C");
                grid_.SetCell(ccDescription, r, name + " - Disposal");
                grid_.SetCell(ccAssetType, r, fields.GetFieldStr(kFieldAssetType));
                methods(r, kFieldIndexedGain, kFieldDiscountGain);
                Extended other = fields.GetFieldVal(kFieldOtherGain), loss = fields.GetFieldVal(kFieldLoss);
                if (other > 0) grid_.SetCell(ccOther, r, Whole10(other));
                if (loss > 0) grid_.SetCell(ccLoss, r, Whole10(loss));
                // A rollover lets the gain be deferred: with the marriage answer it defers
                // automatically and asks nothing; otherwise the stored deferral answer is shown.
                if (fields.FieldChecked(kFieldRolloverYes)) {
                    grid_.SetCell(ccCanDefer, r, "Yes");
                    if (fields.FieldChecked(kFieldRolloverMarriageYes))
                        grid_.SetCell(ccDeferAutomatic, r, "Yes");
                    else
                        grid_.SetCell(ccDefer, r, Trimmed(fields.GetFieldStr(kFieldDeferralChosen)));
                } else {
                    grid_.SetCell(ccCanDefer, r, "No");
                }
                applied(r, 1, 2, 23);
            }
        }
    }
    // Leaves no worksheet loaded once all have been read.
    worksheets.ClearWorksheetBlocks();
    worksheets.SetCurrent(0, 0);

    // An empty table still gets one blank row, so the grid never has zero rows.
    if (grid_.RowCount() == 0) grid_.AppendRow();
    SortSourceOrder();
    CountLossPools();
    fields.SetFieldVal(kFieldChoiceTableLosses, grid_.ColumnTotal(ccLoss));
}

// A deferred row reports no loss this year, so its loss stays out of the pools.
void ChoiceTable::CountLossPools() {
    // Reset before summing, since each call counts from scratch; each non-deferred row's
    // whole-dollar loss goes to the collectable or the other pool by its class.
    currentCollectable_ = currentOther_ = 0;
    for (int r = 0; r < grid_.RowCount(); ++r) {
        ChoiceRowValues v = Row(r);
        if (v.Deferred()) continue;
        (v.cls.Collectable() ? currentCollectable_ : currentOther_) += v.loss;
    }
}

Extended ChoiceTable::AvailableCollectable(const FieldTable& fields) const {
    // Current pool plus prior losses less what is applied: current 500, prior 200 and an applied
    // total of 650.4 leave 50.
    return currentCollectable_ + fields.GetFieldVal(kFieldPriorCollectableLosses) - Truncate(grid_.ColumnTotal(ccCollectableApplied));
}

Extended ChoiceTable::AvailableOther(const FieldTable& fields) const {
    return currentOther_ + fields.GetFieldVal(kFieldPriorOtherLosses) - Truncate(grid_.ColumnTotal(ccOtherApplied));
}

// Applied losses are taken from the current year's pool first, the rest from prior years: t12 700
// with a current pool of 500 gives 500 current and 200 prior.
ChoiceTable::Applied ChoiceTable::TakeApplied() const {
    Applied a;
    a.t12 = Truncate(grid_.ColumnTotal(ccCollectableApplied));
    a.t14 = Truncate(grid_.ColumnTotal(ccOtherApplied));
    a.t15 = Truncate(grid_.ColumnTotal(ccTransferredApplied));
    a.currentCollectable = std::min(a.t12, currentCollectable_);
    a.priorCollectable = a.t12 - a.currentCollectable;
    a.currentOther = std::min(a.t14, currentOther_);
    a.priorOther = a.t14 - a.currentOther;
    return a;
}

// Writes each row's net gain from its method, chosen or implied. The net gain counts as known only
// if every undeferred choice row without a loss has a method.
void ChoiceTable::Recompute(FieldTable& fields) {
    StringList activeGains;
    netCapitalGainKnown_ = true;
    for (int r = 0; r < grid_.RowCount(); ++r) {
        ChoiceRowValues v = Row(r);
        if (!v.Deferred() && v.IsChoice() && !(v.loss > 0) && !v.MethodChosen())
            netCapitalGainKnown_ = false;
        // A deferred row keeps no applied losses and reports a net gain of "0".
        if (v.Deferred()) {
            grid_.SetCell(ccCollectableApplied, r, "");
            grid_.SetCell(ccOtherApplied, r, "");
            grid_.SetCell(ccTransferredApplied, r, "");
            grid_.SetCell(ccNetGain, r, "0");
            continue;
        }
        Extended applied = v.collectableApplied + v.otherApplied + v.transferredApplied;
        int position = 0; // 1 indexation, 2 discount, 3 other
        Extended net = 0;
        // A choice row uses its chosen method; a row needing no choice takes the first positive of
        // indexed, discount and other. Discount gains halve after losses: 1000 less 200 applied
        // gives 400. An other-text row gets no position.
        if (v.choiceRequired == TChoiceRequired::crYes) {
            if (v.method == TMethod::mdIndexed)
                position = 1, net = v.indexed - applied;
            else if (v.method == TMethod::mdDiscount)
                position = 2, net = (v.discount - applied) / 2;
        } else if (v.choiceRequired == TChoiceRequired::crNo) {
            if (v.indexed > 0)
                position = 1, net = v.indexed - applied;
            else if (v.discount > 0)
                position = 2, net = (v.discount - applied) / 2;
            else if (v.other > 0)
                position = 3, net = v.other - applied;
        }
        // A row with no position keeps whatever net gain text it had.
        if (position == 0) continue;
        // Zero is written as "0", anything else with two decimals, e.g. 400 as "    400.00".
        grid_.SetCell(ccNetGain, r, net == 0 ? std::string("0") : TwoDecimals10(net));
        if (v.cls.Known() && v.cls.active) {
            // Nine texts per record: description, the net gain in the text for its position 1 to
            // 3, the other two empty, then source and number.
            StringList rec(9);
            rec[0] = grid_.Cell(ccDescription, r);
            rec[position] = grid_.Cell(ccNetGain, r);
            rec[7] = grid_.Cell(ccSource, r);
            rec[8] = grid_.Cell(ccNumber, r);
            activeGains.insert(activeGains.end(), rec.begin(), rec.end());
        }
    }
    fields.SetFieldLst(kFieldActiveGains, std::move(activeGains));

    // Recounted because a row's deferral may have changed since the last count.
    CountLossPools();
    applied_ = TakeApplied();
    // Index [1] is the current pool left, [0] the prior; column 0 collectable, 1 other. Applied
    // beyond the current pool comes from prior: 700 applied, current 500, prior 300 leaves 0 and
    // 100.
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
    netCapitalGain_ = Truncate(grid_.ColumnTotal(ccNetGain));
}

// Row checks run top to bottom and return the first message, pointed at that row; asset types come
// next; the pool checks last, pointed at row 0. Returns nothing when all pass.
std::optional<TableRefusal> ChoiceTable::Validate(const FieldTable& fields) const {
    Extended collectableGains = 0, otherGains = 0;
    bool transferredTaker = false;
    for (int r = 0; r < grid_.RowCount(); ++r) {
        const std::string& net = grid_.Cell(ccNetGain, r);
        // Gains are summed by the class of each row's asset type, from the net gain texts
        // Recompute wrote.
        if (!TrimBlanks(net).empty()) (AssetClass::Of(grid_.Cell(ccAssetType, r)).Collectable() ? collectableGains : otherGains) += CellValue(net);
        ChoiceRowValues v = Row(r);
        if (!v.Deferred() && !TrimBlanks(grid_.Cell(ccTransferredApplied, r)).empty()) transferredTaker = true;
    }
    for (int r = 0; r < grid_.RowCount(); ++r) {
        ChoiceRowValues v = Row(r);
        auto filledAbove = [&](int col) {
            const std::string& t = grid_.Cell(col, r);
            // An empty cell or one not above kExplicitZero counts as not filled.
            return !t.empty() && CellValue(t) > kExplicitZero;
        };
        const char* message = nullptr;
        // Only one message per row, in this order, so an unanswered deferral hides the row's other
        // problems.
        if (v.canDefer && v.defer == TDeferAnswer::daUnanswered && !v.deferAutomatic)
            message = "You must advise if you wish to defer a gain that can be deferred.";
        else if (v.Deferred() && filledAbove(ccNetGain))
            message = "If gain is deferred, net gain must be zero.";
        else if (v.Deferred() && (filledAbove(ccCollectableApplied) || filledAbove(ccOtherApplied)))
            message = "A loss cannot be applied against a deferred gain.";
        else if (v.IsChoice() && !v.MethodChosen())
            message = "You must choose the method you wish to use.";
        else if (!grid_.Cell(ccNetGain, r).empty() && CellValue(grid_.Cell(ccNetGain, r)) < -kExplicitZero)
            message = "A loss applied cannot result in a negative gain.";
        if (message) return TableRefusal{message, r, ccIndexed};
    }
    // A gain or loss the schedule has no line for would leave the year without a word; checked before the
    // loss pools, which count it.
    for (int r = 0; r < grid_.RowCount(); ++r) {
        bool amounts = false;
        for (int col : {ccIndexed, ccDiscount, ccOther, ccLoss}) amounts |= !TrimBlanks(grid_.Cell(col, r)).empty();
        if (amounts && !AssetClass::Of(grid_.Cell(ccAssetType, r)).Known())
            return TableRefusal{kAssetTypeMissingMessage, r, ccAssetType};
    }
    // Totals are taken from the grid now, while the pools are those last counted.
    Applied a = TakeApplied();
    Extended transferredIn = fields.GetFieldVal(kFieldLossesTransferredIn);
    auto refuse = [](std::string message) { return TableRefusal{std::move(message), 0, ccIndexed}; };
    if (AvailableCollectable(fields) > kExplicitZero && collectableGains > kExplicitZero)
        return refuse("Collectable losses must be applied until available collectable gains are exhausted.");
    // Other losses reduce collectable gains too.
    if (AvailableOther(fields) > kExplicitZero && otherGains + collectableGains > kExplicitZero)
        return refuse("Losses must be applied until available gains are exhausted.");
    // The applied total may not exceed current plus prior losses in either pool.
    if (currentCollectable_ + fields.GetFieldVal(kFieldPriorCollectableLosses) < a.t12)
        return refuse("Collectable losses applied cannot be more than available.");
    if (currentOther_ + fields.GetFieldVal(kFieldPriorOtherLosses) < a.t14) return refuse("Other losses applied cannot be more than available.");
    // Only a row that already carries transferred-in losses can take more; with none the user has no way to comply.
    if (transferredTaker && a.t15 < transferredIn)
        return refuse("Check Capital losses transferred in. Losses cannot be transferred in unless they can be applied.");
    // The message carries the applied total spelled in ten characters, with \r between its
    // sentences.
    if (a.t15 > transferredIn)
        return refuse("Check Capital losses transferred in applied. Capital losses transferred in applied cannot be more "
                      "than available.\rIf necessary click prev and adjust the amount of capital losses transferred "
                      "in.\rTotal capital losses transferred in applied are " +
                      Whole10(a.t15));
    return std::nullopt;
}

// Starts from copies of the two stored lists, so records no row names keep their texts.
void ChoiceTable::StoreChoices(FieldTable& fields, Worksheets& worksheets) const {
    const StringList* trustList = fields.GetFieldLst(kTrustTableSource);
    const StringList* manualList = fields.GetFieldLst(kManualTableSource);
    StringList trusts = trustList ? *trustList : StringList{};
    StringList manual = manualList ? *manualList : StringList{};
    auto recordText = [](StringList& list, std::size_t width, std::size_t record, std::size_t text) -> std::string& {
        // Grows the list to hold the whole record before the write; the new texts are empty.
        if (list.size() < (record + 1) * width) list.resize((record + 1) * width);
        return list[record * width + text];
    };
    // The rows of each source record, wherever the table's order put them: a record stored once per
    // stretch of its rows would keep only the last stretch's losses. Kinds come in ascending order.
    std::map<std::pair<int, int>, std::vector<int>> records;
    for (int r = 0; r < grid_.RowCount(); ++r) {
        int source = NearestEvenInt32(CellValue(grid_.Cell(ccSource, r)));
        int number = NearestEvenInt32(CellValue(grid_.Cell(ccNumber, r)));
        // A std::map keeps keys ascending by source then number, and each record's rows stay in
        // grid order.
        records[{source, number}].push_back(r);
    }
    for (const auto& [key, rows] : records) {
        const auto [source, number] = key;
        if (source == kTrustTableSource && number >= 0) {
            for (int i : rows) {
                const std::string& code = grid_.Cell(ccRowCode, i);
                // Only codes "A1".."A9" name a category; any other code on a trust row writes
                // nothing.
                if (code.size() != 2 || code[0] != 'A' || code[1] < '1' || code[1] > '9') continue;
                int c = kTrustCategories[code[1] - '1'].recordText;
                recordText(trusts, kTrustRecordTexts, number, c + 10) = grid_.Cell(ccCollectableApplied, i);
                recordText(trusts, kTrustRecordTexts, number, c + 19) = grid_.Cell(ccOtherApplied, i);
                recordText(trusts, kTrustRecordTexts, number, c + 28) = grid_.Cell(ccTransferredApplied, i);
            }
        } else if (source == kManualTableSource && number >= 0) {
            for (int i : rows)
                for (int col : {ccMethod, ccDefer, ccCollectableApplied, ccOtherApplied, ccTransferredApplied})
                    recordText(manual, kManualRecordTexts, number, col) = grid_.Cell(col, i);
        } else if (source >= ckShares && source <= ckOtherCapPay && number >= 1) {
            // Only asset worksheets are worksheets: the two tables' source numbers are list fields.
            // A row of a worksheet deleted since the table was built.
            if (number > worksheets.WorksheetCount(source)) continue;
            worksheets.LoadWorksheet(source, number);
            // A fresh list of single-space texts headed "Losses Applied"; slots no row writes stay
            // " ", and the whole list replaces the stored one.
            StringList losses(kLossesAppliedTexts, " ");
            losses[0] = "Losses Applied";
            for (int i : rows) {
                const std::string& code = grid_.Cell(ccRowCode, i);
                std::size_t c = 0, o = 0, t = 0;
                if (code == "C") {
                    c = 1, o = 2, t = 23;
                } else if (code == "B") {
                    c = 3, o = 4, t = 24;
                } else if (code.size() == 2 && code[0] == 'A' && code[1] >= '1' && code[1] <= '9') {
                    std::size_t k = code[1] - '1';
                    c = 5 + 2 * k, o = 6 + 2 * k, t = 25 + k;
                } else {
                    continue;
                }
                losses[c] = grid_.Cell(ccCollectableApplied, i);
                losses[o] = grid_.Cell(ccOtherApplied, i);
                losses[t] = grid_.Cell(ccTransferredApplied, i);
                // If a worksheet has both a "B" and a "C" row, the later one in grid order sets
                // the stored method and deferral.
                if (code == "B" || code == "C") {
                    fields.SetFieldStr(kFieldMethodChosen, grid_.Cell(ccMethod, i));
                    fields.SetFieldStr(kFieldDeferralChosen, grid_.Cell(ccDefer, i));
                }
            }
            fields.SetFieldLst(kFieldLossesApplied, std::move(losses));
            // Each worksheet is stored once, with all its rows' losses.
            worksheets.StoreWorksheetAndEnd(source, number);
        }
    }
    // A list is written back if it existed or gained texts, so an absent list nothing touched
    // stays absent.
    if (trustList || !trusts.empty()) fields.SetFieldLst(kTrustTableSource, std::move(trusts));
    if (manualList || !manual.empty()) fields.SetFieldLst(kManualTableSource, std::move(manual));
}

} // namespace varlo
