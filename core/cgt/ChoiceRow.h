#pragma once
// One row of the choice table in tax terms: where it comes from, the asset's class, the method and deferral
// decisions, the amounts and the losses applied by pool. Its 21 texts exist only at the edges: reading the
// stored lists and the grid (ChoiceRowText.cpp) and writing them back, through the same functions, so that a
// row read and written keeps every byte of its texts.

#include <cmath>
#include <cstdint>
#include <string>

#include "base/Extended.h"
#include "cgt/AssetClass.h"

namespace varlo {

// A row's decisions in tax terms. A cell's text that is none of the table's words is kept apart (xxOther), so
// that a row typed into by hand is read exactly as its texts say and never taken for a choice.
enum class TChoiceRequired { crNo, crYes, crOther };          // empty reads as No
enum class TMethod { mdNone, mdIndexed, mdDiscount, mdOther };  // empty reads as none chosen
enum class TDeferAnswer { daUnanswered, daYes, daNo };         // any text but Yes answers No

// An amount cell: the value it holds and how its text is spelled. Amounts the calculation writes carry only
// their value and a spelling; an amount read from a stored list or typed into the grid keeps its text as it
// came, since a person's "12.50" must be stored as "12.50".
class ChoiceAmount {
public:
    enum TSpelling : std::uint8_t { spEmpty, spGeneral, spWhole10, spTwoDecimals10, spText };

    ChoiceAmount() = default;
    // The spellings the table writes: the shortest form ("300"), whole dollars or two decimals right-aligned in
    // 10 characters. A value the fast path cannot spell exactly is kept as its text.
    static ChoiceAmount General(Extended value);
    static ChoiceAmount Whole10(Extended value);
    static ChoiceAmount TwoDecimals10(Extended value);
    static ChoiceAmount FromText(std::string text);

    std::string Text() const;
    bool Empty() const { return spelling_ == spEmpty; }
    bool Blank() const { return spelling_ == spEmpty || (spelling_ == spText && blank_); }
    // As the decisions read it: a text that is not a number counts 0.
    Extended Value() const { return value_; }
    // Rounded to whole dollars, as every decision of the table weighs an amount.
    Extended Whole() const { return value_ == std::trunc(value_) ? value_ : NearestEven(value_); }
    // As a column total counts it (the cell reduced to its digits, sign and point) and whether the cell reads
    // as an entered zero ("0" or "0.00").
    Extended Counted() const { return counted_; }
    bool ZeroEntered() const { return zeroEntered_; }

private:
    static ChoiceAmount Spelled(Extended value, TSpelling spelling);

    Extended value_ = 0, counted_ = 0;
    TSpelling spelling_ = spEmpty;
    bool zeroEntered_ = false, blank_ = true;
    std::string text_; // spText only
};

// A cell holding one of the table's words; any other text is kept as it came.
class ChoiceWord {
public:
    enum TWord : std::uint8_t { wdEmpty, wdYes, wdNo, wdIndexed, wdDiscount, wdNone, wdOther };

    ChoiceWord() = default;
    ChoiceWord(TWord word) : word_(word) {} // NOLINT: a word is its own cell
    static ChoiceWord FromText(std::string text);
    std::string Text() const;
    TWord Word() const { return word_; }
    bool IsYes() const { return word_ == wdYes; }

private:
    TWord word_ = wdEmpty;
    std::string text_; // wdOther only
};

struct ChoiceRow {
    // Texts shown as they are: the grouping, the description and the type code as stored.
    std::string grouping, description, assetType;
    AssetClass cls; // from assetType
    ChoiceAmount indexed, discount, other, loss;
    ChoiceAmount collectableApplied, priorCollectableApplied, otherApplied, transferredApplied;
    ChoiceAmount netGain, indexFactor;
    ChoiceWord choiceRequired, method, canDefer, deferAutomatic, defer;
    // Where the row comes from: the source (an asset kind, the manual table or the trust table), the worksheet
    // or record number, and the row's part of it ("C" disposal, "B" non-assessable receipt, "A1".."A9" trust).
    ChoiceAmount source, number;
    std::string rowCode;

    TChoiceRequired ChoiceRequired() const {
        switch (choiceRequired.Word()) {
        case ChoiceWord::wdEmpty:
        case ChoiceWord::wdNo: return TChoiceRequired::crNo;
        case ChoiceWord::wdYes: return TChoiceRequired::crYes;
        default: return TChoiceRequired::crOther;
        }
    }
    TMethod Method() const {
        switch (method.Word()) {
        case ChoiceWord::wdEmpty:
        case ChoiceWord::wdNone: return TMethod::mdNone;
        case ChoiceWord::wdIndexed: return TMethod::mdIndexed;
        case ChoiceWord::wdDiscount: return TMethod::mdDiscount;
        default: return TMethod::mdOther;
        }
    }
    TDeferAnswer Defer() const {
        return defer.Word() == ChoiceWord::wdEmpty ? TDeferAnswer::daUnanswered
               : defer.IsYes()                     ? TDeferAnswer::daYes
                                                   : TDeferAnswer::daNo;
    }
    bool CanDefer() const { return canDefer.IsYes(); }
    bool DeferAutomatic() const { return deferAutomatic.IsYes(); }
    bool Deferred() const { return DeferAutomatic() || Defer() == TDeferAnswer::daYes; }
    bool IsChoice() const { return ChoiceRequired() == TChoiceRequired::crYes; }
    bool MethodChosen() const { return Method() == TMethod::mdIndexed || Method() == TMethod::mdDiscount; }

    void SetMethod(TMethod m) {
        method = m == TMethod::mdIndexed ? ChoiceWord::wdIndexed : m == TMethod::mdDiscount ? ChoiceWord::wdDiscount
                                                                                            : ChoiceWord::wdEmpty;
    }
    void SetDefer(bool yes) { defer = yes ? ChoiceWord::wdYes : ChoiceWord::wdNo; }
    void SetAssetType(std::string code) {
        cls = AssetClass::Of(code);
        assetType = std::move(code);
    }
    int Source() const { return NearestEvenInt32(source.Value()); }
    int Number() const { return NearestEvenInt32(number.Value()); }
};

// The row's cell of a column as the grid and the stored lists hold it, and a cell's text read into the row.
std::string CellText(const ChoiceRow& row, int column);
void SetCellText(ChoiceRow& row, int column, std::string text);
// Every cell empty or blanks only, as the grid's list leaves such a row out.
bool RowBlank(const ChoiceRow& row);

} // namespace varlo
