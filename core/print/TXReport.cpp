/*
 * Builds printable pages from print-form scripts and fills their field records. AddScript fetches
 * a script's bytes through the source function, and AddScriptBytes reads them into sections,
 * expands variables in texts and decides from each section's condition whether it prints. It
 * copies records onto pages through Copy, which calls StartPage as the running position_ passes
 * kPageLimit. Table sections repeat their row block once per list row, tag list fields with that
 * row, and repeat their header after each break. FillForm later turns one page's field records
 * into text records through FieldRecordText, taking the text from the field table at the time of
 * that call.
 */
#include "print/TXReport.h"

#include <algorithm>
#include <cmath>

#include "base/DecimalText.h"

namespace varlo {
namespace {

// Membership test over a short literal list of codes.
bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Builds a record of the given kind, storing each (offset, value) pair as a 16-bit word at that
// byte offset.
ScriptRecord Make(char kind, std::initializer_list<std::pair<int, int>> words = {}) {
    ScriptRecord r;
    r.bytes[0] = static_cast<std::uint8_t>(kind);
    for (auto [at, v] : words) r.SetInt16(static_cast<std::size_t>(at), v);
    return r;
}

// Shape and position records hold left, top, right and bottom as 16-bit words at offsets 2, 4, 6
// and 8.
ScriptRecord Geometry(char kind, int l, int t, int rt, int b) { return Make(kind, {{2, l}, {4, t}, {6, rt}, {8, b}}); }

// One byte each, from offset 2: brush colour, brush style, pen colour, pen width and pen style, in
// the order the drawer's 'A' case reads them back.
ScriptRecord Attributes(int brush, int brushStyle, int pen, int width, int penStyle) {
    ScriptRecord r = Make('A');
    r.bytes[2] = static_cast<std::uint8_t>(brush), r.bytes[3] = static_cast<std::uint8_t>(brushStyle);
    r.bytes[4] = static_cast<std::uint8_t>(pen), r.bytes[5] = static_cast<std::uint8_t>(width);
    r.bytes[6] = static_cast<std::uint8_t>(penStyle);
    return r;
}

// One byte each, from offset 2: background, font index, size, style, text colour and text mode.
// The letter spacing word at offset 8 is left untouched.
ScriptRecord Font(int bg, int font, int size, int style, int colour, int mode) {
    ScriptRecord r = Make('F');
    r.bytes[2] = static_cast<std::uint8_t>(bg), r.bytes[3] = static_cast<std::uint8_t>(font);
    r.bytes[4] = static_cast<std::uint8_t>(size), r.bytes[5] = static_cast<std::uint8_t>(style);
    r.bytes[6] = static_cast<std::uint8_t>(colour), r.bytes[7] = static_cast<std::uint8_t>(mode);
    return r;
}

ScriptRecord Text(std::string text) {
    ScriptRecord r = Make('T');
    r.hasText = true;
    r.text = std::move(text);
    return r;
}

ScriptRecord Field(int field) {
    ScriptRecord r = Make('S', {{3, field}});
    r.bytes[8] = 0x01;
    r.bytes[9] = 11;
    return r;
}

// The engine's own records at the top of every page of a conditional section, laid out by the flowing rules.
std::vector<ScriptRecord> PageTop(const std::vector<ScriptRecord>& pageBlock) {
    std::vector<ScriptRecord> out;
    out.push_back(Attributes(22, 0, 19, 0, 5));
    // The frame spans the page. Every record here is copied with layout 'R', so each geometry
    // record's top is relative to the previous rectangle's bottom, and its bottom word is a
    // height.
    out.push_back(Geometry('R', 0, 0, 1860, 2750));
    if (!pageBlock.empty()) {
        // Moving up 2750 from the frame's bottom brings the next rectangle back to the page's top
        // edge before the page block's own records.
        out.push_back(Geometry('#', 0, -2750, 0, 0));
        out.insert(out.end(), pageBlock.begin(), pageBlock.end());
    }
    ScriptRecord label = Font(15, 0, 8, 0, 27, 0);
    // Without a page block this traces as: first label at top 2750 − 2750 = 0, name field at
    // 0..40, second label at 40 + 10 = 50, file number field at 48..90, signature label at 90 − 40
    // = 50, and the rule at 50 + 40 = 90, which is kPageTopHeight.
    out.push_back(Geometry('#', 25, -2750, 0, 0));
    out.push_back(label);
    out.push_back(Text("Taxpayer Name"));
    out.push_back(Geometry('#', 250, 0, 1740, 40));
    out.push_back(Field(397));
    out.push_back(Geometry('#', 25, 10, 0, 0));
    out.push_back(label);
    out.push_back(Text("Tax File Number"));
    out.push_back(Geometry('#', 250, -2, 550, 42));
    out.push_back(Field(1));
    out.push_back(Geometry('#', 1040, -40, 0, 0));
    out.push_back(label);
    out.push_back(Text("Signature . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ."));
    out.push_back(Attributes(22, 0, 27, 25, 0));
    out.push_back(Geometry('L', 25, 40, 1825, 0));
    return out;
}

// A block inside a section. It holds the indexes of its inner records and its opening record,
// whose word at offset 3 is the block height. An absent block has no opening record, height 0 and
// an empty range.
struct Range {
    std::size_t begin = 0, end = 0; // records strictly between the opening and the closing record
    const ScriptRecord* open = nullptr;
    bool Present() const { return open != nullptr; }
    int Height() const { return open ? open->Int16(3) : 0; }
};

struct SectionBlocks {
    Range page, header, row, totals;
};

// Scans once for the page, header, row and totals blocks. While a block is open, every record up
// to its closing kind is skipped, so an opener met inside it does not start a new block. A block
// never closed runs to the end of the records, and a later block of the same kind replaces the
// earlier one.
SectionBlocks FindBlocks(const std::vector<ScriptRecord>& records) {
    SectionBlocks b;
    Range* open = nullptr;
    char closing = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        char k = records[i].Kind();
        if (open) {
            if (k == closing) {
                open->end = i;
                open = nullptr;
            }
            continue;
        }
        Range* target = k == 'B' ? &b.page : k == 'H' ? &b.header : k == 'G' ? &b.row : k == 'K' ? &b.totals : nullptr;
        if (!target) continue;
        *target = Range{i + 1, records.size(), &records[i]};
        open = target;
        // The closer is the opener's lowercase letter: 'B' gives 'b', 'G' gives 'g'.
        closing = static_cast<char>(k - 'A' + 'a');
    }
    return b;
}

// Joins with CRLF between lines and none after the last; no lines give an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += "\r\n";
        out += lines[i];
    }
    return out;
}

} // namespace

