#include "cgt/AssetCalculation.h"

#include <cmath>

#include "base/DecimalText.h"
#include "base/TextScan.h"
#include "cgt/AmountBox.h"
#include "cgt/AssetClass.h"
#include "cgt/IndexTable.h"
#include "controls/GridList.h"
#include "store/FieldNames.h"

namespace varlo {
namespace {

constexpr int kRegisterColumns = 11;
constexpr int kWorksheetColumns = 12;
constexpr int kCostElementColumns = 8;

std::string Cents(Extended v) { return FormatFixed(v, 2, 18); }
std::string OneDecimal(Extended v) { return FormatFixed(v, 1, 18); }
std::string ThreeDecimals(Extended v) { return FormatFixed(v, 3, 18); }

// An amount cell as the register shows it: two decimals, empty when the text is no number.
std::string AmountCell(const std::string& text) {
    auto v = ParseDecimal(text);
    return v ? Cents(*v) : std::string();
}

struct Reader {
    const FieldTable& t;
    Extended Val(int n) const { return t.GetFieldVal(n); }
    std::string Str(int n) const { return t.GetFieldStr(n); }
    std::optional<CalendarDate> Date(int n) const { return DateOfText(t.GetFieldStr(n)); }
    bool Checked(int n) const { return t.FieldChecked(n); }
    bool Empty(int n) const { return t.FieldEmpty(n); }
};

// A cost base carried into the calculation from section 2 or from the non-assessable payments worksheet.
struct CarriedBase {
    std::string dateText;
    std::optional<CalendarDate> date;
    std::array<Extended, 3> amounts{}; // discount/non-indexed, indexed, reduced
    bool adjusted = false;             // from the payments worksheet (1152..1154)
};

struct CostElement {
    std::string code;
    CalendarDate incurred;
    std::string incurredText, paidText, description, amountText, excludedText, comments;
};

void ClearColumn(MethodColumn& c) {
    c = MethodColumn{};
    c.enabled = false;
}

class Calculation {
public:
    Calculation(const FieldTable& fields, TCalcForm form, const IncomeYear& year)
        : in_{fields}, year_(year), register_(kRegisterColumns), sheet_(kWorksheetColumns) {
        r_.form = form;
    }

