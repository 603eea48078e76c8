#include "cgt/PaymentsWorksheet.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "base/DecimalText.h"
#include "base/TextScan.h"
#include "cgt/AmountBox.h"
#include "cgt/IndexTable.h"
#include "controls/DateEntry.h"
#include "controls/GridList.h"
#include "store/FieldNames.h"

namespace varlo {
namespace {

constexpr int kColumns = 23;
constexpr int kCostElementColumns = 8;
constexpr GridSortKey kSortKeys[] = {{0, gkDate}, {5, gkText}};

// Columns of the worksheet.
enum {
    kSortDate = 0, kIncurred = 1, kPaid = 2, kEventDate = 3, kDescription = 4, kCode = 5, kEvent = 6, kAmount = 7,
    kExcluded = 8, kNet = 9, kCostIndex = 10, kPaymentIndex = 11, kFactor = 12, kIndexed = 13,
    kReducedExcluded = 14, kReduced = 15, kReceipt = 16, kReceiptBase = 17, kReceiptReduced = 18,
    kTotalNet = 19, kTotalIndexed = 20, kTotalReduced = 21, kProcessed = 22,
};

std::string Cents(Extended v) { return FormatFixed(v, 2, 18); }

Extended AmountOf(const std::string& text) { return ParseDecimal(text).value_or(0); }

bool Trusts(int kind) { return kind == ckTrusts; }
int PaymentColumns(int kind) { return Trusts(kind) ? 8 : 6; }
int PaymentDateText(int kind) { return Trusts(kind) ? 1 : 0; }

GridList PaymentRows(const FieldTable& t, int kind) {
    const StringList* list = t.GetFieldLst(kFieldPayments);
    return list ? GridList::FromList(*list, PaymentColumns(kind)) : GridList(PaymentColumns(kind));
}

class Worksheet {
public:
    Worksheet(const FieldTable& t, int kind, const IncomeYear& year)
        : t_(t), kind_(kind), year_(year), grid_(kColumns), payments_(PaymentRows(t, kind)) {}

    PaymentsWorksheet Run() {
        BuildRows();
        WorkThroughPayments();
        r_.rows = grid_.ToList();
        return std::move(r_);
    }

private:
    std::optional<CalendarDate> Date(int n) const { return DateOfText(t_.GetFieldStr(n)); }

    int Append(const std::string& date, const std::string& description, const std::string& code) {
        int row = grid_.AppendRow();
        grid_.SetCell(kSortDate, row, date);
        grid_.SetCell(kIncurred, row, date);
        grid_.SetCell(kDescription, row, description);
        grid_.SetCell(kCode, row, code);
        return row;
    }