// Maps a script colour index onto the three-tone rendering; an index in neither list comes out
// grey.
CanvasColor BrushColour(int i) {
    if (In(i, {9, 15, 18, 19, 22})) return kCanvasWhite;
    if (In(i, {17, 21, 23, 25, 26, 27})) return kCanvasSilver;
    return kCanvasGrey;
}
CanvasColor PenColour(int i) { return In(i, {9, 15, 18, 19, 22}) ? kCanvasWhite : kCanvasBlack; }
CanvasColor TextBackground(int i) { return In(i, {9, 15, 17, 18, 19, 22}) ? kCanvasWhite : kCanvasGrey; }
CanvasColor TextColour(int i) { return i == 15 ? kCanvasWhite : kCanvasBlack; }

// Example: 21 entries at 10 a row give (21 − 1) / 10 + 1 = 3 rows; 20 entries give 2.
int ListRows(std::size_t count, int entries) {
    if (count == 0) return 0;
    std::size_t e = entries < 1 ? 1 : static_cast<std::size_t>(entries);
    return static_cast<int>((count - 1) / e + 1);
}

// Only formats 8, 9 and 32 and up look up the list. An absent list counts as empty, and any index
// past its end reads as an empty text.
std::string FieldRecordText(const FieldTable& fields, const ScriptRecord& r) {
    int field = r.Field();
    int format = r.Format();
    // Format 7 prints only the sign: "L" for a negative value, a space otherwise.
    if (format == 7) return fields.GetFieldVal(field) < 0 ? "L" : " ";
    const StringList* list = (format == 8 || format == 9 || format >= 32) ? fields.GetFieldLst(field) : nullptr;
    std::size_t count = list ? list->size() : 0;
    std::size_t entries = r.EntriesPerRow() < 1 ? 1 : static_cast<std::size_t>(r.EntriesPerRow());
    std::size_t column = static_cast<std::size_t>(std::max(0, r.Column()));
    auto entry = [&](std::size_t i) { return i < count ? (*list)[i] : std::string(); };
    if (format == 8) return list ? JoinLines(*list) : std::string();
    if (format == 9) {
        std::vector<std::string> lines;
        int rows = ListRows(count, r.EntriesPerRow());
        // Reads down one column. With column 1, 3 entries a row and 7 entries, rows = 3 and the
        // indexes are 1, 4 and 7; index 7 is past the end and prints empty.
        for (int row = 0; row < rows; ++row) lines.push_back(entry(column + entries * static_cast<std::size_t>(row)));
        return JoinLines(lines);
    }
    if (format >= 32 && format <= 34) {
        // Byte 9 is the row tag Copy wrote: a 0-based row inside a row block, 255 inside the
        // totals block.
        int row = r.Byte(9);
        if (row != 255) return entry(column + entries * static_cast<std::size_t>(row));
        // In the totals block only format 34 has a value; formats 32 and 33 print nothing there.
        if (format != 34) return {};
        Extended total = 0;
        int rows = ListRows(count, r.EntriesPerRow());
        for (int k = 0; k < rows; ++k)
            total += TextToValue(entry(column + entries * static_cast<std::size_t>(k)), 0);
        // A total below 0.005 in size prints as "0" instead of going through FormatFixed.
        return std::fabs(total) < 0.005L ? "0" : FormatFixed(total, 0, 18);
    }
    // Formats above 34, and every format not handled above, print the field's display text. One
    // leading '-' is removed, so a negative amount prints without its sign.
    std::string text = fields.FieldAsText(field);
    if (!text.empty() && text[0] == '-') text.erase(0, 1);
    return text;
}

