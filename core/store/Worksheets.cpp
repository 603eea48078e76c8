#include "store/Worksheets.h"

#include <algorithm>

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
    ClearWorksheetBlocks();
    const WorksheetList* records = Records(kind);
    if (!records) return;
    for (const WorksheetRecord& r : *records) {
        // A record outside the blocks or of the worksheet type would overwrite an unrelated field.
        if (r.number != number || !InBlocks(r.field) || r.slot.type >= dtWorksheet) continue;
        if (Slot* s = table_.MutableSlot(r.field)) *s = r.slot;
    }
}

void Worksheets::LoadWorksheetValues(const WorksheetList& records, int number) {
    ClearWorksheetBlocks();
    for (const WorksheetRecord& r : records) {
        if (r.number != number || !InBlocks(r.field)) continue;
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
    }
}

Worksheets::StoreResult Worksheets::StoreWorksheet(int kind, int number, const BlankTest& isBlank) {
    EnsureWorksheetList(kind);
    WorksheetList* records = Records(kind);
    if (!records) return StoreResult::DroppedAsBlank; // released table
    auto first = std::find_if(records->begin(), records->end(),
                              [&](const WorksheetRecord& r) { return r.number == number; });
    std::size_t position = first - records->begin();
    std::erase_if(*records, [&](const WorksheetRecord& r) { return r.number == number; });

    if (isBlank && isBlank()) {
        for (WorksheetRecord& r : *records)
            if (r.number > number) --r.number;
        return StoreResult::DroppedAsBlank;
    }

    if (table_.FieldAsTextEmpty(710)) table_.SetFieldStr(710, "Worksheet No." + std::to_string(number));

    // Every record goes to the same position, so the stored block ends up in descending field order.
    WorksheetList block;
    auto add = [&](int field) {
        if (WorthStoring(table_, field))
            block.push_back({static_cast<std::uint16_t>(number), field, table_.SlotAt(field)});
    };
    for (int n = 710; n <= 749; ++n) add(n);
    for (int n = 1100; n <= 1199; ++n) add(n);
    std::reverse(block.begin(), block.end());
    records->insert(records->begin() + std::min(position, records->size()), std::make_move_iterator(block.begin()),
                    std::make_move_iterator(block.end()));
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
    if (!records) return;
    std::erase_if(*records, [&](const WorksheetRecord& r) { return r.number == number; });
    for (WorksheetRecord& r : *records)
        if (r.number > number) --r.number;
}

std::vector<std::string> Worksheets::WorksheetNames(int kind) const {
    std::vector<std::string> names(WorksheetCount(kind));
    const WorksheetList* records = Records(kind);
    if (!records) return names;
    for (const WorksheetRecord& r : *records) {
        if (r.field != 710 || r.number < 1 || r.number > names.size()) continue;
        const Slot& s = r.slot;
        if (s.type == dtSmallStr)
            names[r.number - 1] = std::string(s.SmallText());
        else if (s.type == dtString && s.String())
            names[r.number - 1] = *s.String();
    }
    return names;
}

bool Worksheets::HasWorksheets(int kind) const {
    const WorksheetList* records = Records(kind);
    return records && !records->empty();
}

int Worksheets::WorksheetCount(int kind) const {
    const WorksheetList* records = Records(kind);
    if (!records) return 0;
    int count = 0;
    for (const WorksheetRecord& r : *records) count = std::max<int>(count, r.number);
    return count;
}

} // namespace varlo
