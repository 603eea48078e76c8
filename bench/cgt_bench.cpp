// Speed of one asset's calculation: an asset with 1,000 cost elements, and a share parcel with 200
// non-assessable payments (the payments worksheet, then the asset's calculation from the struck bases); and
// payments worksheets of 200 to 1,600 payments against cost element lists of the same lengths. Figures are
// read, never asserted.
#include <benchmark/benchmark.h>

#include <string>

#include "cgt/AssetCalculation.h"
#include "cgt/PaymentsWorksheet.h"

using namespace varlo;

namespace {

std::string Date(int i) {
    CalendarDate d{1990 + (i / 12) % 15, 1 + i % 12, 1 + i % 28};
    return d.Format();
}

void Costs(FieldTable& t, int count) {
    static const char* kItems[] = {"1 - Purchase/Acquisition cost", "2A - Incidentals re holding and acquisition",
                                   "3A - Non-capital costs of ownership", "4 - Capital expenditure - increases value",
                                   "2B - Incidentals re specific CGT event", "6C - Adjustments to the cost base"};
    StringList list;
    for (int i = 0; i < count; ++i) {
        const char* item = kItems[i % 6];
        std::string amount = item[0] == '6' ? "-12.50" : std::to_string(100 + i) + ".25";
        for (const std::string& text : {std::string(item), Date(i), std::string(), std::string("element"), amount,
                                        std::string(i % 5 == 0 ? "10" : ""), std::string(), std::string()})
            list.push_back(text);
    }
    t.SetFieldLst(737, list);
}

void BM_AssetWith1000CostElements(benchmark::State& state) {
    FieldTable t;
    t.SetFieldStr(714, "RN");
    t.SetFieldStr(726, "01/01/1990");
    t.SetFieldStr(739, "15/08/2004");
    t.SetFieldVal(742, Extended(2000000));
    Costs(t, 1000);
    for (auto _ : state) {
        AssetCalculation r = CalculateAsset(t, TCalcForm::cfStandard);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_AssetWith1000CostElements)->Unit(benchmark::kMillisecond);

// 200 returns of capital, a few a year from 1991, as the payments grid holds them.
StringList TwoHundredPayments() {
    StringList payments;
    for (int i = 0; i < 200; ++i) {
        CalendarDate paid{1991 + i / 15, 1 + i % 12, 10};
        for (const std::string& text : {paid.Format(), std::string(), std::string("return of capital"),
                                        std::to_string(50 + i), std::string(), std::string()})
            payments.push_back(text);
    }
    return payments;
}

void BM_SharesWith200Payments(benchmark::State& state) {
    FieldTable t;
    t.SetFieldStr(714, "SN");
    t.SetFieldStr(726, "01/01/1990");
    t.SetFieldStr(739, "15/03/2005");
    t.SetFieldVal(742, Extended(900000));
    t.SetFieldStr(748, "G1");
    Costs(t, 20);
    t.SetFieldLst(738, TwoHundredPayments());
    for (auto _ : state) {
        FieldTable blocks = t;
        StorePaymentsWorksheet(blocks, CalculatePayments(blocks, 451));
        AssetCalculation r = CalculateAsset(blocks, TCalcForm::cfStandard);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SharesWith200Payments)->Unit(benchmark::kMillisecond);

// The payments worksheet alone, for comparison with the whole.
void BM_PaymentsWorksheetOf200Payments(benchmark::State& state) {
    FieldTable t;
    t.SetFieldStr(714, "SN");
    t.SetFieldStr(726, "01/01/1990");
    t.SetFieldStr(748, "G1");
    Costs(t, 20);
    t.SetFieldLst(738, TwoHundredPayments());
    for (auto _ : state) benchmark::DoNotOptimize(CalculatePayments(t, 451));
}
BENCHMARK(BM_PaymentsWorksheetOf200Payments)->Unit(benchmark::kMillisecond);

// Baseline for the payments worksheets below: an asset whose cost element list is as long as their payments.
void BM_CostElementList(benchmark::State& state) {
    FieldTable t;
    t.SetFieldStr(714, "RN");
    t.SetFieldStr(726, "01/01/1990");
    t.SetFieldStr(739, "15/08/2004");
    t.SetFieldVal(742, Extended(2000000));
    Costs(t, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CalculateAsset(t, TCalcForm::cfStandard));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CostElementList)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->Complexity();

// The payments worksheet of one parcel with n returns of capital, a few a month from 1991, and 20 costs.
void BM_PaymentsWorksheet(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    FieldTable t;
    t.SetFieldStr(714, "SN");
    t.SetFieldStr(726, "01/01/1990");
    t.SetFieldStr(748, "G1");
    Costs(t, 20);
    StringList payments;
    for (int i = 0; i < n; ++i) {
        CalendarDate paid{1991 + (i / 40) % 14, 1 + (i / 3) % 12, 1 + i % 28};
        for (const std::string& text : {paid.Format(), std::string(), std::string("return of capital"),
                                        std::to_string(5 + i % 50), std::string(), std::string()})
            payments.push_back(text);
    }
    t.SetFieldLst(738, payments);
    for (auto _ : state) benchmark::DoNotOptimize(CalculatePayments(t, 451));
    state.SetComplexityN(n);
}
BENCHMARK(BM_PaymentsWorksheet)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
