#include "import/TradeCsv.h"

#include <array>
#include <optional>

#include "base/Cp1252.h"
#include "base/Money.h"
#include "base/TextScan.h"

namespace varlo {
namespace {

// ---- Encoding ---------------------------------------------------------------------------------------

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence at `at`, or 0 (overlong forms, surrogates and code points
// beyond U+10FFFF are not well formed).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(at);
    if (b0 < 0x80) return 1;
    std::size_t length = b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    unsigned char b1 = byte(at + 1);
    if (b0 == 0xE0 && b1 < 0xA0) return 0; // overlong
    if (b0 == 0xED && b1 > 0x9F) return 0; // surrogate
    if (b0 == 0xF0 && b1 < 0x90) return 0; // overlong
    if (b0 == 0xF4 && b1 > 0x8F) return 0; // beyond U+10FFFF
    return length;
}

// The offset of the first byte that is not well-formed UTF-8, or npos.
std::size_t FirstBadUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

int LineOfOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    return line;
}

// ---- Records ------------------------------------------------------------------------------------------

struct Record {
    int line = 0;
    std::vector<std::string> fields;
    bool tooManyFields = false;
    bool fieldTooLong = false;
};

// Splits the text into records: quoted fields may hold separators, line breaks and doubled quotes.
class RecordScanner {
public:
    RecordScanner(std::string_view text, char separator) : text_(text), separator_(separator) {}

    bool AtEnd() const { return at_ >= text_.size(); }

    // The next record; false with a fault when the record cannot be read.
    bool Next(Record& record, FaultList& faults) {
        record = Record{};
        record.line = line_;
        std::string field;
        bool quotedField = false;
        auto finishField = [&] {
            if (field.size() > kMaxTradeFieldLength) record.fieldTooLong = true;
            if (record.fields.size() >= kMaxTradeColumns)
                record.tooManyFields = true;
            else
                record.fields.push_back(std::move(field));
            field.clear();
            quotedField = false;
        };
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (c == '"' && field.empty() && !quotedField) {
                int startLine = line_;
                ++at_;
                if (!ReadQuoted(field)) {
                    faults.Add(startLine, "a quoted field that never closes");
                    at_ = text_.size();
                    return false;
                }
                quotedField = true;
                // Only a separator or the end of the line may follow the closing quote.
                if (at_ < text_.size() && text_[at_] != separator_ && text_[at_] != '\r' && text_[at_] != '\n') {
                    faults.Add(line_, "text after the closing quote of a quoted field");
                    SkipLine();
                    return false;
                }
                continue;
            }
            if (c == separator_) {
                finishField();
                ++at_;
                continue;
            }
            if (c == '\r' || c == '\n') {
                EndLine();
                break;
            }
            if (field.size() <= kMaxTradeFieldLength) field.push_back(c);
            else record.fieldTooLong = true;
            ++at_;
        }
        finishField();
        return true;
    }

private:
    // After the opening quote; leaves `at_` after the closing one.
    bool ReadQuoted(std::string& field) {
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (c == '"') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                    Keep(field, '"');
                    at_ += 2;
                    continue;
                }
                ++at_;
                return true;
            }
            if (c == '\r' || c == '\n') {
                EndLine();
                Keep(field, '\n');
                continue;
            }
            Keep(field, c);
            ++at_;
        }
        return false;
    }

    // Over-long fields are cut just past the limit, so the record still knows it was too long.
    static void Keep(std::string& field, char c) {
        if (field.size() <= kMaxTradeFieldLength) field.push_back(c);
    }

    void EndLine() {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
        ++at_;
        ++line_;
    }

    void SkipLine() {
        while (at_ < text_.size() && text_[at_] != '\r' && text_[at_] != '\n') ++at_;
        if (at_ < text_.size()) EndLine();
    }

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// The separator the header line uses most outside quotes: comma, semicolon or tab (comma on a tie).
char FindSeparator(std::string_view text) {
    std::array<std::size_t, 3> counts{};
    constexpr std::array<char, 3> kSeparators{',', ';', '\t'};
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\r' || c == '\n') break;
        for (std::size_t i = 0; i < kSeparators.size(); ++i)
            if (c == kSeparators[i]) ++counts[i];
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[best]) best = i;
    return kSeparators[best];
}