    AssetCalculation Run() {
        typeCode_ = AssetTypeCode(in_.Str(kFieldAssetType));
        BuildRegister();
        BuildWorksheet();
        if (r_.form == TCalcForm::cfDepreciating)
            DepreciatingTaxpayerView();
        else
            TaxpayerView();
        r_.assetRegister = register_.ToList();
        r_.worksheet = sheet_.ToList();
        return std::move(r_);
    }

private:
    // B. The asset register and the event values.
    void BuildRegister() {
        if (auto d = in_.Date(kFieldRolloverAcquired)) {
            base_ = d;
        } else if (auto d726 = in_.Date(kFieldAcquired)) {
            base_ = d726;
        }
        r_.baseDate = base_ ? base_->Format() : std::string();

        // A cost base struck by the payments worksheet is carried at its date even when nothing is left of
        // it; only without that date does the section 2 cost base come back.
        if (auto struck = in_.Date(kFieldPaymentStruckDate)) {
            struck_ = struck;
            carried_ = CarriedBase{struck->Format(),
                                   struck,
                                   {in_.Val(kFieldPaymentBasesFirst), in_.Val(kFieldPaymentBasesFirst + 1),
                                    in_.Val(kFieldPaymentBasesFirst + 2)},
                                   true};
        } else if (in_.Val(kFieldCostBaseIndexed) > 0 || in_.Val(kFieldCostBaseDiscount) > 0 ||
                   in_.Val(kFieldCostBaseReduced) > 0) {
            CarriedBase c;
            c.dateText = in_.Str(kFieldCostBaseEffective);
            c.date = in_.Date(kFieldCostBaseEffective);
            auto acquired = in_.Date(kFieldAcquired);
            if (c.date && acquired && *c.date < *acquired) c.date = acquired;
            if (c.date) c.dateText = c.date->Format();
            c.amounts = {in_.Val(kFieldCostBaseDiscount), in_.Val(kFieldCostBaseIndexed),
                         in_.Val(kFieldCostBaseReduced)};
            carried_ = c;
        }
        if (carried_) {
            static constexpr const char* kPlain[3] = {"Cost base - discount/non-indexed", "Cost base - indexed",
                                                      "Reduced cost base"};
            static constexpr const char* kAdjusted[3] = {"Adjusted Cost base - discount/non-indexed",
                                                         "Adjusted Cost base - indexed", "Adjusted Reduced cost base"};
            static constexpr const char* kCodes[3] = {"1B", "1A", "1C"};
            for (int i : {kIndexedBase, kDiscountBase, kReducedBase}) {
                int row = register_.AppendRow();
                register_.SetCell(1, row, carried_->dateText);
                register_.SetCell(3, row, carried_->adjusted ? kAdjusted[i] : kPlain[i]);
                register_.SetCell(4, row, kCodes[i]);
                register_.SetCell(6, row, Cents(carried_->amounts[i]));
            }
        }

        ReadCostElements();
        for (const CostElement& e : elements_) {
            int row = register_.AppendRow();
            register_.SetCell(1, row, e.incurredText);
            register_.SetCell(2, row, e.paidText);
            register_.SetCell(3, row, e.description);
            register_.SetCell(4, row, e.code);
            register_.SetCell(6, row, AmountCell(e.amountText));
            if (e.code != "3B" && e.code != "6R") register_.SetCell(7, row, AmountCell(e.excludedText));
            if (e.code != "3A" && e.code != "6C") register_.SetCell(8, row, AmountCell(e.excludedText));
            register_.SetCell(10, row, e.comments);
        }

        eventDate_ = kDayZero;
        if (in_.Val(kFieldProceeds) > 0) {
            r_.hasProceeds = true;
            if (auto d = in_.Date(kFieldEventDate)) eventDate_ = *d;
            proceeds_ = in_.Val(kFieldProceeds);
            int row = register_.AppendRow();
            register_.SetCell(0, row, in_.Str(kFieldEventDate));
            register_.SetCell(1, row, in_.Str(kFieldEventDate));
            register_.SetCell(3, row, "Capital proceeds");
            register_.SetCell(4, row, "O");
            register_.SetCell(5, row, "O");
            register_.SetCell(6, row, Cents(proceeds_));
            const char* deferred = in_.Checked(kFieldRolloverNo)            ? "N"
                                   : in_.Checked(kFieldRolloverMarriageYes) ? "Y"
                                   : in_.Checked(kFieldRolloverMarriageNo)  ? "C"
                                                                            : "";
            register_.SetCell(9, row, deferred);
        }
    }

    // The cost element rows that belong to this calculation: coded, dated, and incurred after the struck
    // cost base (or on or after the base date when nothing was struck).
    void ReadCostElements() {
        const StringList* list = in_.t.GetFieldLst(kFieldCostElements);
        if (!list) return;
        GridList rows = GridList::FromList(*list, kCostElementColumns);
        CalendarDate from = base_.value_or(kDayZero);
        for (int row = 0; row < rows.RowCount(); ++row) {
            std::string code = ItemCode(rows.Cell(0, row));
            if (code.empty()) continue;
            auto incurred = DateOfText(rows.Cell(1, row));
            if (!incurred) continue;
            bool taken = struck_ ? *struck_ < *incurred : !(*incurred < from);
            if (!taken) continue;
            auto paid = DateOfText(rows.Cell(2, row));
            elements_.push_back({code, *incurred, incurred->Format(), paid ? paid->Format() : std::string(),
                                 rows.Cell(3, row), rows.Cell(4, row), rows.Cell(5, row), rows.Cell(7, row)});
        }
    }

