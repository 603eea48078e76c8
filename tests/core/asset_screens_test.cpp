// The rules of the asset interview screens without a window: per-kind set-up, each screen's validation
// as a table of cases (the first failing check wins, with its exact text and the control it names), the
// enabling and coupling rules and where Next leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "cgt/AssetVocabulary.h"
#include "controls/GridList.h"
#include "interview/AssetRegistration.h"
#include "interview/AssetScreenKinds.h"
#include "interview/CgtEventEntry.h"
#include "interview/CostBaseEntry.h"
#include "interview/CostElements.h"
#include "interview/DeferralQuestions.h"
#include "interview/InterviewRoute.h"
#include "store/FieldTable.h"

using namespace varlo;

namespace {

// Cases use 0 for an amount left blank, because SetAmount skips it, and Z for a zero that was
// typed in. The zero-refusal cases and the accepted zero proceeds depend on Z reaching the table
// where 0 does not.
constexpr Extended Z = kExplicitZero;

// A refusal as the tables spell it: nullptr message for none.
struct Expected {
    // A null message means the case expects no refusal at all. The remaining fields are then
    // ignored.
    const char* message = nullptr;
    const char* control = "";
    // Refusals that are not tied to a grid cell report -1 for both row and column. Grid refusals
    // count rows from 1: the first row, written at index 0, is reported as row 1.
    int row = -1, column = -1;
    bool question = false; // a Yes/No question rather than a refusal
};

// Compares every field of a refusal, so a table entry pins the exact text, the control focused,
// the grid cell and whether it is a Yes/No question. The streamed message on the no-refusal path
// is evaluated only when that expectation fails, which is exactly when got holds a refusal, so the
// dereference is never reached on an empty result.
void ExpectRefusal(const Validation& got, const Expected& want) {
    if (!want.message) {
        EXPECT_FALSE(got.has_value()) << got->message;
        return;
    }
    // ASSERT rather than EXPECT: it leaves the function at once, so the dereferences below never
    // run on an empty Validation.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->message, want.message);
    EXPECT_EQ(got->control, want.control);
    EXPECT_EQ(got->row, want.row);
    EXPECT_EQ(got->column, want.column);
    EXPECT_EQ(got->question, want.question);
}

// Writes only non-empty text, so a case's default "" leaves the field absent rather than stored as
// an empty string.
void SetDate(FieldTable& t, int n, const char* text) {
    if (*text) t.SetFieldStr(n, text);
}
// 0 stands for a blank amount and is never written; Z is written like any other value.
void SetAmount(FieldTable& t, int n, Extended v) {
    if (v != 0) t.SetFieldVal(n, v);
}
// Only ever sets a checkbox, never clears one, so an unchecked box in a case is simply a field
// that is never touched.
void Check(FieldTable& t, int n, bool on) {
    if (on) t.SetFieldChecked(n);
}

// Expected holds raw pointers, so the messages are copied into strings that live for the whole
// run; the tables take c_str() of these strings.
const std::string kEarlyA(kEarlyDateMessageA);
const std::string kEarlyB(kEarlyDateMessageB);
const std::string kLateEvent(kLateEventMessage);
const std::string kEarlyEvent(kEarlyEventQuestion);
// The question an event before the income year asks once everything else passed.
const Expected kAskKeep{kEarlyEvent.c_str(), "DateofCGTEventEdit", -1, -1, true};

} // namespace

// --- per-kind set-up

TEST(AssetScreenKinds, ScreensBelongToTheirKind) {
    // Pairs of screen and the kind it belongs to, covering the first and last screen of each
    // range. For example, 2009 through 2017 all give 451 when the frame passes kind 0.
    const std::pair<int, int> cases[] = {{2009, 451}, {2016, 451}, {2017, 451}, {2022, 452}, {2030, 452},
                                         {2035, 454}, {2041, 454}, {2045, 458}, {2050, 458}, {2055, 455},
                                         {2061, 455}, {2065, 456}, {2071, 456}, {2075, 457}};
    for (auto [screen, kind] : cases) EXPECT_EQ(AssetScreenKind(0, screen), kind) << screen;
    // A non-zero kind from the frame is returned as it is, even for a screen that lies in another
    // kind's range.
    EXPECT_EQ(AssetScreenKind(461, 2009), 461) << "the frame's kind wins";
    EXPECT_EQ(AssetScreenKind(0, 2055), 455);
}

TEST(AssetScreenKinds, EveryDefaultTypeIsTheKindsNonActiveItem) {
    // Kinds paired with the item their default type must name. Kinds 455 and 462 are checked on
    // their own below.
    const std::pair<int, const char*> defaults[] = {
        {451, "SN - Non-active asset - Shares"},
        {452, "UN - Non-active asset - Units in a unit trust"},
        {453, "ON - Non-active asset - Other asset or CGT event"},
        {454, "RN - Non-active asset - Real estate"},
        {456, "ON - Non-active asset - Other asset or CGT event"},
        {457, "ON - Non-active asset - Other asset or CGT event"},
        {458, "ON - Non-active asset - Other asset or CGT event"},
        {461, "ON - Non-active asset - Other asset or CGT event"},
    };
    for (auto [kind, item] : defaults) {
        const RegistrationSetup& s = RegistrationSetupFor(kind);
        // Guards the index on the next line, since a default of -1 would read before the start of
        // types.
        ASSERT_GE(s.defaultType, 0) << kind;
        EXPECT_EQ(s.types[s.defaultType], item) << kind;
    }
    // 455 starts with no type chosen, which is why the registration table expects a type refusal
    // for it. 462 offers no types but still has an examples jump.
    EXPECT_EQ(RegistrationSetupFor(455).defaultType, -1) << "personal use assets have no default";
    EXPECT_EQ(RegistrationSetupFor(455).types[0], "A  - Collectables");
    EXPECT_TRUE(RegistrationSetupFor(462).types.empty());
    EXPECT_EQ(RegistrationSetupFor(462).examplesJump, 318);
}