    // C. The rows: carried cost bases, cost elements up to the last payment, payments; in date order.
    void BuildRows() {
        base_ = Date(kFieldRolloverAcquired);
        if (!base_) base_ = Date(kFieldAcquired);

        CalendarDate latest = kDayZero;
        for (int row = 0; row < payments_.RowCount(); ++row)
            if (auto d = DateOfText(payments_.Cell(PaymentDateText(kind_), row))) latest = std::max(latest, *d);

        if (t_.GetFieldVal(kFieldCostBaseIndexed) > 0 || t_.GetFieldVal(kFieldCostBaseDiscount) > 0 ||
            t_.GetFieldVal(kFieldCostBaseReduced) > 0) {
            std::string dateText = t_.GetFieldStr(kFieldCostBaseEffective);
            auto effective = Date(kFieldCostBaseEffective), acquired = Date(kFieldAcquired);
            if (effective && acquired && *effective < *acquired) effective = acquired;
            if (effective) dateText = effective->Format();
            const char* nonIndexed = Trusts(kind_) ? "Cost base - discount/non-indexed" : "Cost base - non-indexed";
            grid_.SetCell(kAmount, Append(dateText, "Cost base - indexed", "1A"),
                          Cents(t_.GetFieldVal(kFieldCostBaseIndexed)));
            grid_.SetCell(kAmount, Append(dateText, nonIndexed, "1B"),
                          Cents(t_.GetFieldVal(kFieldCostBaseDiscount)));
            grid_.SetCell(kAmount, Append(dateText, "Reduced cost base", "1C"),
                          Cents(t_.GetFieldVal(kFieldCostBaseReduced)));
        }

        if (const StringList* list = t_.GetFieldLst(kFieldCostElements)) {
            GridList elements = GridList::FromList(*list, kCostElementColumns);
            for (int e = 0; e < elements.RowCount(); ++e) {
                std::string code = ItemCode(elements.Cell(0, e));
                auto incurred = DateOfText(elements.Cell(1, e));
                if (code.empty() || !incurred || latest < *incurred) continue;
                int row = Append(incurred->Format(), elements.Cell(3, e), code);
                grid_.SetCell(kPaid, row, elements.Cell(2, e));
                grid_.SetCell(kAmount, row, elements.Cell(4, e));
                if (code != "3B") grid_.SetCell(kExcluded, row, elements.Cell(5, e));
                if (code != "3A") grid_.SetCell(kReducedExcluded, row, elements.Cell(5, e));
            }
        }

        std::string eventCode = t_.GetFieldStr(kFieldPaymentEventCode);
        if (Trusts(kind_))
            TrustPayments(eventCode);
        else
            SharePayments(eventCode);
        ordered_ = DateKeysCanonical();
        if (ordered_)
            OrderRows();
        else
            grid_.SortRows(kSortKeys);
    }

    // The rows' order is the stable sort on (date, code) of the rows in the order they were appended, as long
    // as no two different date texts name the same day: then sorting again after each payment's rows are
    // appended gives the same order as one sort at the end, so the rows can stay where they were appended
    // while the payments are worked through in that order, and be sorted once. Every date the worksheet
    // writes itself is in that form; only a carried base's own date text may not be.
    bool DateKeysCanonical() const {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            const std::string& text = grid_.Cell(kSortDate, row);
            if (auto d = ParseDateEntry(text); d && d->Format() != text) return false;
        }
        return true;
    }

    struct RowKey {
        bool dated = false;
        int date = 0;
        std::string code; // upper case
    };
    RowKey KeyOfRow(int row) const {
        RowKey k;
        if (auto d = ParseDateEntry(grid_.Cell(kSortDate, row))) k.dated = true, k.date = d->year * 10000 + d->month * 100 + d->day;
        k.code = UpperCase(grid_.Cell(kCode, row));
        return k;
    }
    // Empty keys sort last; equal keys keep the order of appending.
    bool Before(int a, int b) const {
        const RowKey &x = keys_[a], &y = keys_[b];
        if (x.dated != y.dated) return x.dated;
        if (x.dated && x.date != y.date) return x.date < y.date;
        if (x.code.empty() != y.code.empty()) return !x.code.empty();
        int c = x.code.compare(y.code); // bytes compare as unsigned
        if (c != 0) return c < 0;
        return a < b;
    }
    void AddRowKey(int row) {
        keys_.resize(grid_.RowCount());
        keys_[row] = KeyOfRow(row);
    }
    void OrderRows() {
        keys_.clear();
        for (int row = 0; row < grid_.RowCount(); ++row) AddRowKey(row);
        for (int row = 0; row < grid_.RowCount(); ++row) {
            if (!TrimBlanks(grid_.Cell(kEventDate, row)).empty())
                paymentOrder_.push_back(row);
            else
                waiting_.insert(row);
        }
        std::sort(paymentOrder_.begin(), paymentOrder_.end(), [&](int a, int b) { return Before(a, b); });
    }

