#include "cgt/ConcessionTable.h"

#include <array>

#include "base/TextScan.h"
#include "cgt/AssetVocabulary.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "store/FieldNames.h"

namespace varlo {

namespace {

// The asset worksheet a row names, or nothing: rows of the manual and trust tables name list fields, not
// worksheets, and must never be loaded or stored as one.
std::optional<std::pair<int, int>> RowWorksheet(const GridList& grid, int row, const Worksheets& worksheets) {
    int kind = NearestEvenInt32(CellValue(grid.Cell(7, row)));
    int number = NearestEvenInt32(CellValue(grid.Cell(8, row)));
    if (kind < ckShares || kind > ckOtherCapPay || number < 1 || number > worksheets.WorksheetCount(kind))
        return std::nullopt;
    return std::pair{kind, number};
}

} // namespace

void ConcessionTable::Fill(FieldTable& fields, Worksheets& worksheets) {
    const StringList* gains = fields.GetFieldLst(kFieldActiveGains);
    grid_ = gains ? GridList::FromList(*gains, kColumns) : GridList(kColumns);
    for (int r = 0; r < grid_.RowCount(); ++r) {
        if (grid_.Cell(0, r).empty()) continue;
        std::optional<std::pair<int, int>> ws = RowWorksheet(grid_, r, worksheets);
        if (!ws) continue;
        worksheets.LoadWorksheet(ws->first, ws->second);
        if (const StringList* list = fields.GetFieldLst(kFieldConcessions))
            for (int i = 1; i <= 3 && i < static_cast<int>(list->size()); ++i)
                if (!(*list)[i].empty()) grid_.SetCell(3 + i, r, (*list)[i]);
        worksheets.ClearWorksheetBlocks();
    }
    worksheets.SetCurrent(0, 0);
}

std::optional<TableRefusal> ConcessionTable::Validate() const {
    for (int r = 0; r < grid_.RowCount(); ++r) {
        if (grid_.Cell(0, r).empty()) continue;
        Extended gain = 0;
        for (int c = 1; c <= 3; ++c)
            if (!TrimBlanks(grid_.Cell(c, r)).empty()) {
                gain = CellValue(grid_.Cell(c, r));
                break;
            }
        Extended sbaar = CellValue(grid_.Cell(4, r)), sbre = CellValue(grid_.Cell(5, r)), sbro = CellValue(grid_.Cell(6, r));
        if (sbaar > gain / 2)
            return TableRefusal{
                "Check amount. SBAA concession cannot be greater than 50% of net capital gain.", r, 4};
        if (sbre > gain / 2)
            return TableRefusal{
                "Check amount. SBRE concession cannot be greater than 50% of net capital gain.", r, 5};
        if (sbro > gain / 2)
            return TableRefusal{
                "Check amount. SBRO concession cannot be greater than 50% of net capital gain.", r, 6};
        if (sbaar + sbre + sbro > gain)
            return TableRefusal{
                "Check amounts. Total concession cannot be greater than 50% of net capital gain.", r, 4};
    }
    return std::nullopt;
}

void ConcessionTable::Store(FieldTable& fields, Worksheets& worksheets) const {
    std::array<std::array<Extended, 3>, 3> sums{}; // [concession][method column]
    for (int r = 0; r < grid_.RowCount(); ++r) {
        if (grid_.Cell(0, r).empty()) continue;
        if (std::optional<std::pair<int, int>> ws = RowWorksheet(grid_, r, worksheets)) {
            worksheets.LoadWorksheet(ws->first, ws->second);
            fields.SetFieldLst(kFieldConcessions,
                               {"SBAA concessions", grid_.Cell(4, r), grid_.Cell(5, r), grid_.Cell(6, r)});
            worksheets.StoreWorksheetAndEnd(ws->first, ws->second);
        }
        for (int method = 0; method < 3; ++method) {
            if (TrimBlanks(grid_.Cell(1 + method, r)).empty()) continue;
            for (int k = 0; k < 3; ++k) sums[k][method] += CellValue(grid_.Cell(4 + k, r));
        }
    }
    worksheets.ClearWorksheetBlocks();
    worksheets.LoadWorksheet(kScheduleKind, 1);
    worksheets.SetCurrent(kScheduleKind, 1);
    for (int k = 0; k < 3; ++k)
        for (int method = 0; method < 3; ++method) SetScheduleAmount(fields, 1116 + 3 * k + method, NearestEven(sums[k][method]));
    UpdateScheduleTotals(fields);
    worksheets.StoreWorksheetAndEnd(kScheduleKind, 1);
}

std::optional<TableRefusal> LeaveConcessionTable(FieldTable& fields, Worksheets& worksheets,
                                                 const ConcessionTable& table) {
    if (std::optional<TableRefusal> refusal = table.Validate()) return refusal;
    table.Store(fields, worksheets);
    return std::nullopt;
}

} // namespace varlo