TEST(AssetScreenKinds, RegistrationSectionsAndJumps) {
    // One row per kind: the expected acquisition and depreciation sections, the examples jump
    // target, and whether the screen asks for a date.
    struct Case {
        int kind, acquisition, depreciation, jump;
        bool asksDate;
    } cases[] = {{451, 1, 0, 192, true}, {452, 1, 0, 194, true}, {453, 1, 0, 194, false}, {454, 1, 0, 256, true},
                 {455, 1, 0, 307, true}, {456, 2, 0, 318, true}, {458, 3, 1, 354, true},  {461, 1, 2, 318, true}};
    for (const Case& c : cases) {
        const RegistrationSetup& s = RegistrationSetupFor(c.kind);
        EXPECT_EQ(s.acquisitionSection, c.acquisition) << c.kind;
        EXPECT_EQ(s.depreciationSection, c.depreciation) << c.kind;
        EXPECT_EQ(s.examplesJump, c.jump) << c.kind;
        EXPECT_EQ(s.asksDate, c.asksDate) << c.kind;
    }
    // The other-asset kind 461 offers eleven types.
    EXPECT_EQ(RegistrationSetupFor(461).types.size(), 11u);
}

TEST(AssetScreenKinds, ListsHoldKnownCodes) {
    for (int kind : {451, 452, 454, 455, 456, 457, 458, 461}) {
        SCOPED_TRACE(kind);
        // Each event item's code must have CGT event text, and each type item's code must be
        // either active or non-active. ItemCode yields the code before the dash, for example "1D"
        // from "1D - Instalment payment", as the kCodes comparison relies on.
        for (std::string_view item : EventSetupFor(kind).events) EXPECT_FALSE(CgtEventText(ItemCode(item)).empty()) << item;
        for (std::string_view item : EventSetupFor(kind).types) {
            std::string code = ItemCode(item);
            EXPECT_TRUE(IsActiveAsset(code) || IsNonActiveAsset(code)) << item;
        }
        for (std::string_view item : CostElementPicklist(kind)) {
            // The only cost-element codes any kind's picklist may offer.
            static const std::string_view kCodes[] = {"1", "1D", "2A", "2B", "3A", "3B", "4", "5", "6C", "6R"};
            EXPECT_NE(std::find(std::begin(kCodes), std::end(kCodes), ItemCode(item)), std::end(kCodes)) << item;
        }
    }
    EXPECT_EQ(EventSetupFor(451).events.front(), "A1 - Disposal of a CGT asset");
    EXPECT_EQ(EventSetupFor(461).yellowSection, 2);
    EXPECT_EQ(CostElementPicklist(451)[1], "1D - Instalment payment");
    EXPECT_EQ(CostElementPicklist(452)[1], "1D - Purchase by instalments");
    EXPECT_EQ(CostElementPicklist(455).size(), 5u);
    EXPECT_EQ(CostElementPicklist(458).size(), 9u);
    // The item text keeps two spaces after the dash; ClearsExclusions below is called with the
    // same spelling.
    EXPECT_EQ(CostElementPicklist(461)[9], "6R -  Adjustments to the reduced cost base");
}

TEST(AssetScreenKinds, HintSectionFollowsTheColumn) {
    // Columns 0 through 7 index the two expected arrays. Shares and 461 give column+1, while real
    // estate and 458 send column 1 to section 9 instead of 2.
    const int columns[] = {0, 1, 2, 3, 4, 5, 6, 7};
    const int shares[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const int realEstate[] = {1, 9, 3, 4, 5, 6, 7, 8};
    for (int c : columns) {
        EXPECT_EQ(CostElementHintSection(451, c), shares[c]);
        EXPECT_EQ(CostElementHintSection(461, c), shares[c]);
        EXPECT_EQ(CostElementHintSection(454, c), realEstate[c]);
        EXPECT_EQ(CostElementHintSection(458, c), realEstate[c]);
    }
}

// --- registration

TEST(AssetRegistration, ValidationInOrder) {
    // The table shows the order of checks. A wholly empty screen passes, and a blank date mask or
    // whitespace-only description counts as empty. The description is asked for first, then a
    // missing type (only for 455, which has no default), then the date. The early-date limit lies
    // between 01/01/1985, which is refused, and 20/09/1985, which passes. Kind 453 does not ask
    // for a date, so a missing date is not refused there.
    struct Case {
        int kind;
        const char* description;
        const char* type;
        const char* date;
        Expected want = {};
    } cases[] = {
        {451, "Bhp Shares", "SA", "15/03/1998", {}},
        {451, "Bhp Shares", "SA", "01/01/1985", {kEarlyA.c_str(), "DateofAcqEdit"}},
        {451, "Bhp Shares", "", "01/01/1985", {kEarlyA.c_str(), "DateofAcqEdit"}},
        {451, "Bhp Shares", "SA", "20/09/1985", {}},
        {451, "Bhp Shares", "SA", "", {"You must enter the acquisition date.", "DateofAcqEdit"}},
        {455, "Painting", "", "01/01/2000", {"You must select the Asset/Event type from the drop down box.", "TypeTextComboBox"}},
        {455, "Painting", "", "", {"You must select the Asset/Event type from the drop down box.", "TypeTextComboBox"}},
        {451, "", "", "", {}},
        {451, "   ", "", "  /  /    ", {}},
        {451, "", "SA", "", {"You must enter a description for this asset/event.", "DescEdit"}},
        {451, "  ", "", "01/01/2000", {"You must enter a description for this asset/event.", "DescEdit"}},
        {453, "Family Trust", "OA", "", {}},
        {453, "", "", "01/01/2000", {}},
    };
    // Each case gets a fresh table, and all three fields are written even when empty, unlike the
    // SetDate helper.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.description) + "|" + c.type + "|" + c.date);
        FieldTable t;
        t.SetFieldStr(710, c.description);
        t.SetFieldStr(714, c.type);
        t.SetFieldStr(726, c.date);
        ExpectRefusal(ValidateRegistration(t, c.kind), c.want);
    }
}

// An empty screen may move on. A type without a description is refused, and adding a description
// lifts the refusal.
TEST(AssetRegistration, NextRefusesATypeOrDateWithoutADescription) {
    FieldTable t;
    EXPECT_FALSE(RegistrationNextRefusal(t, 451));
    t.SetFieldStr(714, "SA");
    ExpectRefusal(RegistrationNextRefusal(t, 451),
                  {"You must select a curent worksheet or enter a description for this asset/event.", "DescEdit"});
    t.SetFieldStr(710, "Bhp");
    EXPECT_FALSE(RegistrationNextRefusal(t, 451));
}