    void AppendPayment(const CalendarDate& date, const std::string& paid, const std::string& eventCode,
                       std::string receipt, std::string forBase, std::string forReduced) {
        int row = Append(date.Format(), "Capital receipt", "B");
        grid_.SetCell(kIncurred, row, {});
        grid_.SetCell(kPaid, row, paid);
        grid_.SetCell(kEventDate, row, date.Format());
        grid_.SetCell(kEvent, row, eventCode);
        grid_.SetCell(kReceipt, row, std::move(receipt));
        grid_.SetCell(kReceiptBase, row, std::move(forBase));
        grid_.SetCell(kReceiptReduced, row, std::move(forReduced));
    }

    void SharePayments(const std::string& eventCode) {
        for (int p = 0; p < payments_.RowCount(); ++p) {
            auto date = DateOfText(payments_.Cell(0, p));
            if (!date) continue;
            AppendPayment(*date, payments_.Cell(1, p), eventCode, payments_.Cell(3, p), payments_.Cell(4, p),
                          payments_.Cell(4, p));
        }
    }

    // Consecutive distributions with the same date of CGT event are one payment; the tax-exempted amounts
    // (text 6) never reduce a cost base.
    void TrustPayments(const std::string& eventCode) {
        for (int first = 0; first < payments_.RowCount();) {
            int last = first;
            Extended concession = 0, taxFree = 0, deferred = 0;
            for (; last < payments_.RowCount() && payments_.Cell(1, last) == payments_.Cell(1, first); ++last) {
                concession += AmountOf(payments_.Cell(4, last));
                taxFree += AmountOf(payments_.Cell(5, last));
                deferred += AmountOf(payments_.Cell(7, last));
            }
            if (auto date = DateOfText(payments_.Cell(1, last - 1)))
                AppendPayment(*date, payments_.Cell(0, last - 1), eventCode, "0",
                              FormatGeneral(-(concession + deferred)), FormatGeneral(-(concession + taxFree + deferred)));
            first = last;
        }
    }

    bool Processed(int row) const { return grid_.Cell(kProcessed, row) == "*"; }
    void MarkProcessed(int row) { grid_.SetCell(kProcessed, row, "*"); }