// position_ is not reset here, because AddScriptBytes sets it at its start.
void TXReport::Clear() {
    pages_.clear();
    pageBlock_.clear();
    currentPage_ = 0;
}

AddScriptResult TXReport::AddScript(std::string_view name, int first, int last) {
    // An empty source function is treated like a missing script.
    std::optional<std::vector<std::uint8_t>> bytes = scripts_ ? scripts_(name) : std::nullopt;
    if (!bytes) return {TAddScriptStatus::asMissing, "Print form \"" + std::string(name) + "\" not found"};
    AddScriptResult r = AddScriptBytes(*bytes, first, last);
    // A damaged script still built its readable sections; only the message gains the script's
    // name.
    if (!r.Ok()) r.message = "Print form \"" + std::string(name) + "\" is damaged: " + r.message;
    return r;
}

void TXReport::StartPage(const SectionHeader& header, bool pageTop) {
    PrintPage page;
    page.header = header;
    pages_.push_back(std::move(page));
    position_ = 0;
    if (!pageTop) return;
    // The page-top records go in with layout 'R' and no row tag, and the position is left just
    // below them.
    for (const ScriptRecord& r : PageTop(pageBlock_)) Copy(r, 'R', -1);
    position_ = kPageTopHeight;
}

void TXReport::Copy(const ScriptRecord& r, char layout, int rowMark) {
    // Field records with the placeholder column are dropped here, so they reach neither FillForm
    // nor the drawer.
    if (r.IsField() && r.Column() == kPlaceholderColumn) return;
    // A record that arrives before any page exists gets a plain page without the page top.
    if (pages_.empty()) StartPage(SectionHeader{}, false);
    PageRecord out{r, layout};
    // List formats 9 and 32–34 get the row tag in byte 9 and byte 8 set to 1. Other records, and
    // copies with rowMark −1, stay as they are in the script.
    if (rowMark >= 0 && r.IsField() && In(r.Format(), {9, 32, 33, 34})) {
        out.record.bytes[9] = static_cast<std::uint8_t>(rowMark);
        out.record.bytes[8] = 1;
    }
    pages_.back().records.push_back(std::move(out));
}

