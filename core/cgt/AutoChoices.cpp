#include "cgt/AutoChoices.h"

#include <functional>

#include "cgt/AssetClass.h"
#include "cgt/AssetVocabulary.h"
#include "store/FieldNames.h"

namespace varlo {

namespace {

using Admit = std::function<bool(const ChoiceRow&)>;

// One loss pool being applied into one column. The available amount follows every amount written, as it would
// if the column total were taken afresh before each decision.
class LossPass {
public:
    LossPass(ChoiceTable& table, ChoiceAmount ChoiceRow::*column, Extended pool)
        : table_(table), column_(column), pool_(pool), applied_(table.ColumnTotal(column)) {}

    Extended Available() const { return pool_ - Truncate(applied_); }

    void Write(ChoiceRow& row, Extended amount) {
        applied_ += amount - (row.*column_).Value();
        row.*column_ = ChoiceAmount::General(amount);
    }

    // Fill rule: the whole gain when the pool covers it, else what is left of the pool.
    void Fill(ChoiceRow& row, Extended gain) {
        Extended l = Available();
        if (l >= gain)
            Write(row, gain);
        else if (l > 0)
            Write(row, l);
    }

    // Choice rule: the method that leaves the smaller net gain after the losses available (ties to discount).
    void Choose(ChoiceRow& row, Extended indexed, Extended discount) {
        Extended l = Available();
        if (l >= indexed) {
            row.SetMethod(TMethod::mdIndexed);
            Write(row, indexed);
        } else if ((discount - l) / 2 > indexed - l) {
            row.SetMethod(TMethod::mdIndexed);
            Write(row, l);
        } else {
            row.SetMethod(TMethod::mdDiscount);
            Write(row, l);
        }
    }

    // Runs step over every row the filter admits that is not deferred, in the table's order or in `order`.
    void ForRows(const Admit& admit, const std::function<void(ChoiceRow&)>& step,
                 const std::vector<std::size_t>* order = nullptr) {
        std::vector<ChoiceRow>& rows = table_.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ChoiceRow& row = rows[order ? (*order)[i] : i];
            if (row.Deferred() || !admit(row)) continue;
            step(row);
        }
    }

    // The four passes over the rows the filter admits: indexed and other gains, then in type order the choice
    // rows and the discount gains. The gain still open on a row is what earlier passes left of it.
    void ApplyAll(const Admit& kind, bool lessCollectable) {
        auto fillOpen = [&](ChoiceRow& row, Extended gain) {
            Extended g = lessCollectable ? gain - row.collectableApplied.Whole() : gain;
            if (g > 0 || !lessCollectable) Fill(row, g);
        };
        auto takesMethod = [](const ChoiceRow& row, TMethod method) {
            return row.ChoiceRequired() == TChoiceRequired::crNo || row.Method() == method;
        };
        ForRows([&](const ChoiceRow& row) { return kind(row) && takesMethod(row, TMethod::mdIndexed) && row.indexed.Whole() > 0; },
                [&](ChoiceRow& row) { fillOpen(row, row.indexed.Whole()); });
        ForRows([&](const ChoiceRow& row) { return kind(row) && row.ChoiceRequired() == TChoiceRequired::crNo && row.other.Whole() > 0; },
                [&](ChoiceRow& row) { fillOpen(row, row.other.Whole()); });
        const std::vector<std::size_t> typeOrder = table_.TypeOrder();
        ForRows([&](const ChoiceRow& row) {
            return kind(row) && row.IsChoice() && row.Method() == TMethod::mdNone && row.indexed.Whole() > 0 &&
                   row.discount.Whole() > 0;
        }, [&](ChoiceRow& row) { Choose(row, row.indexed.Whole(), row.discount.Whole()); }, &typeOrder);
        ForRows([&](const ChoiceRow& row) { return kind(row) && takesMethod(row, TMethod::mdDiscount) && row.discount.Whole() > 0; },
                [&](ChoiceRow& row) { fillOpen(row, row.discount.Whole()); }, &typeOrder);
        table_.SortSourceOrderFrom(typeOrder);
    }

private:
    ChoiceTable& table_;
    ChoiceAmount ChoiceRow::*column_;
    Extended pool_;
    Extended applied_;
};

} // namespace

void AnswerDeferral(ChoiceRow& row) { row.SetDefer(!(!row.loss.Empty() && row.loss.Whole() > 0)); }

void AutoDeferralChoice(ChoiceTable& table, FieldTable& fields) {
    for (ChoiceRow& row : table.Rows())
        if (row.CanDefer() && row.Defer() != TDeferAnswer::daNo) AnswerDeferral(row);
    table.Recompute(fields);
}

void AutoMethodChoice(ChoiceTable& table) {
    for (ChoiceRow& row : table.Rows()) {
        if (!row.IsChoice() || row.Method() != TMethod::mdNone) continue;
        row.SetMethod(row.discount.Whole() / 2 > row.indexed.Whole() ? TMethod::mdIndexed : TMethod::mdDiscount);
    }
}

namespace {

void CollectablePasses(ChoiceTable& table, FieldTable& fields) {
    LossPass pass(table, &ChoiceRow::collectableApplied,
                  table.CurrentCollectableLosses() + fields.GetFieldVal(kFieldPriorCollectableLosses));
    pass.ApplyAll([](const ChoiceRow& row) { return row.cls.Collectable(); }, false);
}

} // namespace

void ApplyCollectableLosses(ChoiceTable& table, FieldTable& fields) {
    AutoDeferralChoice(table, fields);
    CollectablePasses(table, fields);
}

void ApplyOtherLosses(ChoiceTable& table, FieldTable& fields) {
    LossPass pass(table, &ChoiceRow::otherApplied, table.CurrentOtherLosses() + fields.GetFieldVal(kFieldPriorOtherLosses));
    // Collectables are a class of their own for the loss procedures.
    pass.ApplyAll([](const ChoiceRow& row) { return row.cls.NonActive() && !row.cls.Collectable(); }, false);
    pass.ApplyAll([](const ChoiceRow& row) { return row.cls.Known() && row.cls.active; }, false);
    // Other losses reduce collectable gains too, after every other gain, by what collectable losses left.
    pass.ApplyAll([](const ChoiceRow& row) { return row.cls.Collectable(); }, true);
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
