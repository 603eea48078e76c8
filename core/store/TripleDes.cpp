#include "store/TripleDes.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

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

namespace {

// Every block is enciphered on its own, so a large return's blocks are shared with a second thread where the
// machine has a second core: opening or saving a large return waits about half as long. Below this many
// blocks (128 KiB) a thread costs more than it saves.
constexpr std::size_t kBlocksWorthAThread = 16384;
// The threads take runs of blocks in turn rather than a half each: a new thread may start milliseconds late,
// or on the busy core, and the runs it does not take are done by the thread that is running.
constexpr std::size_t kBlocksARun = 2048;

void CryptSplit(const Des::Subkey* keys, std::uint8_t* data, std::size_t blockCount) {
    if (blockCount < kBlocksWorthAThread || std::thread::hardware_concurrency() < 2) {
        Des::CryptBlocks(keys, 3, data, blockCount);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto work = [&next, keys, data, blockCount] {
        for (std::size_t at; (at = next.fetch_add(kBlocksARun)) < blockCount;)
            Des::CryptBlocks(keys, 3, data + at * 8, std::min(kBlocksARun, blockCount - at));
    };
    std::thread other;
    try {
        other = std::thread(work);
    } catch (const std::system_error&) {
        // No thread to be had: this one does every run.
    }
    work();
    if (other.joinable()) other.join();
}

} // namespace

void TripleDes::Encipher(std::uint8_t* data, std::size_t blockCount) const {
    CryptSplit(encipher_.data(), data, blockCount);
}

void TripleDes::Decipher(std::uint8_t* data, std::size_t blockCount) const {
    CryptSplit(decipher_.data(), data, blockCount);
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
