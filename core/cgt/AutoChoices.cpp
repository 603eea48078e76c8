#include "cgt/AutoChoices.h"

#include <functional>

#include "base/DecimalText.h"
#include "cgt/AssetClass.h"
#include "cgt/AssetVocabulary.h"
#include "store/FieldNames.h"

namespace varlo {

namespace {

// Collectables are a class of their own for the loss procedures.
bool IsNonActive(const std::string& t) {
    AssetClass c = AssetClass::Of(t);
    return c.NonActive() && !c.Collectable();
}

// One loss pool being applied into one column. The available amount follows every amount written, as it would
// if the column total were taken afresh before each decision.
class LossPass {
public:
    LossPass(ChoiceTable& table, int column, Extended pool)
        : table_(table), column_(column), pool_(pool), applied_(table.Grid().ColumnTotal(column)) {}

    Extended Available() const { return pool_ - Truncate(applied_); }

    void Write(int row, Extended amount) {
        GridList& grid = table_.Grid();
        applied_ += amount - ParseDecimal(grid.Cell(column_, row)).value_or(0);
        grid.SetCell(column_, row, FormatGeneral(amount));
    }

    // Fill rule: the whole gain when the pool covers it, else what is left of the pool.
    void Fill(int row, Extended gain) {
        Extended l = Available();
        if (l >= gain)
            Write(row, gain);
        else if (l > 0)
            Write(row, l);
    }

    // Choice rule: the method that leaves the smaller net gain after the losses available (ties to discount).
    void Choose(int row, Extended indexed, Extended discount) {
        Extended l = Available();
        GridList& grid = table_.Grid();
        if (l >= indexed) {
            grid.SetCell(ccMethod, row, MethodText(TMethod::mdIndexed));
            Write(row, indexed);
        } else if ((discount - l) / 2 > indexed - l) {
            grid.SetCell(ccMethod, row, MethodText(TMethod::mdIndexed));
            Write(row, l);
        } else {
            grid.SetCell(ccMethod, row, MethodText(TMethod::mdDiscount));
            Write(row, l);
        }
    }

    // Runs step over every row the filter admits, each row read afresh.
    void ForRows(const std::function<bool(const ChoiceRowValues&)>& admit,
                 const std::function<void(int, const ChoiceRowValues&)>& step) {
        for (int r = 0; r < table_.Grid().RowCount(); ++r) {
            ChoiceRowValues v = table_.Row(r);
            if (v.Deferred() || !admit(v)) continue;
            step(r, v);
        }
    }

    // The four passes over the rows the filter admits: indexed and other gains, then in type order the choice
    // rows and the discount gains. The gain still open on a row is what earlier passes left of it.
    void ApplyAll(const std::function<bool(const ChoiceRowValues&)>& kind, bool lessCollectable) {
        auto open = [&](const ChoiceRowValues& v, Extended gain) {
            return lessCollectable ? gain - v.collectableApplied : gain;
        };
        auto fillOpen = [&](int r, const ChoiceRowValues& v, Extended gain) {
            Extended g = open(v, gain);
            if (g > 0 || !lessCollectable) Fill(r, g);
        };
        ForRows([&](const ChoiceRowValues& v) { return kind(v) && (v.choiceRequired == TChoiceRequired::crNo || v.method == TMethod::mdIndexed) && v.indexed > 0; },
                [&](int r, const ChoiceRowValues& v) { fillOpen(r, v, v.indexed); });
        ForRows([&](const ChoiceRowValues& v) { return kind(v) && v.choiceRequired == TChoiceRequired::crNo && v.other > 0; },
                [&](int r, const ChoiceRowValues& v) { fillOpen(r, v, v.other); });
        table_.SortTypeOrder();
        ForRows([&](const ChoiceRowValues& v) {
            return kind(v) && v.IsChoice() && v.method == TMethod::mdNone && v.indexed > 0 && v.discount > 0;
        }, [&](int r, const ChoiceRowValues& v) { Choose(r, v.indexed, v.discount); });
        ForRows([&](const ChoiceRowValues& v) { return kind(v) && (v.choiceRequired == TChoiceRequired::crNo || v.method == TMethod::mdDiscount) && v.discount > 0; },
                [&](int r, const ChoiceRowValues& v) { fillOpen(r, v, v.discount); });
        table_.SortSourceOrder();
    }

private:
    ChoiceTable& table_;
    int column_;
    Extended pool_;
    Extended applied_;
};

} // namespace

void AutoDeferralChoice(ChoiceTable& table, FieldTable& fields) {
    GridList& grid = table.Grid();
    for (int r = 0; r < grid.RowCount(); ++r) {
        ChoiceRowValues v = table.Row(r);
        if (!v.canDefer || v.defer == TDeferAnswer::daNo) continue;
        bool hasLoss = !grid.Cell(ccLoss, r).empty() && v.loss > 0;
        grid.SetCell(ccDefer, r, YesNoText(!hasLoss));
    }
    table.Recompute(fields);
}

void AutoMethodChoice(ChoiceTable& table) {
    GridList& grid = table.Grid();
    for (int r = 0; r < grid.RowCount(); ++r) {
        ChoiceRowValues v = table.Row(r);
        if (!v.IsChoice() || v.method != TMethod::mdNone) continue;
        grid.SetCell(ccMethod, r, MethodText(v.discount / 2 > v.indexed ? TMethod::mdIndexed : TMethod::mdDiscount));
    }
}

namespace {

void CollectablePasses(ChoiceTable& table, FieldTable& fields) {
    LossPass pass(table, ccCollectableApplied, table.CurrentCollectableLosses() + fields.GetFieldVal(kFieldPriorCollectableLosses));
    pass.ApplyAll([](const ChoiceRowValues& v) { return v.cls.Collectable(); }, false);
}

} // namespace

void ApplyCollectableLosses(ChoiceTable& table, FieldTable& fields) {
    AutoDeferralChoice(table, fields);
    CollectablePasses(table, fields);
}

void ApplyOtherLosses(ChoiceTable& table, FieldTable& fields) {
    LossPass pass(table, ccOtherApplied, table.CurrentOtherLosses() + fields.GetFieldVal(kFieldPriorOtherLosses));
    pass.ApplyAll([](const ChoiceRowValues& v) { return IsNonActive(v.assetType); }, false);
    pass.ApplyAll([](const ChoiceRowValues& v) { return IsActiveAsset(v.assetType); }, false);
    // Other losses reduce collectable gains too, after every other gain, by what collectable losses left.
    pass.ApplyAll([](const ChoiceRowValues& v) { return v.cls.Collectable(); }, true);
}

void MakeAllChoices(ChoiceTable& table, FieldTable& fields) {
    // The button promises every method and deferral choice: none the user made earlier stands in the way.
    table.ClearColumns(ccMethod, ccMethod);
    table.ClearColumns(ccDefer, ccDefer);
    table.ClearColumns(ccCollectableApplied, ccTransferredApplied);
    ApplyCollectableLosses(table, fields);
    ApplyOtherLosses(table, fields);
    AutoMethodChoice(table);
    table.Recompute(fields);
}

void MakeAllChoicesAsAnswered(ChoiceTable& table, FieldTable& fields) {
    table.ClearColumns(ccCollectableApplied, ccTransferredApplied);
    table.Recompute(fields);
    CollectablePasses(table, fields);
    ApplyOtherLosses(table, fields);
    AutoMethodChoice(table);
    table.Recompute(fields);
}

} // namespace varlo
