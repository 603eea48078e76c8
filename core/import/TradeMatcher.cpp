#include "import/TradeMatcher.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "cgt/IndexTable.h"
#include "optimise/ParcelOptimiser.h"

namespace varlo {
namespace {


struct Parcel {
    const Trade* buy = nullptr;
    std::size_t index = 0; // position among the security's trades, for ties on a date
    std::int64_t units = 0;
    Cents cost = 0;
    Cents brokerage = 0;
};

// Unit cost a / b compared exactly: (consideration + brokerage) / units of each original trade.
int CompareUnitCost(const Trade& a, const Trade& b) {
    __int128 left = static_cast<__int128>(a.consideration + a.brokerage) * b.units;
    __int128 right = static_cast<__int128>(b.consideration + b.brokerage) * a.units;
    return left < right ? -1 : left > right ? 1 : 0;
}

// The taxable gain per unit of the parcel at the sale, as a fraction over sale units × parcel units,
// doubled so a halved gain stays whole: 2·(P·u − C·U) or, held over a year with a gain, (P·u − C·U).
struct UnitGain {
    __int128 numerator = 0;
    std::int64_t parcelUnits = 1;
};

UnitGain TaxableUnitGain(const Trade& parcel, const Trade& sale) {
    __int128 gain = static_cast<__int128>(sale.consideration) * parcel.units -
                    static_cast<__int128>(parcel.consideration + parcel.brokerage) * sale.units;
    bool discounted = gain > 0 && HeldOverAYear(parcel.date, sale.date);
    return {discounted ? gain : gain * 2, parcel.units};
}

// Both gains share the sale's units in the denominator, so only the parcels' units cross.
int CompareGain(const UnitGain& a, const UnitGain& b) {
    __int128 left = a.numerator * b.parcelUnits;
    __int128 right = b.numerator * a.parcelUnits;
    return left < right ? -1 : left > right ? 1 : 0;
}

// The parcels in the order the sale takes them.
std::vector<Parcel*> TakingOrder(std::vector<Parcel>& parcels, const Trade& sale, TMatchOrder order) {
    std::vector<Parcel*> open;
    for (Parcel& p : parcels)
        if (p.units > 0) open.push_back(&p);
    switch (order) {
    case moFifo: break; // already in the order bought
    case moLifo: std::reverse(open.begin(), open.end()); break;
    case moHifo:
        std::stable_sort(open.begin(), open.end(),
                         [](const Parcel* a, const Parcel* b) { return CompareUnitCost(*a->buy, *b->buy) > 0; });
        break;
    case moLowest: break; // chosen for the whole year instead (ChooseParcels)
    case moMinCgt: {
        std::stable_sort(open.begin(), open.end(), [&](const Parcel* a, const Parcel* b) {
            return CompareGain(TaxableUnitGain(*a->buy, sale), TaxableUnitGain(*b->buy, sale)) < 0;
        });
        break;
    }
    }
    return open;
}

std::string UnitsText(std::int64_t units) { return std::to_string(units) + (units == 1 ? " unit" : " units"); }

} // namespace

std::optional<TMatchOrder> MatchOrderNamed(std::string_view name) {
    for (TMatchOrder order : {moFifo, moLifo, moHifo, moMinCgt, moLowest})
        if (MatchOrderName(order) == name) return order;
    return std::nullopt;
}

std::string_view MatchOrderName(TMatchOrder order) {
    switch (order) {
    case moFifo: return "fifo";
    case moLifo: return "lifo";
    case moHifo: return "hifo";
    case moMinCgt: return "mincgt";
    case moLowest: return "lowest";
    }
    return "fifo";
}

Cents ShareBetween(Cents amount, std::int64_t from, std::int64_t to, std::int64_t of) {
    // amount × units / of, rounded half up.
    auto upTo = [&](std::int64_t units) {
        if (units >= of) return amount;
        __int128 scaled = static_cast<__int128>(amount) * units * 2 + of;
        return static_cast<Cents>(scaled / (static_cast<__int128>(of) * 2));
    };
    return upTo(to) - upTo(from);
}

bool HeldOverAYear(const CalendarDate& bought, const CalendarDate& sold) { return WholeYearsHeld(bought, sold) > 0; }

TradeMatch MatchTrades(const std::vector<Trade>& trades, TMatchOrder order) {
    if (order == moLowest) return ChooseParcels(trades, YearRest{}).match;
    TradeMatch result;
    FaultList faults;
    // The trades of each security, in date order and, on one date, in file order.
    std::map<std::string, std::vector<const Trade*>> bySecurity;
    for (const Trade& t : trades) bySecurity[t.code].push_back(&t);

    struct Keyed {
        MatchedPart part;
        std::size_t saleIndex; // in the file
        std::size_t sequence;
    };
    std::vector<Keyed> parts;
    for (auto& [code, list] : bySecurity) {
        std::stable_sort(list.begin(), list.end(), [](const Trade* a, const Trade* b) { return a->date < b->date; });
        std::vector<Parcel> parcels;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Trade& t = *list[i];
            if (t.side == tsBuy) {
                parcels.push_back({&t, i, t.units, t.consideration, t.brokerage});
                continue;
            }
            std::int64_t held = 0;
            for (const Parcel& p : parcels) held += p.units;
            if (held < t.units) {
                faults.Add(t.line, "sale of " + UnitsText(t.units) + " of " + code + " on " + t.date.Format() +
                                       " when " + std::to_string(held) + " are held: short by " +
                                       UnitsText(t.units - held));
                continue; // the parcels stay for the later sales, so their faults are the real ones
            }
            // The units each parcel gives, in the order of taking.
            std::vector<std::pair<Parcel*, std::int64_t>> takes;
            std::int64_t saleUnits = t.units;
            for (Parcel* p : TakingOrder(parcels, t, order)) {
                if (saleUnits == 0) break;
                std::int64_t units = std::min(saleUnits, p->units);
                takes.emplace_back(p, units);
                saleUnits -= units;
            }
            // The sale's amounts are shared out in the order the parcels were bought, whatever the order of
            // taking, so that the same units from the same parcels always carry the same cents.
            std::map<std::size_t, std::int64_t> fromSaleOf;
            for (const auto& [p, units] : takes) fromSaleOf[p->index] = units;
            std::int64_t before = 0;
            for (auto& [index, units] : fromSaleOf) {
                std::int64_t own = units;
                units = before;
                before += own;
            }
            for (const auto& [p, units] : takes) {
                MatchedPart part;
                part.buy = p->buy;
                part.sale = &t;
                part.units = units;
                const std::int64_t fromParcel = p->buy->units - p->units, fromSale = fromSaleOf[p->index];
                part.cost = ShareBetween(p->buy->consideration, fromParcel, fromParcel + units, p->buy->units);
                part.buyBrokerage = ShareBetween(p->buy->brokerage, fromParcel, fromParcel + units, p->buy->units);
                part.proceeds = ShareBetween(t.consideration, fromSale, fromSale + units, t.units);
                part.saleBrokerage = ShareBetween(t.brokerage, fromSale, fromSale + units, t.units);
                p->units -= units;
                p->cost -= part.cost;
                p->brokerage -= part.buyBrokerage;
                parts.push_back({part, static_cast<std::size_t>(&t - trades.data()), parts.size()});
            }
        }
        for (const Parcel& p : parcels)
            if (p.units > 0) result.held.push_back({p.buy, p.units, p.cost, p.brokerage});
    }
    std::stable_sort(parts.begin(), parts.end(), [](const Keyed& a, const Keyed& b) {
        if (a.part.sale->date != b.part.sale->date) return a.part.sale->date < b.part.sale->date;
        if (a.saleIndex != b.saleIndex) return a.saleIndex < b.saleIndex;
        return a.sequence < b.sequence;
    });
    result.parts.reserve(parts.size());
    for (const Keyed& k : parts) result.parts.push_back(k.part);
    result.faults = faults.Take();
    return result;
}

} // namespace varlo
