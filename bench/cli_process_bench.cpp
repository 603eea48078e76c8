// `varlo-cgt dump` of a share investor's return, process to process, against `openssl enc -d` deciphering the
// same file's bytes: what a person waits for at the command line, start-up and all. Both run as child
// processes with their output to /dev/null. The time is the wall clock from the start of the child to its
// end; cpu_ms is the child's own CPU time, user and system, which on a shared machine is the steadier
// figure (the wall clock also counts the time other work held the CPU, and a child that works on two
// cores at once takes less wall time than CPU time). The year's size is the argument: its number of share
// parcels.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ShareYear.h"
#include "base/Hex.h"
#include "base/MessageService.h"
#include "cgt/CgtSchedule.h"
#include "store/DataFile.h"
#include "store/InterviewPosition.h"
#include "store/KeyDigest.h"

extern char** environ;

using namespace varlo;

namespace {

constexpr const char* kKey = "123456782";

struct YearFile {
    std::filesystem::path folder;
    std::filesystem::path file;
    std::uintmax_t bytes = 0;
};

// One file per size, written once: the year recalculated with Varlo's choices, as a finished return is.
const YearFile& Year(int assets) {
    static std::map<int, YearFile> files;
    auto [it, added] = files.try_emplace(assets);
    if (!added) return it->second;
    YearFile& y = it->second;
    y.folder = std::filesystem::temp_directory_path() / ("varlo-cli-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(y.folder);
    y.file = y.folder / ("YEAR" + std::to_string(assets) + ".TAX");
    FieldTable fields;
    fields.SetFieldStr(1, kKey); // the key the file is enciphered with
    FillShareYear(fields, assets);
    Worksheets sheets(fields);
    (void)RecalculateYear(fields, sheets, true);
    InterviewPosition position;
    DataFile data(fields, position);
    ScriptedMessageService messages;
    if (data.WriteDataFile(y.file.string(), messages, false).Failed()) return y;
    y.bytes = std::filesystem::file_size(y.file);
    return y;
}

// Runs the command with standard output and error to /dev/null; its exit status, or -1. cpuSeconds: the
// child's CPU time.
int Run(const std::vector<std::string>& args, double& cpuSeconds) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WEXITSTATUS(status);
}

void RunEach(benchmark::State& state, const std::vector<std::string>& args) {
    const YearFile& y = Year(static_cast<int>(state.range(0)));
    if (y.bytes == 0) state.SkipWithError("the year could not be written");
    double cpuTotal = 0;
    for (auto _ : state) {
        double cpu = 0;
        auto start = std::chrono::steady_clock::now();
        if (Run(args, cpu) != 0) state.SkipWithError(("failed: " + args[0]).c_str());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpuTotal += cpu;
    }
    state.counters["file_KiB"] = static_cast<double>(y.bytes) / 1024;
    state.counters["cpu_ms"] = state.iterations() ? cpuTotal * 1000 / static_cast<double>(state.iterations()) : 0;
}

void BM_OpensslDecipher(benchmark::State& state) {
    const YearFile& y = Year(static_cast<int>(state.range(0)));
    RunEach(state, {"openssl", "enc", "-d", "-des-ede", "-nopad", "-K", ToHex(DeriveDataFileKey(kKey)), "-in",
                    y.file.string()});
}

void BM_VarloCgtDump(benchmark::State& state) {
    const YearFile& y = Year(static_cast<int>(state.range(0)));
    RunEach(state, {VARLO_CGT_PATH, "dump", y.file.string(), "--key", kKey});
}

// 700 parcels make a file of about 750 KiB.
BENCHMARK(BM_OpensslDecipher)->Arg(700)->Arg(2800)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_VarloCgtDump)->Arg(700)->Arg(2800)->Unit(benchmark::kMillisecond)->UseManualTime();

// VARLO_BENCH_KEEP=1 keeps the files, to profile the dump on its own.
struct Cleanup {
    ~Cleanup() {
        if (std::getenv("VARLO_BENCH_KEEP")) return;
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                        ("varlo-cli-bench-" + std::to_string(::getpid())),
                                    ignored);
    }
} cleanup;

} // namespace
