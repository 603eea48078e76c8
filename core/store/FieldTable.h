#pragma once
// The table of 2312 numbered, typed fields that holds every answer and result of a return.
//
// Field numbers outside 1..2312 are never an error: setters do nothing, getters give the empty value.
// Using a setter or getter on a field of an incompatible type leaves the field as it is, gives the
// empty value and calls the bad-tag reporter (which the module wires to a support-mode message).
// After Release() the table is gone for good: every operation is a no-op and every getter is empty.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/CalendarDate.h"
#include "base/Extended.h"
#include "base/MessageService.h"
#include "store/Slot.h"

namespace varlo {

class FieldTable {
public:
    static constexpr int kFieldCount = 2312;
    using BadTagReporter = std::function<void(int field, std::string_view operation)>;

    FieldTable();

    static bool ValidField(int n) { return n >= 1 && n <= kFieldCount; }
    TDataType FieldType(int n) const;

    void SetFieldVal(int n, Extended value);
    void SetFieldVal(int n, double value) { SetFieldVal(n, static_cast<Extended>(value)); }
    void SetFieldVal(int n, std::int32_t value) { SetFieldVal(n, static_cast<Extended>(value)); }
    // zeroSmall: a value strictly between 0 and 0.005 (the explicit zero among them) reads as 0.
    Extended GetFieldVal(int n, bool zeroSmall = false) const;
    // Nearest integer, halves to even, clamped to the 32-bit range.
    std::int32_t GetFieldInt(int n) const;

    void SetFieldStr(int n, std::string_view text);
    std::string GetFieldStr(int n) const;

    void SetFieldLst(int n, StringList list);
    // The field's list, or nullptr when it has none. Valid until the field next changes.
    const StringList* GetFieldLst(int n) const;

    void SetFieldChecked(int n);
    void SetFieldUnchecked(int n);
    void SetFieldChecked(int n, bool checked) { checked ? SetFieldChecked(n) : SetFieldUnchecked(n); }
    bool FieldChecked(int n) const;
    bool FieldNotChecked(int n) const;

    // A value survives a change among the number types; any other change starts the slot afresh.
    void SetFieldType(int n, TDataType type);

    void ClearField(int n);
    void ClearAllFields();

    bool FieldEmpty(int n) const;
    bool FieldHasData(int n) const { return !FieldEmpty(n); }
    std::string FieldAsText(int n) const;
    // FieldAsText(n).empty(), without building the text.
    bool FieldAsTextEmpty(int n) const;
    // The caption of a plain label bound to the field: dtCurrency and dtCurrencyCnt in the currency format
    // ("$1,234", "$1,234.50"), blank up to kLabelBlankThreshold; any other type as FieldAsText.
    std::string FieldAsLabelText(int n) const;
    // The field's text read as a dd/mm/yyyy date, or the default when the text is blank.
    CalendarDate GetFieldDate(int n, CalendarDate defaultDate) const;

    bool DataChanged() const { return dataChanged_; }
    void SetDataChanged(bool changed) { dataChanged_ = changed; }

    // Whole slots, for the worksheet store and the data file, which move slot images as they are.
    // SlotAt() gives an empty slot for an invalid number; MutableSlot() gives nullptr.
    const Slot& SlotAt(int n) const;
    Slot* MutableSlot(int n);

    void SetBadTagReporter(BadTagReporter reporter) { reporter_ = std::move(reporter); }
    void ReportBadFieldTag(int n, std::string_view operation) const;

    // Clears every field, frees the table and turns every later access into a no-op.
    void Release();
    bool Released() const { return released_; }

    // The paired Yes/No check boxes: the partner of n, or 0 when n is not paired.
    static int PairPartner(int n);

private:
    bool Usable(int n) const { return !released_ && ValidField(n); }

    std::vector<Slot> slots_; // index 0 unused
    bool dataChanged_ = false;
    bool released_ = false;
    BadTagReporter reporter_;
};

// The text a support-mode bad-tag message shows.
std::string BadFieldTagText(const FieldTable& table, int n, int worksheetKind, std::string_view operation);
// "1 - Salary & Wages / Lump Sum", "451 - not defined", ...
std::string WorksheetKindDescription(int kind);

// The text read as a decimal number ("." as separator), or the default when it is not a number.
Extended TextToValue(std::string_view text, Extended defaultValue);

inline constexpr std::string_view kClearFieldsText =
    "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this "
    "item will be lost";

// Clears the listed fields when one holds data, asking first when confirm is set; false when the user
// said No (nothing changes).
bool ClearFieldsConfirm(FieldTable& table, std::span<const int> fields, bool confirm, MessageService& messages);

} // namespace varlo
