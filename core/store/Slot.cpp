#include "store/Slot.h"

#include <algorithm>
#include <cstring>

namespace varlo {

std::string_view DataTypeName(int type) {
    static constexpr std::string_view kNames[] = {"dtNone",      "dtNumeric",  "dtCurrency",
                                                  "dtCurrencyCnt", "dtString", "dtSmallStr",
                                                  "dtCheckbox",  "dtList",     "dtWorksheet"};
    return type >= 0 && type <= 8 ? kNames[type] : std::string_view();
}

std::array<std::uint8_t, 10> ExtendedToBytes(Extended value) {
    static_assert(sizeof(Extended) >= 10);
    std::array<std::uint8_t, 10> bytes{};
    std::memcpy(bytes.data(), &value, 10);
    return bytes;
}

Extended BytesToExtended(const std::uint8_t* bytes) {
    Extended value = 0; // zeroes the padding beyond the 10 significant bytes
    std::memcpy(&value, bytes, 10);
    return value;
}

void Slot::Reset() {
    // Called for every block field on every worksheet loaded: an empty slot costs no variant assignment.
    type = dtNone;
    payload.fill(0);
    if (owned.index() != 0) owned.emplace<std::monostate>();
}

Extended Slot::Value() const { return BytesToExtended(payload.data()); }

void Slot::SetValue(Extended value) { payload = ExtendedToBytes(value); }

std::string_view Slot::SmallText() const {
    std::size_t len = std::min<std::size_t>(payload[0], kSmallStrMax);
    return {reinterpret_cast<const char*>(payload.data() + 1), len};
}

void Slot::SetSmallText(std::string_view text) {
    payload.fill(0);
    std::size_t len = std::min(text.size(), kSmallStrMax);
    payload[0] = static_cast<std::uint8_t>(len);
    std::memcpy(payload.data() + 1, text.data(), len);
}

SlotImage EncodeSlotImage(const Slot& slot) {
    SlotImage image{};
    image[0] = slot.type;
    image[1] = 0;
    if (slot.type != dtString && slot.type != dtList && slot.type != dtWorksheet)
        std::copy(slot.payload.begin(), slot.payload.end(), image.begin() + 2);
    return image;
}

Slot DecodeSlotImage(const SlotImage& image) {
    Slot slot;
    slot.type = static_cast<TDataType>(image[0]);
    if (slot.type != dtString && slot.type != dtList && slot.type != dtWorksheet)
        std::copy(image.begin() + 2, image.end(), slot.payload.begin());
    return slot;
}

} // namespace varlo
