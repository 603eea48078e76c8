#include "store/Des.h"

#include <algorithm>

namespace varlo {
namespace {

// Standard tables, bit positions 1-based from the most significant bit.
constexpr std::uint8_t kSBox[8][64] = {
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7, 0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0, 15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10, 3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15, 13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8, 13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7, 1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15, 13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4, 3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9, 14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14, 11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11, 10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6, 4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1, 13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2, 6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12},
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8, 2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11},
};

constexpr std::uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                 2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

constexpr std::uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                   10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                   63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                   14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr std::uint8_t kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                   26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                   51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr std::uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// S-box i followed by the permutation P, indexed by the box's six input bits.
using SpTable = std::array<std::array<std::uint32_t, 64>, 8>;

constexpr SpTable MakeSpTable() {
    SpTable sp{};
    for (int box = 0; box < 8; ++box) {
        for (int v = 0; v < 64; ++v) {
            int row = ((v >> 4) & 2) | (v & 1);
            int column = (v >> 1) & 15;
            std::uint32_t raw = std::uint32_t(kSBox[box][row * 16 + column]) << (28 - 4 * box);
            std::uint32_t permuted = 0;
            for (int bit = 0; bit < 32; ++bit)
                if (raw >> (32 - kP[bit]) & 1) permuted |= 1u << (31 - bit);
            sp[box][v] = permuted;
        }
    }
    return sp;
}

constexpr SpTable kSp = MakeSpTable();

inline std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The expansion E takes overlapping six-bit groups of the right half: rotating the half right by 3
// lines up the even groups on byte boundaries, rotating it left by 1 the odd ones.
inline std::uint32_t F(std::uint32_t r, const Des::Subkey& k) {
    std::uint32_t t = Rotr(r, 3) ^ k.even;
    std::uint32_t u = Rotr(r, 31) ^ k.odd;
    return kSp[0][(t >> 24) & 63] ^ kSp[2][(t >> 16) & 63] ^ kSp[4][(t >> 8) & 63] ^ kSp[6][t & 63] ^
           kSp[1][(u >> 24) & 63] ^ kSp[3][(u >> 16) & 63] ^ kSp[5][(u >> 8) & 63] ^ kSp[7][u & 63];
}

// Exchanges the bits of b with those of a shifted right by n, where mask selects them.
inline void SwapBits(std::uint32_t& a, std::uint32_t& b, int n, std::uint32_t mask) {
    std::uint32_t t = ((a >> n) ^ b) & mask;
    b ^= t;
    a ^= t << n;
}

// IP as five bit-group exchanges; each is its own inverse, so the final permutation runs them backwards.
inline void InitialPermutation(std::uint32_t& l, std::uint32_t& r) {
    SwapBits(l, r, 4, 0x0F0F0F0Fu);
    SwapBits(l, r, 16, 0x0000FFFFu);
    SwapBits(r, l, 2, 0x33333333u);
    SwapBits(r, l, 8, 0x00FF00FFu);
    SwapBits(l, r, 1, 0x55555555u);
}

inline void FinalPermutation(std::uint32_t& l, std::uint32_t& r) {
    SwapBits(l, r, 1, 0x55555555u);
    SwapBits(r, l, 8, 0x00FF00FFu);
    SwapBits(r, l, 2, 0x33333333u);
    SwapBits(l, r, 16, 0x0000FFFFu);
    SwapBits(l, r, 4, 0x0F0F0F0Fu);
}

inline std::uint32_t LoadBigEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

inline void StoreBigEndian(std::uint8_t* p, std::uint32_t w) {
    p[0] = static_cast<std::uint8_t>(w >> 24);
    p[1] = static_cast<std::uint8_t>(w >> 16);
    p[2] = static_cast<std::uint8_t>(w >> 8);
    p[3] = static_cast<std::uint8_t>(w);
}

// `count` consecutive blocks through every pass, their rounds interleaved.
template <int count>
inline void CryptGroup(const Des::Subkey* keys, int passes, std::uint8_t* data) {
    std::uint32_t l[count], r[count];
    for (int i = 0; i < count; ++i) {
        l[i] = LoadBigEndian(data + 8 * i);
        r[i] = LoadBigEndian(data + 8 * i + 4);
        InitialPermutation(l[i], r[i]);
    }
    const Des::Subkey* k = keys;
    for (int pass = 0; pass < passes; ++pass) {
        for (int round = 0; round < 16; round += 2, k += 2) {
#pragma GCC unroll 4
            for (int i = 0; i < count; ++i) l[i] ^= F(r[i], k[0]);
#pragma GCC unroll 4
            for (int i = 0; i < count; ++i) r[i] ^= F(l[i], k[1]);
        }
        // A pass ends with the halves exchanged; the next pass starts from that order.
        for (int i = 0; i < count; ++i) std::swap(l[i], r[i]);
    }
    for (int i = 0; i < count; ++i) {
        FinalPermutation(l[i], r[i]);
        StoreBigEndian(data + 8 * i, l[i]);
        StoreBigEndian(data + 8 * i + 4, r[i]);
    }
}

} // namespace

Des::Schedule Des::KeySchedule(const std::uint8_t* key8) {
    std::uint64_t key = 0;
    for (int i = 0; i < 8; ++i) key = key << 8 | key8[i];
    std::uint64_t cd = 0; // 56 bits, C in the upper 28
    for (int bit = 0; bit < 56; ++bit) cd = cd << 1 | ((key >> (64 - kPC1[bit])) & 1);
    std::uint32_t c = static_cast<std::uint32_t>(cd >> 28), d = static_cast<std::uint32_t>(cd & 0x0FFFFFFF);
    Schedule schedule;
    for (int round = 0; round < 16; ++round) {
        int s = kShifts[round];
        c = ((c << s) | (c >> (28 - s))) & 0x0FFFFFFF;
        d = ((d << s) | (d >> (28 - s))) & 0x0FFFFFFF;
        std::uint64_t joined = std::uint64_t(c) << 28 | d;
        std::uint64_t k48 = 0;
        for (int bit = 0; bit < 48; ++bit) k48 = k48 << 1 | ((joined >> (56 - kPC2[bit])) & 1);
        Subkey& k = schedule[round];
        for (int group = 0; group < 8; ++group) {
            std::uint32_t bits = static_cast<std::uint32_t>(k48 >> (42 - 6 * group)) & 63;
            std::uint32_t placed = bits << (24 - 8 * (group / 2));
            (group % 2 == 0 ? k.even : k.odd) |= placed;
        }
    }
    return schedule;
}

void Des::CryptBlocks(const Subkey* keys, int passes, std::uint8_t* data, std::size_t blockCount) {
    // Four blocks at a time: each round waits on its table lookups, and the other blocks' rounds fill the
    // wait (about twice the blocks a second of one at a time).
    for (; blockCount >= 4; blockCount -= 4, data += 32) CryptGroup<4>(keys, passes, data);
    for (; blockCount > 0; --blockCount, data += 8) CryptGroup<1>(keys, passes, data);
}

Des::Des(const std::uint8_t* key8) : encipher_(KeySchedule(key8)) {
    std::reverse_copy(encipher_.begin(), encipher_.end(), decipher_.begin());
}

void Des::EncipherBlock(std::uint8_t* block8) const { CryptBlocks(encipher_.data(), 1, block8, 1); }

void Des::DecipherBlock(std::uint8_t* block8) const { CryptBlocks(decipher_.data(), 1, block8, 1); }

} // namespace varlo
