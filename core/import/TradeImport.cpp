/*
 * Turns a broker's trade CSV into a plan of share worksheets, and then enters that plan into the
 * return. PlanTradeImport reads the trades and sets aside those after the 2005 income year. It
 * matches sales to purchases in the chosen order, or through ChooseParcels for moLowest, and
 * builds one ShareWorksheet for each matched part sold within the year. Along the way it gathers
 * faults for oversized values, for worksheets the return already holds and for too many
 * worksheets. PlanTradeImportFile reads the file first and reports a read failure as a fault of
 * the whole file. ApplyTradeImport enters a plan's worksheets, and the remaining functions turn a
 * plan into display lines.
 */
#include "import/TradeImport.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <tuple>

#include "base/Money.h"
#include "cgt/AssetClass.h"
#include "cgt/AssetVocabulary.h"
#include "cgt/WorksheetCalculation.h"
#include "interview/CostBaseEntry.h"
#include "optimise/ReturnYear.h"
#include "store/FieldNames.h"
#include "store/FieldTable.h"
#include "store/FileStore.h"
#include "store/Worksheets.h"

namespace varlo {
namespace {


// The pick-list items the screens offer for what a parcel of shares is and what selling it was.
const AssetClass kNonActiveShares{TAssetKind::akShares, false};
// The CGT event code that every imported worksheet is stored with.
constexpr std::string_view kDisposal = "A1";
const AssetClass kPaymentAssetClass{TAssetKind::akOther, false};
constexpr std::string_view kPurchaseElement = "1 - Purchase/Acquisition cost";
constexpr std::string_view kBuyingElement = "2A - Incidentals re holding & acquisition";
constexpr std::string_view kSellingElement = "2B - Incidentals re specific CGT event";

// Gives the worksheet description, which is also the first part of its WorksheetKey and is checked
// against kMaxDescriptionLength.
std::string Describe(const Trade& buy, std::int64_t units) {
    return buy.code + " " + std::to_string(units) + " units bought " + buy.date.Format();
}

// What identifies an imported worksheet: a second import of the same trades gives the same four.
using WorksheetKey = std::tuple<std::string, std::string, std::string, std::int64_t>;

// The dates are formatted text so that they compare equal with the dates ExistingWorksheets
// rebuilds from the stored records.
WorksheetKey KeyOf(const ShareWorksheet& w) {
    return {w.description, w.acquired.Format(), w.disposed.Format(), w.proceedsDollars};
}

// Only small and heap strings give text; any other slot type, or a string slot without a string,
// gives an empty string.
std::string SlotText(const Slot& s) {
    if (s.type == dtSmallStr) return std::string(s.SmallText());
    if (s.type == dtString && s.String()) return *s.String();
    return {};
}

// The share worksheets the return holds, by their key; the number of each.
std::map<WorksheetKey, int> ExistingWorksheets(const FieldTable& fields) {
    // The list holds one record per field of each worksheet, so records are first gathered by
    // worksheet number, and one key is assembled from the several records of that number.
    std::map<int, WorksheetKey> byNumber;
    const Slot& list = fields.SlotAt(Worksheets::ListField(kShareWorksheetKind));
    if (list.type != dtWorksheet || !list.Records()) return {};
    for (const WorksheetRecord& r : *list.Records()) {
        WorksheetKey& key = byNumber[r.number];
        switch (r.field) {
        case kFieldAssetDescription: std::get<0>(key) = SlotText(r.slot); break;
        case kFieldAcquired:
        case kFieldEventDate: {
            // A stored date that parses is reformatted to match Format() on an imported date; one
            // that does not parse is kept as its raw text.
            std::optional<CalendarDate> d = DateOfText(SlotText(r.slot));
            (r.field == kFieldAcquired ? std::get<1>(key) : std::get<2>(key)) = d ? d->Format() : SlotText(r.slot);
            break;
        }
        case kFieldProceeds:
            // Proceeds are stored as a floating value and rounded to the nearest integer, ties to
            // even; a slot that is not a number leaves the proceeds at 0.
            if (IsNumberType(r.slot.type)) std::get<3>(key) = NearestEvenInt32(r.slot.Value());
            break;
        default: break;
        }
    }
    std::map<WorksheetKey, int> existing;
    // byNumber runs in ascending number order and emplace keeps the first entry, so two worksheets
    // with the same key report the lower number.
    for (const auto& [number, key] : byNumber) existing.emplace(key, number);
    return existing;
}

// Worksheet numbers are 16 bits in the records.
constexpr std::size_t kMaxWorksheetNumber = 65535;

// Gives the highest worksheet number in the list, not the number of records; it is 0 when there is
// no list.
std::size_t ShareWorksheetCount(const FieldTable& fields) {
    const Slot& list = fields.SlotAt(Worksheets::ListField(kShareWorksheetKind));
    std::size_t count = 0;
    if (list.type == dtWorksheet && list.Records())
        for (const WorksheetRecord& r : *list.Records()) count = std::max<std::size_t>(count, r.number);
    return count;
}

// Names one matched part, purchase and sale dates together, for the notes.
std::string UnitsOf(const MatchedPart& part) {
    return part.buy->code + " " + std::to_string(part.units) + " units bought " + part.buy->date.Format() +
           ", sold " + part.sale->date.Format();
}

} // namespace

// Faults are collected from three sources: reading, matching and the worksheet checks. All of them
// pass through one FaultList, so together they share the kMaxListedFaults limit.
TradeImportPlan PlanTradeImport(std::string_view csvBytes, TMatchOrder order, const FieldTable& fields) {
    TradeImportPlan plan;
    plan.order = order;
    TradeFile read = ReadTradeCsv(csvBytes);
    FaultList faults;
    for (ImportFault& f : read.faults) faults.Add(f.line, std::move(f.text));
    // Later trades belong to a later return; matching without them leaves the parcels held at the year's end.
    for (Trade& t : read.trades) {
        // A trade after the year's end gets a note rather than a fault, so it alone does not stop
        // the import.
        if (kIncomeYear2005.end < t.date)
            plan.notes.push_back({t.line, "after 30/06/2005: left out"});
        else
            plan.trades.push_back(std::move(t));
    }
    // ChooseParcels is given the rest of the year from the return, and its match is copied into
    // plan.match, so every later step reads plan.match whatever the order.
    if (order == moLowest) {
        plan.lowest = ChooseParcels(plan.trades, YearRestOf(fields));
        plan.match = plan.lowest->match;
    } else {
        plan.match = MatchTrades(plan.trades, order);
    }
    for (ImportFault& f : plan.match.faults) faults.Add(f.line, std::move(f.text));

    for (const MatchedPart& part : plan.match.parts) {
        const Trade& buy = *part.buy;
        const Trade& sale = *part.sale;
        // Such a part stays in plan.match, so those units are not listed as held, but it makes no
        // worksheet.
        if (sale.date < kIncomeYear2005.start) continue; // an earlier year's sale only uses up parcels
        // Parts that get a note instead of a worksheet are skipped before any size check, so they
        // can raise no fault.
        if (buy.date < kEarliestCgtDate) {
            plan.notes.push_back({buy.line, UnitsOf(part) +
                                                ": acquired before 20 September 1985, generally not subject to CGT; "
                                                "if they fall within the exception for some shares, calculate the "
                                                "gain or loss by hand"});
            continue;
        }
        if (buy.date == kIndexationFreeze) {
            plan.notes.push_back({buy.line, UnitsOf(part) +
                                                ": bought on 21/09/1999, when the time of day decides the "
                                                "indexation; enter these units through the screens"});
            continue;
        }
        ShareWorksheet w;
        w.description = Describe(buy, part.units);
        w.acquired = buy.date;
        w.disposed = sale.date;
        w.cost = part.cost;
        w.buyBrokerage = part.buyBrokerage;
        w.saleBrokerage = part.saleBrokerage;
        w.proceeds = part.proceeds;
        // proceedsDollars is taken from the entry amounts, so the duplicate key and the value
        // typed into the screen are the same number.
        w.entry = EntryFor(part);
        w.proceedsDollars = w.entry.proceedsDollars;
        w.buyLine = buy.line;
        w.saleLine = sale.line;
        // Each size fault is filed against the line of the trade whose amount is too large: the
        // purchase line for cost, the sale line for proceeds and sale brokerage.
        if (w.description.size() > kMaxDescriptionLength)
            faults.Add(sale.line, "the description \"" + w.description + "\" is longer than the " +
                                      std::to_string(kMaxDescriptionLength) + " characters the screen takes");
        if (w.proceedsDollars > kMaxProceedsDollars)
            faults.Add(sale.line, "capital proceeds of " + FormatMoneyCents(w.proceeds, 2) +
                                      " for one parcel: more than the 8 digits the screen takes");
        for (Cents amount : {w.entry.purchase, w.entry.buyBrokerage})
            if (amount > kMaxCostElementAmount)
                faults.Add(buy.line, "a cost of " + FormatMoneyCents(amount, 2) +
                                         " for one parcel: more than the 7 digits the cost element grid takes");
        if (w.entry.saleBrokerage > kMaxCostElementAmount)
            faults.Add(sale.line, "brokerage of " + FormatMoneyCents(w.saleBrokerage, 2) +
                                      " for one parcel: more than the 7 digits the cost element grid takes");
        plan.worksheets.push_back(std::move(w));
    }

    // Detects worksheets a previous import already entered by comparing description, both dates
    // and whole-dollar proceeds.
    std::map<WorksheetKey, int> existing = ExistingWorksheets(fields);
    for (const ShareWorksheet& w : plan.worksheets) {
        auto found = existing.find(KeyOf(w));
        if (found == existing.end()) continue;
        faults.Add(w.saleLine, "imported already: share worksheet " + std::to_string(found->second) + " \"" +
                                   w.description + "\" has the same dates and proceeds");
    }
    // The highest existing number plus the new worksheets gives the number the last new worksheet
    // could need, which must fit in 16 bits.
    std::size_t total = ShareWorksheetCount(fields) + plan.worksheets.size();
    if (total > kMaxWorksheetNumber)
        faults.Add(0, "the return would hold " + std::to_string(total) + " share worksheets; it can hold " +
                          std::to_string(kMaxWorksheetNumber));
    plan.faults = faults.Take();
    // By line, the faults of the file as a whole last.
    auto byLine = [](int a, int b) { return (a > 0 ? a : INT_MAX) < (b > 0 ? b : INT_MAX); };
    std::stable_sort(plan.faults.begin(), plan.faults.end(),
                     [&](const ImportFault& a, const ImportFault& b) { return byLine(a.line, b.line); });
    std::stable_sort(plan.notes.begin(), plan.notes.end(),
                     [&](const ImportNote& a, const ImportNote& b) { return byLine(a.line, b.line); });
    return plan;
}

TradeImportPlan PlanTradeImportFile(const std::filesystem::path& csvPath, TMatchOrder order, const FieldTable& fields) {
    ReadFileResult read = ReadWholeFile(csvPath, kMaxTradeFileSize);
    // A file that cannot be read gives a plan with no trades and a single whole-file fault.
    if (read.kind != ReadFileResult::Kind::Read) {
        TradeImportPlan plan;
        plan.order = order;
        // kMaxTradeFileSize >> 20 turns 64 << 20 bytes back into 64, so the fault reads "larger
        // than 64 MB".
        std::string why = read.status.error == EFBIG ? "larger than " + std::to_string(kMaxTradeFileSize >> 20) + " MB"
                          : read.kind == ReadFileResult::Kind::Missing ? std::string("no such file")
                                                                       : read.status.Describe();
        // The caller names the file it asked for; the fault says only what is wrong with it.
        plan.faults.push_back({0, why});
        return plan;
    }
    // The view reads the buffer in place; read outlives the call to PlanTradeImport, which takes
    // what it needs from the bytes.
    std::string_view bytes(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    return PlanTradeImport(bytes, order, fields);
}

// Returns the number of the first worksheet added, or 0 when nothing was added.
int ApplyTradeImport(FieldTable& fields, Worksheets& worksheets, const TradeImportPlan& plan) {
    if (!plan.Importable() || plan.worksheets.empty()) return 0;
    const int first = worksheets.WorksheetCount(kShareWorksheetKind) + 1;
    // Each worksheet is entered into the blocks of a table of its own and stored there, into an empty list,
    // as the screens store it; its records are then appended to the return's list. They are the records the
    // store would append to the return's list itself (a new number goes after every record), without
    // scanning the whole list once for every worksheet. The calculation reads the blocks only.
    FieldTable scratch;
    Worksheets entry(scratch);
    WorksheetList added;
    int number = first;
    for (const ShareWorksheet& w : plan.worksheets) {
        // Each worksheet starts from cleared blocks, so no field of the previous worksheet carries
        // into the next.
        entry.SetCurrent(kShareWorksheetKind, number);
        entry.ClearWorksheetBlocks();
        // Registration.
        scratch.SetFieldStr(kFieldAssetDescription, w.description);
        scratch.SetFieldStr(kFieldAssetType, kNonActiveShares.Code());
        scratch.SetFieldStr(kFieldAcquired, w.acquired.Format());
        // The section 2 cost base screen, passed without an answer.
        PrepareDeceasedField(scratch);
        // The cost elements, in the order the grid keeps them.
        StringList rows;
        // Each cost element row is eight cells: element, date, an empty cell, what it was, the
        // plain amount and three empty cells.
        auto row = [&](std::string_view element, const CalendarDate& date, std::string_view what, Cents amount) {
            for (std::string cell : {std::string(element), date.Format(), std::string(), std::string(what),
                                     FormatMoneyCents(amount, 2, TMoneyForm::mfPlain), std::string(), std::string(), std::string()})
                rows.push_back(std::move(cell));
        };
        row(kPurchaseElement, w.acquired, "Purchase", w.entry.purchase);
        // A brokerage of zero gets no row, so a grid holds one, two or three rows.
        if (w.entry.buyBrokerage != 0) row(kBuyingElement, w.acquired, "Brokerage on purchase", w.entry.buyBrokerage);
        if (w.entry.saleBrokerage != 0) row(kSellingElement, w.disposed, "Brokerage on sale", w.entry.saleBrokerage);
        scratch.SetFieldLst(kFieldCostElements, std::move(rows));
        // The non-assessable payments screen, passed without a payment.
        scratch.SetFieldStr(kFieldPaymentEventCode, kSharesPaymentCode);
        scratch.SetFieldStr(kFieldPaymentAssetType, kPaymentAssetClass.Code());
        // The CGT event: proceeds of less than a dollar are typed as 0, the explicit zero.
        scratch.SetFieldStr(kFieldEventDate, w.disposed.Format());
        scratch.SetFieldVal(kFieldProceeds, w.proceedsDollars > 0 ? static_cast<Extended>(w.proceedsDollars) : kExplicitZero);
        scratch.SetFieldStr(kFieldEventCode, kDisposal);
        // No roll-over.
        scratch.SetFieldChecked(kFieldRolloverNo);
        // The calculation screen.
        (void)RecalculateCurrent(scratch, kShareWorksheetKind);
        (void)entry.StoreWorksheet(kShareWorksheetKind, number);
        // The records are copied out and the scratch list is cleared, so that each store writes
        // only the records of its own worksheet into an empty list.
        WorksheetList* stored = scratch.MutableSlot(Worksheets::ListField(kShareWorksheetKind))->Records();
        for (const WorksheetRecord& record : *stored) added.push_back(record);
        stored->clear();
        ++number;
    }
    // The return's list is created if it does not yet exist, before its slot is looked up.
    worksheets.EnsureWorksheetList(kShareWorksheetKind);
    Slot* list = fields.MutableSlot(Worksheets::ListField(kShareWorksheetKind));
    WorksheetList* records = list ? list->Records() : nullptr;
    // Nothing has been written to fields at this point, so returning 0 here leaves the return
    // unchanged.
    if (!records) return 0; // a released table takes nothing
    for (WorksheetRecord& record : added) records->push_back(std::move(record));
    fields.SetDataChanged(true);
    // Leaves no worksheet current in the return's Worksheets once the records are in place.
    worksheets.ClearWorksheetBlocks();
    worksheets.SetCurrent(0, 0);
    return first;
}

// One line per planned worksheet, in plan order, for the user to check before applying the plan.
std::vector<std::string> WorksheetLines(const TradeImportPlan& plan) {
    std::vector<std::string> lines;
    lines.reserve(plan.worksheets.size());
    for (const ShareWorksheet& w : plan.worksheets) {
        std::string line = w.description + ", sold " + w.disposed.Format() + ": cost " + FormatMoneyCents(w.cost, 2);
        if (w.buyBrokerage) line += " + brokerage " + FormatMoneyCents(w.buyBrokerage, 2);
        if (w.saleBrokerage) line += ", brokerage on sale " + FormatMoneyCents(w.saleBrokerage, 2);
        // Proceeds are whole dollars: 1234 becomes 123400 cents and is shown with no decimal
        // places.
        line += ", proceeds " + FormatMoneyCents(w.proceedsDollars * 100, 0);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Lists the parcels still held after matching, with their cost and any brokerage.
std::vector<std::string> HeldLines(const TradeImportPlan& plan) {
    std::vector<std::string> lines;
    for (const HeldParcel& p : plan.match.held)
        lines.push_back(p.buy->code + " " + std::to_string(p.units) + " units bought " + p.buy->date.Format() +
                        ": cost " + FormatMoneyCents(p.cost, 2) + (p.brokerage ? " + brokerage " + FormatMoneyCents(p.brokerage, 2) : ""));
    return lines;
}

std::vector<std::string> NoteLines(const TradeImportPlan& plan) {
    std::vector<std::string> lines;
    for (const ImportNote& n : plan.notes) lines.push_back(FaultLine({n.line, n.text}));
    return lines;
}

// Shown only for a moLowest plan that can be imported. Lines follow each sale within the year and
// the purchases it took, followed by ChooseParcels' own lines.
std::vector<std::string> ChoiceLines(const TradeImportPlan& plan) {
    std::vector<std::string> lines;
    if (!plan.lowest || !plan.Importable()) return lines;
    const MatchedPart* previous = nullptr;
    for (const MatchedPart& part : plan.match.parts) {
        if (part.sale->date < kIncomeYear2005.start) continue;
        std::string took = std::to_string(part.units) + " units bought " + part.buy->date.Format() + " (line " +
                           std::to_string(part.buy->line) + ")";
        if (previous && previous->sale == part.sale) {
            lines.back() += ", " + took;
        } else {
            lines.push_back("line " + std::to_string(part.sale->line) + ": " + part.sale->code + " " +
                            std::to_string(part.sale->units) + " units sold " + part.sale->date.Format() +
                            " took " + took);
        }
        previous = &part;
    }
    for (std::string& line : ParcelChoiceLines(*plan.lowest)) lines.push_back(std::move(line));
    return lines;
}

// Formats each fault through FaultLine, so whole-file faults have no line prefix.
std::vector<std::string> FaultLines(const TradeImportPlan& plan) {
    std::vector<std::string> lines;
    for (const ImportFault& f : plan.faults) lines.push_back(FaultLine(f));
    return lines;
}

} // namespace varlo
