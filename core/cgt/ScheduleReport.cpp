#include "cgt/ScheduleReport.h"

#include <cstdio>
#include <vector>

#include "base/Cp1252.h"
#include "base/DecimalText.h"
#include "base/Json.h"
#include "cgt/CgtSchedule.h"
#include "store/FieldNames.h"

namespace varlo {
namespace {

struct Label {
    int field;
    const char* words; // a heading when field is 0
};

constexpr Label kScheduleLabels[] = {
    {0, "Part A  Current year capital gains"},
    {711, "Shares and units, non-active: indexation method"},
    {712, "Shares and units, non-active: discount method"},
    {713, "Shares and units, non-active: other method"},
    {714, "Real estate, non-active: indexation method"},
    {715, "Real estate, non-active: discount method"},
    {716, "Real estate, non-active: other method"},
    {717, "Other CGT assets and events, non-active: indexation method"},
    {718, "Other CGT assets and events, non-active: discount method"},
    {719, "Other CGT assets and events, non-active: other method"},
    {720, "Collectables: indexation method"},
    {721, "Collectables: discount method"},
    {722, "Collectables: other method"},
    {723, "Shares and units, active: indexation method"},
    {724, "Shares and units, active: discount method"},
    {725, "Shares and units, active: other method"},
    {726, "Real estate, active: indexation method"},
    {727, "Real estate, active: discount method"},
    {728, "Real estate, active: other method"},
    {729, "Other CGT assets and events, active: indexation method"},
    {730, "Other CGT assets and events, active: discount method"},
    {731, "Other CGT assets and events, active: other method"},
    {732, "Total current year capital gains: indexation method"},
    {733, "Total current year capital gains: discount method"},
    {734, "Total current year capital gains: other method"},
    {0, "Part B  Current year capital losses"},
    {735, "Shares and units"},
    {736, "Real estate"},
    {737, "Other CGT assets and any other CGT events"},
    {738, "Total current year capital losses"},
    {0, "Part D  Capital losses applied"},
    {739, "Current year capital losses applied: indexation method"},
    {740, "Current year capital losses applied: discount method"},
    {741, "Current year capital losses applied: other method"},
    {742, "Current year capital losses applied: total"},
    {743, "Prior year net capital losses applied: indexation method"},
    {744, "Prior year net capital losses applied: discount method"},
    {745, "Prior year net capital losses applied: other method"},
    {746, "Prior year net capital losses applied: total"},
    {747, "Capital losses transferred in applied: indexation method"},
    {748, "Capital losses transferred in applied: discount method"},
    {749, "Capital losses transferred in applied: other method"},
    {1100, "Capital losses transferred in applied: total"},
    {1101, "Total capital losses applied: indexation method"},
    {1102, "Total capital losses applied: discount method"},
    {1103, "Total capital losses applied: other method"},
    {1104, "Total capital losses applied: total"},
    {0, "Part E  CYCG after applying capital losses"},
    {1105, "Non-active assets: indexation method"},
    {1106, "Non-active assets: discount method"},
    {1107, "Non-active assets: other method"},
    {1108, "Active assets: indexation method"},
    {1109, "Active assets: discount method"},
    {1110, "Active assets: other method"},
    {1111, "Total: indexation method"},
    {1112, "Total: discount method"},
    {1113, "Total: other method"},
    {0, "Part F  CGT discount"},
    {1114, "CGT discount on non-active assets"},
    {1115, "CGT discount on active assets"},
    {0, "Part G  Small business concessions"},
    {1116, "Small business active asset reduction: indexation method"},
    {1117, "Small business active asset reduction: discount method"},
    {1118, "Small business active asset reduction: other method"},
    {1119, "Small business retirement exemption: indexation method"},
    {1120, "Small business retirement exemption: discount method"},
    {1121, "Small business retirement exemption: other method"},
    {1122, "Small business roll-over: indexation method"},
    {1123, "Small business roll-over: discount method"},
    {1124, "Small business roll-over: other method"},
    {1125, "Total CGT discount and concessions: indexation method"},
    {1126, "Total CGT discount and concessions: discount method"},
    {1127, "Total CGT discount and concessions: other method"},
    {0, "Part H  Net capital gain"},
    {1128, "Net capital gain: indexation method"},
    {1129, "Net capital gain: discount method"},
    {1130, "Net capital gain: other method"},
    {1131, "Net capital gain"},
    {0, "Part I  Unapplied net capital losses carried forward"},
    {1132, "From collectables"},
    {1133, "From all other CGT assets and events"},
    {0, "Part J  Small business 15-year exemption"},
    {1134, "Exempt capital gains"},
    {1135, "CGT asset or CGT event code"},
    {0, "Part K  Scrip-for-scrip roll-over"},
    {1136, "Roll-over chosen: Yes"},
    {1167, "Roll-over chosen: No"},
    {1137, "Cost base of the interests exchanged"},
    {1138, "Market value of the replacement interests"},
    {1139, "Cash and other considerations"},
};

constexpr Label kReturnLabels[] = {
    {1578, "Net capital gain (this module)"},
    {1579, "Total current year capital gains (this module)"},
    {175, "Net capital losses carried forward"},
    {174, "Net capital gain"},
    {169, "Total current year capital gains"},
    {170, "CGT event during the year: Yes"},
    {171, "CGT event during the year: No"},
};

// A field's value as printed: amounts in their shortest text, check boxes as booleans, texts as they are.
struct Shown {
    bool empty = true;
    bool isCheck = false;
    bool checked = false;
    std::string text;
};

Shown Show(const Slot& s) {
    Shown out;
    if (s.type == dtCheckbox) {
        out.empty = false;
        out.isCheck = true;
        out.checked = s.CheckedByte();
        out.text = out.checked ? "Yes" : "No";
    } else if (IsNumberType(s.type)) {
        out.empty = false;
        out.text = FormatShown(s.Value());
    } else if (s.type == dtSmallStr) {
        out.text = std::string(s.SmallText());
        out.empty = out.text.empty();
    } else if (const std::string* str = s.String()) {
        out.text = *str;
        out.empty = out.text.empty();
    }
    return out;
}

// The schedule worksheet's slots by field, read from its records.
std::vector<Slot> ScheduleSlots(const FieldTable& fields) {
    std::vector<Slot> slots(FieldTable::kFieldCount + 1);
    if (const WorksheetList* records = fields.SlotAt(Worksheets::ListField(kScheduleKind)).Records())
        records->ForEachOf(1, [&](const WorksheetRecord& r) {
            if (Worksheets::InBlocks(r.field)) slots[r.field] = r.slot;
        });
    return slots;
}

std::string Line(int field, const char* words, const Shown& v) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "  %-5d %-60s %12s\n", field, words, v.text.c_str());
    return buf;
}

} // namespace

