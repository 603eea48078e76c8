/*
 * Turns the bytes of a print-form script into sections of records and stops at the first
 * inconsistency. ReadPrintScript drives a Cursor over the bytes. For each section it reads the
 * header record, checks the header's record count against the bytes that remain, then reads that
 * many records, each with a text when CarriesText says so. lastDrawingKind is carried across
 * section boundaries, so whether an "@" carries a text can depend on a record in an earlier
 * section. On failure, every section already read in full is kept.
 */
#include "print/ScriptReader.h"

#include <algorithm>

namespace varlo {

// Each header field sits at a fixed little-endian offset: number at byte 2, the unsigned record
// count at 3–4, condition at 5–6, layout letter at 7, height at 8–9 and keep-together at 10–11.
SectionHeader ReadSectionHeader(const ScriptRecord& r) {
    SectionHeader h;
    h.number = r.Byte(2);
    h.recordCount = r.UInt16(3);
    h.condition = r.UInt16(5);
    h.layout = static_cast<char>(r.Byte(7));
    h.height = r.Int16(8);
    h.keepTogether = r.Int16(10);
    return h;
}

// For example, T then F then @ gives the "@" a text, because F is transparent and the last drawing
// kind stays 'T'. T then S then @ gives it none.
bool CarriesText(char kind, char lastDrawingKind) {
    return kind == 'T' || kind == 'I' || (kind == '@' && lastDrawingKind == 'T');
}

namespace {

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // One record with its text when it carries one; false (and why) when the bytes do not hold it.
    bool Next(ScriptRecord& r, char& lastDrawingKind, std::string& problem) {
        if (Remaining() < kScriptRecordSize) {
            problem = "a record runs past the end of the script";
            return false;
        }
        // The size check above guarantees that all 18 bytes exist before they are copied.
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), kScriptRecordSize, r.bytes.begin());
        pos_ += kScriptRecordSize;
        char kind = r.Kind();
        r.hasText = CarriesText(kind, lastDrawingKind);
        // Transparent kinds leave lastDrawingKind unchanged, so every "@" in a run after one 'T'
        // carries a text.
        if (!IsRepeatTransparent(kind)) lastDrawingKind = kind;
        if (!r.hasText) return true;
        if (Remaining() < 2) {
            problem = "a text length runs past the end of the script";
            return false;
        }
        // The length is read as signed 16-bit, so a value with the high bit set turns negative and
        // is refused below. It counts the closing 0 byte, so a length of 1 holding a single 0 byte
        // is an empty text.
        int length = static_cast<std::int16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        if (length < 1 || static_cast<std::size_t>(length) > Remaining()) {
            problem = "a text of length " + std::to_string(length) + " does not fit the script";
            return false;
        }
        const char* begin = reinterpret_cast<const char*>(bytes_.data() + pos_);
        std::string_view text(begin, static_cast<std::size_t>(length));
        // The text ends at its 0 byte; a text without one is taken whole.
        r.text = std::string(text.substr(0, text.find('\0')));
        // The cursor advances by the full stated length even when the 0 byte comes earlier, so any
        // bytes after the 0 are skipped.
        pos_ += static_cast<std::size_t>(length);
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace

PrintScript ReadPrintScript(std::span<const std::uint8_t> bytes) {
    PrintScript script;
    Cursor cursor(bytes);
    char lastDrawingKind = 0;
    while (cursor.Remaining() > 0) {
        std::size_t start = cursor.Offset();
        ScriptSection section;
        std::string problem;
        // The reported offset is where the failing section began, not the failing record, because
        // a partly read section is dropped as a whole.
        auto stop = [&](std::string why) {
            script.damaged = true;
            script.stoppedAt = start;
            script.problem = std::move(why);
        };
        if (!cursor.Next(section.headerRecord, lastDrawingKind, problem)) {
            stop(problem);
            break;
        }
        if (section.headerRecord.Kind() != '!') {
            stop("a section does not start with a header record");
            break;
        }
        section.header = ReadSectionHeader(section.headerRecord);
        // Each record needs 18 bytes at least: a count the bytes cannot hold is refused before reserving.
        if (static_cast<std::size_t>(section.header.recordCount) > cursor.Remaining() / kScriptRecordSize) {
            stop("section " + std::to_string(section.header.number) + " counts more records than the script holds");
            break;
        }
        section.records.reserve(static_cast<std::size_t>(section.header.recordCount));
        bool ok = true;
        for (int i = 0; i < section.header.recordCount; ++i) {
            ScriptRecord r;
            if (!cursor.Next(r, lastDrawingKind, problem)) {
                ok = false;
                break;
            }
            // A header inside the counted range means the header's count and the records disagree.
            if (r.Kind() == '!') {
                problem = "a header record inside a section";
                ok = false;
                break;
            }
            section.records.push_back(std::move(r));
        }
        if (!ok) {
            stop(problem);
            break;
        }
        // A section is pushed only once all of its counted records have been read.
        script.sections.push_back(std::move(section));
    }
    return script;
}

} // namespace varlo
