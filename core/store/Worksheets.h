#pragma once
// Worksheets: any number of instances of a repeating group of answers per worksheet kind, kept as records
// in field 751 + kind and swapped one at a time into the current-worksheet blocks (fields 710..749 and
// 1100..1199) while its screens are shown.

#include <functional>
#include <string>
#include <vector>

#include "store/FieldTable.h"

namespace varlo {

class Worksheets {
public:
    static constexpr int kListFieldBase = 751;
    static bool InBlocks(int field) { return (field >= 710 && field <= 749) || (field >= 1100 && field <= 1199); }
    // The block fields in ascending order: 710..749, then 1100..1199.
    static constexpr int kBlockFields = 140;
    static int BlockField(int index) { return index < 40 ? 710 + index : 1060 + index; }
    static int BlockIndex(int field) { return field <= 749 ? field - 710 : field - 1060; }
    static constexpr int ListField(int kind) { return kListFieldBase + kind; }

    explicit Worksheets(FieldTable& table) : table_(table) {}

    // The current worksheet: kind 0 means none, number 0 a new worksheet not yet stored.
    int CurrentKind() const { return currentKind_; }
    int CurrentNumber() const { return currentNumber_; }
    void SetCurrent(int kind, int number) {
        currentKind_ = kind;
        currentNumber_ = number;
    }

    void ClearWorksheetBlocks();
    void EnsureWorksheetList(int kind);
    // Copies the records of worksheet `number` of `kind` into the blocks, whole slots as they are.
    void LoadWorksheet(int kind, int number);
    // Puts the records of worksheet `number` into the blocks through the field setters.
    void LoadWorksheetValues(const WorksheetList& records, int number);

    // Answers true when the screen's edit controls hold nothing, so the worksheet is not kept.
    using BlankTest = std::function<bool()>;
    enum class StoreResult { Stored, DroppedAsBlank };
    // Replaces the records of worksheet `number` by the blocks' fields that hold something. With a blank
    // test that answers true, the worksheet is dropped instead and the later ones renumbered.
    StoreResult StoreWorksheet(int kind, int number, const BlankTest& isBlank = {});
    // Stores without a blank test, then ends the current worksheet and empties the blocks.
    void StoreWorksheetAndEnd(int kind, int number);
    void DeleteWorksheet(int kind, int number);

    // One name per worksheet, in number order: the text of its field 710 (empty when it has none).
    std::vector<std::string> WorksheetNames(int kind) const;
    bool HasWorksheets(int kind) const;
    // The highest worksheet number of the kind (numbers run from 1 without gaps).
    int WorksheetCount(int kind) const;

private:
    WorksheetList* Records(int kind);
    const WorksheetList* Records(int kind) const;

    FieldTable& table_;
    int currentKind_ = 0;
    int currentNumber_ = 0;
};

} // namespace varlo
