// DES against published known answers (Triple DES with equal halves is single DES), two-key Triple DES and
// the data file's cipher layer against the openssl command line, and the key digest against its worked values.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "store/KeyDigest.h"
#include "store/TripleDes.h"

using namespace varlo;

namespace {

std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    std::string out;
    char buf[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        out += buf;
    }
    return out;
}

// Runs `openssl enc -des-ede -nopad` over the bytes; empty when openssl could not run.
std::vector<std::uint8_t> OpenSslDesEde(std::span<const std::uint8_t> key, std::span<const std::uint8_t> in,
                                        bool decipher) {
    // Both temporary names carry the process id, so two test processes running at once never share
    // input or output files.
    auto dir = std::filesystem::temp_directory_path();
    auto input = dir / ("varlo-openssl-in-" + std::to_string(::getpid()));
    auto output = dir / ("varlo-openssl-out-" + std::to_string(::getpid()));
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(in.data()), in.size());
    // With -nopad openssl neither adds nor expects padding. Its output is exactly as long as its
    // input, so each 8-byte block compares one for one with ours. The -d flag turns enciphering
    // into deciphering, and stderr is discarded so only the exit status matters.
    std::string command = "openssl enc " + std::string(decipher ? "-d " : "") + "-des-ede -nopad -K " + ToHex(key) +
                          " -in " + input.string() + " -out " + output.string() + " 2>/dev/null";
    std::vector<std::uint8_t> out;
    // A nonzero exit status leaves out empty, which callers read as openssl being unavailable. The
    // temporary files are removed on both paths.
    if (std::system(command.c_str()) == 0) {
        std::ifstream file(output, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(file), {});
    }
    std::filesystem::remove(input);
    std::filesystem::remove(output);
    return out;
}

} // namespace

// Each 8-byte published key fills both halves of the 16-byte key, so the two-key cipher reduces to
// single DES. Each block is enciphered in place, compared, then deciphered in place back to the
// plaintext.
TEST(DesTest, KnownAnswers) {
    // Published vectors: the classic worked example, then variable plaintext, variable key, permutation
    // and substitution table cases.
    struct Case {
        const char *key, *plain, *cipher;
    } cases[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
        {"0101010101010101", "4000000000000000", "DD7F121CA5015619"},
        {"0101010101010101", "0000000000000001", "166B40B44ABA4BD6"},
        {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
        {"4001010101010101", "0000000000000000", "0EEC1487DD8C26D5"},
        {"1046913489980131", "0000000000000000", "88D55E54F54C97B4"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "7A389D10354BD271"},
        {"07A1133E4A0B2686", "0248D43806F67172", "868EBB51CAB4599A"},
    };
    for (const Case& c : cases) {
        auto key8 = FromHex(c.key);
        std::array<std::uint8_t, 16> key;
        std::copy(key8.begin(), key8.end(), key.begin());
        std::copy(key8.begin(), key8.end(), key.begin() + 8);
        auto block = FromHex(c.plain);
        TripleDes des(key);
        ASSERT_TRUE(des.Encipher(block.data(), 1).Ok());
        EXPECT_EQ(ToHex(block), c.cipher) << c.key << " " << c.plain;
        ASSERT_TRUE(des.Decipher(block.data(), 1).Ok());
        EXPECT_EQ(ToHex(block), c.plain) << c.key;
    }
}

TEST(TripleDesTest, AgreesWithOpenSslOnRandomKeysAndBlocks) {
    // A fixed seed gives the same keys and data on every run, so a mismatch reported with its key
    // can be reproduced.
    std::mt19937 random(2005);
    // The last trial is the size of a large return, and not a whole number of any power-of-two run.
    for (int trial = 0; trial < 7; ++trial) {
        std::array<std::uint8_t, 16> key;
        for (auto& b : key) b = static_cast<std::uint8_t>(random());
        // Trials 0 to 5 use 8 * (1 + 5 * trial) bytes: 8, 48, 88, 128, 168 and 208. Trial 6 uses
        // 300 * 1024 + 56 = 307256 bytes, which is 38407 blocks. Every size is a multiple of 8, as
        // -nopad and the block count below need.
        std::vector<std::uint8_t> data(trial < 6 ? 8 * (1 + trial * 5) : 300 * 1024 + 8 * 7);
        for (auto& b : data) b = static_cast<std::uint8_t>(random());

        std::vector<std::uint8_t> ours = data;
        TripleDes cipher(key);
        ASSERT_TRUE(cipher.Encipher(ours.data(), ours.size() / 8).Ok());
        auto theirs = OpenSslDesEde(key, data, false);
        // An empty result means the command did not run, and the test stops there rather than
        // compare against nothing.
        ASSERT_FALSE(theirs.empty()) << "the openssl command line is needed (scripts/setup.sh installs it)";
        EXPECT_EQ(ToHex(ours), ToHex(theirs)) << "key " << ToHex(key);
        ASSERT_TRUE(cipher.Decipher(ours.data(), ours.size() / 8).Ok());
        EXPECT_EQ(ours, data);
    }
}

// This is the worked example from the known answers, run through a temporary cipher object that is
// used once.
TEST(TripleDesTest, EqualHalvesAreSingleDes) {
    auto key8 = FromHex("133457799BBCDFF1");
    std::array<std::uint8_t, 16> key;
    std::copy(key8.begin(), key8.end(), key.begin());
    std::copy(key8.begin(), key8.end(), key.begin() + 8);
    auto block = FromHex("0123456789ABCDEF");
    ASSERT_TRUE(TripleDes(key).Encipher(block.data(), 1).Ok());
    EXPECT_EQ(ToHex(block), "85E813540F0AB405");
}

TEST(TripleDesTest, FinalBlockCountsTheBytesLeftOver) {
    // The key comes from the digits of the text, the same way the data file's key does.
    TripleDes cipher(DeriveDataFileKey("123456789"));
    struct Case {
        std::size_t plain, enciphered;
    } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {800, 808}, {803, 808}};
    for (auto c : cases) {
        std::vector<std::uint8_t> plain(c.plain);
        for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 1);
        auto enciphered = EncipherCounted(cipher, plain);
        ASSERT_EQ(enciphered.size(), c.enciphered) << c.plain;
        // The last block is deciphered on its own to check its layout: the leftover bytes, zeros
        // up to byte 6, and the count in byte 7.
        std::vector<std::uint8_t> last(enciphered.end() - 8, enciphered.end());
        ASSERT_TRUE(cipher.Decipher(last.data(), 1).Ok());
        EXPECT_EQ(last[7], c.plain % 8) << c.plain;
        for (std::size_t i = c.plain % 8; i < 7; ++i) EXPECT_EQ(last[i], 0) << c.plain;
        EXPECT_EQ(DecipherCounted(cipher, enciphered), plain) << c.plain;
    }
}