TEST(AssetRegistration, AnEmptyDescriptionSkipsToTheAnotherEventQuestion) {
    // Each tuple is the screen, the kind and the screen Next reaches when the description is
    // empty. A filled description always moves on by exactly one screen.
    const std::tuple<int, int, int> skips[] = {{2009, 451, 2017}, {2022, 452, 2030}, {2035, 454, 2041},
                                               {2045, 458, 2051}, {2055, 455, 2061}, {2065, 456, 2071},
                                               {2009, 461, 2014}, {2009, 0, 2010}};
    for (auto [screen, kind, target] : skips) {
        EXPECT_EQ(RegistrationNextScreen(screen, kind, true), target) << kind;
        EXPECT_EQ(RegistrationNextScreen(screen, kind, false), screen + 1) << kind;
    }
}

// --- section 2 cost base

TEST(CostBaseEntry, ValidationInOrder) {
    // The defaults give an "SA" asset with the state flags {true, false, true} and every date and
    // amount blank, so each case sets only what its check needs.
    struct Case {
        const char* rollover = "";
        Extended indexed = 0, nonIndexed = 0, reduced = 0;
        const char* effective = "";
        const char* acquired = "";
        bool legalYes = false, legalNo = false;
        CostBaseState state{true, false, true};
        const char* type = "SA";
        Expected want = {};
    } cases[] = {
        {.rollover = "01/01/1995", .want = {"You must enter the cost base of the asset at the time of roll-over.", "AssetIndCostBaseEdit"}},
        {.rollover = "01/01/2001", .state = {false, false, true},
         .want = {"You must enter the cost base of the asset at the time of roll-over.", "AssetDisCostBaseEdit"}},
        {.indexed = 1000, .nonIndexed = Z, .effective = "01/01/1995",
         .want = {"You cannot enter a value of zero. If you do not wish to use the discount method then leave blank.", "AssetDisCostBaseEdit"}},
        {.indexed = Z, .nonIndexed = 1000, .effective = "01/01/1995",
         .want = {"You cannot enter a value of zero. If you do not wish to use indexation then leave blank.", "AssetIndCostBaseEdit"}},
        {.rollover = "21/09/1999", .nonIndexed = 500, .reduced = 500, .effective = "01/01/2001",
         .want = {"If acquisition date was 21/09/1999, you must answer Yes or No.", "PreLegalYesCheckBox"}},
        {.rollover = "21/09/1999", .indexed = 500, .nonIndexed = 500, .reduced = 500, .effective = "01/01/2001", .legalNo = true},
        {.rollover = "01/01/1995", .nonIndexed = 500, .reduced = 500, .effective = "01/01/2001", .state = {true, false, false},
         .want = {"If acquisition date is present, you must advise if asset was inherited.", "DeceasedCheckBoxNo"}},
        {.rollover = "01/01/1980", .nonIndexed = 500, .reduced = 500, .effective = "01/01/2001",
         .want = {kEarlyB.c_str(), "DateofRolloverEdit"}},
        {.rollover = "01/01/1995", .nonIndexed = 500, .effective = "01/01/2001",
         .want = {"You must enter the reduced cost base of the asset at the time of roll-over.", "AssetRedCostBaseEdit"}},
        {.rollover = "01/01/1995", .nonIndexed = 500, .effective = "01/01/2001", .type = "P "},
        {.rollover = "01/06/1996", .nonIndexed = 500, .reduced = 500, .effective = "01/07/1996", .acquired = "01/01/1996",
         .want = {"Check dates. The date of acquisition of the asset that was rolled over\rcannot be later than the date you acquired the current asset.",
                  "DateofRolloverEdit"}},
        {.rollover = "21/09/1999", .indexed = 500, .nonIndexed = 500, .reduced = 500, .effective = "01/01/2001", .legalYes = true,
         .want = {"Cannot have a Indexed cost base if the date original asset acquired was after 21/09/1999.", "AssetIndCostBaseEdit"}},
        {.rollover = "01/01/2000", .indexed = 500, .nonIndexed = 500, .reduced = 500, .effective = "01/01/2001",
         .state = {false, true, false},
         .want = {"Cannot have a Indexed cost base if the date original asset acquired was after 21/09/1999.", "AssetDisCostBaseEdit"}},
        {.nonIndexed = 500, .want = {"You must enter the effective date of the cost base and reduced cost base.", "EffectiveDateEdit"}},
        {.reduced = 500, .want = {"You must enter the effective date of the cost base and reduced cost base.", "EffectiveDateEdit"}},
        {.nonIndexed = 500, .effective = "01/01/1990", .acquired = "01/06/1995",
         .want = {"The effective date of the cost base cannot be earlier than the date of acquisition.", "EffectiveDateEdit"}},
        {.nonIndexed = 500, .effective = "01/07/2001", .acquired = "01/01/2001", .state = {false, false, false}},
        {.effective = "01/07/2001", .acquired = "01/01/2001"},
    };
    // Extended is cast to double so std::to_string can format it in the trace.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rollover) + " " + c.effective + " " + std::to_string(static_cast<double>(c.indexed)) +
                     "/" + std::to_string(static_cast<double>(c.nonIndexed)) + "/" +
                     std::to_string(static_cast<double>(c.reduced)));
        FieldTable t;
        // A description is always set, since without one ValidateCostBase checks nothing (see the
        // next test).
        t.SetFieldStr(710, "Inherited house");
        t.SetFieldStr(714, c.type);
        // The helpers leave blank case values absent, so "not entered" is tested as a missing
        // field rather than as an empty one.
        SetDate(t, 726, c.acquired);
        SetDate(t, 729, c.effective);
        SetDate(t, 730, c.rollover);
        Check(t, 732, c.legalYes);
        Check(t, 733, c.legalNo);
        SetAmount(t, 734, c.indexed);
        SetAmount(t, 735, c.nonIndexed);
        SetAmount(t, 736, c.reduced);
        // Some pairs of cases differ in one input only. The "P " type drops the reduced cost base
        // requirement that refuses the identical "SA" case. A legal-time No with 21/09/1999
        // passes, while a Yes with an indexed amount is refused. The same missing-amount refusal
        // names the indexed or the non-indexed edit depending on the case's date and state.
        ExpectRefusal(ValidateCostBase(t, c.state), c.want);
    }
}

