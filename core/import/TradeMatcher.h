#pragma once
// Which parcels each sale took its units from. For every security the trades are taken in date order
// (file order on one date); a sale takes units from the parcels bought before it in the order asked for.
// A part of a parcel or of a sale takes its share of the consideration and of the brokerage by its place
// among the trade's units: units a up to b take amount × b / units less amount × a / units, each rounded half
// up to the cent. The parts always add up to the whole, and a part's cents depend only on its units and on
// how many were taken before it, whatever the sizes of the earlier parts.

#include <optional>
#include <string_view>
#include <vector>

#include "import/TradeCsv.h"

namespace varlo {

enum TMatchOrder {
    moFifo,   // first bought, first sold
    moLifo,   // last bought, first sold
    moHifo,   // highest unit cost (consideration and brokerage over units) first
    moMinCgt, // lowest taxable gain per unit at the sale first: losses, then discounted gains
    moLowest, // the lowest net capital gain of the whole year (optimise/ParcelOptimiser.h)
};

std::optional<TMatchOrder> MatchOrderNamed(std::string_view name); // "fifo", "lifo", "hifo", "mincgt", "lowest"
std::string_view MatchOrderName(TMatchOrder order);

// Units of one parcel matched to one sale, with their shares of both trades' amounts.
struct MatchedPart {
    const Trade* buy = nullptr;
    const Trade* sale = nullptr;
    std::int64_t units = 0;
    Cents cost = 0;          // of the parcel's consideration
    Cents buyBrokerage = 0;
    Cents proceeds = 0;      // of the sale's consideration
    Cents saleBrokerage = 0;
};

// What is left of a parcel after every sale.
struct HeldParcel {
    const Trade* buy = nullptr;
    std::int64_t units = 0;
    Cents cost = 0;
    Cents brokerage = 0;
};

struct TradeMatch {
    std::vector<MatchedPart> parts; // by sale date, then the sales' file order, then the order of taking
    std::vector<HeldParcel> held;   // by security, then date bought
    std::vector<ImportFault> faults; // sales of more units than were held
};

// The trades must outlive the result, which points into them. The lowest order weighs the trades alone here;
// ChooseParcels weighs them with the rest of the return's year.
TradeMatch MatchTrades(const std::vector<Trade>& trades, TMatchOrder order);

// The share of `amount` that units from `from` up to `to` of `of` take (see above).
Cents ShareBetween(Cents amount, std::int64_t from, std::int64_t to, std::int64_t of);

// True when the sale falls after the first anniversary of the purchase: the gain may be discounted.
bool HeldOverAYear(const CalendarDate& bought, const CalendarDate& sold);

} // namespace varlo