TEST(TripleDesTest, UndecipherableInputIsRefused) {
    TripleDes cipher(DeriveDataFileKey("1"));
    std::vector<std::uint8_t> bad(8, 0);
    bad[7] = 8; // a count above 7
    ASSERT_TRUE(cipher.Encipher(bad.data(), 1).Ok());
    // Refused inputs are no bytes at all, 7 bytes (less than a block), 17 bytes (not whole blocks)
    // and one block whose count byte deciphers to 8. Each gives an empty optional instead of
    // bytes.
    std::vector<std::vector<std::uint8_t>> cases = {{}, std::vector<std::uint8_t>(7), std::vector<std::uint8_t>(17), bad};
    for (const auto& c : cases) EXPECT_FALSE(DecipherCounted(cipher, c).has_value()) << c.size();
}

TEST(KeyDigestTest, WorkedValuesAndEdges) {
    EXPECT_EQ(ToHex(KeyDigest("abc", 16)), "2AA17BAA76A4C4CD4B73A5F934B4CC1A");
    EXPECT_EQ(ToHex(KeyDigest("", 16)), "0BD132AA831C56AC1F92E61084A342D2");
    // A request for 1000 bytes is cut to 256, and a request for 4 bytes gives the first 4 bytes of
    // the 16-byte digest.
    EXPECT_EQ(KeyDigest("abc", 1000).size(), 256u);
    EXPECT_EQ(KeyDigest("abc", 4), FromHex("2AA17BAA"));
    // Exactly 8 bytes mixes during the update and again on the full padding block; the digest must
    // differ from 7 bytes and 9 bytes of the same text.
    EXPECT_NE(KeyDigest("12345678", 16), KeyDigest("1234567", 16));
    EXPECT_NE(KeyDigest("12345678", 16), KeyDigest("123456789", 16));
    // Feeding in pieces is the same as feeding at once, also past the pool's wrap at 256 bytes.
    std::string longText(300, 'x');
    for (std::size_t i = 0; i < longText.size(); ++i) longText[i] = static_cast<char>('0' + i % 10);
    // The context is used in order: initialised, fed the text as 3 bytes then the remaining 297,
    // and finalised. The result must match a single call over all 300 bytes.
    DigestContext context;
    DigestInit(context);
    DigestUpdate(context, reinterpret_cast<const std::uint8_t*>(longText.data()), 3);
    DigestUpdate(context, reinterpret_cast<const std::uint8_t*>(longText.data()) + 3, 297);
    EXPECT_EQ(DigestFinal(context, 16), KeyDigest(longText, 16));
    // The 44 bytes beyond the first 256 still change the digest.
    EXPECT_NE(KeyDigest(longText, 16), KeyDigest(longText.substr(0, 256), 16));
}

TEST(KeyDigestTest, BlockCipherDeciphersWhatItEnciphers) {
    auto key = FromHex("000102030405060708090A0B0C0D0E0F");
    auto block = FromHex("FFEEDDCCBBAA99887766554433221100");
    auto original = block;
    // Each pass deciphers back to the original, so every round count starts from the same block.
    // The third argument of DigestCipherInit chooses enciphering when true and deciphering when
    // false.
    for (int rounds : {4, 8, 16}) {
        DigestCipherBlock(DigestCipherInit(key.data(), rounds, true), block.data());
        EXPECT_NE(block, original);
        DigestCipherBlock(DigestCipherInit(key.data(), rounds, false), block.data());
        EXPECT_EQ(block, original) << rounds;
    }
}

TEST(KeyDigestTest, DataFileKeyUsesTheDigitsOnly) {
    // Letters, spaces and the hyphen are dropped, so only the digits 123456789 feed the key.
    EXPECT_EQ(DeriveDataFileKey("TFN 123-456 789"), DeriveDataFileKey("123456789"));
    auto empty = KeyDigest("", 16);
    DataFileKey noDigits = DeriveDataFileKey("no digits here");
    // With no digits the key equals the digest of empty text. The comparison covers the digest's
    // length from the start of the key.
    EXPECT_TRUE(std::equal(empty.begin(), empty.end(), noDigits.begin()));
}