// ---- Columns ------------------------------------------------------------------------------------------

enum TTradeColumn { tcDate, tcCode, tcSide, tcQuantity, tcPrice, tcAmount, tcBrokerage, tcName, tcCount };

struct ColumnName {
    std::string_view name; // lower case, without blanks and underscores
    TTradeColumn column;
};

constexpr ColumnName kColumnNames[] = {
    {"date", tcDate},           {"tradedate", tcDate},   {"code", tcCode},         {"security", tcCode},
    {"symbol", tcCode},         {"action", tcSide},      {"type", tcSide},         {"buy/sell", tcSide},
    {"quantity", tcQuantity},   {"units", tcQuantity},   {"qty", tcQuantity},      {"price", tcPrice},
    {"consideration", tcAmount}, {"amount", tcAmount},    {"brokerage", tcBrokerage}, {"fees", tcBrokerage},
    {"commission", tcBrokerage}, {"name", tcName},        {"description", tcName},
};

constexpr std::string_view kColumnWhat[tcCount] = {
    "the date (Date or Trade Date)",
    "the security (Code, Security or Symbol)",
    "the side (Action, Type or Buy/Sell)",
    "the quantity (Quantity, Units or Qty)",
    "the price (Price)",
    "the amount (Consideration or Amount)",
    "the brokerage (Brokerage, Fees or Commission)",
    "the name (Name or Description)",
};

std::optional<TTradeColumn> ColumnOf(std::string_view title) {
    std::string key;
    for (char c : TrimBlanks(title))
        if (c != ' ' && c != '_') key.push_back(LowerChar(c));
    for (const ColumnName& n : kColumnNames)
        if (n.name == key) return n.column;
    return std::nullopt;
}

// ---- Values -------------------------------------------------------------------------------------------

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<CalendarDate> ParseTradeDate(std::string_view text) {
    text = TrimBlanks(text);
    // yyyy-mm-dd, one-digit month and day allowed.
    if (text.size() >= 8 && text.size() <= 10 && AllDigits(text.substr(0, 4)) && text[4] == '-') {
        std::string_view rest = text.substr(5);
        std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos) return std::nullopt;
        std::string_view month = rest.substr(0, dash), day = rest.substr(dash + 1);
        if (month.empty() || month.size() > 2 || day.empty() || day.size() > 2 || !AllDigits(month) || !AllDigits(day))
            return std::nullopt;
        CalendarDate d{std::stoi(std::string(text.substr(0, 4))), std::stoi(std::string(month)),
                       std::stoi(std::string(day))};
        if (!d.Valid()) return std::nullopt;
        return d;
    }
    if (text.find('/') == std::string_view::npos) return std::nullopt;
    std::optional<CalendarDate> d = CalendarDate::Parse(text);
    if (!d || !d->Valid()) return std::nullopt;
    return d;
}

// A decimal amount scaled to `decimals` places.
struct ScaledAmount {
    bool negative = false;
    std::int64_t value = 0;
};

enum class TAmountStatus { asOk, asEmpty, asBad, asTooManyDecimals, asTooLarge };

