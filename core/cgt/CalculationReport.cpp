#include "cgt/CalculationReport.h"

#include <cstdio>
#include <vector>

#include "base/Cp1252.h"
#include "base/DecimalText.h"
#include "base/Json.h"

namespace varlo {
namespace {

struct FieldLabel {
    int field;
    const char* label;
    int columns; // for lists: texts per row
};

constexpr FieldLabel kLabels[] = {
    {714, "asset type", 0},
    {716, "cost for the indexed gain", 0},
    {717, "cost for the discount gain", 0},
    {718, "cost for the other gain", 0},
    {747, "cost for the loss", 0},
    {749, "indexed gain before the component", 0},
    {1101, "base date", 0},
    {1102, "asset register", 11},
    {1105, "CGT worksheet", 12},
    {1106, "total net amount not indexed", 0},
    {1107, "total cost base indexed", 0},
    {1108, "total reduced amount", 0},
    {1109, "balancing adjustment discount", 0},
    {1110, "balancing adjustment indexed", 0},
    {1111, "balancing adjustment reduced", 0},
    {1112, "cost base discount/non-indexed", 0},
    {1113, "cost base indexed", 0},
    {1114, "reduced cost base", 0},
    {1115, "non-assessable adjustment discount", 0},
    {1116, "non-assessable adjustment indexed", 0},
    {1117, "non-assessable adjustment reduced", 0},
    {1118, "adjusted cost base discount", 0},
    {1119, "adjusted cost base indexed", 0},
    {1120, "adjusted reduced cost base", 0},
    {1121, "date of CGT event", 0},
    {1122, "index number of the event", 0},
    {1123, "capital proceeds", 0},
    {1124, "percentage disposed of", 0},
    {1125, "days not exempt", 0},
    {1126, "total days", 0},
    {1127, "discount gain before the use", 0},
    {1128, "other gain before the use", 0},
    {1130, "indexation method: proceeds", 0},
    {1131, "indexation method: cost base", 0},
    {1132, "indexation method: capital gain", 0},
    {1133, "discount method: proceeds", 0},
    {1134, "discount method: cost base", 0},
    {1135, "discount method: capital gain", 0},
    {1136, "other method: proceeds", 0},
    {1137, "other method: cost base", 0},
    {1138, "other method: capital gain", 0},
    {1139, "loss: reduced cost base", 0},
    {1140, "loss: capital proceeds", 0},
    {1141, "capital loss", 0},
    {1142, "outcome message", 0},
    {1143, "method choice message", 0},
    {1144, "loss before the use", 0},
    {1151, "payments: cost bases struck at", 0},
    {1152, "payments: cost base non-indexed", 0},
    {1153, "payments: cost base indexed", 0},
    {1154, "payments: reduced cost base", 0},
    {1155, "payments: discount gain this year", 0},
    {1156, "payments: discount gain prior years", 0},
    {1157, "payments: indexed gain this year", 0},
    {1158, "payments: indexed gain prior years", 0},
    {1159, "payments: other gain this year", 0},
    {1160, "payments: other gain prior years", 0},
    {1166, "adjusted indexed gain", 0},
    {1196, "has capital proceeds", 0},
    {1198, "payment gain this year", 0},
    {1199, "non-assessable payments worksheet", 23},
};

// Every field the calculation stores, in a table of its own: what it holds there is what it stores.
FieldTable StoredFields(const WorksheetCalculation& c) {
    FieldTable t;
    if (c.payments) StorePaymentsWorksheet(t, *c.payments);
    if (c.asset) StoreAssetCalculation(t, *c.asset);
    if (c.receipt) StoreReceiptCalculation(t, c.kind, *c.receipt);
    return t;
}

std::vector<std::string> Unavailable(const WorksheetCalculation& c) {
    std::vector<std::string> out;
    if (!c.asset) return out;
    if (!c.asset->indexed.enabled) out.push_back("indexed");
    if (!c.asset->discount.enabled) out.push_back("discount");
    if (!c.asset->other.enabled) out.push_back("other");
    if (!c.asset->loss.enabled) out.push_back("loss");
    return out;
}

std::string JsonString(std::string_view cp1252) { return JsonQuote(Cp1252ToUtf8(cp1252)); }

std::string Amount(Extended v) { return FormatShown(v); }

std::string JsonFieldValue(const FieldTable& t, const FieldLabel& f) {
    TDataType type = t.FieldType(f.field);
    if (IsNumberType(type)) return JsonString(Amount(t.GetFieldVal(f.field)));
    if (type == dtCheckbox) return t.FieldChecked(f.field) ? "true" : "false";
    if (type != dtList) return JsonString(t.GetFieldStr(f.field));
    const StringList* list = t.GetFieldLst(f.field);
    std::string out = "[";
    for (std::size_t i = 0; list && i < list->size(); i += f.columns) {
        out += i ? ", [" : "[";
        for (int c = 0; c < f.columns && i + c < list->size(); ++c) out += (c ? ", " : "") + JsonString((*list)[i + c]);
        out += "]";
    }
    return out + "]";
}

std::string Bool(bool b) { return b ? "true" : "false"; }

} // namespace

std::string CalculationText(const WorksheetCalculation& c) {
    std::string out = std::to_string(c.kind) + ":" + std::to_string(c.number) + " " + c.name + "\n";
    if (c.asset) {
        out += "years held " + std::to_string(c.asset->yearsHeld) + "; indexation " +
               (c.asset->noIndexation ? "not available" : "available") + "; discount " +
               (c.asset->noDiscount ? "not available" : "available");
        std::vector<std::string> off = Unavailable(c);
        for (std::size_t i = 0; i < off.size(); ++i) out += (i ? ", " : "; unavailable: ") + off[i];
        out += "\n";
        if (const auto& p = c.asset->partDisposal)
            out += "left after the part disposal: indexed " + Amount(p->indexed) + ", discount/non-indexed " +
                   Amount(p->discount) + ", reduced " + Amount(p->reduced) + "\n";
    }
    if (c.payments) out += "payments processed " + std::to_string(c.payments->paymentsProcessed) + "\n";
    FieldTable t = StoredFields(c);
    for (const FieldLabel& f : kLabels) {
        TDataType type = t.FieldType(f.field);
        if (type == dtNone) continue;
        char head[64];
        std::snprintf(head, sizeof head, "%-5d %-38s ", f.field, f.label);
        out += head;
        if (IsNumberType(type)) {
            out += Amount(t.GetFieldVal(f.field)) + "\n";
        } else if (type == dtCheckbox) {
            out += t.FieldChecked(f.field) ? "X\n" : "-\n";
        } else if (type == dtList) {
            const StringList* list = t.GetFieldLst(f.field);
            std::size_t rows = list ? (list->size() + f.columns - 1) / f.columns : 0;
            out += std::to_string(rows) + " rows\n";
            for (std::size_t i = 0; list && i < list->size(); i += f.columns) {
                out += "      ";
                for (int col = 0; col < f.columns && i + col < list->size(); ++col)
                    out += (col ? " | " : "") + (*list)[i + col];
                out += "\n";
            }
        } else {
            out += t.GetFieldStr(f.field) + "\n";
        }
    }
    return out;
}

std::string CalculationJson(const WorksheetCalculation& c) {
    std::string out = "{\"kind\": " + std::to_string(c.kind) + ", \"number\": " + std::to_string(c.number) +
                      ", \"name\": " + JsonString(c.name);
    if (c.asset) {
        out += ", \"yearsHeld\": " + std::to_string(c.asset->yearsHeld) +
               ", \"noIndexation\": " + Bool(c.asset->noIndexation) + ", \"noDiscount\": " + Bool(c.asset->noDiscount) +
               ", \"unavailable\": [";
        std::vector<std::string> off = Unavailable(c);
        for (std::size_t i = 0; i < off.size(); ++i) out += (i ? ", " : "") + JsonString(off[i]);
        out += "]";
        if (const auto& p = c.asset->partDisposal)
            out += ", \"partDisposal\": {\"indexed\": " + JsonString(Amount(p->indexed)) +
                   ", \"discount\": " + JsonString(Amount(p->discount)) +
                   ", \"reduced\": " + JsonString(Amount(p->reduced)) + "}";
    }
    if (c.payments) out += ", \"payments\": {\"processed\": " + std::to_string(c.payments->paymentsProcessed) + "}";
    out += ", \"fields\": {";
    FieldTable t = StoredFields(c);
    bool first = true;
    for (const FieldLabel& f : kLabels) {
        if (t.FieldType(f.field) == dtNone) continue;
        out += (first ? "\"" : ", \"") + std::to_string(f.field) + "\": " + JsonFieldValue(t, f);
        first = false;
    }
    return out + "}}\n";
}

} // namespace varlo
