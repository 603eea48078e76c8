#include "cgt/ScripRolloverTable.h"

#include "base/TextScan.h"
#include "cgt/AssetVocabulary.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "store/FieldNames.h"

namespace varlo {

void ScripRolloverTable::Build(FieldTable& fields, Worksheets& worksheets) {
    grid_ = GridList(kColumns);
    for (int kind : {ckShares, ckTrusts}) {
        int count = worksheets.WorksheetCount(kind);
        for (int number = 1; number <= count; ++number) {
            worksheets.LoadWorksheet(kind, number);
            if (!fields.FieldChecked(kFieldRolloverScrip) ||
                !ChoiceWord::FromText(std::string(TrimBlanks(fields.GetFieldStr(kFieldDeferralChosen)))).IsYes())
                continue;
            auto firstOf = [&](int a, int b) {
                Extended x = fields.GetFieldVal(a), y = fields.GetFieldVal(b);
                return x > kExplicitZero ? x : y > 0 ? y : 0;
            };
            auto positive = [&](int n) { return fields.GetFieldVal(n) > 0 ? fields.GetFieldVal(n) : 0; };
            int r = grid_.AppendRow();
            grid_.SetCell(0, r, fields.GetFieldStr(kFieldAssetDescription));
            grid_.SetCell(1, r, Whole10(firstOf(1134, 1137)));
            grid_.SetCell(2, r, Whole10(positive(1146)));
            grid_.SetCell(3, r, Whole10(positive(1147)));
            grid_.SetCell(4, r, Whole10(firstOf(1133, 1136)));
            grid_.SetCell(5, r, std::to_string(kind));
            grid_.SetCell(6, r, Whole10(number));
        }
    }
    worksheets.ClearWorksheetBlocks();
    worksheets.SetCurrent(0, 0);
}

std::optional<TableRefusal> ScripRolloverTable::Validate() const {
    for (int r = 0; r < grid_.RowCount(); ++r) {
        Extended proceeds = Truncate(CellValue(grid_.Cell(4, r)));
        Extended made = Truncate(CellValue(grid_.Cell(2, r)) + CellValue(grid_.Cell(3, r)));
        if (proceeds != made)
            return TableRefusal{
                "Market value of replacement plus other consideration must equal total capital proceeds.", r,
                2};
    }
    return std::nullopt;
}

void ScripRolloverTable::Store(FieldTable& fields, Worksheets& worksheets) const {
    for (int r = 0; r < grid_.RowCount(); ++r) {
        if (grid_.Cell(0, r).empty()) continue;
        int kind = NearestEvenInt32(CellValue(grid_.Cell(5, r)));
        int number = NearestEvenInt32(CellValue(grid_.Cell(6, r)));
        if ((kind != ckShares && kind != ckTrusts) || number < 1 || number > worksheets.WorksheetCount(kind))
            continue;
        worksheets.LoadWorksheet(kind, number);
        fields.SetFieldVal(kFieldScripMarketValue, CellValue(grid_.Cell(2, r)));
        fields.SetFieldVal(kFieldScripCash, CellValue(grid_.Cell(3, r)));
        worksheets.StoreWorksheetAndEnd(kind, number);
    }
    worksheets.LoadWorksheet(kScheduleKind, 1);
    worksheets.SetCurrent(kScheduleKind, 1);
    if (grid_.RowCount() > 0 && !grid_.Cell(0, 0).empty()) {
        fields.SetFieldChecked(kFieldScheduleScripYes);
        fields.SetFieldUnchecked(kFieldScheduleScripNo);
    } else {
        fields.SetFieldChecked(kFieldScheduleScripNo);
        fields.SetFieldUnchecked(kFieldScheduleScripYes);
    }
    for (int k = 0; k < 3; ++k)
        SetScheduleAmount(fields, kFieldScheduleScripFirst + k, grid_.ColumnTotal(1 + k));
    worksheets.StoreWorksheetAndEnd(kScheduleKind, 1);
}

std::optional<TableRefusal> LeaveScripRollover(FieldTable& fields, Worksheets& worksheets,
                                               const ScripRolloverTable& table) {
    if (std::optional<TableRefusal> refusal = table.Validate()) return refusal;
    table.Store(fields, worksheets);
    return std::nullopt;
}

} // namespace varlo
