#pragma once
// A trade file turned into share worksheets (kind 451): one for every parcel part matched to a sale of
// the income year, holding exactly what a person would enter through the share screens. The plan lists
// the worksheets, the parcels still held, what is left out and why, and every fault; a plan with faults
// writes nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "import/PartEntry.h"
#include "import/TradeMatcher.h"
#include "optimise/ParcelOptimiser.h"

namespace varlo {

class FieldTable;
class Worksheets;

// One worksheet as the share screens would take it.
struct ShareWorksheet {
    std::string description; // "BHP 100 units bought 15/03/1998"
    CalendarDate acquired;
    CalendarDate disposed;
    Cents cost = 0;          // the part's share of the purchase, as traded
    Cents buyBrokerage = 0;  // ... of the brokerage on the purchase
    Cents saleBrokerage = 0; // ... of the brokerage on the sale
    Cents proceeds = 0;      // ... of the sale's consideration
    // What is entered: cost elements 1, 2A (left out when 0) and 2B (on the date of the sale, left out when
    // 0), and the proceeds box, so that the worksheet's gain is the exact gain rounded once.
    PartEntry entry;
    std::int64_t proceedsDollars = 0; // the proceeds box
    int buyLine = 0, saleLine = 0;
};

struct ImportNote {
    int line = 0;
    std::string text;
};

// The plan points into its own trades: it moves but is never copied.
struct TradeImportPlan {
    TradeImportPlan() = default;
    TradeImportPlan(TradeImportPlan&&) = default;
    TradeImportPlan& operator=(TradeImportPlan&&) = default;
    TradeImportPlan(const TradeImportPlan&) = delete;
    TradeImportPlan& operator=(const TradeImportPlan&) = delete;

    TMatchOrder order = moFifo;
    std::vector<Trade> trades; // up to the end of the income year, in file order
    TradeMatch match;
    // The lowest order: the year's figure it promises, whether proven, and the fixed orders' figures.
    std::optional<ParcelChoice> lowest;
    std::vector<ShareWorksheet> worksheets;
    std::vector<ImportNote> notes;   // parts left to the user and trades after the year, with line numbers
    std::vector<ImportFault> faults; // reading, matching, lengths and duplicates, by line
    bool Importable() const { return faults.empty(); }
};

// Reads and matches the trades and checks the worksheets against the screens' limits and against the
// share worksheets the return already holds. The lowest order weighs the trades with the rest of the
// return's year.
TradeImportPlan PlanTradeImport(std::string_view csvBytes, TMatchOrder order, const FieldTable& fields);

// The same for a file; one that cannot be read gives a plan whose one fault says why.
TradeImportPlan PlanTradeImportFile(const std::filesystem::path& csvPath, TMatchOrder order, const FieldTable& fields);

// Adds the plan's worksheets after the return's share worksheets, through the blocks as the screens do,
// each calculated as its calculation screen would. Returns the number of the first one added, or 0 when
// the plan has faults (nothing is written then). The blocks are left empty: a caller that had a worksheet
// loaded loads it again.
int ApplyTradeImport(FieldTable& fields, Worksheets& worksheets, const TradeImportPlan& plan);

// The report the command line prints and the preview shows, one line each.
std::vector<std::string> WorksheetLines(const TradeImportPlan& plan);
std::vector<std::string> HeldLines(const TradeImportPlan& plan);
std::vector<std::string> NoteLines(const TradeImportPlan& plan);
std::vector<std::string> FaultLines(const TradeImportPlan& plan);
// The lowest order's record: each sale of the year with the parcels and units it took, then the year's
// figure against first in, first out and the best fixed order. Empty for the other orders.
std::vector<std::string> ChoiceLines(const TradeImportPlan& plan);

// The share worksheet kind and the screens' bounds the import keeps to.
inline constexpr int kShareWorksheetKind = 451;
inline constexpr std::size_t kMaxDescriptionLength = 40;        // the description box
inline constexpr std::int64_t kMaxProceedsDollars = 99'999'999; // the capital proceeds box: 8 digits
inline constexpr Cents kMaxCostElementAmount = 999'999'999;     // the grid's amount: 7 digits and cents

} // namespace varlo