    // C. The CGT worksheet and the cost bases common to both screens.
    void BuildWorksheet() {
        std::optional<CalendarDate> rollover = in_.Date(kFieldRolloverAcquired);
        bool noRollover = !rollover;
        r_.noIndexation = (base_ && kIndexationFreeze < *base_ && noRollover) ||
                          (in_.Checked(kFieldAcquiredAfterFreezeYes) && noRollover) ||
                          (rollover && kIndexationFreeze < *rollover) ||
                          in_.Checked(kFieldRolloverAfterFreezeYes);
        r_.noDiscount = (kDayZero < eventDate_ && eventDate_ < kIndexationFreeze) ||
                        in_.Checked(kFieldEventAfterFreezeNo);
        if (in_.Val(kFieldCostBaseIndexed) > 0 || in_.Val(kFieldCostBaseDiscount) > 0 ||
            in_.Val(kFieldCostBaseReduced) > 0) {
            if (in_.Empty(kFieldCostBaseIndexed)) r_.noIndexation = true;
            if (in_.Empty(kFieldCostBaseDiscount)) r_.noDiscount = true;
        }

        blankEvent_ = !in_.Date(kFieldEventDate);
        r_.eventDate = blankEvent_ ? std::string() : eventDate_.Format();
        eventIndex_ = blankEvent_ ? Extended(kIndexFrozen) : IndexNumber(eventDate_);
        r_.eventIndex = CentsBox(eventIndex_);

        if (proceeds_ > 0) r_.capitalProceeds = WholeDollarBox(NearestEven(proceeds_));
        r_.percentDisposed = CentsBox(in_.Val(kFieldPercentDisposed));
        r_.daysNotExempt = WholeDollarBox(NearestEven(in_.Val(kFieldDaysNotExempt)));
        r_.totalDays = WholeDollarBox(NearestEven(in_.Val(kFieldTotalDays)));
        r_.nonAssessableAdjustment.fill(WholeDollarBox(kExplicitZero));

        r_.yearsHeld = base_ ? WholeYearsHeld(*base_, eventDate_) : 0;
        bool heldLongEnough = r_.yearsHeld > 0;

        if (carried_) {
            static constexpr const char* kPlain[3] = {"Cost base - discount/non-indexed", "Cost base - indexed",
                                                      "Reduced cost base"};
            static constexpr const char* kAdjusted[3] = {"Adjusted cost base - discount/non-indexed",
                                                         "Adjusted cost base - indexed", "Adjusted reduced cost base"};
            auto description = [&](int i) { return carried_->adjusted ? kAdjusted[i] : kPlain[i]; };

            Extended amount = carried_->amounts[kIndexedBase];
            int row = sheet_.AppendRow();
            sheet_.SetCell(0, row, carried_->dateText);
            sheet_.SetCell(1, row, description(kIndexedBase));
            sheet_.SetCell(2, row, Cents(amount));
            sheet_.SetCell(5, row, Cents(amount));
            sheet_.SetCell(7, row, OneDecimal(eventIndex_));
            Extended costIndex = 100, factor = 1;
            if (heldLongEnough) {
                costIndex = CostIndex(carried_->date);
                factor = IndexationFactor(eventIndex_, costIndex);
            }
            sheet_.SetCell(6, row, OneDecimal(costIndex));
            sheet_.SetCell(8, row, ThreeDecimals(factor));
            sheet_.SetCell(9, row, Cents(NearestEven(amount * factor)));

            row = sheet_.AppendRow();
            sheet_.SetCell(0, row, carried_->dateText);
            sheet_.SetCell(1, row, description(kDiscountBase));
            sheet_.SetCell(2, row, Cents(carried_->amounts[kDiscountBase]));
            sheet_.SetCell(4, row, Cents(carried_->amounts[kDiscountBase]));

            row = sheet_.AppendRow();
            sheet_.SetCell(0, row, carried_->dateText);
            sheet_.SetCell(1, row, description(kReducedBase));
            sheet_.SetCell(2, row, Cents(carried_->amounts[kReducedBase]));
            sheet_.SetCell(11, row, Cents(carried_->amounts[kReducedBase]));
        }

        const AssetClass cls = AssetClass::Of(typeCode_);
        bool leaveOutNonCapital = cls.Collectable() || cls.PersonalUse();
        auto& balance = r_.balancingAdjustment;
        for (const CostElement& e : elements_) {
            Extended amount = ParseDecimal(e.amountText).value_or(0);
            Extended excluded = ParseDecimal(e.excludedText).value_or(0);
            switch (CostTreatment(e.code)) {
            case TCostTreatment::ctNonCapital: {
                if (leaveOutNonCapital) break;
                int row = sheet_.AppendRow();
                sheet_.SetCell(0, row, e.incurredText);
                sheet_.SetCell(1, row, e.description);
                sheet_.SetCell(2, row, Cents(amount));
                sheet_.SetCell(3, row, Cents(excluded));
                sheet_.SetCell(4, row, Cents(amount - excluded));
                sheet_.SetCell(9, row, Cents(amount - excluded));
                break;
            }
            case TCostTreatment::ctBalancingReduced:
                balance[kReducedBase] = WholeDollarBox(NearestEven(balance[kReducedBase] + amount - excluded));
                break;
            case TCostTreatment::ctBalancingBoth:
                balance[kDiscountBase] = WholeDollarBox(NearestEven(balance[kDiscountBase] + amount - excluded));
                balance[kIndexedBase] = balance[kDiscountBase];
                break;
            case TCostTreatment::ctOrdinary: {
                Extended net = NearestEven(amount - excluded);
                Extended costIndex = CostIndex(e.incurred);
                Extended factor = IndexationFactor(eventIndex_, costIndex);
                Extended indexed = NearestEven(net * factor);
                Extended reduced = amount - excluded;
                int row = sheet_.AppendRow();
                sheet_.SetCell(0, row, e.incurredText);
                sheet_.SetCell(1, row, e.description);
                sheet_.SetCell(2, row, Cents(amount));
                sheet_.SetCell(3, row, Cents(excluded));
                sheet_.SetCell(4, row, Cents(net));
                sheet_.SetCell(6, row, OneDecimal(costIndex));
                sheet_.SetCell(8, row, ThreeDecimals(factor));
                sheet_.SetCell(9, row, Cents(indexed));
                sheet_.SetCell(10, row, Cents(excluded));
                sheet_.SetCell(11, row, Cents(reduced));
                if (e.code == "2B") {
                    sums2B_[kDiscountBase] += net;
                    sums2B_[kIndexedBase] += indexed;
                    sums2B_[kReducedBase] += reduced;
                }
                break;
            }
            }
        }

        r_.columnTotals = {sheet_.ColumnTotal(4), sheet_.ColumnTotal(9), sheet_.ColumnTotal(11)};
        // The worksheet's columns run not indexed, indexed, reduced, as do the cost base triples.
        for (int i : {kDiscountBase, kIndexedBase, kReducedBase}) {
            r_.costBase[i] = WholeDollarBox(NearestEven(balance[i] + r_.columnTotals[i]));
            r_.adjustedCostBase[i] = WholeDollarBox(NearestEven(r_.costBase[i] - r_.nonAssessableAdjustment[i]));
        }
    }

