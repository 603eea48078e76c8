// A broker's history of 10,000 trades over 200 securities imported into a return (read the return, read and
// match the trades, write the worksheets with their calculations, save), against reading and saving the
// same return, with the worksheets already in it, without an import. Compare the two in one run: the
// import's own work is what the ratio adds to the file's round trip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/MessageService.h"
#include "import/TradeImport.h"
#include "store/DataFile.h"
#include "store/Worksheets.h"

using namespace varlo;

namespace {

constexpr int kSecurities = 200;
constexpr int kTradesPerSecurity = 50;
constexpr const char* kKey = "TFN 123 456 789";

// Each security: 30 buys from 2001 to 2003, then 20 sales through the income year, so most sales take parts
// of several parcels.
std::string TradeHistory() {
    std::mt19937 random(2005);
    std::string csv = "Trade Date,Code,Action,Quantity,Price,Brokerage\n";
    for (int s = 0; s < kSecurities; ++s) {
        std::string code = "S" + std::to_string(1000 + s);
        std::int64_t held = 0;
        for (int t = 0; t < kTradesPerSecurity; ++t) {
            bool buy = t < 30;
            char line[128];
            if (buy) {
                int units = 100 + static_cast<int>(random() % 900);
                held += units;
                CalendarDate d{2001 + t / 10, 1 + t % 10, 1 + static_cast<int>(random() % 28)};
                std::snprintf(line, sizeof line, "%s,%s,Buy,%d,%d.%02d,19.95\n", d.Format().c_str(), code.c_str(),
                              units, 1 + static_cast<int>(random() % 40), static_cast<int>(random() % 100));
            } else {
                // At most half of what is held: two sales of one month taken in either order never oversell.
                std::int64_t units = 1 + static_cast<std::int64_t>(random() % std::min<std::int64_t>(held / 2, 1500));
                held -= units;
                CalendarDate d{t - 30 < 10 ? 2004 : 2005, t - 30 < 10 ? 7 + (t - 30) / 2 : 1 + (t - 40) / 2,
                               1 + static_cast<int>(random() % 28)};
                std::snprintf(line, sizeof line, "%s,%s,Sell,%lld,%d.%02d,29.95\n", d.Format().c_str(), code.c_str(),
                              static_cast<long long>(units), 1 + static_cast<int>(random() % 40),
                              static_cast<int>(random() % 100));
            }
            csv += line;
        }
    }
    return csv;
}

class Quiet final : public MessageService {
public:
    MsgResult Show(const MessageRequest& request) override { return request.defaultButton; }
    std::optional<std::string> InputBox(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

struct Files {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "varlo-trade-import-bench";
    std::filesystem::path trades = folder / "trades.csv";
    std::filesystem::path empty = folder / "EMPTY.TAX";
    std::filesystem::path imported = folder / "IMPORTED.TAX";
    std::filesystem::path work = folder / "WORK.TAX";
    std::size_t worksheets = 0;

    Files() {
        std::filesystem::create_directories(folder);
        std::ofstream(trades, std::ios::binary) << TradeHistory();
        Quiet quiet;
        FieldTable fields;
        InterviewPosition position;
        fields.SetFieldStr(1, kKey);
        DataFile data(fields, position);
        (void)data.WriteDataFile(empty, quiet, false);
        TradeImportPlan plan = PlanTradeImportFile(trades, moFifo, fields);
        Worksheets sheets(fields);
        (void)ApplyTradeImport(fields, sheets, plan);
        (void)data.WriteDataFile(imported, quiet, false);
        worksheets = plan.worksheets.size();
    }
    ~Files() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Files& Shared() {
    static Files files;
    return files;
}

// The baseline: the return that holds the imported worksheets, read and saved.
void BM_ReadAndSaveReturn(benchmark::State& state) {
    Files& f = Shared();
    Quiet quiet;
    for (auto _ : state) {
        FieldTable fields;
        InterviewPosition position;
        DataFile data(fields, position);
        if (data.ReadDataFile(f.imported, kKey, quiet) != kReadComplete) state.SkipWithError("read failed");
        if (data.WriteDataFile(f.imported, quiet, false).outcome != WriteResult::Outcome::Written)
            state.SkipWithError("write failed");
    }
    state.counters["worksheets"] = static_cast<double>(f.worksheets);
}
BENCHMARK(BM_ReadAndSaveReturn)->Unit(benchmark::kMillisecond);

// What varlo-cgt import does: the empty return read, the trades read and matched, the worksheets written
// and calculated, the return saved.
void BM_ImportTrades(benchmark::State& state) {
    Files& f = Shared();
    Quiet quiet;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(f.empty, f.work, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        FieldTable fields;
        InterviewPosition position;
        DataFile data(fields, position);
        if (data.ReadDataFile(f.work, kKey, quiet) != kReadComplete) state.SkipWithError("read failed");
        TradeImportPlan plan = PlanTradeImportFile(f.trades, moFifo, fields);
        Worksheets sheets(fields);
        if (ApplyTradeImport(fields, sheets, plan) == 0) state.SkipWithError("nothing imported");
        if (data.WriteDataFile(f.work, quiet, false).outcome != WriteResult::Outcome::Written)
            state.SkipWithError("write failed");
    }
    state.counters["trades"] = kSecurities * kTradesPerSecurity;
}
BENCHMARK(BM_ImportTrades)->Unit(benchmark::kMillisecond);

// The plan alone (read and match, the duplicate check): what the preview costs for each change of order.
void BM_PlanOnly(benchmark::State& state) {
    Files& f = Shared();
    for (auto _ : state) {
        FieldTable fields;
        TradeImportPlan plan = PlanTradeImportFile(f.trades, static_cast<TMatchOrder>(state.range(0)), fields);
        benchmark::DoNotOptimize(plan.worksheets.data());
    }
}
BENCHMARK(BM_PlanOnly)->DenseRange(moFifo, moMinCgt)->Unit(benchmark::kMillisecond);

} // namespace