// Digits with an optional "$", sign, thousands separators grouped by three and a fraction of at most
// `decimals` places (more places are accepted only when they are zeros). At most 12 digits before the point.
TAmountStatus ParseAmount(std::string_view text, int decimals, ScaledAmount& out) {
    text = TrimBlanks(text);
    if (text.empty()) return TAmountStatus::asEmpty;
    out = ScaledAmount{};
    std::size_t i = 0;
    auto take = [&](char c) {
        if (i < text.size() && text[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    bool dollar = take('$');
    if (take('-')) out.negative = true;
    else (void)take('+');
    if (!dollar) (void)take('$');
    std::string digits;
    std::size_t groupLength = 0;
    bool grouped = false;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == ','); ++i) {
        if (text[i] == ',') {
            if (digits.empty() || (grouped && groupLength != 3) || (!grouped && groupLength > 3)) return TAmountStatus::asBad;
            grouped = true;
            groupLength = 0;
            continue;
        }
        digits.push_back(text[i]);
        ++groupLength;
    }
    if (grouped && groupLength != 3) return TAmountStatus::asBad;
    std::string fraction;
    if (take('.')) {
        for (; i < text.size() && IsDigit(text[i]); ++i) fraction.push_back(text[i]);
        if (digits.empty() && fraction.empty()) return TAmountStatus::asBad;
    }
    if (i != text.size() || (digits.empty() && fraction.empty())) return TAmountStatus::asBad;
    while (static_cast<int>(fraction.size()) > decimals) {
        if (fraction.back() != '0') return TAmountStatus::asTooManyDecimals;
        fraction.pop_back();
    }
    std::size_t firstDigit = digits.find_first_not_of('0');
    digits = firstDigit == std::string::npos ? std::string() : digits.substr(firstDigit);
    if (digits.size() > 12) return TAmountStatus::asTooLarge;
    fraction.append(decimals - fraction.size(), '0');
    std::int64_t value = 0;
    for (char c : digits + fraction) value = value * 10 + (c - '0');
    out.value = value;
    return TAmountStatus::asOk;
}

constexpr int kPriceDecimals = 8;

class RowReader {
public:
    RowReader(const std::array<int, tcCount>& columns, FaultList& faults) : columns_(columns), faults_(faults) {}

    std::optional<Trade> Read(const Record& record) {
        record_ = &record;
        ok_ = true;
        Trade t;
        t.line = record.line;

        std::string_view dateText = Field(tcDate);
        if (dateText.empty()) {
            Fault("no date");
        } else if (std::optional<CalendarDate> d = ParseTradeDate(dateText)) {
            t.date = *d;
        } else {
            Fault("bad date " + Quoted(dateText) + " (dd/mm/yyyy or yyyy-mm-dd)");
        }

        t.code = UpperCase(Field(tcCode));
        if (t.code.empty()) {
            Fault("no security code");
        } else if (t.code.size() > kMaxSecurityCodeLength) {
            Fault("security code " + Quoted(t.code) + " longer than " + std::to_string(kMaxSecurityCodeLength) +
                  " characters");
        } else if (t.code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789&'/-()") != std::string::npos) {
            Fault("security code " + Quoted(t.code) +
                  " holds a character an asset's description cannot (letters, digits and & ' / - ( ) only)");
        }

        std::string side = UpperCase(Field(tcSide));
        if (side == "BUY" || side == "B") {
            t.side = tsBuy;
        } else if (side == "SELL" || side == "S") {
            t.side = tsSell;
        } else {
            Fault(side.empty() ? std::string("no side (Buy or Sell)")
                               : "unknown side " + Quoted(Field(tcSide)) + " (Buy, B, Sell or S)");
        }
        bool sideKnown = side == "BUY" || side == "B" || side == "SELL" || side == "S";

        ReadQuantity(t, sideKnown);
        ReadConsideration(t);

        ScaledAmount fees;
        switch (ParseAmount(Field(tcBrokerage), 2, fees)) {
        case TAmountStatus::asEmpty: break;
        case TAmountStatus::asOk:
            if (fees.negative && fees.value != 0) Fault("negative brokerage " + Quoted(Field(tcBrokerage)));
            else if (fees.value > kMaxTradeAmount) Fault("brokerage above " + FormatMoneyCents(kMaxTradeAmount, 2));
            else t.brokerage = fees.value;
            break;
        case TAmountStatus::asTooManyDecimals:
            Fault("brokerage " + Quoted(Field(tcBrokerage)) + " has more than two decimal places");
            break;
        case TAmountStatus::asTooLarge: Fault("brokerage above " + FormatMoneyCents(kMaxTradeAmount, 2)); break;
        case TAmountStatus::asBad: Fault("bad brokerage " + Quoted(Field(tcBrokerage))); break;
        }

        t.name = std::string(TrimBlanks(Field(tcName)));
        for (char& c : t.name)
            if (static_cast<unsigned char>(c) < 32) c = ' ';
        if (!ok_) return std::nullopt;
        return t;
    }

private:
    std::string_view Field(TTradeColumn column) const {
        int index = columns_[column];
        if (index < 0 || index >= static_cast<int>(record_->fields.size())) return {};
        return TrimBlanks(record_->fields[index]);
    }

    void Fault(std::string text) {
        ok_ = false;
        faults_.Add(record_->line, std::move(text));
    }

    void ReadQuantity(Trade& t, bool sideKnown) {
        std::string_view text = Field(tcQuantity);
        ScaledAmount quantity;
        switch (ParseAmount(text, 0, quantity)) {
        case TAmountStatus::asEmpty: return Fault("no quantity");
        case TAmountStatus::asTooManyDecimals: return Fault("quantity " + Quoted(text) + " is not a whole number of units");
        case TAmountStatus::asTooLarge: return Fault("quantity above " + std::to_string(kMaxTradeUnits));
        case TAmountStatus::asBad: return Fault("bad quantity " + Quoted(text));
        case TAmountStatus::asOk: break;
        }
        if (text.find('$') != std::string_view::npos) return Fault("bad quantity " + Quoted(text));
        if (quantity.value == 0) return Fault("a quantity of 0");
        if (quantity.value > kMaxTradeUnits) return Fault("quantity above " + std::to_string(kMaxTradeUnits));
        if (quantity.negative && sideKnown && t.side == tsBuy) return Fault("a negative quantity on a buy");
        t.units = quantity.value;
    }

    // The Amount when given, else quantity times price rounded half up to the cent.
    void ReadConsideration(Trade& t) {
        std::string_view amountText = Field(tcAmount);
        ScaledAmount amount;
        switch (ParseAmount(amountText, 2, amount)) {
        case TAmountStatus::asOk:
            if (amount.negative && amount.value != 0) return Fault("negative amount " + Quoted(amountText));
            if (amount.value > kMaxTradeAmount) return Fault("amount above " + FormatMoneyCents(kMaxTradeAmount, 2));
            t.consideration = amount.value;
            return;
        case TAmountStatus::asTooManyDecimals:
            return Fault("amount " + Quoted(amountText) + " has more than two decimal places");
        case TAmountStatus::asTooLarge: return Fault("amount above " + FormatMoneyCents(kMaxTradeAmount, 2));
        case TAmountStatus::asBad: return Fault("bad amount " + Quoted(amountText));
        case TAmountStatus::asEmpty: break;
        }
        std::string_view priceText = Field(tcPrice);
        ScaledAmount price;
        switch (ParseAmount(priceText, kPriceDecimals, price)) {
        case TAmountStatus::asEmpty: return Fault("no price and no amount");
        case TAmountStatus::asTooManyDecimals:
            return Fault("price " + Quoted(priceText) + " has more than " + std::to_string(kPriceDecimals) +
                         " decimal places");
        case TAmountStatus::asTooLarge: return Fault("price " + Quoted(priceText) + " too large");
        case TAmountStatus::asBad: return Fault("bad price " + Quoted(priceText));
        case TAmountStatus::asOk: break;
        }
        if (price.negative && price.value != 0) return Fault("negative price " + Quoted(priceText));
        if (t.units == 0) return; // the quantity's own fault is reported
        constexpr __int128 kScale = 1'000'000; // price places beyond the cent
        __int128 cents = (static_cast<__int128>(t.units) * price.value + kScale / 2) / kScale;
        if (cents > kMaxTradeAmount) return Fault("quantity times price above " + FormatMoneyCents(kMaxTradeAmount, 2));
        t.consideration = static_cast<Cents>(cents);
    }

    const std::array<int, tcCount>& columns_;
    FaultList& faults_;
    const Record* record_ = nullptr;
    bool ok_ = true;
};

bool RecordBlank(const Record& record) {
    for (const std::string& f : record.fields)
        if (!TrimBlanks(f).empty()) return false;
    return true;
}

} // namespace

