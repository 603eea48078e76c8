// Arbitrary stored tables and worksheets through the year's recalculation: the manual and trust distribution
// tables, the active-asset gains list and an asset worksheet with arbitrary results, losses-applied list and
// choice texts; the checks of the manual and trust tables; then the choice table, the lowest and the automatic
// choices, leaving it, and the concession, exemption and roll-over tables. Nothing may fault, hang or read out
// of range, whatever a damaged data file holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "cgt/AutoChoices.h"
#include "cgt/CgtSchedule.h"
#include "cgt/ChoiceTable.h"
#include "cgt/ConcessionTable.h"
#include "cgt/ExemptionTable.h"
#include "cgt/LowestChoices.h"
#include "cgt/ManualTables.h"
#include "cgt/ScripRolloverTable.h"

using namespace varlo;

namespace {

constexpr int kListFields[] = {1201, 1215, 801, 1129};
constexpr int kWorksheetFields[] = {710,  714,  719,  720,  722,  724,  746,  1129, 1132, 1133, 1134, 1135, 1136,
                                    1137, 1138, 1141, 1145, 1148, 1155, 1157, 1159, 1170, 1183, 1188, 1191, 1196, 1198};
constexpr int kKinds[] = {451, 452, 453, 454, 462};

struct Input : FuzzInput {
    std::string Text() {
        static const char* kWords[] = {"Yes", "No", "Indexed", "Discount", "A", "SN", "OA", "1201", "1215",
                                       "451", "0", "0.0011", "-5", " 12 ", "1e30", "A3", "C", "B"};
        std::uint8_t b = Byte();
        if (b < 64) return kWords[b % std::size(kWords)];
        return Take(b % 16);
    }
    Extended Value() {
        std::uint8_t bytes[10] = {};
        for (auto& b : bytes) b = Byte();
        return BytesToExtended(bytes);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{{data, size}};
    FieldTable t;
    Worksheets w(t);
    for (int n : {920, 921, 1065}) t.SetFieldVal(n, in.Byte() % 2 ? in.Value() : Extended(in.Byte()));
    for (int field : kListFields) {
        if (field == 1129) continue;
        StringList list;
        for (int i = in.Byte(); i > 0 && !in.Empty(); --i) list.push_back(in.Text());
        t.SetFieldLst(field, list);
    }
    for (int sheet = in.Byte() % 4; sheet > 0 && !in.Empty(); --sheet) {
        int kind = kKinds[in.Byte() % std::size(kKinds)];
        w.ClearWorksheetBlocks();
        for (int i = in.Byte() % 24; i > 0 && !in.Empty(); --i) {
            int field = kWorksheetFields[in.Byte() % std::size(kWorksheetFields)];
            switch (in.Byte() % 4) {
            case 0: t.SetFieldStr(field, in.Text()); break;
            case 1: t.SetFieldVal(field, in.Value()); break;
            case 2: t.SetFieldChecked(field); break;
            default: {
                StringList list;
                for (int j = in.Byte() % 40; j > 0 && !in.Empty(); --j) list.push_back(in.Text());
                t.SetFieldLst(field, list);
            }
            }
        }
        w.StoreWorksheetAndEnd(kind, w.WorksheetCount(kind) + 1);
    }

    // The manual and trust tables as their screens check them.
    const StringList* manualList = t.GetFieldLst(1201);
    GridList manual = GridList::FromList(manualList ? *manualList : StringList{}, kManualTableColumns);
    for (int r = 0; r < manual.RowCount(); ++r) {
        GroupManualRow(manual, r, 3);
        for (int col : {4, 7, 10}) (void)LeaveManualCell(manual, r, col);
    }
    (void)ValidateManualTable(manual);
    const StringList* trustList = t.GetFieldLst(1215);
    GridList trusts = GridList::FromList(trustList ? *trustList : StringList{}, kTrustTableColumns);
    SumTrustRows(trusts);
    (void)ValidateTrustTable(trusts);

    LowestResult lowest;
    (void)RecalculateYearLowest(t, w, lowest);
    (void)RecalculateYear(t, w, true);
    ConcessionTable concessions;
    concessions.Fill(t, w);
    (void)LeaveConcessionTable(t, w, concessions);
    ExemptionTable exempt;
    exempt.Build(t, w);
    exempt.Store(t, w);
    ScripRolloverTable rollover;
    rollover.Build(t, w);
    (void)LeaveScripRollover(t, w, rollover);
    return 0;
}
