#include "store/PlainFormat.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/DecimalText.h"

namespace varlo {
namespace {

constexpr std::string_view kHeaderStart = "Electronic";
constexpr std::size_t kWorksheetRecordMin = 2 + 4 + 12;

// Writes into a vector from its start, or without one only counts, so that the writer can size its vector first.
class Output {
public:
    explicit Output(std::vector<std::uint8_t>* out) : out_(out) {}
    std::size_t Size() const { return size_; }
    // Written into the room the count made (a vector grown a few bytes at a time costs several times the
    // copy); past it, should the count fall short, the vector grows.
    void Bytes(const void* p, std::size_t n) {
        if (out_ && n > 0) {
            if (out_->size() - size_ < n) out_->resize(size_ + n);
            std::memcpy(out_->data() + size_, p, n);
        }
        size_ += n;
    }
    void Byte(std::uint8_t b) { Bytes(&b, 1); }
    void U16(std::uint16_t v) {
        const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
        Bytes(b, 2);
    }
    void I32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                   static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
        Bytes(b, 4);
    }
    void ShortText(std::string_view text) {
        Byte(static_cast<std::uint8_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    // int32 N, then the list's text (ListText), a zero byte and two zero filler bytes; a list without lines
    // is N = 0.
    void ListBlock(const StringList* lines) {
        if (!lines || lines->empty()) return I32(0);
        std::size_t size = 0;
        for (const std::string& line : *lines)
            size += line.size() + 2;
        I32(static_cast<std::int32_t>(size + 3));
        for (const std::string& line : *lines) {
            Bytes(line.data(), line.size());
            Bytes("\r\n", 2);
        }
        static constexpr std::uint8_t kEnd[3] = {};
        Bytes(kEnd, 3);
    }

private:
    std::vector<std::uint8_t>* out_;
    std::size_t size_ = 0;
};

// Reads forward through the bytes; every read checks what remains first.
class Input {
public:
    explicit Input(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    bool Take(std::size_t n, const std::uint8_t*& p) {
        if (n > Remaining()) return false;
        p = bytes_.data() + pos_;
        pos_ += n;
        return true;
    }
    bool Byte(std::uint8_t& v) {
        const std::uint8_t* p;
        if (!Take(1, p)) return false;
        v = *p;
        return true;
    }
    bool U16(std::uint16_t& v) {
        const std::uint8_t* p;
        if (!Take(2, p)) return false;
        v = static_cast<std::uint16_t>(p[0] | p[1] << 8);
        return true;
    }
    bool I32(std::int32_t& v) {
        const std::uint8_t* p;
        if (!Take(4, p)) return false;
        v = static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                      std::uint32_t(p[3]) << 24);
        return true;
    }
    bool Text(std::size_t n, std::string& text) {
        const std::uint8_t* p;
        if (!Take(n, p)) return false;
        text.assign(reinterpret_cast<const char*>(p), n);
        return true;
    }
    bool Payload(Slot& slot) {
        const std::uint8_t* p;
        if (!Take(10, p)) return false;
        std::copy(p, p + 10, slot.payload.begin());
        return true;
    }
    bool ShortText(std::size_t max, std::string& text) {
        std::uint8_t n;
        return Byte(n) && n <= max && Text(n, text);
    }
    // int32 N (at least `min`), then N bytes of list text.
    bool ListBlock(std::int32_t min, StringList& lines) {
        std::int32_t n;
        const std::uint8_t* p;
        if (!I32(n) || n < min || !Take(static_cast<std::size_t>(n), p)) return false;
        std::string_view text(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
        lines = SplitListText(text.substr(0, text.find('\0')));
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// The text of a string slot as the file holds it: at most 255 characters.
std::string_view StringOf(const Slot& s) {
    return s.String() ? std::string_view(*s.String()).substr(0, kStringMax) : std::string_view();
}

void WriteWorksheetRecord(Output& out, const WorksheetRecord& r) {
    out.U16(r.number);
    out.I32(r.field);
    SlotImage image = EncodeSlotImage(r.slot);
    // A short text's length byte (the first payload byte) says at most 9.
    if (r.slot.type == dtSmallStr) image[2] = std::min<std::uint8_t>(image[2], kSmallStrMax);
    out.Bytes(image.data(), image.size());
    switch (r.slot.type) {
    case dtString:
        out.ShortText(StringOf(r.slot));
        break;
    case dtList:
        out.ListBlock(r.slot.List());
        break;
    case dtCheckbox:
        out.Bytes(r.slot.payload.data(), 10);
        break;
    default:
        break;
    }
}

// A record of the worksheet type inside a worksheet would not read back.
bool WritableWorksheetRecord(const WorksheetRecord& r) { return r.slot.type < dtWorksheet; }

void DumpLine(std::string& dump, int field, const Slot& s) {
    std::string line = std::to_string(field);
    switch (s.type) {
    case dtNumeric: line += " Numeric " + FormatGeneral(s.Value()); break;
    case dtCurrency:
    case dtCurrencyCnt: line += " Currency " + FormatGeneral(s.Value()); break;
    case dtString: line += " string " + std::string(StringOf(s)); break;
    case dtSmallStr: line += " smallstring " + std::string(s.SmallText()); break;
    case dtCheckbox: line += " Checkbox "; break;
    default: return; // lists and worksheets get no line
    }
    dump += line + "\r\n";
}

bool ReadWorksheetRecord(Input& in, WorksheetRecord& r) {
    std::int32_t field;
    const std::uint8_t* image;
    if (!in.U16(r.number) || !in.I32(field) || !in.Take(12, image)) return false;
    r.field = field;
    SlotImage bytes;
    std::copy(image, image + 12, bytes.begin());
    r.slot = DecodeSlotImage(bytes);
    switch (r.slot.type) {
    case dtNone:
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        return true;
    case dtSmallStr:
        return r.slot.payload[0] <= kSmallStrMax;
    case dtString: {
        std::string text;
        if (!in.ShortText(kStringMax, text)) return false;
        r.slot.owned = std::move(text);
        return true;
    }
    case dtList: {
        StringList lines;
        if (!in.ListBlock(0, lines)) return false;
        r.slot.owned = std::move(lines);
        return true;
    }
    case dtCheckbox:
        return in.Payload(r.slot);
    default:
        return false; // worksheet records hold types below dtWorksheet only
    }
}

// One field record's type and payload into a fresh slot; false on any violation.
bool ReadFieldPayload(Input& in, Slot& slot) {
    std::uint8_t type;
    if (!in.Byte(type)) return false;
    slot.type = static_cast<TDataType>(type);
    switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
    case dtCheckbox:
        return in.Payload(slot);
    case dtString: {
        std::string text;
        if (!in.ShortText(kStringMax, text)) return false;
        slot.owned = std::move(text);
        return true;
    }
    case dtSmallStr: {
        std::string text;
        if (!in.ShortText(kSmallStrMax, text)) return false;
        slot.SetSmallText(text);
        return true;
    }
    case dtList: {
        StringList lines;
        if (!in.ListBlock(0, lines)) return false;
        slot.owned = std::move(lines);
        return true;
    }
    case dtWorksheet: {
        std::int32_t count;
        if (!in.I32(count) || count < 0 || static_cast<std::size_t>(count) > in.Remaining() / kWorksheetRecordMin)
            return false;
        WorksheetList records;
        // Each worksheet's records are gathered first, then stored at their exact size: a large return is
        // read without growing (and moving) its worksheets record by record.
        std::vector<WorksheetRecord> worksheet;
        auto store = [&] {
            records.AppendBlock(std::vector<WorksheetRecord>(std::make_move_iterator(worksheet.begin()),
                                                             std::make_move_iterator(worksheet.end())));
            worksheet.clear();
        };
        for (std::int32_t i = 0; i < count; ++i) {
            WorksheetRecord r;
            if (!ReadWorksheetRecord(in, r)) return false;
            if (!worksheet.empty() && worksheet.back().number != r.number) store();
            worksheet.push_back(std::move(r));
        }
        store();
        slot.owned = std::move(records);
        return true;
    }
    default:
        return false; // type bytes run from 1 to 8
    }
}

} // namespace

std::string DataFileHeader(int year) {
    std::string header = "Electronic Lodgment " + std::to_string(year);
    header.resize(kHeaderSize, ' ');
    return header;
}

std::string ListText(const StringList& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

StringList SplitListText(std::string_view text) {
    StringList lines;
    // Room for every line first, so a long list is not moved line by line as it grows: each line but the last
    // ends in a line feed, which one quick count finds (a stray line feed only leaves a little room spare).
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    while (!text.empty()) {
        std::size_t end = text.find("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 2);
    }
    return lines;
}

bool RecordWritten(const Slot& s) {
    switch (s.type) {
    case dtNumeric: return true;
    case dtCurrency:
    case dtCurrencyCnt: return s.Value() != 0;
    case dtString: return !StringOf(s).empty();
    case dtSmallStr: return !s.SmallText().empty();
    case dtCheckbox: return s.CheckedByte();
    case dtList: return s.List() && !s.List()->empty();
    case dtWorksheet:
        return s.Records() && std::any_of(s.Records()->begin(), s.Records()->end(), WritableWorksheetRecord);
    default: return false;
    }
}

namespace {

void WriteRecords(Output& out, const FieldTable& table, const InterviewPosition& position,
                  std::string* supportDump) {
    std::string header = DataFileHeader(kTaxYear);
    out.Bytes(header.data(), header.size());
    out.I32(position.section);
    out.I32(position.subScreen);
    out.I32(static_cast<std::int32_t>(position.history.size()));
    for (std::int32_t id : position.history) out.I32(id);

    for (int n = 1; n <= FieldTable::kFieldCount; ++n) {
        const Slot& s = table.SlotAt(n);
        if (!RecordWritten(s)) continue;
        out.I32(n);
        out.Byte(s.type);
        switch (s.type) {
        case dtNumeric:
        case dtCurrency:
        case dtCurrencyCnt:
        case dtCheckbox:
            out.Bytes(s.payload.data(), 10);
            break;
        case dtString:
            out.ShortText(StringOf(s));
            break;
        case dtSmallStr:
            out.ShortText(s.SmallText());
            break;
        case dtList:
            out.ListBlock(s.List());
            break;
        case dtWorksheet: {
            const WorksheetList& records = *s.Records();
            out.I32(static_cast<std::int32_t>(std::count_if(records.begin(), records.end(), WritableWorksheetRecord)));
            for (const WorksheetRecord& r : records)
                if (WritableWorksheetRecord(r)) WriteWorksheetRecord(out, r);
            break;
        }
        default:
            break;
        }
        if (supportDump) DumpLine(*supportDump, n, s);
    }
}

} // namespace

std::vector<std::uint8_t> WritePlain(const FieldTable& table, const InterviewPosition& position,
                                     std::string* supportDump) {
    Output counter(nullptr);
    WriteRecords(counter, table, position, nullptr);
    std::vector<std::uint8_t> bytes;
    // Written once into room for the cipher's final block as well: enciphering in place then never moves
    // the plain bytes, and no copy of them is left behind in freed memory.
    bytes.reserve(counter.Size() + 8);
    bytes.resize(counter.Size());
    Output out(&bytes);
    WriteRecords(out, table, position, supportDump);
    bytes.resize(out.Size());
    return bytes;
}

PlainReadResult ReadPlain(std::span<const std::uint8_t> bytes, FieldTable& table, InterviewPosition& position) {
    std::string expected = DataFileHeader(kTaxYear);
    std::string_view found(reinterpret_cast<const char*>(bytes.data()), std::min(bytes.size(), kHeaderSize));
    if (found != expected) {
        if (!found.starts_with(kHeaderStart)) return {kReadNotDataFile};
        std::string_view year = std::string_view(expected).substr(kHeaderYearOffset, 4);
        if (found.size() >= kHeaderYearOffset + 4 && found.substr(kHeaderYearOffset, 4) != year)
            return {kReadOtherYear};
        return {kReadNotDataFile};
    }

    table.ClearAllFields();
    position.history.clear();
    Input in(bytes.subspan(kHeaderSize));
    std::int32_t count = 0;
    if (!in.I32(position.section) || !in.I32(position.subScreen) || !in.I32(count) || count < 0 ||
        static_cast<std::size_t>(count) > in.Remaining() / 4)
        return {kReadBadField};
    position.history.resize(static_cast<std::size_t>(count));
    for (std::int32_t& id : position.history) (void)in.I32(id);

    int last = 0;
    while (in.Remaining() > 0) {
        std::int32_t field = 0;
        if (!in.I32(field) || !FieldTable::ValidField(field)) return {kReadBadField, field, last};
        Slot slot;
        if (!ReadFieldPayload(in, slot)) return {kReadBadField, field, last};
        if (Slot* target = table.MutableSlot(field)) *target = std::move(slot);
        last = field;
    }
    return {kReadComplete};
}

} // namespace varlo