    // D. Each payment in date order strikes the bases built from the rows above it.
    void WorkThroughPayments() {
        auto rollover = Date(kFieldRolloverAcquired);
        bool noRollover = !rollover;
        r_.noIndexation = (base_ && kIndexationFreeze < *base_ && noRollover) ||
                          (t_.FieldChecked(kFieldAcquiredAfterFreezeYes) && noRollover) ||
                          (rollover && kIndexationFreeze < *rollover) ||
                          t_.FieldChecked(kFieldRolloverAfterFreezeYes);
        auto event = Date(kFieldEventDate);
        r_.noDiscount = (event && *event < kIndexationFreeze) || t_.FieldChecked(kFieldEventAfterFreezeNo);
        r_.yearsHeld = !event ? 1 : (base_ ? WholeYearsHeld(*base_, *event) : 0);
        if (r_.yearsHeld <= 0) r_.noIndexation = r_.noDiscount = true;

        Extended discountThis = 0, discountPrior = 0, indexedThis = 0, indexedPrior = 0;
        int limit = std::max(4, grid_.RowCount());
        std::size_t nextPayment = 0;
        for (int pass = 0; pass < limit; ++pass) {
            int paymentRow = -1;
            if (ordered_) {
                if (nextPayment < paymentOrder_.size()) paymentRow = paymentOrder_[nextPayment++];
            } else {
                for (int row = 0; row < grid_.RowCount() && paymentRow < 0; ++row)
                    if (!Processed(row) && !TrimBlanks(grid_.Cell(kEventDate, row)).empty()) paymentRow = row;
            }
            // Nothing is left to strike once the last payment is done.
            if (paymentRow < 0) break;

            // Only payment rows carry column 3, always with a date they were built from.
            std::optional<CalendarDate> paidDate = DateOfText(grid_.Cell(kEventDate, paymentRow));
            if (!paidDate) break;
            CalendarDate paid = *paidDate;
            Extended receipt = AmountOf(grid_.Cell(kReceipt, paymentRow));
            Extended adjustBase = receipt - AmountOf(grid_.Cell(kReceiptBase, paymentRow));
            Extended adjustReduced = receipt - AmountOf(grid_.Cell(kReceiptReduced, paymentRow));
            MarkProcessed(paymentRow);
            Extended paymentIndex = IndexNumber(paid);

            // The totals restart with every payment: the rows carried from the last one hold what is left.
            Extended totalNet = 0, totalIndexed = 0, totalReduced = 0;
            std::vector<int> above;
            if (ordered_) {
                // The rows still waiting that sort above the payment; those without a date never count.
                while (!waiting_.empty() && Before(*waiting_.begin(), paymentRow)) {
                    above.push_back(*waiting_.begin());
                    waiting_.erase(waiting_.begin());
                }
            } else {
                for (int row = 0; row < paymentRow; ++row)
                    if (!Processed(row)) above.push_back(row);
            }
            for (int row : above) {
                auto incurred = DateOfText(grid_.Cell(kIncurred, row));
                if (!incurred) continue;
                const std::string code = grid_.Cell(kCode, row);
                Extended amount = AmountOf(grid_.Cell(kAmount, row));
                Extended net = NearestEven(amount - AmountOf(grid_.Cell(kExcluded, row)));
                Extended reduced = amount - AmountOf(grid_.Cell(kReducedExcluded, row));
                bool indexedRow = code != "1B" && code != "1C";
                if (indexedRow) {
                    Extended costIndex = IndexNumber(*incurred);
                    if (!(costIndex > 0)) costIndex = paymentIndex;
                    Extended factor = IndexationFactor(paymentIndex, costIndex);
                    Extended indexed = NearestEven(net * factor);
                    totalIndexed += indexed;
                    grid_.SetCell(kCostIndex, row, FormatFixed(costIndex, 1, 18));
                    grid_.SetCell(kPaymentIndex, row, FormatFixed(paymentIndex, 1, 18));
                    grid_.SetCell(kFactor, row, FormatFixed(factor, 3, 18));
                    grid_.SetCell(kIndexed, row, Cents(indexed));
                }
                if (code != "1A" && code != "1C") {
                    totalNet += net;
                    grid_.SetCell(kNet, row, Cents(net));
                }
                if (code != "1A" && code != "1B") {
                    totalReduced += reduced;
                    grid_.SetCell(kReduced, row, Cents(reduced));
                }
                MarkProcessed(row);
            }
            if (!(totalNet > 0 || totalIndexed > 0 || totalReduced > 0 || adjustBase > 0 || adjustReduced > 0))
                break;

            Extended baseNet = totalNet - adjustBase;
            Extended baseIndexed = totalIndexed - adjustBase;
            Extended baseReduced = totalReduced - adjustReduced;
            bool prior = paid < year_.start;
            if (baseNet < 0) {
                (prior ? discountPrior : discountThis) += -baseNet;
                if (!prior) r_.gainThisYear = true;
                baseNet = 0;
            }
            if (baseIndexed < 0) {
                (prior ? indexedPrior : indexedThis) += -baseIndexed;
                if (!prior) r_.gainThisYear = true;
                baseIndexed = 0;
            }
            if (baseReduced < 0) baseReduced = 0;

            std::string date = paid.Format();
            auto summary = [&](const std::string& description, const char* code, Extended a, Extended b, Extended c) {
                int row = Append(date, description + date, code);
                grid_.SetCell(kTotalNet, row, Cents(a));
                grid_.SetCell(kTotalIndexed, row, Cents(b));
                grid_.SetCell(kTotalReduced, row, Cents(c));
                MarkProcessed(row);
            };
            summary(Trusts(kind_) ? "Cost bases at " : "Total Cost bases at ", "9", totalNet, totalIndexed, totalReduced);
            summary("Receipt adjustments at ", "X", adjustBase, adjustBase, adjustReduced);
            summary("Adjusted Costbase ", "Y", baseNet, baseIndexed, baseReduced);

            std::string next = paid.NextDay().Format();
            auto carried = [&](const std::string& description, const char* code, Extended amount) {
                int row = Append(next, description + next, code);
                grid_.SetCell(kAmount, row, Cents(amount));
                if (ordered_) {
                    AddRowKey(row);
                    waiting_.insert(row);
                }
            };
            carried("Cost base - Indexed at ", "1A", baseIndexed);
            carried("Cost base - non-indexed  at ", "1B", baseNet);
            carried("Reduced cost base at ", "1C", baseReduced);
            if (!ordered_) grid_.SortRows(kSortKeys);

            ++r_.paymentsProcessed;
            r_.struckDate = date;
            r_.bases = {WholeDollarBox(NearestEven(baseNet)), WholeDollarBox(NearestEven(baseIndexed)),
                        WholeDollarBox(NearestEven(baseReduced))};
            r_.discountThisYear = WholeDollarBox(NearestEven(discountThis));
            r_.discountPriorYears = WholeDollarBox(NearestEven(discountPrior));
            r_.indexedThisYear = WholeDollarBox(NearestEven(indexedThis));
            r_.indexedPriorYears = WholeDollarBox(NearestEven(indexedPrior));
            r_.otherThisYear = r_.otherPriorYears = 0;
            if (r_.noIndexation) {
                r_.indexedThisYear = r_.indexedPriorYears = 0;
                r_.indexedEnabled = false;
            }
            if (r_.noDiscount) {
                r_.otherThisYear = r_.discountThisYear;
                r_.otherPriorYears = r_.discountPriorYears;
                r_.discountThisYear = r_.discountPriorYears = 0;
                r_.discountEnabled = false;
            }
        }
        if (ordered_) grid_.SortRows(kSortKeys);
    }

