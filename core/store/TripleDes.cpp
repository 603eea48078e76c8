#include "store/TripleDes.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace varlo {
namespace {

struct FreeContext {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// What failed, with the reason libcrypto queued first (the root cause; later entries only repeat it).
CipherResult Failure(std::string_view what) {
    CipherResult r{CipherResult::Kind::Failed, "the cipher could not run: " + std::string(what)};
    if (unsigned long code = ERR_get_error()) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        r.problem += " (";
        r.problem += reason;
        r.problem += ')';
    }
    ERR_clear_error();
    return r;
}

// libcrypto takes an int length; a whole number of blocks below INT_MAX.
constexpr std::size_t kLargestRun = (INT_MAX / 8) * 8;

} // namespace

TripleDes::TripleDes(const std::array<std::uint8_t, 16>& key) : key_(key) {}

TripleDes::~TripleDes() { OPENSSL_cleanse(key_.data(), key_.size()); }

CipherResult TripleDes::Run(bool encipher, std::uint8_t* data, std::size_t blockCount) const {
    ERR_clear_error(); // a reason left by an earlier caller is not this run's
    std::unique_ptr<EVP_CIPHER_CTX, FreeContext> context(EVP_CIPHER_CTX_new());
    if (!context) return Failure("no cipher context");
    // The context keeps its own key schedule and wipes it when it is freed.
    if (EVP_CipherInit_ex(context.get(), EVP_des_ede_ecb(), nullptr, key_.data(), nullptr, encipher ? 1 : 0) != 1)
        return Failure("two-key Triple DES is not available");
    if (EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) return Failure("padding cannot be turned off");
    std::size_t bytes = blockCount * 8;
    for (std::size_t at = 0; at < bytes;) {
        int run = static_cast<int>(std::min(kLargestRun, bytes - at));
        int written = 0;
        // In place: the same pointer in and out is allowed.
        if (EVP_CipherUpdate(context.get(), data + at, &written, data + at, run) != 1 || written != run)
            return Failure(encipher ? "enciphering" : "deciphering");
        at += static_cast<std::size_t>(run);
    }
    std::uint8_t rest[8];
    int written = 0;
    // Whole blocks without padding leave nothing over.
    if (EVP_CipherFinal_ex(context.get(), rest, &written) != 1 || written != 0) return Failure("finishing");
    return {};
}

CipherResult TripleDes::Encipher(std::uint8_t* data, std::size_t blockCount) const {
    return Run(true, data, blockCount);
}

CipherResult TripleDes::Decipher(std::uint8_t* data, std::size_t blockCount) const {
    return Run(false, data, blockCount);
}

CipherResult EncipherCountedInPlace(const TripleDes& cipher, std::vector<std::uint8_t>& bytes) {
    std::size_t whole = bytes.size() / 8, rest = bytes.size() % 8;
    bytes.resize((whole + 1) * 8, 0);
    bytes.back() = static_cast<std::uint8_t>(rest);
    CipherResult r = cipher.Encipher(bytes.data(), whole + 1);
    // Half-enciphered bytes may still hold plain text.
    if (!r.Ok()) OPENSSL_cleanse(bytes.data(), bytes.size());
    return r;
}

CipherResult DecipherCountedInPlace(const TripleDes& cipher, std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() % 8 != 0) return {CipherResult::Kind::NotEnciphered, {}};
    CipherResult r = cipher.Decipher(bytes.data(), bytes.size() / 8);
    if (!r.Ok()) {
        OPENSSL_cleanse(bytes.data(), bytes.size());
        return r;
    }
    std::uint8_t rest = bytes.back();
    if (rest > 7) return {CipherResult::Kind::NotEnciphered, {}};
    bytes.resize(bytes.size() - 8 + rest);
    return r;
}

std::vector<std::uint8_t> EncipherCounted(const TripleDes& cipher, std::span<const std::uint8_t> plain) {
    std::vector<std::uint8_t> out;
    out.reserve((plain.size() / 8 + 1) * 8);
    out.assign(plain.begin(), plain.end());
    if (!EncipherCountedInPlace(cipher, out).Ok()) out.clear();
    return out;
}

std::optional<std::vector<std::uint8_t>> DecipherCounted(const TripleDes& cipher,
                                                         std::span<const std::uint8_t> enciphered) {
    std::vector<std::uint8_t> out(enciphered.begin(), enciphered.end());
    if (!DecipherCountedInPlace(cipher, out).Ok()) return std::nullopt;
    return out;
}

} // namespace varlo
