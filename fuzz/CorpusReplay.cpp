// Runs a fuzz target once on every file of a corpus folder, in name order, without libFuzzer. A crash, an
// abort or a sanitizer report ends the run; the last name printed is the input that did it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 1;
    }
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[1], error))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    if (error || inputs.empty()) {
        // A corpus that went missing would otherwise pass as a corpus that is all right.
        std::fprintf(stderr, "no inputs in %s%s%s\n", argv[1], error ? ": " : "",
                     error ? error.message().c_str() : "");
        return 1;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& path : inputs) {
        std::printf("%s\n", path.filename().c_str());
        std::fflush(stdout);
        // An allocation of exactly the input's size, so a read past its end is a sanitizer report.
        std::ifstream in(path, std::ios::binary);
        const std::uintmax_t size = fs::file_size(path, error);
        std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[error ? 0 : size]);
        if (error || !in ||
            !in.read(reinterpret_cast<char*>(data.get()), static_cast<std::streamsize>(size))) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(data.get(), size);
    }
    std::printf("%zu inputs\n", inputs.size());
    return 0;
}
