#pragma once
// Two-key Triple DES (keying option 2: encipher with K1, decipher with K2, encipher with K1), electronic
// code book, and the data file's cipher layer built on it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "store/Des.h"

namespace varlo {

class TripleDes {
public:
    // K1 is bytes 0..7, K2 bytes 8..15, used as they are.
    explicit TripleDes(const std::array<std::uint8_t, 16>& key);

    void Encipher(std::uint8_t* data, std::size_t blockCount) const;
    void Decipher(std::uint8_t* data, std::size_t blockCount) const;

private:
    std::array<Des::Subkey, 48> encipher_;
    std::array<Des::Subkey, 48> decipher_;
};

// The data file's layer: the plain bytes in whole blocks, then one final block with the 0..7 bytes left
// over, zeros, and the count of those bytes in its last byte. Every block is enciphered on its own.
std::vector<std::uint8_t> EncipherCounted(const TripleDes& cipher, std::span<const std::uint8_t> plain);
// nullopt when the bytes are empty, not whole blocks, or the final block counts more than 7 bytes.
std::optional<std::vector<std::uint8_t>> DecipherCounted(const TripleDes& cipher,
                                                         std::span<const std::uint8_t> enciphered);

// The same layer where the bytes stand, for a whole return: no copy is made, and none of the plain text is
// left behind once it is enciphered.
void EncipherCountedInPlace(const TripleDes& cipher, std::vector<std::uint8_t>& bytes);
// False under the same conditions as DecipherCounted; the bytes then hold nothing of use.
[[nodiscard]] bool DecipherCountedInPlace(const TripleDes& cipher, std::vector<std::uint8_t>& bytes);

inline constexpr std::string_view kInvalidFileFormatText = "Invalid file format";

} // namespace varlo
