#pragma once
// Two-key Triple DES (keying option 2: encipher with K1, decipher with K2, encipher with K1), electronic
// code book, no padding, from libcrypto; and the data file's cipher layer built on it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

// How a run of the cipher ended.
struct CipherResult {
    enum class Kind {
        Done,
        NotEnciphered, // deciphering only: empty, not whole blocks, or a final block counting more than 7 bytes
        Failed,        // libcrypto could not run the cipher; the bytes hold nothing of use
    };
    Kind kind = Kind::Done;
    std::string problem; // for Failed: what failed and libcrypto's reason
    bool Ok() const { return kind == Kind::Done; }
};

class TripleDes {
public:
    // K1 is bytes 0..7, K2 bytes 8..15, used as they are (parity bits ignored).
    explicit TripleDes(const std::array<std::uint8_t, 16>& key);
    ~TripleDes(); // the key does not outlive the cipher in memory
    TripleDes(const TripleDes&) = delete;
    TripleDes& operator=(const TripleDes&) = delete;

    // Whole 8-byte blocks in place.
    [[nodiscard]] CipherResult Encipher(std::uint8_t* data, std::size_t blockCount) const;
    [[nodiscard]] CipherResult Decipher(std::uint8_t* data, std::size_t blockCount) const;

private:
    CipherResult Run(bool encipher, std::uint8_t* data, std::size_t blockCount) const;

    std::array<std::uint8_t, 16> key_;
};

// The data file's layer: the plain bytes in whole blocks, then one final block with the 0..7 bytes left
// over, zeros, and the count of those bytes in its last byte. Every block is enciphered on its own.
// Empty only when the cipher failed: an enciphered layer is never empty.
std::vector<std::uint8_t> EncipherCounted(const TripleDes& cipher, std::span<const std::uint8_t> plain);
// nullopt when the bytes are empty, not whole blocks, the final block counts more than 7 bytes, or the
// cipher failed.
std::optional<std::vector<std::uint8_t>> DecipherCounted(const TripleDes& cipher,
                                                         std::span<const std::uint8_t> enciphered);

// The same layer where the bytes stand, for a whole return: no copy is made, and none of the plain text is
// left behind once it is enciphered (nor, when the cipher fails, in what the bytes then hold).
[[nodiscard]] CipherResult EncipherCountedInPlace(const TripleDes& cipher, std::vector<std::uint8_t>& bytes);
// When not Done the bytes hold nothing of use.
[[nodiscard]] CipherResult DecipherCountedInPlace(const TripleDes& cipher, std::vector<std::uint8_t>& bytes);

inline constexpr std::string_view kInvalidFileFormatText = "Invalid file format";

} // namespace varlo
