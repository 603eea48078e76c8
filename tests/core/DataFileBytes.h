#pragma once
// Return files byte by byte for the tests: the plain format's pieces, the cipher layer, and a folder of
// their own that is removed afterwards.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "store/KeyDigest.h"
#include "store/PlainFormat.h"
#include "store/TripleDes.h"

namespace filebytes {

using namespace varlo;
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

inline Bytes I32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

inline Bytes Header(int year = kTaxYear) { return Text(DataFileHeader(year)); }

// Header, section 0, sub-screen 0, no history.
inline Bytes Prologue() { return Cat({Header(), I32(0), I32(0), I32(0)}); }

inline Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& p, const Bytes& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline Bytes Encipher(const Bytes& plain, std::string_view key) {
    return EncipherCounted(TripleDes(DeriveDataFileKey(key)), plain);
}

inline Bytes Decipher(const fs::path& p, std::string_view key) {
    auto plain = DecipherCounted(TripleDes(DeriveDataFileKey(key)), ReadAll(p));
    return plain.value_or(Bytes{});
}

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("varlo-datafile-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(std::random_device{}()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace filebytes