    // Index number of a cost date; a date that cannot be read, or has no index number, takes the event's.
    Extended CostIndex(const std::optional<CalendarDate>& d) const {
        if (!d) return eventIndex_;
        Extended index = IndexNumber(*d);
        return index > 0 ? index : eventIndex_;
    }

    bool PartDisposal() const {
        // A typed 0 (the explicit zero) means the whole asset, as an empty box does.
        Extended p = r_.percentDisposed;
        return std::fabs(p) >= 0.005L && p != 100;
    }

    // D. The taxpayer view of the standard screen.
    void TaxpayerView() {
        const auto& adjusted = r_.adjustedCostBase;
        Extended p = r_.percentDisposed;
        auto costBase = [&](int i) {
            if (!PartDisposal()) return WholeDollarBox(NearestEven(adjusted[i]));
            return WholeDollarBox(NearestEven(p * (adjusted[i] - sums2B_[i]) / 100 + sums2B_[i]));
        };
        r_.indexed.costBase = costBase(kIndexedBase);
        r_.discount.costBase = costBase(kDiscountBase);
        r_.loss.costBase = costBase(kReducedBase);
        r_.other.costBase = WholeDollarBox(NearestEven(r_.discount.costBase));

        Extended proceeds = WholeDollarBox(NearestEven(r_.capitalProceeds));
        for (MethodColumn* c : {&r_.indexed, &r_.discount, &r_.other, &r_.loss}) c->proceeds = proceeds;

        for (MethodColumn* c : {&r_.indexed, &r_.discount, &r_.other}) {
            Extended gain = NearestEven(c->proceeds - c->costBase);
            c->result = WholeDollarBox(gain < 1 ? kExplicitZero : gain);
        }
        Extended loss = NearestEven(r_.loss.costBase - r_.loss.proceeds);
        r_.loss.result = WholeDollarBox(loss == 0 ? kExplicitZero : loss);

        if (r_.daysNotExempt >= 1 && r_.totalDays >= 1) {
            for (MethodColumn* c : {&r_.indexed, &r_.discount, &r_.other, &r_.loss})
                c->result = WholeDollarBox(NearestEven(c->result * r_.daysNotExempt / r_.totalDays));
        }
        // Every gain makes the loss negative; a negative loss is no capital loss.
        bool lossNegative = r_.loss.result < 0;
        if (lossNegative) r_.loss.result = 0;
        if (r_.loss.result > 0 && AssetClass::Of(typeCode_).PersonalUse()) r_.loss.result = kExplicitZero;

        if (blankEvent_) {
            for (MethodColumn* c : {&r_.indexed, &r_.discount, &r_.other}) ClearColumn(*c);
            if (lossNegative) ClearColumn(r_.loss);
        }
        if (PartDisposal()) {
            auto left = [&](int i) { return WholeDollarBox(NearestEven((100 - p) * (adjusted[i] - sums2B_[i]) / 100)); };
            r_.partDisposal = CarriedForwardBases{left(kIndexedBase), left(kDiscountBase), left(kReducedBase)};
        }
        Availability(r_.loss.result > kExplicitZero);
        Messages(kSmallBusinessText);
    }

