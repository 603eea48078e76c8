#pragma once
// One field's content: its type, the 10 inline payload bytes, and what the slot owns (a long string,
// a list of lines or the records of a worksheet kind). Slots are values: copying one copies what it owns.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Extended.h"
#include "store/DataType.h"
#include "store/WorksheetList.h"

namespace varlo {

using StringList = std::vector<std::string>;

inline constexpr std::size_t kSmallStrMax = 9;
inline constexpr std::size_t kStringMax = 255;

struct Slot {
    TDataType type = dtNone;
    std::array<std::uint8_t, 10> payload{};
    // monostate: the slot owns nothing (no separate string, no list, no record list).
    std::variant<std::monostate, std::string, StringList, WorksheetList> owned;

    Extended Value() const;
    void SetValue(Extended value);
    std::string_view SmallText() const; // dtSmallStr: the inline text, its length byte clamped to 9
    void SetSmallText(std::string_view text);
    bool CheckedByte() const { return payload[0] != 0; }

    const std::string* String() const { return std::get_if<std::string>(&owned); }
    const StringList* List() const { return std::get_if<StringList>(&owned); }
    StringList* List() { return std::get_if<StringList>(&owned); }
    const WorksheetList* Records() const { return std::get_if<WorksheetList>(&owned); }
    WorksheetList* Records() { return std::get_if<WorksheetList>(&owned); }

    void Reset(); // defined where WorksheetRecord is complete (clang needs it for the variant)
};

struct WorksheetRecord {
    std::uint16_t number = 0; // 1-based worksheet number within its kind
    std::int32_t field = 0;
    Slot slot;
};

// The 12-byte slot image: type, a reserved zero byte, 10 payload bytes. What a slot owns is not part
// of the image (its reference bytes are written as zero and ignored when read).
using SlotImage = std::array<std::uint8_t, 12>;
SlotImage EncodeSlotImage(const Slot& slot);
Slot DecodeSlotImage(const SlotImage& image);

// The 10 little-endian bytes of an 80-bit value, copied bit for bit.
std::array<std::uint8_t, 10> ExtendedToBytes(Extended value);
Extended BytesToExtended(const std::uint8_t* bytes);

} // namespace varlo
