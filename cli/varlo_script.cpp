// varlo-script: compiles the readable form of a print-form script into its bytes, and back.
//
//   varlo-script compile SOURCE OUT      exit 1 with "SOURCE:line N: why" when the source is refused
//   varlo-script decompile SCRIPT        the readable form on standard output
//
// The build compiles resources/scripts/*.script with it and embeds the bytes in the module.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "print/ScriptSource.h"

using namespace varlo;

namespace {

bool ReadFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "compile" && argc == 4) {
        std::string source;
        if (!ReadFile(argv[2], source)) return std::fprintf(stderr, "%s: cannot be read\n", argv[2]), 2;
        CompileResult r = CompilePrintScript(source);
        if (!r.Ok()) return std::fprintf(stderr, "%s:%s\n", argv[2], r.error.c_str()), 1;
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
        if (!out.flush()) return std::fprintf(stderr, "%s: cannot be written\n", argv[3]), 2;
        return 0;
    }
    if (verb == "decompile" && argc == 3) {
        std::string bytes;
        if (!ReadFile(argv[2], bytes)) return std::fprintf(stderr, "%s: cannot be read\n", argv[2]), 2;
        std::string text = DecompilePrintScript(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    std::fprintf(stderr, "usage: varlo-script compile SOURCE OUT | varlo-script decompile SCRIPT\n");
    return 1;
}