    // D9 and E10: which methods the event allows.
    void Availability(bool lossShown) {
        if (r_.yearsHeld <= 0) r_.noIndexation = r_.noDiscount = true;
        if (r_.noIndexation)
            ClearColumn(r_.indexed);
        else
            ClearColumn(r_.other);
        if (r_.noDiscount)
            ClearColumn(r_.discount);
        else
            ClearColumn(r_.other);
        if (lossShown) ClearColumn(r_.other);
    }

    void Messages(std::string_view smallBusinessText) {
        bool result = r_.indexed.result >= 1 || r_.discount.result >= 1 || r_.other.result >= 1 || r_.loss.result >= 1;
        if (!result)
            r_.outcomeMessage = kNoGainOrLossText;
        else if (in_.Checked(kFieldRolloverMarriageYes))
            r_.outcomeMessage = kDisregardedText;
        else if (IsActiveAsset(typeCode_) && in_.Checked(kFieldFifteenYearExempt))
            r_.outcomeMessage = kFifteenYearText;
        else if (IsActiveAsset(typeCode_))
            r_.outcomeMessage = smallBusinessText;
        else if (in_.Checked(kFieldRolloverMarriageNo))
            r_.outcomeMessage = kDeferralChoiceText;

        if (year_.Contains(eventDate_) && r_.indexed.result > kExplicitZero && r_.discount.result > kExplicitZero)
            r_.methodMessage = kMethodChoiceText;
    }