// An early rollover date that would otherwise be refused passes, because the name field is empty.
TEST(CostBaseEntry, NothingIsCheckedWithoutAnAssetName) {
    FieldTable t;
    t.SetFieldStr(730, "01/01/1980");
    EXPECT_FALSE(ValidateCostBase(t, {}));
}

// For each case: the acquisition date, whether box 728 is checked, the rollover date, whether box
// 733 is checked, and whether the indexed cost base opens.
TEST(CostBaseEntry, IndexedCostBaseOpensForAnAssetHeldBeforeIndexationStopped) {
    struct Case {
        const char* acquired;
        bool afterNoon;
        const char* rollover;
        bool legalNo;
        bool open;
    } cases[] = {
        {"20/09/1999", false, "", false, true},  {"21/09/1999", false, "", false, false},
        {"21/09/1999", true, "", false, true},   {"01/01/2001", false, "01/01/1995", false, true},
        {"01/01/2001", false, "21/09/1999", true, true}, {"01/01/2001", false, "21/09/1999", false, false},
        {"", false, "", false, false},
    };
    for (const Case& c : cases) {
        FieldTable t;
        SetDate(t, 726, c.acquired);
        Check(t, 728, c.afterNoon);
        SetDate(t, 730, c.rollover);
        Check(t, 733, c.legalNo);
        EXPECT_EQ(IndexedCostBaseOpenOnShow(t), c.open) << c.acquired << " " << c.rollover;
    }
    // The single-date form opens only for dates before 21/09/1999; the blank mask does not open
    // it.
    EXPECT_TRUE(RolloverDateOpensIndexedCostBase("20/09/1999"));
    EXPECT_FALSE(RolloverDateOpensIndexedCostBase("21/09/1999"));
    EXPECT_FALSE(RolloverDateOpensIndexedCostBase("  /  /    "));
}

TEST(CostBaseEntry, RolloverDateOpensTheDeceasedAndLegalTimeBoxes) {
    FieldTable t;
    // Preparing turns field 731 into a number, and 2 stands for an unanswered field.
    PrepareDeceasedField(t);
    EXPECT_EQ(t.FieldType(731), dtNumeric);
    EXPECT_EQ(t.GetFieldInt(731), 2) << "nothing answered reads as No";

    // No date leaves every box closed. Any other date opens the deceased question with No showing.
    // Only 21/09/1999 also opens the legal-time box, and there the stored Yes answer shows.
    RolloverBoxes none = RolloverDateBoxes(t, "");
    EXPECT_FALSE(none.deceasedEnabled || none.deceasedYes || none.deceasedNo || none.legalEnabled);
    RolloverBoxes other = RolloverDateBoxes(t, "01/01/1995");
    EXPECT_TRUE(other.deceasedEnabled && other.deceasedNo && !other.deceasedYes && !other.legalEnabled);
    AnswerDeceased(t, true);
    RolloverBoxes freeze = RolloverDateBoxes(t, "21/09/1999");
    EXPECT_TRUE(freeze.deceasedEnabled && freeze.deceasedYes && !freeze.deceasedNo && freeze.legalEnabled);

    // A field that held text is still converted to the number 2, and once the deceased question is
    // answered a second preparation keeps that answer.
    FieldTable text;
    text.SetFieldStr(731, "x");
    PrepareDeceasedField(text);
    EXPECT_EQ(text.FieldType(731), dtNumeric);
    EXPECT_EQ(text.GetFieldInt(731), 2);
    AnswerDeceased(text, true);
    PrepareDeceasedField(text);
    EXPECT_EQ(text.GetFieldInt(731), 1) << "an answer is kept";
}

// --- section 3 cost elements

TEST(CostElements, ValidationFindsTheFirstFailingRow) {
    using Row = std::vector<std::string>;
    // Each case holds the rows, the acquisition and effective dates written before validation, and
    // the expected refusal. The last case shows that a valid first row, a blank row and a bad
    // third row report row 3.
    struct Case {
        std::vector<Row> rows; // element, incurred, paid, description, amount, excluded
        const char* acquired = "01/01/1995";
        const char* effective = "";
        Expected want = {};
    } cases[] = {
        {{{"1 - Purchase/Acquisition cost", "01/01/1995", "", "price", "1000.00", ""}}},
        {{{"1 - Purchase/Acquisition cost", "01/02/2001", "", "price", "1000.00", ""}}, "01/01/1995", "01/01/2001",
         {"If you completed Section 2, Cost element 1 can only be entered if purchased by instalments.", "XGrid1", 1, 0}},
        {{{"2A - Incidentals re holding and acquisition", "31/12/1994", "", "fee", "100.00", ""}}, "01/01/1995", "",
         {"Check dates. An expense must be incurred no earlier than the acquisition date.", "XGrid1", 1, 1}},
        {{{"2A - Incidentals re holding and acquisition", "01/06/2000", "", "fee", "100.00", ""}}, "01/01/1995", "01/01/2001",
         {"Check dates. An expense must be incurred no earlier than the effective date entered previously..", "XGrid1", 1, 1}},
        {{{"2A - Incidentals re holding and acquisition", "01/01/1984", "", "fee", "100.00", ""}}, "", "",
         {kEarlyA.c_str(), "XGrid1", 1, 1}},
        {{{"2A - Incidentals re holding and acquisition", "01/01/1996", "01/01/1984", "fee", "100.00", ""}}, "", "",
         {kEarlyA.c_str(), "XGrid1", 1, 2}},
        {{{"2A - Incidentals re holding and acquisition", "01/01/1996", "", "fee", "100.00", "200.00"}}, "01/01/1995", "",
         {"Check Cost Base adjustment amount entered.  Amount entered must not exceed original amount already entered.", "XGrid1", 1, 4}},
        {{{"", "", "", "", "100.00", ""}}, "01/01/1995", "",
         {"If either dates and amount are present then all must be completed.", "XGrid1", 1, 0}},
        {{{"", "", "", "just a note", "", ""}}},
        {{{"6C - Adjustments to the cost base", "01/01/1996", "", "adj", "500.00", ""}}, "01/01/1995", "",
         {"If cost element 6C or 6R is present, amount must be entered as a negative.", "XGrid1", 1, 0}},
        {{{"6C - Adjustments to the cost base", "01/01/1996", "", "adj", "-500.00", ""}}},
        // The first failing row wins; a blank row keeps its place.
        {{{"1 - Purchase/Acquisition cost", "01/01/1995", "", "price", "1000.00", ""},
          {"", "", "", "", "", ""},
          {"6R - Adjustments to the reduced cost base", "01/01/1996", "", "adj", "50.00", ""},
          {"", "", "", "", "100.00", ""}},
         "01/01/1995", "",
         {"If cost element 6C or 6R is present, amount must be entered as a negative.", "XGrid1", 3, 0}},
    };
    for (const Case& c : cases) {
        // Traced by the first row's element and date incurred, since only the first row is always
        // present.
        SCOPED_TRACE(c.rows.front()[0] + " " + c.rows.front()[1]);
        FieldTable t;
        t.SetFieldStr(710, "Rental property");
        SetDate(t, 726, c.acquired);
        SetDate(t, 729, c.effective);
        // The grid gets cecCount columns. A row shorter than that leaves its trailing cells unset.
        GridList rows(cecCount);
        for (const Row& r : c.rows) {
            int at = rows.AppendRow();
            for (int col = 0; col < static_cast<int>(r.size()); ++col) rows.SetCell(col, at, r[col]);
        }
        // In the table, an expense a day before acquisition names column 1. A paid date that is
        // too early names column 2. An excluded amount above the amount names column 4. An amount
        // with no element names column 0, while a description alone passes. 6C and 6R amounts must
        // be negative.
        ExpectRefusal(ValidateCostElements(t, rows), c.want);
    }
}

