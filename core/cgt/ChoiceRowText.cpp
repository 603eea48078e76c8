// The store edge and the grid adapter of the choice table: every text a row's cells hold, read into the row
// and spelled back from it. Nowhere else in the table's code is a cell a text.
#include <cmath>

#include "base/DecimalText.h"
#include "base/TextScan.h"
#include "cgt/ChoiceRow.h"
#include "cgt/ChoiceTable.h"

namespace varlo {

namespace {

// Left-pads with spaces to ten characters, so "300" becomes seven spaces then "300"; a text of ten
// or more characters comes back unchanged, never cut.
std::string Padded10(std::string text) {
    if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
    return text;
}

// The digits, sign and point of a cell, as a column total reads it.
std::string NumberChars(const std::string& text) {
    // Keeps minus signs, points and digits in their order and drops everything else, so
    // "$1,234.50" reduces to "1234.50" and " -5 " to "-5".
    std::string out;
    for (char c : text)
        if (c == '-' || c == '.' || (c >= '0' && c <= '9')) out += c;
    return out;
}

// Truncates toward zero through long long; the spellings that use it only store whole values below
// kSpelledLimit, so the digits are exact.
std::string WholeText(Extended value) { return std::to_string(static_cast<long long>(value)); }

// Below this size a whole or half-dollar value is spelled exactly by its integer digits.
constexpr Extended kSpelledLimit = 1e12L;

} // namespace

// The fast path for amounts the calculation writes: no text is kept, counted_ equals value_, and a
// value of 0 reads as an entered zero just as a typed "0" would.
ChoiceAmount ChoiceAmount::Spelled(Extended value, TSpelling spelling) {
    ChoiceAmount a;
    a.value_ = a.counted_ = value + 0.0L; // never a negative zero
    a.spelling_ = spelling;
    a.zeroEntered_ = value == 0;
    a.blank_ = false;
    return a;
}

// A whole value below the limit keeps only its value and is spelled by its digits, e.g. 300 gives
// "300"; 12.5 or a value of 1e12 or more keeps the text FormatGeneral gives.
ChoiceAmount ChoiceAmount::General(Extended value) {
    if (std::fabs(value) < kSpelledLimit && value == std::trunc(value)) return Spelled(value, spGeneral);
    return FromText(FormatGeneral(value));
}

// The value stored is already rounded, so Text() only pads its digits: 7.4 stores 7, -7.6 stores
// -8, while 7.5 takes the FormatFixed text so that exact halves round as the slower path does.
ChoiceAmount ChoiceAmount::Whole10(Extended value) {
    // The text rounds half away from zero after 18 significant digits; away from a half both agree.
    if (std::fabs(value) < kSpelledLimit) {
        Extended fraction = std::fabs(value - std::trunc(value));
        if (std::fabs(fraction - 0.5L) > 1e-6L) return Spelled(HalfAwayFromZero(value), spWhole10);
    }
    return FromText(Padded10(FormatFixed(value, 0, 18)));
}

ChoiceAmount ChoiceAmount::TwoDecimals10(Extended value) {
    // Twice the value being whole means a whole or half dollar, whose decimals are exactly ".00"
    // or ".50"; 3.25 fails this and is kept as FormatFixed's text.
    if (std::fabs(value) < kSpelledLimit && value * 2 == std::trunc(value * 2)) return Spelled(value, spTwoDecimals10);
    return FromText(Padded10(FormatFixed(value, 2, 18)));
}

// An empty text leaves the default spEmpty amount. Otherwise the text is kept byte for byte:
// Value() parses the trimmed text (0 if it is no number), while Counted() parses its reduced
// characters, so "1,000" counts as 1000.
ChoiceAmount ChoiceAmount::FromText(std::string text) {
    ChoiceAmount a;
    if (text.empty()) return a;
    a.spelling_ = spText;
    a.value_ = CellValue(text);
    std::string reduced = NumberChars(text);
    // Only the reduced forms "0" and "0.00" qualify, so " 0.00" and "$0" are entered zeros but
    // "0.0" is not.
    a.zeroEntered_ = reduced == "0" || reduced == "0.00";
    a.counted_ = a.zeroEntered_ ? 0 : ParseDecimal(reduced).value_or(0);
    // A text of blanks only is not Empty() but is Blank(), which is what RowBlank relies on to
    // treat such a cell as empty.
    a.blank_ = TrimBlanks(text).empty();
    a.text_ = std::move(text);
    return a;
}

std::string ChoiceAmount::Text() const {
    switch (spelling_) {
    case spEmpty: return {};
    case spGeneral: return WholeText(value_);
    case spWhole10: return Padded10(WholeText(value_));
    case spTwoDecimals10: {
        // Rebuilt from half-dollars, exact because Spelled took only values whose double is whole:
        // -3.5 gives halves -7, a = 7, and "-3.50" padded to ten; the unsigned negation keeps the
        // magnitude without overflowing long long.
        long long halves = static_cast<long long>(value_ * 2);
        unsigned long long a = halves < 0 ? -static_cast<unsigned long long>(halves) : halves;
        return Padded10((halves < 0 ? "-" : "") + std::to_string(a / 2) + (a % 2 ? ".50" : ".00"));
    }
    case spText: return text_;
    }
    // Reached only for a spelling value outside the enum.
    return {};
}

// The match is exact and case-sensitive: "yes" or " Yes" become wdOther with their text kept, so
// they read neither as Yes nor as No; an empty text matches the first entry.
ChoiceWord ChoiceWord::FromText(std::string text) {
    static const struct {
        const char* text;
        TWord word;
    } kWords[] = {{"", wdEmpty},         {"Yes", wdYes},           {"No", wdNo},
                  {"Indexed", wdIndexed}, {"Discount", wdDiscount}, {"None", wdNone}};
    for (const auto& w : kWords)
        if (text == w.text) return ChoiceWord(w.word);
    ChoiceWord other(wdOther);
    other.text_ = std::move(text);
    return other;
}

// The inverse of FromText, so every cell text, word or not, is spelled back byte for byte.
std::string ChoiceWord::Text() const {
    switch (word_) {
    case wdEmpty: return {};
    case wdYes: return "Yes";
    case wdNo: return "No";
    case wdIndexed: return "Indexed";
    case wdDiscount: return "Discount";
    case wdNone: return "None";
    case wdOther: return text_;
    }
    return {};
}

// mdNone and mdOther both spell as the empty text.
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

// Maps each column id to the row member holding it; an id not listed reads as empty. SetCellText
// must list the same columns, or a row read and written would lose that cell.
std::string CellText(const ChoiceRow& row, int column) {
    switch (column) {
    case ccGrouping: return row.grouping;
    case ccDescription: return row.description;
    case ccAssetType: return row.assetType;
    case ccIndexed: return row.indexed.Text();
    case ccDiscount: return row.discount.Text();
    case ccChoiceRequired: return row.choiceRequired.Text();
    case ccMethod: return row.method.Text();
    case ccOther: return row.other.Text();
    case ccLoss: return row.loss.Text();
    case ccCanDefer: return row.canDefer.Text();
    case ccDeferAutomatic: return row.deferAutomatic.Text();
    case ccDefer: return row.defer.Text();
    case ccCollectableApplied: return row.collectableApplied.Text();
    case ccPriorCollectableApplied: return row.priorCollectableApplied.Text();
    case ccOtherApplied: return row.otherApplied.Text();
    case ccTransferredApplied: return row.transferredApplied.Text();
    case ccNetGain: return row.netGain.Text();
    case ccSource: return row.source.Text();
    case ccNumber: return row.number.Text();
    case ccRowCode: return row.rowCode;
    case ccIndexFactor: return row.indexFactor.Text();
    default: return {};
    }
}

// Plain text columns are kept verbatim; the asset type goes through SetAssetType so cls stays in
// step with it; amounts and words parse their text. An unknown column id is ignored.
void SetCellText(ChoiceRow& row, int column, std::string text) {
    switch (column) {
    case ccGrouping: row.grouping = std::move(text); break;
    case ccDescription: row.description = std::move(text); break;
    case ccAssetType: row.SetAssetType(std::move(text)); break;
    case ccIndexed: row.indexed = ChoiceAmount::FromText(std::move(text)); break;
    case ccDiscount: row.discount = ChoiceAmount::FromText(std::move(text)); break;
    case ccChoiceRequired: row.choiceRequired = ChoiceWord::FromText(std::move(text)); break;
    case ccMethod: row.method = ChoiceWord::FromText(std::move(text)); break;
    case ccOther: row.other = ChoiceAmount::FromText(std::move(text)); break;
    case ccLoss: row.loss = ChoiceAmount::FromText(std::move(text)); break;
    case ccCanDefer: row.canDefer = ChoiceWord::FromText(std::move(text)); break;
    case ccDeferAutomatic: row.deferAutomatic = ChoiceWord::FromText(std::move(text)); break;
    case ccDefer: row.defer = ChoiceWord::FromText(std::move(text)); break;
    case ccCollectableApplied: row.collectableApplied = ChoiceAmount::FromText(std::move(text)); break;
    case ccPriorCollectableApplied: row.priorCollectableApplied = ChoiceAmount::FromText(std::move(text)); break;
    case ccOtherApplied: row.otherApplied = ChoiceAmount::FromText(std::move(text)); break;
    case ccTransferredApplied: row.transferredApplied = ChoiceAmount::FromText(std::move(text)); break;
    case ccNetGain: row.netGain = ChoiceAmount::FromText(std::move(text)); break;
    case ccSource: row.source = ChoiceAmount::FromText(std::move(text)); break;
    case ccNumber: row.number = ChoiceAmount::FromText(std::move(text)); break;
    case ccRowCode: row.rowCode = std::move(text); break;
    case ccIndexFactor: row.indexFactor = ChoiceAmount::FromText(std::move(text)); break;
    default: break;
    }
}

// True when all ccColumnCount cells trim to nothing; a blank-only amount or an other-word text of
// blanks counts as empty here.
bool RowBlank(const ChoiceRow& row) {
    for (int c = 0; c < ccColumnCount; ++c)
        if (!TrimBlanks(CellText(row, c)).empty()) return false;
    return true;
}

// One grid row per ChoiceRow, in the vector's order, each cell spelled by CellText.
GridList ChoiceTable::RowsAsGrid(const std::vector<ChoiceRow>& rows) {
    GridList grid(ccColumnCount);
    for (const ChoiceRow& row : rows) {
        int r = grid.AppendRow();
        for (int c = 0; c < ccColumnCount; ++c) grid.SetCell(c, r, CellText(row, c));
    }
    return grid;
}

// The reverse of RowsAsGrid: one row per grid row, each cell read through SetCellText, so a round
// trip keeps every text.
std::vector<ChoiceRow> ChoiceTable::RowsOfGrid(const GridList& grid) {
    std::vector<ChoiceRow> rows(grid.RowCount());
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < ccColumnCount; ++c) SetCellText(rows[r], c, grid.Cell(c, r));
    return rows;
}

} // namespace varlo