    // E. The taxpayer view of the depreciating asset screen.
    void DepreciatingTaxpayerView() {
        auto& v = r_.depreciating.emplace();
        std::array<MethodColumn*, 4> columns{&r_.indexed, &r_.discount, &r_.other, &r_.loss};
        Extended termination = proceeds_ > 0 ? WholeDollarBox(proceeds_) : 0;
        for (MethodColumn* c : columns) c->proceeds = termination;
        Extended cost = WholeDollarBox(NearestEven(in_.Val(kFieldDepreciatingCost)));
        v.cost.fill(cost);
        v.indexationComponent = WholeDollarBox(NearestEven(r_.adjustedCostBase[kIndexedBase]) -
                                               NearestEven(r_.adjustedCostBase[kDiscountBase]));

        Extended loss = NearestEven(cost - termination);
        Extended gain = NearestEven(termination - cost);
        for (int i = 0; i < 3; ++i) v.gainOrLoss[i] = WholeDollarBox(gain < 1 ? kExplicitZero : gain);
        v.gainOrLoss[3] = WholeDollarBox(loss == 0 ? kExplicitZero : loss);

        bool indexedGainNone = v.gainOrLoss[0] == kExplicitZero;
        v.adjusted[0] = CentsBox(indexedGainNone ? kExplicitZero : v.gainOrLoss[0] - v.indexationComponent);
        for (int i = 1; i < 4; ++i) v.adjusted[i] = WholeDollarBox(v.gainOrLoss[i]);

        // The taxable use percentage is typed; a typed 0 is the explicit zero and means no taxable use.
        Extended taxableUse = in_.Val(kFieldTaxableUsePercent);
        if (taxableUse < kExplicitZero && !in_.Empty(kFieldNonTaxableReductions) &&
            !in_.Empty(kFieldTotalDecline))
            v.nonTaxableUsePercent = in_.Val(kFieldNonTaxableReductions) / in_.Val(kFieldTotalDecline) * 100;
        else
            v.nonTaxableUsePercent = 100 - (taxableUse == kExplicitZero ? 0 : taxableUse);
        Extended n = v.nonTaxableUsePercent;

        for (int i = 0; i < 3; ++i) {
            Extended g = WholeDollarBox(n * v.adjusted[i] / 100);
            columns[i]->result = g < 1 || (i == 0 && indexedGainNone) ? kExplicitZero : g;
        }
        r_.loss.result = WholeDollarBox(n * v.adjusted[3] / 100);
        bool lossNegative = r_.loss.result < 0;
        if (lossNegative) r_.loss.result = 0;

        r_.indexed.costBase = v.indexationComponent + cost;
        r_.discount.costBase = cost;
        r_.other.costBase = cost;
        r_.loss.costBase = cost;

        auto clear = [&](int i) {
            ClearColumn(*columns[i]);
            v.cost[i] = v.gainOrLoss[i] = v.adjusted[i] = 0;
            if (i == 0) v.indexationComponent = 0;
        };
        if (blankEvent_) {
            for (int i = 0; i < 3; ++i) clear(i);
            if (lossNegative) clear(3);
        }
        if (r_.yearsHeld <= 0) r_.noIndexation = r_.noDiscount = true;
        if (r_.noIndexation) clear(0);
        if (r_.noDiscount) clear(1);
        if (!(r_.noIndexation && r_.noDiscount)) clear(2);
        if (r_.loss.result > 0) clear(2);
        Messages(kSmallBusinessDepreciatingText);
    }

