#include "cgt/FiguresCheck.h"

#include <array>
#include <iterator>

#include "base/Cp1252.h"
#include "base/DecimalText.h"
#include "base/Json.h"
#include "cgt/CgtSchedule.h"
#include "store/Worksheets.h"

namespace varlo {

namespace {

// The stored bytes decide: a figure computed as the explicit zero differs from one never computed.
Extended Stored(const FieldTable& fields, int n) { return fields.FieldHasData(n) ? fields.GetFieldVal(n) : 0; }

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

} // namespace

FiguresCheck CheckReturnFigures(FieldTable year) {
    FiguresCheck check;
    std::array<Extended, std::size(kCheckedFigures)> stored{};
    for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = Stored(year, kCheckedFigures[i]);
    // The year worked as leaving the choice table forward works it, but nothing written that the figures do
    // not read: the worksheets' new results and the stored choices would only go back into this copy.
    Worksheets worksheets(year);
    ChoiceTable table;
    table.Build(year, worksheets, ChoiceTable::TWorksheetResults::wrReadOnly);
    table.Recompute(year);
    check.refusal = table.Validate(year);
    if (check.refusal) return check;
    ComputeSchedule(year, worksheets, table);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        Extended now = Stored(year, kCheckedFigures[i]);
        if (stored[i] != now) check.differences.push_back({kCheckedFigures[i], stored[i], now});
    }
    return check;
}

std::string FiguresCheckText(const FiguresCheck& check) {
    if (check.UpToDate()) return "figures up to date\n";
    std::string out = "figures out of date: ";
    if (check.refusal) return out + "the choice table refuses: " + OneLine(check.refusal->message) + "\n";
    for (std::size_t i = 0; i < check.differences.size(); ++i) {
        const FiguresCheck::Difference& d = check.differences[i];
        out += (i ? "; " : "") + std::to_string(d.field) + " stored " + FormatShown(d.stored) + ", now " + FormatShown(d.now);
    }
    return out + "\n";
}

std::string FiguresCheckJson(const FiguresCheck& check) {
    std::string out = "\"figures\": {\"upToDate\": ";
    out += check.UpToDate() ? "true" : "false";
    if (check.refusal) out += ", \"refusal\": " + JsonQuote(Cp1252ToUtf8(OneLine(check.refusal->message)));
    out += ", \"differences\": [";
    for (std::size_t i = 0; i < check.differences.size(); ++i) {
        const FiguresCheck::Difference& d = check.differences[i];
        out += (i ? ", " : "") + std::string("{\"field\": ") + std::to_string(d.field) + ", \"stored\": \"" +
               FormatShown(d.stored) + "\", \"now\": \"" + FormatShown(d.now) + "\"}";
    }
    return out + "]}";
}

} // namespace varlo
