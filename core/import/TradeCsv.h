#pragma once
// Trade histories as brokers export them: a CSV file whose first row names the columns, one trade a row.
// The reader checks every field and length and reports every fault with its line number; a file with
// faults gives nothing to import.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/CalendarDate.h"

namespace varlo {

using Cents = std::int64_t;

enum TTradeSide { tsBuy, tsSell };

struct Trade {
    int line = 0; // where the row starts in the file, counting from 1 (the header)
    CalendarDate date;
    std::string code; // upper case, as the descriptions of the worksheets show it
    std::string name;
    TTradeSide side = tsBuy;
    std::int64_t units = 0;  // above 0; a sale's negative quantity is its size
    Cents consideration = 0; // the whole trade before brokerage
    Cents brokerage = 0;
};

struct ImportFault {
    int line = 0; // 0: the file as a whole
    std::string text;
};

struct TradeFile {
    std::vector<Trade> trades; // in file order
    std::vector<ImportFault> faults;
};

// Bounds that keep every product and sum within 64 bits and every text within what the screens take.
inline constexpr std::uint64_t kMaxTradeFileSize = 64u << 20;
inline constexpr std::int64_t kMaxTradeUnits = 1'000'000'000;
inline constexpr Cents kMaxTradeAmount = 999'999'999'999; // $9,999,999,999.99
inline constexpr std::size_t kMaxSecurityCodeLength = 12;
inline constexpr std::size_t kMaxTradeFieldLength = 200;
inline constexpr std::size_t kMaxTradeColumns = 64;
// A file of nothing but faults stops being listed here; the last fault says how many more there were.
inline constexpr std::size_t kMaxListedFaults = 1000;

// Reads the file's bytes: UTF-8 with or without a byte order mark, otherwise Windows-1252.
TradeFile ReadTradeCsv(std::string_view bytes);

// "line 7: ..." or the text alone for the file as a whole.
std::string FaultLine(const ImportFault& fault);

// Collects faults up to kMaxListedFaults and counts the rest; Take() ends the list with how many were left out.
class FaultList {
public:
    void Add(int line, std::string text);
    bool Empty() const { return faults_.empty(); }
    std::vector<ImportFault> Take();

private:
    std::vector<ImportFault> faults_;
    std::size_t leftOut_ = 0;
};

} // namespace varlo
