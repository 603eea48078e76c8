// Whether the return's capital gains figures still follow from its answers: the year worked again on a copy
// and compared with the stored 1578, 1579, 175, 174 and 169, the return itself never touched.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Json.h"
#include "cgt/CgtSchedule.h"
#include "cgt/FiguresCheck.h"
#include "store/FieldNames.h"
#include "store/InterviewPosition.h"
#include "store/ReturnJson.h"
#include "store/Worksheets.h"

using namespace varlo;

namespace {

// A share sale stored the way the asset screens store it.
void AddShares(FieldTable& f, int number, const std::string& acquired, int cost, int proceeds) {
    Worksheets w(f);
    w.ClearWorksheetBlocks();
    f.SetFieldStr(710, "Co " + std::to_string(number));
    f.SetFieldStr(714, "SN");
    f.SetFieldStr(726, acquired);
    f.SetFieldStr(739, "15/09/2004");
    f.SetFieldVal(742, Extended(proceeds));
    f.SetFieldLst(737, {"1 - Purchase/Acquisition cost", acquired, "", "shares", std::to_string(cost) + ".00", "", "", ""});
    w.StoreWorksheetAndEnd(451, number);
}

// Two discount gains and a loss, prior-year losses, the program's choices stored, and the year worked out as
// leaving the choice table does.
FieldTable ComputedYear() {
    FieldTable f;
    AddShares(f, 1, "15/08/2002", 1000, 3000);
    AddShares(f, 2, "15/08/2002", 2000, 2500);
    AddShares(f, 3, "15/08/2003", 4000, 3000);
    f.SetFieldVal(921, Extended(200));
    Worksheets w(f);
    EXPECT_FALSE(RecalculateYear(f, w, true));
    return f;
}

std::string Bytes(const FieldTable& f) { return DumpReturnJson(f, InterviewPosition{}); }

} // namespace

