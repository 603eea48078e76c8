#include "store/Worksheets.h"

#include "store/FieldNames.h"
#include <algorithm>
#include <array>

namespace varlo {
namespace {

// Whether a block field is worth a record. A list counts when any of its lines holds something: a grid
// whose first row starts with an empty cell must not vanish.
bool WorthStoring(const FieldTable& table, int field) {
    const Slot& s = table.SlotAt(field);
    if (s.type == dtWorksheet) return false;
    if (s.type == dtList && s.List()) {
        return std::any_of(s.List()->begin(), s.List()->end(), [](const std::string& line) {
            return line.find_first_not_of(" \t") != std::string::npos;
        });
    }
    return !table.FieldAsTextEmpty(field);
}

} // namespace

WorksheetList* Worksheets::Records(int kind) {
    Slot* s = table_.MutableSlot(ListField(kind));
    return s && s->type == dtWorksheet ? s->Records() : nullptr;
}

const WorksheetList* Worksheets::Records(int kind) const {
    const Slot& s = table_.SlotAt(ListField(kind));
    return s.type == dtWorksheet ? s.Records() : nullptr;
}

void Worksheets::ClearWorksheetBlocks() {
    for (int n = 710; n <= 749; ++n)
        if (Slot* s = table_.MutableSlot(n)) s->Reset();
    for (int n = 1100; n <= 1199; ++n)
        if (Slot* s = table_.MutableSlot(n)) s->Reset();
}

void Worksheets::EnsureWorksheetList(int kind) {
    Slot* s = table_.MutableSlot(ListField(kind));
    if (!s || s->Records()) return;
    s->Reset();
    s->type = dtWorksheet;
    s->owned = WorksheetList{};
}

void Worksheets::LoadWorksheet(int kind, int number) {
    currentKind_ = kind;
    EnsureWorksheetList(kind);
    const WorksheetList* records = Records(kind);
    if (!records) return ClearWorksheetBlocks();
    // Each block field takes the last record for it, or is emptied. Assigning over the field, rather than
    // emptying every field first, lets a text or a list keep its storage from the worksheet shown before.
    std::array<const Slot*, kBlockFields> from{};
    records->ForEachOf(number, [&](const WorksheetRecord& r) {
        // A record outside the blocks or of the worksheet type would overwrite an unrelated field.
        if (!InBlocks(r.field) || r.slot.type >= dtWorksheet) return;
        from[BlockIndex(r.field)] = &r.slot;
    });
    for (int i = 0; i < kBlockFields; ++i) {
        Slot* s = table_.MutableSlot(BlockField(i));
        if (!s) continue;
        if (from[i])
            *s = *from[i];
        else
            s->Reset();
    }
}

void Worksheets::LoadWorksheetValues(const WorksheetList& records, int number) {
    ClearWorksheetBlocks();
    records.ForEachOf(number, [&](const WorksheetRecord& r) {
        if (!InBlocks(r.field)) return;
        const Slot& s = r.slot;
        switch (s.type) {
        case dtString:
            table_.SetFieldStr(r.field, s.String() ? *s.String() : std::string());
            break;
        case dtSmallStr:
            table_.SetFieldStr(r.field, s.SmallText());
            break;
        case dtCheckbox:
            table_.SetFieldChecked(r.field, s.CheckedByte());
            break;
        case dtList:
            table_.SetFieldLst(r.field, s.List() ? *s.List() : StringList{});
            break;
        case dtNumeric:
        case dtCurrency:
        case dtCurrencyCnt:
            table_.SetFieldVal(r.field, s.Value());
            break;
        default:
            break;
        }
    });
}

Worksheets::StoreResult Worksheets::StoreWorksheet(int kind, int number, const BlankTest& isBlank) {
    EnsureWorksheetList(kind);
    WorksheetList* records = Records(kind);
    if (!records) return StoreResult::DroppedAsBlank; // released table
    if (isBlank && isBlank()) {
        records->Erase(number);
        return StoreResult::DroppedAsBlank;
    }

    if (table_.FieldAsTextEmpty(kFieldWorksheetName))
        table_.SetFieldStr(kFieldWorksheetName, "Worksheet No." + std::to_string(number));

    // The stored block is in descending field order, where the worksheet's first record was. Stored again
    // with the same fields, each record is assigned over its old self.
    records->Rewrite(number, [&](std::vector<WorksheetRecord>& block) {
        std::size_t used = 0;
        for (int i = kBlockFields; i-- > 0;) {
            int field = BlockField(i);
            if (!WorthStoring(table_, field)) continue;
            if (used < block.size()) {
                WorksheetRecord& r = block[used];
                r.number = static_cast<std::uint16_t>(number);
                r.field = field;
                r.slot = table_.SlotAt(field);
            } else {
                block.push_back({static_cast<std::uint16_t>(number), field, table_.SlotAt(field)});
            }
            ++used;
        }
        block.erase(block.begin() + static_cast<std::ptrdiff_t>(used), block.end());
    });
    return StoreResult::Stored;
}

void Worksheets::StoreWorksheetAndEnd(int kind, int number) {
    (void)StoreWorksheet(kind, number);
    currentKind_ = 0;
    currentNumber_ = 0;
    ClearWorksheetBlocks();
}

void Worksheets::DeleteWorksheet(int kind, int number) {
    WorksheetList* records = Records(kind);
    if (records) records->Erase(number);
}

std::vector<std::string> Worksheets::WorksheetNames(int kind) const {
    std::vector<std::string> names(WorksheetCount(kind));
    const WorksheetList* records = Records(kind);
    if (!records) return names;
    for (int number = 1; number <= static_cast<int>(names.size()); ++number) {
        records->ForEachOf(number, [&](const WorksheetRecord& r) {
            if (r.field != 710) return;
            const Slot& s = r.slot;
            if (s.type == dtSmallStr)
                names[number - 1] = std::string(s.SmallText());
            else if (s.type == dtString && s.String())
                names[number - 1] = *s.String();
        });
    }
    return names;
}

bool Worksheets::HasWorksheets(int kind) const {
    const WorksheetList* records = Records(kind);
    return records && !records->empty();
}

int Worksheets::WorksheetCount(int kind) const {
    const WorksheetList* records = Records(kind);
    return records ? records->HighestNumber() : 0;
}

} // namespace varlo
