#include "store/TripleDes.h"

#include <algorithm>

namespace varlo {

TripleDes::TripleDes(const std::array<std::uint8_t, 16>& key) {
    Des::Schedule k1 = Des::KeySchedule(key.data());
    Des::Schedule k2 = Des::KeySchedule(key.data() + 8);
    auto forward = [](const Des::Schedule& s, Des::Subkey* out) { std::copy(s.begin(), s.end(), out); };
    auto backward = [](const Des::Schedule& s, Des::Subkey* out) { std::reverse_copy(s.begin(), s.end(), out); };
    forward(k1, encipher_.data());
    backward(k2, encipher_.data() + 16);
    forward(k1, encipher_.data() + 32);
    backward(k1, decipher_.data());
    forward(k2, decipher_.data() + 16);
    backward(k1, decipher_.data() + 32);
}

void TripleDes::Encipher(std::uint8_t* data, std::size_t blockCount) const {
    Des::CryptBlocks(encipher_.data(), 3, data, blockCount);
}

void TripleDes::Decipher(std::uint8_t* data, std::size_t blockCount) const {
    Des::CryptBlocks(decipher_.data(), 3, data, blockCount);
}

void EncipherCountedInPlace(const TripleDes& cipher, std::vector<std::uint8_t>& bytes) {
    std::size_t whole = bytes.size() / 8, rest = bytes.size() % 8;
    bytes.resize((whole + 1) * 8, 0);
    bytes.back() = static_cast<std::uint8_t>(rest);
    cipher.Encipher(bytes.data(), whole + 1);
}

bool DecipherCountedInPlace(const TripleDes& cipher, std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() % 8 != 0) return false;
    cipher.Decipher(bytes.data(), bytes.size() / 8);
    std::uint8_t rest = bytes.back();
    if (rest > 7) return false;
    bytes.resize(bytes.size() - 8 + rest);
    return true;
}

std::vector<std::uint8_t> EncipherCounted(const TripleDes& cipher, std::span<const std::uint8_t> plain) {
    std::vector<std::uint8_t> out;
    out.reserve((plain.size() / 8 + 1) * 8);
    out.assign(plain.begin(), plain.end());
    EncipherCountedInPlace(cipher, out);
    return out;
}

std::optional<std::vector<std::uint8_t>> DecipherCounted(const TripleDes& cipher,
                                                         std::span<const std::uint8_t> enciphered) {
    std::vector<std::uint8_t> out(enciphered.begin(), enciphered.end());
    if (!DecipherCountedInPlace(cipher, out)) return std::nullopt;
    return out;
}

} // namespace varlo
