#include "cgt/ExemptionTable.h"

#include "base/TextScan.h"
#include "cgt/AssetVocabulary.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "store/FieldNames.h"

namespace varlo {

bool IsFifteenYearExempt(const FieldTable& fields) {
    std::string stored = fields.GetFieldStr(kFieldAssetType);
    std::string_view type = TrimBlanks(stored);
    return fields.FieldChecked(kFieldFifteenYearExempt) && IsActiveAsset(type) &&
           !(fields.GetFieldVal(kFieldLoss) > 0);
}

void ExemptionTable::Build(FieldTable& fields, Worksheets& worksheets) {
    grid_ = GridList(3);
    for (int kind = 451; kind <= 462; ++kind) {
        int count = worksheets.WorksheetCount(kind);
        for (int number = 1; number <= count; ++number) {
            worksheets.LoadWorksheet(kind, number);
            if (!IsFifteenYearExempt(fields)) continue;
            Extended indexed = fields.GetFieldVal(kFieldIndexedGain),
                     discount = fields.GetFieldVal(kFieldDiscountGain),
                     other = fields.GetFieldVal(kFieldOtherGain);
            Extended gain = indexed > kExplicitZero ? indexed : discount > 0 ? discount : other > 0 ? other : 0;
            int r = grid_.AppendRow();
            grid_.SetCell(0, r, fields.GetFieldStr(kFieldAssetDescription));
            grid_.SetCell(1, r, fields.GetFieldStr(kFieldAssetType).substr(0, 1));
            grid_.SetCell(2, r, Whole10(gain));
        }
    }
    worksheets.ClearWorksheetBlocks();
    worksheets.SetCurrent(0, 0);
    static constexpr GridSortKey keys[] = {{2, gkNumber}, {1, gkText}};
    grid_.SortRows(keys);
}

void ExemptionTable::Store(FieldTable& fields, Worksheets& worksheets) const {
    worksheets.LoadWorksheet(kScheduleKind, 1);
    worksheets.SetCurrent(kScheduleKind, 1);
    SetScheduleAmount(fields, 1134, grid_.ColumnTotal(2));
    if (fields.FieldType(kFieldScheduleExemptCode) != dtString &&
        fields.FieldType(kFieldScheduleExemptCode) != dtSmallStr)
        fields.SetFieldType(kFieldScheduleExemptCode, dtSmallStr);
    fields.SetFieldStr(kFieldScheduleExemptCode,
                       grid_.RowCount() > 0 && !grid_.Cell(0, 0).empty() ? grid_.Cell(1, 0) : "");
    worksheets.StoreWorksheetAndEnd(kScheduleKind, 1);
}

} // namespace varlo