AddScriptResult TXReport::AddScriptBytes(std::span<const std::uint8_t> bytes, int first, int last) {
    PrintScript script = ReadPrintScript(bytes);
    AddScriptResult result;
    // A damaged script still builds: the sections read before the damage go through the loop
    // below, and the status tells the caller.
    if (script.damaged) result = {TAddScriptStatus::asDamaged, script.problem};
    // kStartPosition is twice kPageLimit, so the first section that checks the position opens a
    // new page.
    position_ = kStartPosition;
    int count = static_cast<int>(script.sections.size());
    // Clamped to the sections present; a first above last builds nothing.
    first = std::max(first, 1);
    last = std::min(last, count);
    for (int index = first; index <= last; ++index) {
        ScriptSection& section = script.sections[static_cast<std::size_t>(index - 1)];
        const SectionHeader& h = section.header;
        for (ScriptRecord& r : section.records)
            if (r.hasText) r.text = variables_.ExpandVariables(r.text);
        SectionBlocks blocks = FindBlocks(section.records);
        // The page block is taken from every processed section, printing or not. It stays for
        // later sections and later scripts until Clear.
        if (blocks.page.Present())
            pageBlock_.assign(section.records.begin() + static_cast<std::ptrdiff_t>(blocks.page.begin),
                              section.records.begin() + static_cast<std::ptrdiff_t>(blocks.page.end));

        int rows = 0;
        bool prints = false;
        if (h.condition == kCondAlways) {
            prints = true;
        } else if (h.condition == kCondNever) {
            prints = false;
        } else if (h.condition == kCondAnyField) {
            prints = std::any_of(section.records.begin(), section.records.end(),
                                 [&](const ScriptRecord& r) { return r.IsField() && fields_.FieldHasData(r.Field()); });
        } else {
            prints = fields_.FieldHasData(h.condition);
            // A table with a row block also needs at least one row and at least its minimum row
            // count. When the suppress field is nonzero, that field must also have no data.
            if (blocks.row.Present()) {
                const ScriptRecord& g = *blocks.row.open;
                const StringList* list = fields_.GetFieldLst(g.Int16(5));
                rows = ListRows(list ? list->size() : 0, g.Int16(7));
                int minimum = g.Int16(9), suppress = g.Int16(11);
                if (rows == 0 || rows < minimum || (suppress && fields_.FieldHasData(suppress))) prints = false;
            }
        }
        if (!prints) continue;

        // Plain sections are copied whole, block markers included; the drawer skips the markers.
        if (h.condition == kCondAlways || h.condition == kCondAnyField) {
            // An always section opens a page without the page top. An any-field section opens a
            // page with the top only when its keep height no longer fits.
            if (h.condition == kCondAlways || position_ + h.KeepHeight() > kPageLimit)
                StartPage(h, h.condition != kCondAlways);
            position_ += h.height;
            for (const ScriptRecord& r : section.records) Copy(r, h.layout, -1);
            continue;
        }

        // A table: header, one row block per row of the list, totals; the header repeats on every page.
        int headerHeight = blocks.header.Height(), rowHeight = blocks.row.Height(), totalsHeight = blocks.totals.Height();
        auto copyBlock = [&](const Range& range, int mark) {
            if (!range.Present()) return;
            for (std::size_t i = range.begin; i < range.end; ++i) Copy(section.records[i], h.layout, mark);
        };
        auto header = [&]() {
            copyBlock(blocks.header, -1);
            position_ += headerHeight;
        };
        // The first section of this call always opens a page. Later tables open one when the
        // header, one row and the totals would not fit. Example from position 90 with header 375,
        // rows 40 and totals 35: everything fits, the header brings the position to 465, and rows
        // fit while 465 + 40n + 40 ≤ 2680, so row 56 starts a new page below a repeated header.
        if (index == first || position_ + headerHeight + rowHeight + totalsHeight > kPageLimit) StartPage(h, true);
        if (position_ + headerHeight + rowHeight > kPageLimit) StartPage(h, true);
        header();
        for (int row = 1; row <= rows; ++row) {
            if (position_ + rowHeight > kPageLimit) {
                StartPage(h, true);
                header();
            }
            // Rows are tagged 0-based, so FieldRecordText reads row r's cell at column + entries ×
            // r.
            copyBlock(blocks.row, row - 1);
            position_ += rowHeight;
        }
        if (blocks.totals.Present()) {
            if (position_ + totalsHeight > kPageLimit) {
                StartPage(h, true);
                header();
            }
            // The totals block carries tag 255, which FieldRecordText turns into the column total
            // for format 34.
            copyBlock(blocks.totals, 255);
            position_ += totalsHeight;
        }
    }
    return result;
}

void TXReport::FillForm(int page) {
    // Pages outside 1..PageCount are ignored.
    if (page < 1 || page > PageCount()) return;
    for (PageRecord& pr : pages_[static_cast<std::size_t>(page - 1)].records) {
        ScriptRecord& r = pr.record;
        // '1' records and all other kinds stay as they are, and 'E' records are filled only when
        // EditAsField is false. A filled page has no field records left, so a second call changes
        // nothing.
        bool field = r.Kind() == 'S' || (r.Kind() == 'E' && !EditAsField);
        if (!field) continue;
        std::string text = FieldRecordText(fields_, r);
        // The field's bytes would read as the text's offsets and box options: a filled record starts clean.
        r.bytes.fill(0);
        r.bytes[0] = 'T';
        r.hasText = true;
        r.text = std::move(text);
    }
}

} // namespace varlo