TEST(FiguresCheck, ComparesTheStoredFiguresWithTheYearWorkedAgain) {
    struct Case {
        const char* what;
        std::function<void(FieldTable&)> change;
        std::vector<int> differing; // empty: up to date
        const char* refusal = nullptr;
    } cases[] = {
        {"as computed", [](FieldTable&) {}, {}},
        {"proceeds changed on an asset",
         [](FieldTable& f) {
             Worksheets w(f);
             w.LoadWorksheet(451, 1);
             f.SetFieldVal(742, Extended(5000));
             w.StoreWorksheetAndEnd(451, 1);
         },
         {1578, 1579, 174, 169}},
        {"the host's own net capital gain", [](FieldTable& f) { f.SetFieldVal(1557, Extended(100)); }, {174}},
        {"prior-year losses now fewer than applied", [](FieldTable& f) { f.SetFieldVal(921, Extended(100)); }, {},
         "Other losses applied cannot be more than available."},
        {"a stored figure changed by hand", [](FieldTable& f) { f.SetFieldVal(175, Extended(1)); }, {175}},
        {"a new sale that may use either method", [](FieldTable& f) { AddShares(f, 4, "15/03/1987", 1000, 2000); },
         {}, "You must choose the method you wish to use."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldTable f = ComputedYear();
        c.change(f);
        std::string before = Bytes(f);
        FiguresCheck check = CheckReturnFigures(f);
        EXPECT_EQ(Bytes(f), before) << "the check works on a copy";
        std::vector<int> differing;
        for (const FiguresCheck::Difference& d : check.differences) differing.push_back(d.field);
        EXPECT_EQ(differing, c.differing);
        ASSERT_EQ(check.refusal.has_value(), c.refusal != nullptr);
        if (c.refusal) {
            EXPECT_EQ(check.refusal->message, c.refusal);
        }
        EXPECT_EQ(check.UpToDate(), c.differing.empty() && !c.refusal);
    }
}

TEST(FiguresCheck, NeverComputedYears) {
    // Nothing to report and nothing reported: the empty return is up to date.
    EXPECT_TRUE(CheckReturnFigures(FieldTable{}).UpToDate());
    // A sale entered and the choice table never reached: its gain is not on the return yet.
    FieldTable f;
    AddShares(f, 1, "15/08/2002", 1000, 3000);
    FiguresCheck check = CheckReturnFigures(f);
    ASSERT_FALSE(check.UpToDate());
    ASSERT_FALSE(check.differences.empty());
    EXPECT_EQ(check.differences.front().field, 1578);
    EXPECT_EQ(check.differences.front().stored, 0);
    EXPECT_EQ(check.differences.front().now, 1000);
}

TEST(FiguresCheck, TextAndJsonForTheDump) {
    FiguresCheck fresh;
    EXPECT_EQ(FiguresCheckText(fresh), "figures up to date\n");
    EXPECT_EQ(FiguresCheckJson(fresh), "\"figures\": {\"upToDate\": true, \"differences\": []}");

    FiguresCheck stale;
    // The explicit zero shows as the 0 the screens show.
    stale.differences = {{1578, kExplicitZero, Extended(1485)}, {175, Extended(250), Extended(0)}};
    EXPECT_EQ(FiguresCheckText(stale), "figures out of date: 1578 stored 0, now 1485; 175 stored 250, now 0\n");
    EXPECT_EQ(FiguresCheckJson(stale),
              "\"figures\": {\"upToDate\": false, \"differences\": [{\"field\": 1578, \"stored\": \"0\", \"now\": "
              "\"1485\"}, {\"field\": 175, \"stored\": \"250\", \"now\": \"0\"}]}");

    FiguresCheck refused;
    refused.refusal = TableRefusal{"Check Capital losses transferred in applied.\rTotal \"applied\" are 5", 0, 0};
    EXPECT_EQ(FiguresCheckText(refused), "figures out of date: the choice table refuses: Check Capital losses "
                                         "transferred in applied. Total \"applied\" are 5\n");
    EXPECT_EQ(FiguresCheckJson(refused),
              "\"figures\": {\"upToDate\": false, \"refusal\": \"Check Capital losses transferred in applied. Total "
              "\\\"applied\\\" are 5\", \"differences\": []}");
}

// The names the core uses for the return's fields hold the types the year's calculation gives those fields: a
// name put on the wrong number shows here as a field of another type.
TEST(FieldNames, ReturnFieldsHoldTheirTypesAfterAYear) {
    FieldTable f = ComputedYear();
    for (const NamedField& named : kNamedReturnFields) {
        EXPECT_TRUE(FieldTable::ValidField(named.number)) << named.number;
        EXPECT_EQ(f.FieldType(named.number), named.type) << named.number;
    }
    for (std::size_t i = 0; i < kNamedReturnFields.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(kNamedReturnFields[i].number, kNamedReturnFields[j].number);
}

// Every name on the years the command-line tests work, once worked again: wherever a named field holds a
// value, in the return, in each asset worksheet or in the schedule, it holds the type the name gives it. A
// name put on a neighbouring number (a date beside an amount, a list beside a check box) shows here.
TEST(FieldNames, StoredFieldsHoldTheTypesTheirNamesGive) {
    struct Place {
        const char* what;
        std::vector<std::pair<int, int>> worksheets; // kind, number; none: the return itself
        const NamedField* first;
        std::size_t count;
    };
    for (const char* year : {"year", "lyn", "kathleen", "small_business", "losses", "loss_only", "cancel"}) {
        SCOPED_TRACE(year);
        std::ifstream in(std::string(VARLO_RECALC_DIR) + "/" + year + ".json", std::ios::binary);
        ASSERT_TRUE(in) << "fixture";
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::optional<JsonValue> json = ParseJson(text.str(), error);
        ASSERT_TRUE(json) << error;
        FieldTable f;
        InterviewPosition ignored;
        ASSERT_TRUE(LoadReturnJson(*json, f, ignored, error)) << error;
        Worksheets w(f);
        (void)RecalculateYear(f, w, true); // a refusal keeps what the assets stored
        std::vector<std::pair<int, int>> assets;
        for (int kind = 451; kind <= 462; ++kind)
            for (int number = 1; number <= w.WorksheetCount(kind); ++number)
                assets.push_back({kind, number});
        const Place places[] = {
            {"return", {}, kNamedReturnFields.data(), kNamedReturnFields.size()},
            {"asset", assets, kNamedAssetFields.data(), kNamedAssetFields.size()},
            {"schedule", {{kScheduleKind, 1}}, kNamedScheduleFields.data(), kNamedScheduleFields.size()},
        };
        for (const Place& place : places) {
            SCOPED_TRACE(place.what);
            auto check = [&] {
                for (const NamedField* named = place.first; named != place.first + place.count; ++named) {
                    TDataType type = f.FieldType(named->number);
                    if (type != dtNone)
                        EXPECT_EQ(DataTypeName(type), DataTypeName(named->type)) << named->number;
                }
            };
            if (place.worksheets.empty()) check();
            for (auto [kind, number] : place.worksheets) {
                SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(number));
                w.LoadWorksheet(kind, number);
                check();
                w.ClearWorksheetBlocks();
            }
        }
    }
}