    const FieldTable& t_;
    int kind_;
    IncomeYear year_;
    GridList grid_;
    GridList payments_;
    std::optional<CalendarDate> base_;
    PaymentsWorksheet r_;

    bool ordered_ = false;
    std::vector<RowKey> keys_;          // by row, in the order rows were appended
    std::vector<int> paymentOrder_;   // payment rows in sorted order
    std::set<int, std::function<bool(int, int)>> waiting_{[this](int a, int b) { return Before(a, b); }};
};

} // namespace

PaymentsWorksheet CalculatePayments(const FieldTable& fields, int kind, const IncomeYear& year) {
    return Worksheet(fields, kind, year).Run();
}

void StorePaymentsWorksheet(FieldTable& t, const PaymentsWorksheet& s) {
    t.SetFieldLst(kFieldPaymentsWorksheet, s.rows);
    t.SetFieldChecked(kFieldPaymentGainThisYear, s.gainThisYear);
    if (s.paymentsProcessed == 0) return;
    t.SetFieldStr(kFieldPaymentStruckDate, s.struckDate);
    t.SetFieldVal(kFieldPaymentBasesFirst, s.bases[0]);
    t.SetFieldVal(kFieldPaymentBasesFirst + 1, s.bases[1]);
    t.SetFieldVal(kFieldPaymentBasesFirst + 2, s.bases[2]);
    t.SetFieldVal(kFieldPaymentDiscountGain, s.discountThisYear);
    t.SetFieldVal(kFieldPaymentDiscountGain + 1, s.discountPriorYears);
    t.SetFieldVal(kFieldPaymentIndexedGain, s.indexedThisYear);
    t.SetFieldVal(kFieldPaymentIndexedGain + 1, s.indexedPriorYears);
    t.SetFieldVal(kFieldPaymentOtherGain, s.otherThisYear);
    t.SetFieldVal(kFieldPaymentOtherGain + 1, s.otherPriorYears);
}

bool HasPayments(const FieldTable& fields, int kind) {
    GridList payments = PaymentRows(fields, kind);
    for (int row = 0; row < payments.RowCount(); ++row)
        if (DateOfText(payments.Cell(PaymentDateText(kind), row))) return true;
    return false;
}

} // namespace varlo