    Reader in_;
    IncomeYear year_;
    AssetCalculation r_;
    GridList register_;
    GridList sheet_;
    std::string typeCode_;
    std::optional<CalendarDate> base_;
    std::optional<CalendarDate> struck_;
    std::optional<CarriedBase> carried_;
    std::vector<CostElement> elements_;
    CalendarDate eventDate_ = kDayZero;
    Extended proceeds_ = 0;
    bool blankEvent_ = true;
    Extended eventIndex_ = kIndexFrozen;
    std::array<Extended, 3> sums2B_{};
};

} // namespace

AssetCalculation CalculateAsset(const FieldTable& fields, TCalcForm form, const IncomeYear& year) {
    return Calculation(fields, form, year).Run();
}

void StoreAssetCalculation(FieldTable& t, const AssetCalculation& c) {
    // Written directly by the calculation.
    for (int first : {kFieldWorksheetTotalsFirst, kFieldBalancingFirst, kFieldCostBasesFirst,
                      kFieldPaymentAdjustmentFirst, kFieldAdjustedCostBasesFirst})
        for (int i = 0; i < 3; ++i) t.SetFieldType(first + i, dtCurrencyCnt);
    for (int n : {kFieldUsedEventIndex, kFieldUsedProceeds, kFieldUsedPercentDisposed}) t.SetFieldType(n, dtCurrencyCnt);
    for (int i = 0; i < 3; ++i)
        t.SetFieldVal(kFieldWorksheetTotalsFirst + i, c.columnTotals[i]);
    for (int n : {kFieldOutcomeMessage, kFieldMethodMessage})
        if (t.FieldType(n) != dtString) t.SetFieldType(n, dtString);
    t.SetFieldStr(kFieldOutcomeMessage, c.outcomeMessage);
    t.SetFieldStr(kFieldMethodMessage, c.methodMessage);
    t.SetFieldChecked(kFieldHasProceeds, c.hasProceeds);
    if (c.depreciating) {
        t.SetFieldVal(kFieldIndexedCostBase, c.indexed.costBase);
        t.SetFieldVal(kFieldDiscountCostBase, c.discount.costBase);
        t.SetFieldVal(kFieldOtherCostBase, c.other.costBase);
        t.SetFieldVal(kFieldLossCostBase, c.loss.costBase);
    }

    // Stored from the screen's boxes and grids.
    t.SetFieldStr(kFieldBaseDate, c.baseDate);
    t.SetFieldLst(kFieldAssetRegister, c.assetRegister);
    t.SetFieldLst(kFieldCgtWorksheet, c.worksheet);
    for (int i = 0; i < 3; ++i) {
        t.SetFieldVal(kFieldBalancingFirst + i, c.balancingAdjustment[i]);
        t.SetFieldVal(kFieldCostBasesFirst + i, c.costBase[i]);
        t.SetFieldVal(kFieldPaymentAdjustmentFirst + i, c.nonAssessableAdjustment[i]);
        t.SetFieldVal(kFieldAdjustedCostBasesFirst + i, c.adjustedCostBase[i]);
    }
    t.SetFieldStr(kFieldUsedEventDate, c.eventDate);
    t.SetFieldVal(kFieldUsedEventIndex, c.eventIndex);
    t.SetFieldVal(kFieldUsedProceeds, c.capitalProceeds);
    t.SetFieldVal(kFieldUsedPercentDisposed, c.percentDisposed);
    t.SetFieldVal(kFieldUsedDaysNotExempt, c.daysNotExempt);
    t.SetFieldVal(kFieldUsedTotalDays, c.totalDays);
    t.SetFieldVal(kFieldIndexedProceeds, c.indexed.proceeds);
    t.SetFieldVal(kFieldIndexedGain, c.indexed.result);
    t.SetFieldVal(kFieldDiscountProceeds, c.discount.proceeds);
    t.SetFieldVal(kFieldDiscountGain, c.discount.result);
    t.SetFieldVal(kFieldOtherProceeds, c.other.proceeds);
    t.SetFieldVal(kFieldOtherGain, c.other.result);
    t.SetFieldVal(kFieldLossProceeds, c.loss.proceeds);
    t.SetFieldVal(kFieldLoss, c.loss.result);
    if (!c.depreciating) {
        t.SetFieldVal(kFieldIndexedCostBase, c.indexed.costBase);
        t.SetFieldVal(kFieldDiscountCostBase, c.discount.costBase);
        t.SetFieldVal(kFieldOtherCostBase, c.other.costBase);
        t.SetFieldVal(kFieldLossCostBase, c.loss.costBase);
        return;
    }
    const DepreciatingView& v = *c.depreciating;
    for (int i = 0; i < 4; ++i) {
        t.SetFieldVal(kFieldDepreciatingCosts[i], v.cost[i]);
        t.SetFieldVal(kFieldDepreciatingGains[i], v.gainOrLoss[i]);
    }
    t.SetFieldVal(kFieldDepreciatingIndexedGain, v.adjusted[0]);
}

} // namespace varlo