void FaultList::Add(int line, std::string text) {
    if (faults_.size() < kMaxListedFaults)
        faults_.push_back({line, std::move(text)});
    else
        ++leftOut_;
}

std::vector<ImportFault> FaultList::Take() {
    if (leftOut_ > 0) faults_.push_back({0, std::to_string(leftOut_) + " more faults not listed"});
    leftOut_ = 0;
    return std::move(faults_);
}

std::string FaultLine(const ImportFault& fault) {
    if (fault.line <= 0) return fault.text;
    return "line " + std::to_string(fault.line) + ": " + fault.text;
}

TradeFile ReadTradeCsv(std::string_view bytes) {
    TradeFile result;
    FaultList faults;
    if (bytes.size() > kMaxTradeFileSize) {
        faults.Add(0, "the file is larger than " + std::to_string(kMaxTradeFileSize >> 20) + " MB");
        result.faults = faults.Take();
        return result;
    }
    std::string text;
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
        if (std::size_t bad = FirstBadUtf8(bytes); bad != std::string_view::npos) {
            faults.Add(LineOfOffset(bytes, bad), "not UTF-8, although the file begins with a byte order mark");
            result.faults = faults.Take();
            return result;
        }
        text = Utf8ToCp1252(bytes);
    } else if (FirstBadUtf8(bytes) == std::string_view::npos) {
        text = Utf8ToCp1252(bytes);
    } else {
        text = std::string(bytes); // Windows-1252 already
    }

    RecordScanner scanner(text, FindSeparator(text));
    Record header;
    if (scanner.AtEnd() || !scanner.Next(header, faults) || RecordBlank(header)) {
        if (faults.Empty()) faults.Add(1, "no header line naming the columns");
        result.faults = faults.Take();
        return result;
    }
    std::array<int, tcCount> columns;
    columns.fill(-1);
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        std::optional<TTradeColumn> column = ColumnOf(header.fields[i]);
        if (!column) continue;
        if (columns[*column] >= 0) {
            faults.Add(header.line, "two columns give " + std::string(kColumnWhat[*column]) + ": " +
                                        Quoted(header.fields[columns[*column]]) + " and " + Quoted(header.fields[i]));
            continue;
        }
        columns[*column] = static_cast<int>(i);
    }
    for (TTradeColumn needed : {tcDate, tcCode, tcSide, tcQuantity})
        if (columns[needed] < 0) faults.Add(header.line, "no column gives " + std::string(kColumnWhat[needed]));
    if (columns[tcPrice] < 0 && columns[tcAmount] < 0)
        faults.Add(header.line, "no column gives the price (Price) or the amount (Consideration or Amount)");
    if (header.tooManyFields || header.fieldTooLong)
        faults.Add(header.line, "a header longer than " + std::to_string(kMaxTradeColumns) + " columns of " +
                                    std::to_string(kMaxTradeFieldLength) + " characters");
    if (!faults.Empty()) {
        result.faults = faults.Take();
        return result;
    }

    RowReader reader(columns, faults);
    Record record;
    while (!scanner.AtEnd()) {
        if (!scanner.Next(record, faults)) continue;
        if (RecordBlank(record)) continue;
        if (record.tooManyFields) {
            faults.Add(record.line, "more than " + std::to_string(kMaxTradeColumns) + " fields");
            continue;
        }
        if (record.fieldTooLong) {
            faults.Add(record.line, "a field longer than " + std::to_string(kMaxTradeFieldLength) + " characters");
            continue;
        }
        // More fields than the header names mean the row was split where it should not be, most often at a
        // figure with an unquoted thousands separator: reading on would take the wrong figures.
        if (record.fields.size() > header.fields.size()) {
            faults.Add(record.line, std::to_string(record.fields.size()) + " fields where the header names " +
                                        std::to_string(header.fields.size()) +
                                        " (a figure with a thousands separator must be quoted)");
            continue;
        }
        if (std::optional<Trade> trade = reader.Read(record)) result.trades.push_back(std::move(*trade));
    }
    result.faults = faults.Take();
    return result;
}

} // namespace varlo