TEST(CostElements, BalancingAdjustmentsExcludeNothing) {
    // Only 6C and 6R clear exclusions, and only when the edit is in a column after the element
    // column; at column 0 nothing is cleared.
    EXPECT_TRUE(ClearsExclusions("6C - Adjustments to the cost base", 3));
    EXPECT_TRUE(ClearsExclusions("6R -  Adjustments to the reduced cost base", 5));
    EXPECT_FALSE(ClearsExclusions("6C - Adjustments to the cost base", 0)) << "not while the element is being chosen";
    EXPECT_FALSE(ClearsExclusions("2A - Incidentals re holding and acquisition", 3));
}

// --- CGT event

TEST(CgtEventEntry, StandardValidationInOrder) {
    // incurred, when given, becomes one row of field 737 whose element is "4" and whose amount is
    // 10.00, so the expense scan has a row to compare.
    struct Case {
        const char* event = "";
        Extended proceeds = 0;
        const char* acquired = "01/01/1995";
        const char* effective = "";
        const char* incurred = ""; // a cost element's date incurred
        bool legalYes = false, legalNo = false;
        Expected want = {};
    } cases[] = {
        {.event = "01/03/2005", .proceeds = 5000},
        {.event = "01/01/1985", .proceeds = 5000, .acquired = "", .want = {kEarlyA.c_str(), "DateofCGTEventEdit"}},
        {.event = "01/03/2005", .proceeds = 5000, .incurred = "02/03/2005",
         .want = {"The date asset disposed of cannot be earlier than date an expense was incurred.", "DateofCGTEventEdit"}},
        {.event = "01/03/2005", .proceeds = 5000, .incurred = "01/03/2005"},
        {.proceeds = 5000, .want = {"You must enter the date of the CGT event.", "DateofCGTEventEdit"}},
        {.proceeds = Z, .want = {"You must enter the date of the CGT event.", "DateofCGTEventEdit"}},
        {},
        {.event = "31/12/1994", .proceeds = 5000,
         .want = {"Check dates. A CGT event cannot occur prior to acquisition.", "DateofCGTEventEdit"}},
        {.event = "01/01/1995", .proceeds = 5000, .want = kAskKeep},
        {.event = "01/03/2000", .proceeds = 5000, .effective = "01/04/2000",
         .want = {"Check dates. You cannot have a CGT event date prior to cost base effective date.", "DateofCGTEventEdit"}},
        {.event = "01/03/2005", .want = {"You must enter the proceeds for this event.\rIf gain or loss is being deferred you can enter 0",
                                         "CapitalProceedsEdit"}},
        {.event = "01/03/2005", .proceeds = Z},
        {.event = "21/09/1999", .proceeds = 5000,
         .want = {"If CGT event date was 21/09/1999, you must answer Yes or No.", "PreLegalYesCheckBox"}},
        {.event = "21/09/1999", .proceeds = 5000, .legalNo = true, .want = kAskKeep},
        {.event = "21/09/1999", .proceeds = 5000, .legalYes = true, .want = kAskKeep},
        // A later event is refused before the expense scan; an earlier one is asked about only at the end.
        {.event = "01/01/2030", .proceeds = 5000, .incurred = "02/01/2030", .want = {kLateEvent.c_str(), "DateofCGTEventEdit"}},
        {.event = "01/01/2003", .proceeds = 5000, .incurred = "02/01/2003",
         .want = {"The date asset disposed of cannot be earlier than date an expense was incurred.", "DateofCGTEventEdit"}},
        {.event = "01/01/2003", .want = {"You must enter the proceeds for this event.\rIf gain or loss is being deferred you can enter 0",
                                         "CapitalProceedsEdit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + std::to_string(static_cast<double>(c.proceeds)));
        FieldTable t;
        t.SetFieldStr(710, "Bhp Shares");
        SetDate(t, 726, c.acquired);
        SetDate(t, 729, c.effective);
        // The event date and proceeds go through the helpers, so a blank case leaves them absent,
        // and 0 proceeds are unset while Z proceeds are stored.
        SetDate(t, 739, c.event);
        SetAmount(t, 742, c.proceeds);
        Check(t, 740, c.legalYes);
        Check(t, 741, c.legalNo);
        if (*c.incurred) t.SetFieldLst(737, {"4 - Capital expenditure - increases value", c.incurred, "", "", "10.00", "", "", ""});
        ExpectRefusal(ValidateCgtEvent(t), c.want);
    }
}

// Both event screens draw the same line around the income year ending 30 June 2005.
TEST(CgtEventEntry, TheIncomeYearBoundsTheEventDate) {
    // 30/06/2004 is the last day that still gets the keep question. 01/07/2004 and 30/06/2005
    // pass, and 01/07/2005 is refused as late.
    const struct {
        const char* date;
        Expected want;
    } cases[] = {
        {"30/06/2004", kAskKeep},
        {"01/07/2004", {}},
        {"30/06/2005", {}},
        {"01/07/2005", {kLateEvent.c_str(), "DateofCGTEventEdit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        FieldTable standard;
        standard.SetFieldStr(710, "Bhp Shares");
        standard.SetFieldStr(726, "01/01/1995");
        standard.SetFieldStr(739, c.date);
        standard.SetFieldVal(742, 5000);
        ExpectRefusal(ValidateCgtEvent(standard), c.want);

        // Cost, termination value and an 80 percentage are filled, with the default pool answer,
        // so the event date is the only thing left for the depreciating check to refuse.
        FieldTable depreciating;
        depreciating.SetFieldStr(710, "Delivery van");
        depreciating.SetFieldStr(726, "01/07/2001");
        depreciating.SetFieldVal(715, 1000);
        depreciating.SetFieldVal(742, 400);
        depreciating.SetFieldVal(711, 80);
        depreciating.SetFieldStr(739, c.date);
        ExpectRefusal(ValidateDepreciatingEvent(depreciating, {false, true}), c.want);
    }
}

// Acquisition and cost base dates after the income year are refused the same way, each in its own words.
TEST(AssetDates, NothingIsAcquiredOrSpentAfterTheIncomeYear) {
    // Copies of the messages, so Expected can take c_str() of strings that outlive each loop pass.
    const std::string acquisition(kLateAcquisitionMessage), effective(kLateEffectiveMessage),
        rollover(kLateRolloverMessage), expense(kLateExpenseMessage);
    for (const char* date : {"30/06/2005", "01/07/2005"}) {
        SCOPED_TRACE(date);
        // Only the second date lies after the income year; 30/06/2005 must pass in all four
        // checks.
        const bool late = std::string(date) == "01/07/2005";
        FieldTable reg;
        reg.SetFieldStr(710, "Bhp Shares");
        reg.SetFieldStr(714, "SA");
        reg.SetFieldStr(726, date);
        ExpectRefusal(ValidateRegistration(reg, 451), late ? Expected{acquisition.c_str(), "DateofAcqEdit"} : Expected{});

        FieldTable base;
        base.SetFieldStr(710, "Inherited house");
        base.SetFieldStr(714, "RN");
        base.SetFieldStr(729, date);
        base.SetFieldVal(735, 500);
        ExpectRefusal(ValidateCostBase(base, {false, false, true}),
                      late ? Expected{effective.c_str(), "EffectiveDateEdit"} : Expected{});
        // The same table is reused: the effective date moves inside the year, the rollover takes
        // the tested date, and a reduced amount is added, so only the rollover date can be
        // refused.
        base.SetFieldStr(729, "01/01/2005");
        base.SetFieldStr(730, date);
        base.SetFieldVal(736, 500);
        ExpectRefusal(ValidateCostBase(base, {false, false, true}),
                      late ? Expected{rollover.c_str(), "DateofRolloverEdit"} : Expected{});

        FieldTable elements;
        elements.SetFieldStr(710, "Rental property");
        // A single row is written at index 0, and a late incurred date there is reported as row 1
        // in the incurred column.
        GridList rows(cecCount);
        rows.AppendRow();
        const std::pair<int, const char*> cells[] = {
            {cecElement, "2A - Incidentals re holding and acquisition"}, {cecIncurred, date}, {cecAmount, "100.00"}};
        for (auto [col, text] : cells) rows.SetCell(col, 0, text);
        ExpectRefusal(ValidateCostElements(elements, rows),
                      late ? Expected{expense.c_str(), "XGrid1", 1, cecIncurred} : Expected{});
    }
}

TEST(CgtEventEntry, ExpenseScanCountsOnlyRowsWithAnElement) {
    FieldTable t;
    t.SetFieldStr(739, "01/03/2005");
    // The first row has a later date but no element, and the second row's date cannot be read, so
    // neither counts as an expense after the event.
    t.SetFieldLst(737, {"", "01/04/2005", "", "note", "", "", "", "",                 // no element: ignored
                        "2A - Fees", "not a date", "", "", "10.00", "", "", ""});     // unreadable: the earliest day
    EXPECT_FALSE(EventBeforeAnExpense(t));
    // Replacing the list with one row dated after the event makes the scan find it.
    t.SetFieldLst(737, {"2A - Fees", "01/04/2005", "", "", "10.00", "", "", ""});
    EXPECT_TRUE(EventBeforeAnExpense(t));
    t.SetFieldStr(739, "");
    EXPECT_FALSE(EventBeforeAnExpense(t)) << "no event date, nothing to compare";
}

TEST(CgtEventEntry, LegalTimeIsAskedOnlyForTheLastDayOfIndexation) {
    // Only the exact day 21/09/1999 asks the legal-time question; the days either side, a blank
    // value and the empty mask do not.
    EXPECT_TRUE(AsksEventLegalTime("21/09/1999"));
    EXPECT_FALSE(AsksEventLegalTime("22/09/1999"));
    EXPECT_FALSE(AsksEventLegalTime("20/09/1999"));
    EXPECT_FALSE(AsksEventLegalTime(""));
    EXPECT_FALSE(AsksEventLegalTime("  /  /    "));
}

TEST(CgtEventEntry, DepreciatingValidationInOrder) {
    // By default the pool answer is {false, true}, acquisition is on 01/07/2001, and every amount
    // and date is blank, so each case adds only what its check needs.
    struct Case {
        Extended cost = 0, termination = 0;
        const char* event = "";
        Extended percentage = 0, reductions = 0, decline = 0;
        LowValuePoolAnswer pool{false, true};
        const char* incurred = "";
        const char* acquired = "01/07/2001";
        Expected want = {};
    } cases[] = {
        {.pool = {false, false}},
        {.cost = 1000, .pool = {false, false},
         .want = {"You must enter whether the asset belongs to a low-value pool and complete further details.", "rbLVPYes"}},
        {.cost = 1000, .want = {"You must enter amounts in \"Cost\", \"Termination value\" and \"Date of CGT event\" before moving on.", "CapitalProceedsEdit"}},
        {.termination = 400, .want = {"You must enter amounts in \"Cost\", \"Termination value\" and \"Date of CGT event\" before moving on.", "AssetCost"}},
        {.cost = 1000, .termination = 400,
         .want = {"You must enter amounts in \"Cost\", \"Termination value\" and \"Date of CGT event\" before moving on.", "DateofCGTEventEdit"}},
        {.cost = 1000, .termination = 400, .event = "01/03/2005",
         .want = {"You must fill in either \"Taxable use percentage\" or both \"Sum of reductions\" and \"Total decline\" before moving on.", "LVPFractionEdt"}},
        {.cost = 1000, .termination = 400, .event = "01/03/2005", .pool = {true, false},
         .want = {"You must fill in \"Taxable use percentage\" before moving on.", "LVPFractionEdt"}},
        {.cost = 1000, .termination = 400, .event = "01/03/2005", .percentage = 80, .pool = {true, false}},
        {.cost = 1000, .termination = 400, .event = "01/03/2005", .percentage = 80},
        {.cost = 1000, .termination = 400, .event = "01/03/2005", .percentage = 80, .incurred = "01/04/2005",
         .want = {"The date asset disposed of cannot be earlier than date an expense was incurred.", "DateofCGTEventEdit"}},
        {.cost = 1000, .termination = 400, .event = "01/03/2005", .percentage = 80, .reductions = 100,
         .want = {"Only one of taxable use percentage or sum of reductions and total decline can be present.", "LVPFractionEdt"}},
        {.cost = 1000, .termination = 400, .event = "01/03/2005", .reductions = 100,
         .want = {"Both sum of reductions and total decline amount are required.", "SumofRednEdt"}},
        {.cost = 1000, .termination = 400, .event = "01/03/2005", .reductions = 300, .decline = 200,
         .want = {"Total decline amount must be greater than or equal to the sum of reductions amount.", "TotDeclEdt"}},
        {.cost = 1000, .termination = 400, .event = "01/03/2005", .reductions = 200, .decline = 300},
        {.cost = 1000, .termination = 400, .event = "01/03/2001", .percentage = 80,
         .want = {"Check dates. A CGT event cannot occur prior to acquisition.", "DateofCGTEventEdit"}},
        {.cost = 1000, .termination = Z, .event = "01/03/2005", .percentage = 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<double>(c.cost)) + " " + std::to_string(static_cast<double>(c.termination)) +
                     " " + c.event);
        FieldTable t;
        t.SetFieldStr(710, "Delivery van");
        SetDate(t, 726, c.acquired);
        // Zero amounts are left unset by SetAmount, so "0" in a case means the field was never
        // entered.
        SetAmount(t, 715, c.cost);
        SetAmount(t, 742, c.termination);
        SetDate(t, 739, c.event);
        SetAmount(t, 711, c.percentage);
        SetAmount(t, 712, c.reductions);
        SetAmount(t, 713, c.decline);
        if (*c.incurred) t.SetFieldLst(737, {"4 - Capital expenditure - increases value", c.incurred, "", "", "10.00", "", "", ""});
        ExpectRefusal(ValidateDepreciatingEvent(t, c.pool), c.want);
    }
}

TEST(CgtEventEntry, LowValuePoolShowsOnlyThePercentage) {
    // In the pool, the reductions are hidden and emptied and the percentage uses section 2.
    // Outside the pool, the reductions show and the percentage uses section 1.
    LowValuePoolView yes = LowValuePool(true);
    EXPECT_FALSE(yes.showReductions);
    EXPECT_EQ(yes.percentageSection, 2);
    EXPECT_TRUE(yes.inPool && yes.emptyReductions);
    LowValuePoolView no = LowValuePool(false);
    EXPECT_TRUE(no.showReductions);
    EXPECT_EQ(no.percentageSection, 1);
    EXPECT_FALSE(no.inPool || no.emptyReductions);
}

// --- exemption and deferral

TEST(DeferralQuestions, ValidationInOrder) {
    // Each case holds the checkbox fields to tick, the event date, the type and the scrip flag
    // passed to ValidateDeferral.
    struct Case {
        std::vector<int> checked;
        const char* event = "01/03/2005";
        const char* type = "SA";
        bool scrip = true;
        Expected want = {};
    } cases[] = {
        {{}, "", "SA", true, {}},
        {{}, "01/03/2005", "SA", true, {"You must advise if the gain or loss for this event can be deferred", "Q2YesCheckBox"}},
        {{721}},
        {{720}, "01/03/2005", "SA", true, {"You must select either 'Yes' or 'No'.", "Q3YesCheckBox"}},
        {{720, 723}, "01/03/2005", "SA", true, {"You must select either 'Yes' or 'No'.", "ScripforScripYesCheckBox"}},
        {{720, 723}, "01/03/2005", "RA", false, {}},
        {{720, 723, 724}},
        {{721, 746}, "01/03/2005", "SN", true, {"Asset must be of an Active type to claim 15 year active asset exemption.", "Q1CheckBox"}},
        {{721, 746}, "01/03/2005", "G ", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.checked.size()));
        FieldTable t;
        t.SetFieldStr(710, "Bhp Shares");
        t.SetFieldStr(714, c.type);
        SetDate(t, 739, c.event);
        for (int n : c.checked) t.SetFieldChecked(n);
        ExpectRefusal(ValidateDeferral(t, c.scrip), c.want);
    }
    // Without field 710 the deferral checks are skipped even though an event date is present.
    FieldTable unnamed;
    unnamed.SetFieldStr(739, "01/03/2005");
    EXPECT_FALSE(ValidateDeferral(unnamed, true));
}

TEST(DeferralQuestions, ShowOpensFollowUpsOnlyAfterYesAndTheExemptionOnlyForActiveAssets) {
    FieldTable t;
    t.SetFieldStr(714, "SN");
    t.SetFieldChecked(746);
    // A non-active type disables the exemption and unchecks it although field 746 was set. Without
    // 720 the follow-up questions stay closed.
    DeferralBoxes b = DeferralBoxesOnShow(t, true);
    EXPECT_FALSE(b.Enabled(dbExemption));
    EXPECT_FALSE(b.Checked(dbExemption)) << "a non-active asset cannot keep the exemption";
    EXPECT_FALSE(b.Enabled(dbMarriageYes) || b.Enabled(dbScripNo));

    // Switching to an active type with 720 checked opens the exemption (keeping 746) and all four
    // follow-up boxes.
    t.SetFieldStr(714, "SA");
    t.SetFieldChecked(720);
    b = DeferralBoxesOnShow(t, true);
    EXPECT_TRUE(b.Enabled(dbExemption) && b.Checked(dbExemption));
    EXPECT_TRUE(b.Enabled(dbMarriageYes) && b.Enabled(dbMarriageNo) && b.Enabled(dbScripYes) && b.Enabled(dbScripNo));
}

TEST(DeferralQuestions, ClicksAnswerTheOtherQuestions) {
    using B = std::vector<TDeferralBox>;
    // Each case gives the scrip flag, the boxes checked before the click, the box clicked, the
    // boxes checked after it, and whether the marriage follow-up is open afterwards.
    struct Case {
        bool scrip;
        B before;
        TDeferralBox click;
        B after;
        bool followUpsOpen;
    } cases[] = {
        {true, {dbRollOverNo}, dbRollOverYes, {dbRollOverYes}, true},
        {true, {dbRollOverYes, dbMarriageYes, dbScripNo}, dbRollOverNo, {dbRollOverNo}, false},
        {false, {dbRollOverYes, dbMarriageNo}, dbRollOverNo, {dbRollOverNo}, false},
        {true, {dbRollOverYes, dbMarriageNo, dbScripYes}, dbMarriageYes, {dbRollOverYes, dbMarriageYes, dbScripNo}, true},
        {false, {dbRollOverYes, dbMarriageNo}, dbMarriageYes, {dbRollOverYes, dbMarriageYes}, true},
        {true, {dbRollOverYes, dbMarriageYes, dbScripNo}, dbScripYes, {dbRollOverYes, dbMarriageNo, dbScripYes}, true},
        {true, {dbRollOverYes, dbScripYes}, dbScripNo, {dbRollOverYes, dbScripNo}, true},
        {true, {dbRollOverYes, dbMarriageYes}, dbMarriageNo, {dbRollOverYes, dbMarriageNo}, true},
        // Unchecking Yes leaves everything else as it was.
        {true, {dbRollOverYes, dbMarriageYes, dbScripNo}, dbRollOverYes, {dbMarriageYes, dbScripNo}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.click) + (c.scrip ? " scrip" : ""));
        FieldTable t;
        DeferralBoxes b;
        // Everything starts enabled, so every enabling change the test sees comes from
        // ClickDeferralBox.
        b.enabled.fill(true);
        for (TDeferralBox x : c.before) b.checked[x] = true;
        // The click has already toggled the box it landed on.
        b.checked[c.click] = !b.checked[c.click];
        ClickDeferralBox(b, c.click, c.scrip, t);
        // Only boxes ordered before dbExemption are compared, so the exemption box is outside this
        // check.
        for (int x = 0; x < dbExemption; ++x) {
            bool want = std::find(c.after.begin(), c.after.end(), x) != c.after.end();
            EXPECT_EQ(b.Checked(static_cast<TDeferralBox>(x)), want) << "box " << x;
        }
        EXPECT_EQ(b.Enabled(dbMarriageYes), c.followUpsOpen);
        EXPECT_EQ(b.Enabled(dbScripYes), c.followUpsOpen || !c.scrip);
    }
}

// On the shares screen (scrip true), clicks write to the table straight away. A roll-over Yes sets
// 720 and leaves 721 as an unchecked checkbox. The exemption sets 746. A scrip No sets 725 and
// clears 724.
TEST(DeferralQuestions, SharesScreenWritesSomeAnswersAtOnce) {
    FieldTable t;
    DeferralBoxes b;
    b.checked[dbRollOverYes] = true;
    ClickDeferralBox(b, dbRollOverYes, true, t);
    EXPECT_TRUE(t.FieldChecked(720));
    EXPECT_TRUE(t.FieldType(721) == dtCheckbox && !t.FieldChecked(721));
    b.checked[dbExemption] = true;
    ClickDeferralBox(b, dbExemption, true, t);
    EXPECT_TRUE(t.FieldChecked(746));
    t.SetFieldChecked(724);
    b.checked[dbScripNo] = true;
    ClickDeferralBox(b, dbScripNo, true, t);
    EXPECT_TRUE(t.FieldChecked(725));
    EXPECT_FALSE(t.FieldChecked(724));

    // With scrip false, the same clicks leave 720 and 746 empty.
    FieldTable other;
    DeferralBoxes o;
    o.checked[dbRollOverYes] = o.checked[dbExemption] = true;
    ClickDeferralBox(o, dbRollOverYes, false, other);
    ClickDeferralBox(o, dbExemption, false, other);
    EXPECT_TRUE(other.FieldEmpty(720) && other.FieldEmpty(746)) << "the other screens store on leaving";
}

TEST(DeferralQuestions, SharesAndTrustsGoToThePaymentsWorksheetOnlyWithPayments) {
    // Screens 2014 and 2027 skip the payments worksheet (screen+2) while field 738 has no rows,
    // and go to it (screen+1) once a row is present.
    for (int screen : {2014, 2027}) {
        FieldTable t;
        EXPECT_EQ(RouteAnswer(screen, TAnswer::anNext, false, t).target, screen + 2);
        t.SetFieldLst(738, {"01/07/2004", "", "return of capital", "100", "", ""});
        EXPECT_EQ(RouteAnswer(screen, TAnswer::anNext, false, t).target, screen + 1);
    }
    // The other deferral screens follow their own sub-screen: the calculation.
    for (int screen : {2039, 2049, 2059, 2069}) EXPECT_FALSE(RouteAnswer(screen, TAnswer::anNext, false, FieldTable()).acts);
}
