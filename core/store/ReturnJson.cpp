#include "store/ReturnJson.h"

#include <algorithm>
#include <charconv>

#include "base/Cp1252.h"
#include "base/DecimalText.h"
#include "base/Hex.h"
#include "store/PlainFormat.h"
#include "store/Worksheets.h"

namespace varlo {
namespace {

using Kind = JsonValue::Kind;

void AppendQuoted(std::string& out, std::string_view cp1252) {
    // Most texts are printable ASCII without a quote or backslash: the same bytes in both encodings, and
    // nothing to escape. One look decides.
    bool plain = std::all_of(cp1252.begin(), cp1252.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += cp1252;
        out += '"';
        return;
    }
    bool ascii = std::all_of(cp1252.begin(), cp1252.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        AppendJsonQuoted(out, cp1252); // the same bytes in both
    else
        AppendJsonQuoted(out, Cp1252ToUtf8(cp1252));
}

void AppendNumber(std::string& out, long long n) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, static_cast<std::size_t>(res.ptr - buf)); // a length: the pointer pair would go the long way round
}

// The slot as its visible value alone would rebuild it; a differing payload needs its image written.
Slot Canonical(const Slot& s) {
    Slot c;
    c.type = s.type;
    if (IsNumberType(s.type)) c.payload = s.payload;
    if (s.type == dtSmallStr) c.SetSmallText(s.SmallText());
    if (s.type == dtCheckbox) c.payload[0] = s.CheckedByte() ? 1 : 0;
    return c;
}

bool PayloadInFile(TDataType type) { return type != dtString && type != dtList && type != dtWorksheet; }

// Gathers a dump and hands it to the sink a piece at a time: a large return's dump runs to megabytes, which
// need not be held whole (nor moved as a growing string).
class PieceOut {
public:
    explicit PieceOut(const DumpSink& sink) : sink_(sink) { text.reserve(kPiece + kPiece / 4); }
    PieceOut(const PieceOut&) = delete;
    PieceOut& operator=(const PieceOut&) = delete;
    // Between the parts of a dump: passes on what has gathered once it is a piece.
    void Boundary() {
        if (text.size() >= kPiece) Flush();
    }
    void Flush() {
        if (!text.empty()) sink_(text);
        text.clear();
    }
    std::string text;

private:
    static constexpr std::size_t kPiece = 64 * 1024;
    const DumpSink& sink_;
};

// The members of a slot object, without braces. `pieces`: where a worksheet's records may be passed on.
void AppendSlotMembers(std::string& out, const Slot& s, PieceOut* pieces) {
    out += "\"type\": ";
    AppendJsonQuoted(out, DataTypeName(s.type));
    switch (s.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        out += ", \"value\": ";
        AppendJsonQuoted(out, FormatGeneral(s.Value()));
        break;
    case dtSmallStr:
        out += ", \"value\": ";
        AppendQuoted(out, s.SmallText());
        break;
    case dtString:
        out += ", \"value\": ";
        AppendQuoted(out, s.String() ? std::string_view(*s.String()) : std::string_view());
        break;
    case dtCheckbox:
        out += ", \"checked\": ";
        out += s.CheckedByte() ? "true" : "false";
        break;
    case dtList: {
        out += ", \"lines\": [";
        const StringList* lines = s.List();
        for (std::size_t i = 0; lines && i < lines->size(); ++i) {
            if (i) out += ", ";
            AppendQuoted(out, (*lines)[i]);
        }
        out += "]";
        break;
    }
    case dtWorksheet: {
        out += ", \"records\": [";
        bool first = true;
        if (const WorksheetList* records = s.Records())
            for (const WorksheetRecord& r : *records) {
                if (r.slot.type >= dtWorksheet) continue; // never written to the file either
                out += first ? "\n      {" : ",\n      {";
                first = false;
                out += "\"number\": ";
                AppendNumber(out, r.number);
                out += ", \"field\": ";
                AppendNumber(out, r.field);
                out += ", ";
                AppendSlotMembers(out, r.slot, nullptr);
                out += "}";
                if (pieces) pieces->Boundary();
            }
        out += "]";
        break;
    }
    default:
        break;
    }
    if (IsNumberType(s.type) || (PayloadInFile(s.type) && Canonical(s).payload != s.payload)) {
        out += ", \"image\": ";
        AppendJsonQuoted(out, ToHex(s.payload));
    }
}

void AppendTextLine(std::string& out, const Slot& s) {
    out += DataTypeName(s.type);
    switch (s.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        // The figure a person sees; the JSON form keeps the stored value, which load reads back.
        out += ' ';
        out += FormatShown(s.Value());
        if (s.Value() == kExplicitZero) out += " (explicit zero)";
        break;
    case dtSmallStr:
        out += ' ';
        AppendQuoted(out, s.SmallText());
        break;
    case dtString:
        out += ' ';
        AppendQuoted(out, s.String() ? std::string_view(*s.String()) : std::string_view());
        break;
    case dtCheckbox: out += s.CheckedByte() ? " checked" : " unchecked"; break;
    default: break;
    }
}

bool ReadInt(const JsonValue* v, long long min, long long max, long long& out) {
    if (!v || !v->Is(Kind::Number)) return false;
    const char* end = v->text.data() + v->text.size();
    auto [p, ec] = std::from_chars(v->text.data(), end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

// Text the return file can hold: a character without a Windows-1252 form would be stored as "?", so it is
// refused, naming the character and where it is (`place`: empty, or " in field F of worksheet K:N").
bool Holdable(std::string_view utf8, const std::string& place, std::string& error) {
    std::optional<char32_t> unheld = FirstUnheldCharacter(utf8);
    if (!unheld) return true;
    error = "the character " + DescribeCharacter(*unheld) + place + " cannot be held in a return file";
    return false;
}

bool ReadText(const JsonValue* v, std::size_t max, std::string& out) {
    if (!v || !v->Is(Kind::String)) return false;
    out = Utf8ToCp1252(v->text);
    return out.size() <= max;
}

bool ReadSlot(const JsonValue& json, int field, const std::string& place, Slot& slot, std::string& error) {
    const bool inWorksheet = !place.empty();
    const JsonValue* type = json.Find("type");
    int t = -1;
    for (int i = dtNone; i <= dtWorksheet; ++i)
        if (type && type->Is(Kind::String) && type->text == DataTypeName(i)) t = i;
    if (t < (inWorksheet ? dtNone : dtNumeric) || (inWorksheet && t == dtWorksheet)) return error = "bad type", false;
    slot = Slot{};
    slot.type = static_cast<TDataType>(t);
    const JsonValue* value = json.Find("value");
    switch (slot.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: {
        if (json.Find("image")) break;
        auto number = value && value->Is(Kind::String) ? ParseDecimal(value->text) : std::nullopt;
        if (!number) return error = "\"value\" is not a number", false;
        slot.SetValue(*number);
        break;
    }
    case dtSmallStr: {
        if (value && value->Is(Kind::String) && !Holdable(value->text, place, error)) return false;
        std::string text;
        if (!ReadText(value, kSmallStrMax, text)) return error = "\"value\" must be text of up to 9 characters", false;
        slot.SetSmallText(text);
        break;
    }
    case dtString: {
        if (value && value->Is(Kind::String) && !Holdable(value->text, place, error)) return false;
        std::string text;
        if (!ReadText(value, kStringMax, text)) return error = "\"value\" must be text of up to 255 characters", false;
        slot.owned = std::move(text);
        break;
    }
    case dtCheckbox: {
        const JsonValue* checked = json.Find("checked");
        if (!checked || !checked->Is(Kind::Bool)) return error = "\"checked\" must be true or false", false;
        slot.payload[0] = checked->boolean ? 1 : 0;
        break;
    }
    case dtList: {
        const JsonValue* lines = json.Find("lines");
        if (!lines || !lines->Is(Kind::Array)) return error = "\"lines\" must be a list of texts", false;
        StringList list;
        for (const JsonValue& line : lines->items) {
            if (!line.Is(Kind::String)) return error = "\"lines\" must be a list of texts", false;
            if (!Holdable(line.text, place, error)) return false;
            list.push_back(Utf8ToCp1252(line.text));
        }
        slot.owned = std::move(list);
        break;
    }
    case dtWorksheet: {
        const JsonValue* records = json.Find("records");
        if (!records || !records->Is(Kind::Array)) return error = "\"records\" must be a list", false;
        WorksheetList list;
        for (const JsonValue& r : records->items) {
            long long number = 0, recordField = 0;
            if (!ReadInt(r.Find("number"), 0, 65535, number) ||
                !ReadInt(r.Find("field"), INT32_MIN, INT32_MAX, recordField))
                return error = "a record needs \"number\" (0..65535) and \"field\"", false;
            WorksheetRecord record{static_cast<std::uint16_t>(number), static_cast<std::int32_t>(recordField), {}};
            std::string where = " in field " + std::to_string(recordField) + " of worksheet " +
                                std::to_string(field - Worksheets::kListFieldBase) + ":" + std::to_string(number);
            if (!ReadSlot(r, static_cast<int>(recordField), where, record.slot, error)) {
                error = "record " + std::to_string(list.size() + 1) + ": " + error;
                return false;
            }
            list.push_back(std::move(record));
        }
        slot.owned = std::move(list);
        break;
    }
    default:
        break;
    }
    if (const JsonValue* image = json.Find("image"); image && PayloadInFile(slot.type)) {
        auto bytes = image->Is(Kind::String) ? FromHex(image->text) : std::nullopt;
        if (!bytes || bytes->size() != 10) return error = "\"image\" must be 20 hexadecimal digits", false;
        std::copy(bytes->begin(), bytes->end(), slot.payload.begin());
        if (slot.type == dtSmallStr && slot.payload[0] > kSmallStrMax)
            return error = "\"image\" holds a short string longer than 9", false;
    }
    return true;
}

} // namespace

void DumpReturnJson(const FieldTable& table, const InterviewPosition& position, const DumpSink& sink) {
    PieceOut pieces(sink);
    std::string& out = pieces.text;
    out += "{\n  \"section\": ";
    AppendNumber(out, position.section);
    out += ",\n  \"subScreen\": ";
    AppendNumber(out, position.subScreen);
    out += ",\n  \"history\": [";
    for (std::size_t i = 0; i < position.history.size(); ++i) {
        if (i) out += ", ";
        AppendNumber(out, position.history[i]);
    }
    out += "],\n  \"fields\": {";
    bool first = true;
    for (int n = 1; n <= FieldTable::kFieldCount; ++n) {
        const Slot& s = table.SlotAt(n);
        if (!RecordWritten(s)) continue;
        out += first ? "\n" : ",\n";
        first = false;
        out += "    \"";
        AppendNumber(out, n);
        out += "\": {";
        AppendSlotMembers(out, s, &pieces);
        out += "}";
        pieces.Boundary();
    }
    out += first ? "}\n}\n" : "\n  }\n}\n";
    pieces.Flush();
}

std::string DumpReturnJson(const FieldTable& table, const InterviewPosition& position) {
    std::string out;
    DumpReturnJson(table, position, [&out](std::string_view piece) { out += piece; });
    return out;
}

void DumpReturnText(const FieldTable& table, const InterviewPosition& position, const DumpSink& sink) {
    PieceOut pieces(sink);
    std::string& out = pieces.text;
    out += "position ";
    AppendNumber(out, position.section);
    out += ' ';
    AppendNumber(out, position.subScreen);
    out += " (screen ";
    AppendNumber(out, position.ScreenId());
    out += ")\nhistory";
    for (std::int32_t id : position.history) {
        out += ' ';
        AppendNumber(out, id);
    }
    out += '\n';
    for (int n = 1; n <= FieldTable::kFieldCount; ++n) {
        const Slot& s = table.SlotAt(n);
        if (!RecordWritten(s)) continue;
        AppendNumber(out, n);
        out += ' ';
        AppendTextLine(out, s);
        if (const StringList* lines = s.List()) {
            out += ' ';
            AppendNumber(out, static_cast<long long>(lines->size()));
            out += " lines\n";
            for (const std::string& line : *lines) {
                out += "    ";
                AppendQuoted(out, line);
                out += '\n';
            }
        } else if (const WorksheetList* records = s.Records()) {
            out += ' ';
            AppendNumber(out, static_cast<long long>(records->size()));
            out += " records\n";
            for (const WorksheetRecord& r : *records) {
                // "    worksheet N field F " made whole first: a large return has tens of thousands of records.
                char head[48];
                char* at = head;
                auto put = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
                put("    worksheet ");
                at = std::to_chars(at, head + sizeof head, r.number).ptr;
                put(" field ");
                at = std::to_chars(at, head + sizeof head, r.field).ptr;
                *at++ = ' ';
                out.append(head, static_cast<std::size_t>(at - head));
                AppendTextLine(out, r.slot);
                if (const StringList* lines = r.slot.List())
                    for (const std::string& line : *lines) {
                        out += ' ';
                        AppendQuoted(out, line);
                    }
                out += '\n';
                pieces.Boundary();
            }
        } else {
            out += '\n';
        }
        pieces.Boundary();
    }
    pieces.Flush();
}

std::string DumpReturnText(const FieldTable& table, const InterviewPosition& position) {
    std::string out;
    DumpReturnText(table, position, [&out](std::string_view piece) { out += piece; });
    return out;
}

bool LoadReturnJson(const JsonValue& json, FieldTable& table, InterviewPosition& position, std::string& error) {
    if (!json.Is(Kind::Object)) return error = "a JSON object is expected", false;
    long long section = 0, subScreen = 0;
    if (!ReadInt(json.Find("section"), INT32_MIN, INT32_MAX, section) ||
        !ReadInt(json.Find("subScreen"), INT32_MIN, INT32_MAX, subScreen))
        return error = "\"section\" and \"subScreen\" must be whole numbers", false;
    const JsonValue* history = json.Find("history");
    const JsonValue* fields = json.Find("fields");
    if (!history || !history->Is(Kind::Array)) return error = "\"history\" must be a list of screen numbers", false;
    if (!fields || !fields->Is(Kind::Object)) return error = "\"fields\" must be an object", false;

    position.section = static_cast<std::int32_t>(section);
    position.subScreen = static_cast<std::int32_t>(subScreen);
    position.history.clear();
    for (const JsonValue& id : history->items) {
        long long v = 0;
        if (!ReadInt(&id, INT32_MIN, INT32_MAX, v)) return error = "\"history\" must be a list of screen numbers", false;
        position.history.push_back(static_cast<std::int32_t>(v));
    }
    for (int n = 1; n <= FieldTable::kFieldCount; ++n)
        if (Slot* s = table.MutableSlot(n)) s->Reset();
    for (const auto& [name, value] : fields->members) {
        JsonValue number;
        number.kind = Kind::Number;
        number.text = name;
        long long n = 0;
        if (!ReadInt(&number, 1, FieldTable::kFieldCount, n))
            return error = "field \"" + name + "\": not a field number 1..2312", false;
        Slot slot;
        if (!value.Is(Kind::Object) || !ReadSlot(value, static_cast<int>(n), std::string(), slot, error)) {
            error = "field " + name + ": " + (error.empty() ? "a slot object is expected" : error);
            return false;
        }
        *table.MutableSlot(static_cast<int>(n)) = std::move(slot);
    }
    return true;
}

} // namespace varlo
