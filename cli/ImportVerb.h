#pragma once
// varlo-cgt import: share trades from a broker's CSV file into share worksheets.

#include <string>
#include <vector>

namespace varlo {

// import FILE --key KEY --trades CSV [--match fifo|lifo|hifo|mincgt] [--dry-run]
// Exit status 0, 1 for usage, 2 when the return or the CSV file cannot be read, or the import is refused.
int ImportVerb(const std::vector<std::string>& args);

extern const char* const kImportUsage;

} // namespace varlo
