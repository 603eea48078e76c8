// Trade files through the reader, the four matching orders and the import. Whatever the bytes: every trade
// within its bounds, the parts of every trade adding up to it to the cent, nothing written for a plan with
// faults, and a second import of the same file refused.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

#include "import/TradeImport.h"
#include "store/FieldTable.h"
#include "store/InterviewPosition.h"
#include "store/PlainFormat.h"
#include "store/Worksheets.h"

using namespace varlo;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckTrades(const TradeFile& file) {
    for (const Trade& t : file.trades) {
        Check(t.line >= 2 && t.date.Valid());
        Check(t.units > 0 && t.units <= kMaxTradeUnits);
        Check(t.consideration >= 0 && t.consideration <= kMaxTradeAmount);
        Check(t.brokerage >= 0 && t.brokerage <= kMaxTradeAmount);
        Check(!t.code.empty() && t.code.size() <= kMaxSecurityCodeLength);
    }
    Check(file.faults.size() <= kMaxListedFaults + 1);
}

// Each trade's parts (and what is still held of a parcel) add up to the trade.
void CheckParts(const TradeMatch& m) {
    struct Sum {
        std::int64_t units = 0;
        Cents amount = 0, brokerage = 0;
    };
    std::map<const Trade*, Sum> buys, sales;
    for (const MatchedPart& p : m.parts) {
        Check(p.units > 0 && p.cost >= 0 && p.buyBrokerage >= 0 && p.proceeds >= 0 && p.saleBrokerage >= 0);
        Check(p.buy->side == tsBuy && p.sale->side == tsSell && p.buy->code == p.sale->code);
        Check(!(p.sale->date < p.buy->date));
        Sum& b = buys[p.buy];
        b.units += p.units, b.amount += p.cost, b.brokerage += p.buyBrokerage;
        Sum& s = sales[p.sale];
        s.units += p.units, s.amount += p.proceeds, s.brokerage += p.saleBrokerage;
    }
    for (const HeldParcel& h : m.held) {
        Sum& b = buys[h.buy];
        b.units += h.units, b.amount += h.cost, b.brokerage += h.brokerage;
    }
    for (const auto& [t, s] : buys)
        Check(s.units == t->units && s.amount == t->consideration && s.brokerage == t->brokerage);
    for (const auto& [t, s] : sales)
        Check(s.units == t->units && s.amount == t->consideration && s.brokerage == t->brokerage);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckTrades(ReadTradeCsv(bytes));
    for (TMatchOrder order : {moFifo, moLifo, moHifo, moMinCgt}) {
        FieldTable fields;
        Worksheets worksheets(fields);
        TradeImportPlan plan = PlanTradeImport(bytes, order, fields);
        CheckParts(plan.match);
        for (const ShareWorksheet& w : plan.worksheets)
            Check(w.description.size() <= kMaxDescriptionLength || !plan.Importable());
        std::vector<std::uint8_t> before = WritePlain(fields, InterviewPosition{});
        int first = ApplyTradeImport(fields, worksheets, plan);
        if (!plan.Importable() || plan.worksheets.empty()) {
            Check(first == 0 && WritePlain(fields, InterviewPosition{}) == before);
            continue;
        }
        Check(first == 1);
        Check(worksheets.WorksheetCount(kShareWorksheetKind) == static_cast<int>(plan.worksheets.size()));
        Check(!PlanTradeImport(bytes, order, fields).Importable());
    }
    return 0;
}
