#pragma once
// One record of a print-form script: 18 bytes, byte 0 its kind, plus the text of the records that carry
// one. Lengths are signed 16-bit little-endian script units (0.1 mm when the unit factor is 0.1).

#include <array>
#include <cstdint>
#include <string>

namespace varlo {

inline constexpr std::size_t kScriptRecordSize = 18;
// The page body the scripts are laid out on.
inline constexpr int kBodyWidth = 1860;
inline constexpr int kBodyHeight = 2750;

// Section conditions with a meaning of their own; any other value is a field number.
inline constexpr int kCondAlways = 0;
inline constexpr int kCondAnyField = 1;
inline constexpr int kCondNever = 9999;
// A field record's column that is never printed.
inline constexpr int kPlaceholderColumn = 9999;

struct ScriptRecord {
    std::array<std::uint8_t, kScriptRecordSize> bytes{};
    bool hasText = false;
    std::string text; // Windows-1252, without the closing 0 byte

    char Kind() const { return static_cast<char>(bytes[0]); }
    std::uint8_t Byte(std::size_t i) const { return bytes[i]; }
    std::int16_t Int16(std::size_t at) const {
        return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    std::uint16_t UInt16(std::size_t at) const { return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)); }
    void SetInt16(std::size_t at, int value) {
        bytes[at] = static_cast<std::uint8_t>(value & 0xff);
        bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
    }

    // Geometry records: left, top, right, bottom (top and bottom are offset and height in "R" sections).
    int Left() const { return Int16(2); }
    int Top() const { return Int16(4); }
    int Right() const { return Int16(6); }
    int Bottom() const { return Int16(8); }

    // Field records ("S", "E").
    int EntriesPerRow() const { return bytes[2]; }
    int Field() const { return Int16(3); }
    int Column() const { return Int16(5); }
    int Format() const { return bytes[7]; }
    int FrameOptions() const { return bytes[8]; }
    bool IsField() const { return Kind() == 'S' || Kind() == 'E'; }
};

inline bool IsGeometryKind(char k) {
    return k == '#' || k == 'R' || k == 'L' || k == 'C' || k == 'D' || k == '1';
}
// Records that "@" never repeats and that do not decide whether it carries a text.
inline bool IsRepeatTransparent(char k) { return k == '#' || k == '@' || k == 'A' || k == 'F'; }

// Section header fields.
struct SectionHeader {
    int number = 0;
    int recordCount = 0;
    int condition = 0;
    char layout = 'A';
    int height = 0;
    int keepTogether = 0; // 0 means the section height
    int KeepHeight() const { return keepTogether ? keepTogether : height; }
};

SectionHeader ReadSectionHeader(const ScriptRecord& r);

} // namespace varlo
