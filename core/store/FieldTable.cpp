#include "store/FieldTable.h"

#include <algorithm>

#include "base/DecimalText.h"
#include "base/Money.h"
#include "base/TextScan.h"

namespace varlo {
namespace {

const Slot kEmptySlot{};

} // namespace

FieldTable::FieldTable() : slots_(kFieldCount + 1) {}

const Slot& FieldTable::SlotAt(int n) const { return Usable(n) ? slots_[n] : kEmptySlot; }

Slot* FieldTable::MutableSlot(int n) { return Usable(n) ? &slots_[n] : nullptr; }

TDataType FieldTable::FieldType(int n) const { return SlotAt(n).type; }

void FieldTable::ReportBadFieldTag(int n, std::string_view operation) const {
    if (reporter_) reporter_(n, operation);
}

void FieldTable::SetFieldVal(int n, Extended value) {
    if (!Usable(n)) return;
    Slot& s = slots_[n];
    if (s.type == dtNone) s.type = dtCurrency;
    if (!IsNumberType(s.type)) return ReportBadFieldTag(n, "SetFieldVal");
    auto bytes = ExtendedToBytes(value);
    if (bytes != s.payload) {
        s.payload = bytes;
        dataChanged_ = true;
    }
}

Extended FieldTable::GetFieldVal(int n, bool zeroSmall) const {
    if (!Usable(n)) return 0;
    const Slot& s = slots_[n];
    if (s.type != dtNone && !IsNumberType(s.type)) {
        ReportBadFieldTag(n, "GetFieldVal");
        return 0;
    }
    Extended value = s.Value();
    if (zeroSmall && value > 0 && value < 0.005L) return 0;
    return value;
}

std::int32_t FieldTable::GetFieldInt(int n) const { return NearestEvenInt32(GetFieldVal(n)); }

void FieldTable::SetFieldStr(int n, std::string_view text) {
    if (!Usable(n)) return;
    Slot& s = slots_[n];
    if (s.type != dtNone && s.type != dtString && s.type != dtSmallStr) return ReportBadFieldTag(n, "SetFieldStr");
    text = text.substr(0, kStringMax);
    if (text != GetFieldStr(n)) dataChanged_ = true;
    if (text.size() <= kSmallStrMax) {
        s.owned = std::monostate{};
        s.type = dtSmallStr;
        s.SetSmallText(text);
    } else {
        s.payload.fill(0);
        s.type = dtString;
        s.owned = std::string(text);
    }
}

std::string FieldTable::GetFieldStr(int n) const {
    if (!Usable(n)) return {};
    const Slot& s = slots_[n];
    if (s.type == dtSmallStr) return std::string(s.SmallText());
    if (s.type == dtNone || s.type == dtString) return s.String() ? *s.String() : std::string();
    ReportBadFieldTag(n, "GetFieldStr");
    return {};
}

void FieldTable::SetFieldLst(int n, StringList list) {
    if (!Usable(n)) return;
    Slot& s = slots_[n];
    if (s.type == dtNone) s.type = dtList;
    if (s.type != dtList) return ReportBadFieldTag(n, "SetFieldLst");
    s.owned = std::move(list);
}

const StringList* FieldTable::GetFieldLst(int n) const {
    if (!Usable(n)) return nullptr;
    const Slot& s = slots_[n];
    if (s.type != dtNone && s.type != dtList) {
        ReportBadFieldTag(n, "GetFieldLst");
        return nullptr;
    }
    return s.List();
}

int FieldTable::PairPartner(int n) {
    static constexpr int kPairs[][2] = {{9, 10},    {17, 18},   {19, 20},   {33, 34},   {132, 133},
                                        {134, 135}, {136, 137}, {138, 139}, {140, 141}, {142, 143}};
    for (const auto& pair : kPairs) {
        if (pair[0] == n) return pair[1];
        if (pair[1] == n) return pair[0];
    }
    return 0;
}

void FieldTable::SetFieldChecked(int n) {
    if (!Usable(n)) return;
    Slot& s = slots_[n];
    if (s.type == dtNone) s.type = dtCheckbox;
    if (s.type != dtCheckbox) return ReportBadFieldTag(n, "SetFieldChecked");
    if (!s.CheckedByte()) dataChanged_ = true;
    s.payload[0] = 1;
    int partner = PairPartner(n);
    if (partner == 0) return;
    // The partner is unchecked only when it can hold a check box; anything else is left alone.
    Slot& p = slots_[partner];
    if (p.type != dtNone && p.type != dtCheckbox) return ReportBadFieldTag(partner, "SetFieldChecked");
    if (p.CheckedByte()) dataChanged_ = true;
    p.payload[0] = 0;
}

void FieldTable::SetFieldUnchecked(int n) {
    if (!Usable(n)) return;
    Slot& s = slots_[n];
    if (s.type == dtNone) s.type = dtCheckbox;
    if (s.type != dtCheckbox) return ReportBadFieldTag(n, "SetFieldUnchecked");
    if (s.CheckedByte()) dataChanged_ = true;
    s.payload[0] = 0;
}

bool FieldTable::FieldChecked(int n) const {
    if (!Usable(n)) return false;
    const Slot& s = slots_[n];
    if (s.type != dtNone && s.type != dtCheckbox) {
        ReportBadFieldTag(n, "FieldChecked");
        return false;
    }
    return s.CheckedByte();
}

bool FieldTable::FieldNotChecked(int n) const {
    if (!Usable(n)) return false;
    const Slot& s = slots_[n];
    if (s.type != dtNone && s.type != dtCheckbox) {
        ReportBadFieldTag(n, "FieldNotChecked");
        return false;
    }
    return !s.CheckedByte();
}

void FieldTable::SetFieldType(int n, TDataType type) {
    if (!Usable(n)) return;
    Slot& s = slots_[n];
    if (IsNumberType(s.type) && IsNumberType(type)) {
        s.type = type;
        return;
    }
    s.Reset();
    s.type = type;
}

void FieldTable::ClearField(int n) {
    if (!Usable(n)) return;
    Slot& s = slots_[n];
    switch (s.type) {
    case dtString:
        if (s.String()) s.Reset();
        return;
    case dtSmallStr:
        s.payload[0] = 0;
        return;
    case dtCheckbox:
        s.payload[0] = 0;
        return;
    case dtList:
    case dtWorksheet:
        if (!std::holds_alternative<std::monostate>(s.owned)) s.Reset();
        return;
    default:
        s.payload.fill(0);
        s.owned = std::monostate{};
        return;
    }
}

void FieldTable::ClearAllFields() {
    if (released_) return;
    // The worksheet blocks hold copies of a worksheet's values; they are simply emptied.
    for (int n = 710; n <= 749; ++n) slots_[n].Reset();
    for (int n = 1100; n <= 1199; ++n) slots_[n].Reset();
    for (int n = 1; n <= kFieldCount; ++n) ClearField(n);
}

bool FieldTable::FieldEmpty(int n) const {
    if (!Usable(n)) return true;
    const Slot& s = slots_[n];
    switch (s.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        return std::fabs(s.Value()) < kEmptyThreshold;
    case dtString:
        return !s.String() || TrimBlanks(*s.String()).empty();
    case dtSmallStr:
        return TrimBlanks(s.SmallText()).empty();
    case dtCheckbox:
        return !s.CheckedByte();
    case dtList:
        return !s.List() || s.List()->empty();
    case dtWorksheet:
        return !s.Records() || s.Records()->empty();
    default:
        return true;
    }
}

std::string FieldTable::FieldAsText(int n) const {
    if (!Usable(n)) return {};
    const Slot& s = slots_[n];
    if (IsNumberType(s.type) && !(std::fabs(s.Value()) >= kEmptyThreshold)) return {};
    switch (s.type) {
    case dtNumeric:
        return FormatFixed(NearestEven(s.Value()), 0, 18);
    case dtCurrency:
        return FormatFixed(s.Value(), 0, 8);
    case dtCurrencyCnt:
        return FormatFixed(s.Value(), 2, 12);
    case dtString:
        return s.String() ? *s.String() : std::string();
    case dtSmallStr:
        return std::string(s.SmallText());
    case dtCheckbox:
        return s.CheckedByte() ? "X" : "";
    case dtList:
        return s.List() && !s.List()->empty() ? s.List()->front() : std::string();
    default:
        return {};
    }
}

std::string FieldTable::FieldAsLabelText(int n) const {
    const Slot& s = SlotAt(n);
    if (s.type != dtCurrency && s.type != dtCurrencyCnt) return FieldAsText(n);
    if (!(std::fabs(s.Value()) > kLabelBlankThreshold)) return {};
    return s.type == dtCurrency ? FormatMoney(s.Value(), 0, 8) : FormatMoney(s.Value(), 2, 10);
}

bool FieldTable::FieldAsTextEmpty(int n) const {
    if (!Usable(n)) return true;
    const Slot& s = slots_[n];
    switch (s.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        return !(std::fabs(s.Value()) >= kEmptyThreshold);
    case dtString:
        return !s.String() || s.String()->empty();
    case dtSmallStr:
        return s.SmallText().empty();
    case dtCheckbox:
        return !s.CheckedByte();
    case dtList:
        return !s.List() || s.List()->empty() || s.List()->front().empty();
    default:
        return true;
    }
}

CalendarDate FieldTable::GetFieldDate(int n, CalendarDate defaultDate) const {
    std::string text = GetFieldStr(n);
    if (DateTextBlank(text)) return defaultDate;
    return *CalendarDate::Parse(std::string_view(text).substr(0, 10));
}

void FieldTable::Release() {
    if (released_) return;
    ClearAllFields();
    slots_.clear();
    slots_.shrink_to_fit();
    released_ = true;
}

std::string WorksheetKindDescription(int kind) {
    std::string number = std::to_string(kind);
    switch (kind) {
    case 1: return "1 - Salary & Wages / Lump Sum";
    case 2: return "2 - ETP Statements";
    case 3: return "3 - Item 7 / D8 / T3";
    case 4: return "4 - Rental Statements";
    case 5: return "5 - Other Deductions";
    case 7: return "7 - Motor Vehicle";
    case 10: return "10 - D5 Depreciation - Non WRE";
    case 11: return "11 - Business PP Depreciation";
    case 12: return "12 - Business NPP Depreciation";
    default: break;
    }
    if (kind >= 180 && kind <= 199) return number + " - Rental Depreciation";
    if (kind >= 249 && kind <= 253) return number + " - D5 Depreciation - WRE";
    return number + " - not defined";
}

std::string BadFieldTagText(const FieldTable& table, int n, int worksheetKind, std::string_view operation) {
    std::string text = "DEBUG: bad field tag " + std::to_string(n);
    text += "  DataType = ";
    text += DataTypeName(table.FieldType(n));
    text += "  Contents = " + table.FieldAsText(n);
    text += "  Worksheet = " + WorksheetKindDescription(worksheetKind);
    text += "  ";
    text += operation;
    return text;
}

Extended TextToValue(std::string_view text, Extended defaultValue) {
    return ParseDecimal(text).value_or(defaultValue);
}

bool ClearFieldsConfirm(FieldTable& table, std::span<const int> fields, bool confirm, MessageService& messages) {
    bool anyData = std::any_of(fields.begin(), fields.end(), [&](int n) { return table.FieldHasData(n); });
    if (!anyData) return true;
    if (confirm) {
        MessageRequest request{std::string(kClearFieldsText), "Warning", MsgIcon::Warning, MsgButtons::YesNo,
                               MsgResult::No};
        if (messages.Show(request) != MsgResult::Yes) return false;
    }
    for (int n : fields) table.ClearField(n);
    return true;
}

} // namespace varlo
