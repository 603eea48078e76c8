// The data file's Triple DES against a bare EVP_des_ede_ecb context kept across runs (what the cipher's own
// set-up per call costs), and saving and reading a large return against enciphering and deciphering the same
// bytes. Compare the figures within one run: the cipher should reach 0.95 of the bare context's throughput,
// and reading or writing a return should take at most 1.25 times what the cipher alone takes for its bytes
// (the save's own flushes to disk aside, which BM_WriteLargeReturnBytes leaves out).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <filesystem>
#include <random>

#include "base/MessageService.h"
#include "store/DataFile.h"
#include "store/KeyDigest.h"
#include "store/PlainFormat.h"
#include "store/TripleDes.h"
#include "store/Worksheets.h"

using namespace varlo;

namespace {

constexpr std::size_t kCipherBytes = 1 << 16;

std::vector<std::uint8_t> RandomBytes(std::size_t n) {
    std::mt19937 random(42);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

const std::array<std::uint8_t, 16> kKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                           0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};

void BM_TripleDes(benchmark::State& state) {
    TripleDes cipher(kKey);
    auto data = RandomBytes(kCipherBytes);
    for (auto _ : state) {
        if (!cipher.Encipher(data.data(), data.size() / 8).Ok()) state.SkipWithError("the cipher failed");
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_TripleDes);

void BM_TripleDesOpenSsl(benchmark::State& state) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_des_ede_ecb(), nullptr, kKey.data(), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    auto data = RandomBytes(kCipherBytes);
    std::vector<std::uint8_t> out(data.size() + 8);
    for (auto _ : state) {
        int len = 0;
        EVP_EncryptUpdate(ctx, out.data(), &len, data.data(), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
    EVP_CIPHER_CTX_free(ctx);
}
BENCHMARK(BM_TripleDesOpenSsl);

// 3,000 asset worksheets of 40 fields each, spread over the twelve asset kinds.
struct LargeReturn {
    FieldTable fields;
    InterviewPosition position{20, 16, {2004, 2005, 2009, 2010, 2011, 2012, 2013, 2014, 2016}};
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "varlo-datafile-bench";
    std::filesystem::path file = folder / "LARGE.TAX";

    LargeReturn() {
        Worksheets sheets(fields);
        fields.SetFieldStr(1, "TFN 123 456 789");
        for (int w = 0; w < 3000; ++w) {
            int kind = 451 + w % 12, number = w / 12 + 1;
            for (int n = 710; n < 750; ++n) {
                if (n == 710)
                    fields.SetFieldStr(n, "Asset " + std::to_string(w));
                else if (n % 10 == 1)
                    fields.SetFieldStr(n, "Description of the asset number " + std::to_string(w));
                else if (n % 10 == 3)
                    fields.SetFieldStr(n, "01/07/2004");
                else if (n % 10 == 7)
                    fields.SetFieldChecked(n);
                else
                    fields.SetFieldVal(n, static_cast<Extended>(w * 1000 + n) + 0.25L);
            }
            (void)sheets.StoreWorksheet(kind, number);
        }
        sheets.ClearWorksheetBlocks();
        std::filesystem::create_directories(folder);
    }
    ~LargeReturn() { std::filesystem::remove_all(folder); }
};

LargeReturn& Large() {
    static LargeReturn large;
    return large;
}

void BM_EncipherLargeReturn(benchmark::State& state) {
    auto plain = WritePlain(Large().fields, Large().position);
    TripleDes cipher(DeriveDataFileKey("123456789"));
    for (auto _ : state) benchmark::DoNotOptimize(EncipherCounted(cipher, plain).data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
    state.counters["plain_bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_EncipherLargeReturn)->Unit(benchmark::kMillisecond);

void BM_DecipherLargeReturn(benchmark::State& state) {
    TripleDes cipher(DeriveDataFileKey("123456789"));
    auto bytes = EncipherCounted(cipher, WritePlain(Large().fields, Large().position));
    // Deciphering in place costs the same whatever the bytes hold, so the buffer is reused as it is.
    for (auto _ : state) {
        if (!cipher.Decipher(bytes.data(), bytes.size() / 8).Ok()) state.SkipWithError("the cipher failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecipherLargeReturn)->Unit(benchmark::kMillisecond);

// A save's work in memory: the plain format, the cipher, nothing written to disk.
void BM_WriteLargeReturnBytes(benchmark::State& state) {
    TripleDes cipher(DeriveDataFileKey("123456789"));
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = WritePlain(Large().fields, Large().position);
        if (!EncipherCountedInPlace(cipher, bytes).Ok()) state.SkipWithError("the cipher failed");
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteLargeReturnBytes)->Unit(benchmark::kMillisecond);

void BM_SaveLargeReturn(benchmark::State& state) {
    ScriptedMessageService messages;
    DataFile data(Large().fields, Large().position);
    for (auto _ : state) {
        WriteResult r = data.WriteDataFile(Large().file, messages, false);
        if (r.Failed()) state.SkipWithError(r.status.Describe().c_str());
    }
}
BENCHMARK(BM_SaveLargeReturn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadLargeReturn(benchmark::State& state) {
    ScriptedMessageService messages;
    {
        DataFile data(Large().fields, Large().position);
        (void)data.WriteDataFile(Large().file, messages, false);
    }
    FieldTable fields;
    InterviewPosition position;
    DataFile data(fields, position);
    for (auto _ : state)
        if (data.ReadDataFile(Large().file, "123456789", messages) != kReadComplete) state.SkipWithError("read failed");
}
BENCHMARK(BM_ReadLargeReturn)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
