#pragma once
// A return (position, history and every field the data file would hold) as JSON and as readable text,
// for support and tests. Text is Windows-1252 in the table and UTF-8 here. Amounts carry their 10 bytes
// as "image" beside the decimal value, so a JSON dump loads back to the same bytes.
//
//   {"section": N, "subScreen": N, "history": [N, ...], "fields": {"NUMBER": SLOT, ...}}
//   SLOT: {"type": "dtCurrency", "value": "1234.5", "image": "20 hex digits"}   (dtNumeric, dtCurrencyCnt alike)
//         {"type": "dtSmallStr" | "dtString", "value": "text"}
//         {"type": "dtCheckbox", "checked": true}
//         {"type": "dtList", "lines": ["..."]}
//         {"type": "dtWorksheet", "records": [{"number": 1, "field": 710, SLOT members...}, ...]}
// A slot whose inline bytes hold more than its value shows (possible in a host's worksheet records)
// carries "image" too.

#include <functional>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "store/FieldTable.h"
#include "store/InterviewPosition.h"

namespace varlo {

std::string DumpReturnJson(const FieldTable& table, const InterviewPosition& position);
// Readable UTF-8 text: amounts as a person sees them (the explicit zero as "0 (explicit zero)").
std::string DumpReturnText(const FieldTable& table, const InterviewPosition& position);

// The same dumps handed to `sink` in pieces of some tens of KiB, in order: a large return's dump runs to
// megabytes, which a writer to a stream need not hold whole.
using DumpSink = std::function<void(std::string_view piece)>;
void DumpReturnJson(const FieldTable& table, const InterviewPosition& position, const DumpSink& sink);
void DumpReturnText(const FieldTable& table, const InterviewPosition& position, const DumpSink& sink);

// Replaces the table's fields and the position with the JSON's; false with a reason in `error` when the
// JSON is not a return (the table may then hold part of it).
bool LoadReturnJson(const JsonValue& json, FieldTable& table, InterviewPosition& position, std::string& error);

} // namespace varlo