std::string ScheduleText(const FieldTable& fields) {
    std::vector<Slot> slots = ScheduleSlots(fields);
    std::string out;
    for (const Label& l : kScheduleLabels)
        out += l.field == 0 ? std::string(l.words) + "\n" : Line(l.field, l.words, Show(slots[l.field]));
    out += "Return\n";
    for (const Label& l : kReturnLabels) out += Line(l.field, l.words, Show(fields.SlotAt(l.field)));
    return out;
}

std::string ReturnTotalsText(const FieldTable& fields) {
    std::string out;
    char buf[160];
    for (const Label& l : kReturnLabels) {
        if (l.field == 171) continue; // the flag prints once, as Yes or No
        std::string_view words = l.words;
        std::string value;
        if (l.field == 170) {
            words = words.substr(0, words.find(':'));
            value = fields.FieldChecked(kFieldReturnEventYes) ? "Yes" : "No";
        } else {
            value = FormatShown(fields.GetFieldVal(l.field));
        }
        std::snprintf(buf, sizeof buf, "%-5d %-48.*s %s\n", l.field, static_cast<int>(words.size()), words.data(),
                      value.c_str());
        out += buf;
    }
    return out;
}

std::string ScheduleJson(const FieldTable& fields) {
    std::vector<Slot> slots = ScheduleSlots(fields);
    auto object = [](auto&& labels, auto&& slotOf) {
        std::string out = "{";
        bool first = true;
        for (const Label& l : labels) {
            if (l.field == 0) continue;
            Shown v = Show(slotOf(l.field));
            if (v.empty) continue;
            out += first ? "" : ", ";
            first = false;
            out += JsonQuote(std::to_string(l.field));
            out += ": ";
            out += v.isCheck ? std::string(v.checked ? "true" : "false") : JsonQuote(Cp1252ToUtf8(v.text));
        }
        return out + "}";
    };
    return "{\"schedule\": " + object(kScheduleLabels, [&](int n) -> const Slot& { return slots[n]; }) +
           ",\n \"return\": " + object(kReturnLabels, [&](int n) -> const Slot& { return fields.SlotAt(n); }) + "}\n";
}

} // namespace varlo
