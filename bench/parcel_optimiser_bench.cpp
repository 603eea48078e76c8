// The import's preview of a broker's history over 200 securities, planned in the lowest order against first
// in, first out on the same file in the same run: what a person waits for when choosing the order. Three
// sizes, 2,500, 5,000 and 10,000 trades, show the growth. The counters give the figures each order reached
// and whether the lowest was proven.
#include <benchmark/benchmark.h>

#include <map>
#include <random>

#include "import/TradeImport.h"
#include "store/FieldTable.h"

using namespace varlo;

namespace {

constexpr int kSecurities = 200;

// Each security: three buys in five from 1997 to 2004, before and after the indexation freeze, at 60% to 140%
// of the security's price, and sales through the income year of up to half of what is held at 90% to 180% of
// it: gains and losses, discounted or not, and sales that take parts of several parcels.
std::string TradeHistory(int trades) {
    std::mt19937 random(2005);
    const int perSecurity = trades / kSecurities;
    const int buys = perSecurity * 3 / 5;
    std::string csv = "Trade Date,Code,Action,Quantity,Price,Brokerage\n";
    for (int s = 0; s < kSecurities; ++s) {
        std::string code = "S" + std::to_string(1000 + s);
        std::int64_t held = 0;
        const int base = 200 + static_cast<int>(random() % 3800); // cents a unit
        for (int t = 0; t < perSecurity; ++t) {
            char line[128];
            if (t < buys) {
                int units = 100 + static_cast<int>(random() % 900);
                held += units;
                CalendarDate d{1997 + t * 8 / buys, 1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28)};
                if (d.year == 1999 && d.month == 9) d.day = 1;
                int price = base * (60 + static_cast<int>(random() % 80)) / 100;
                std::snprintf(line, sizeof line, "%s,%s,Buy,%d,%d.%02d,19.95\n", d.Format().c_str(), code.c_str(),
                              units, price / 100, price % 100);
            } else {
                int k = t - buys, sales = perSecurity - buys;
                std::int64_t units = 1 + static_cast<std::int64_t>(random() % std::min<std::int64_t>(held / 2, 1500));
                held -= units;
                int month = 7 + k * 12 / sales; // July 2004 to June 2005, in order
                CalendarDate d{month > 12 ? 2005 : 2004, month > 12 ? month - 12 : month, 1 + static_cast<int>(k % 28)};
                int price = base * (90 + static_cast<int>(random() % 90)) / 100;
                std::snprintf(line, sizeof line, "%s,%s,Sell,%lld,%d.%02d,29.95\n", d.Format().c_str(), code.c_str(),
                              static_cast<long long>(units), price / 100, price % 100);
            }
            csv += line;
        }
    }
    return csv;
}

const std::string& History(int trades) {
    static std::map<int, std::string> files;
    auto [at, added] = files.try_emplace(trades);
    if (added) at->second = TradeHistory(trades);
    return at->second;
}

void Plan(benchmark::State& state, TMatchOrder order) {
    const std::string& csv = History(static_cast<int>(state.range(0)));
    FieldTable fields;
    TradeImportPlan plan;
    for (auto _ : state) {
        plan = PlanTradeImport(csv, order, fields);
        benchmark::DoNotOptimize(plan.worksheets.data());
    }
    if (!plan.Importable()) state.SkipWithError(FaultLines(plan)[0].c_str());
    state.counters["worksheets"] = static_cast<double>(plan.worksheets.size());
    if (plan.lowest) {
        state.counters["net_gain"] = static_cast<double>(plan.lowest->netGain);
        state.counters["fifo_net_gain"] = static_cast<double>(plan.lowest->fixed[0].netGain);
        std::int64_t best = plan.lowest->fixed[0].netGain;
        for (const OrderFigure& f : plan.lowest->fixed) best = std::min(best, f.netGain);
        state.counters["best_fixed_net_gain"] = static_cast<double>(best);
        state.counters["proven"] = plan.lowest->proven;
    }
}

void BM_PlanFifo(benchmark::State& state) { Plan(state, moFifo); }
void BM_PlanLowest(benchmark::State& state) { Plan(state, moLowest); }

BENCHMARK(BM_PlanFifo)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanLowest)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
