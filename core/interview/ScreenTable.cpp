#include "interview/ScreenTable.h"

#include <algorithm>
#include <iterator>

#include "cgt/AssetVocabulary.h"
#include "store/FieldNames.h"
#include "store/Worksheets.h"

namespace varlo {
namespace {

constexpr std::string_view kOr = "17 - Income - Capital gains or capital losses";
constexpr std::string_view kGains = "17 - Income - Capital gains";

// Fields a No deletes: a category's worksheets (751 + kind), the trust distribution table, the losses.
constexpr int kShares[] = {Worksheets::ListField(ckShares)};
constexpr int kTrusts[] = {Worksheets::ListField(ckTrusts), Worksheets::ListField(ckOtherTrust), kFieldTrustTable};
constexpr int kTrustInterests[] = {Worksheets::ListField(ckTrusts)};
constexpr int kRealEstate[] = {Worksheets::ListField(ckRealEstate)};
constexpr int kDepreciating[] = {Worksheets::ListField(ckDepreciating)};
constexpr int kPersonalUse[] = {Worksheets::ListField(ckPersonalUse)};
constexpr int kOtherAssets[] = {Worksheets::ListField(ckOtherAssets)};
constexpr int kCreatedRights[] = {Worksheets::ListField(ckCreationOfRights)};
constexpr int kOtherReceipts[] = {Worksheets::ListField(ckOtherCapPay)};
// No losses from earlier years: none carried forward, and the amounts entered for them go after asking.
constexpr int kCarriedForward[] = {kFieldReturnLossesCarried};
constexpr int kPriorYearLosses[] = {kFieldPriorCollectableLosses, kFieldPriorOtherLosses};

// Sub-screen 99 of section 20 is how the last category leaves for the manual calculation table.
constexpr int kManualTableViaRedirect = 2099;
constexpr int kEndOfInterview = 2201;

// A screen with its buttons: Next, Prev, Yes, No.
constexpr ScreenInfo Buttons(int id, std::string_view cls, int help, bool next, bool prev, bool yes, bool no) {
    ScreenInfo s;
    s.id = id;
    s.className = cls;
    s.helpContext = help;
    s.showNext = next;
    s.showPrev = prev;
    s.showYes = yes;
    s.showNo = no;
    return s;
}

// N P by default; the few other button sets are spelled out.
constexpr ScreenInfo NP(int id, std::string_view cls, int help, std::string_view caption = {}) {
    ScreenInfo s = Buttons(id, cls, help, true, true, false, false);
    s.caption = caption;
    return s;
}

constexpr ScreenInfo kScreens[] = {
    NP(2004, "TQCGT_83", 347).Information(2125).Navigator(),
    NP(2005, "TQCGT_56", 32).Information(2126),
    NP(2006, "TQCGT_39a", 3, kOr).Question(2007, 2018).Progress(1).Clears(kShares).Navigator().NumericProgress(),
    NP(2007, "TQCGT_39", 3).Question(2009, 2018).Progress(1).Kind(451).Clears(kShares).Navigator(),
    NP(2009, "TQCGT_08", 16),
    NP(2010, "TQCGT_11", 19),
    NP(2011, "TQCGT_12", 20),
    NP(2012, "TQCGT_18", 184),
    NP(2013, "TQCGT_19", 206),
    NP(2014, "TQCGT_20b", 29).Payments(2015, 2016),
    NP(2015, "TQCGT_59a", 30),
    NP(2016, "TQCGT_58", 30),
    NP(2017, "TQCGT_40", 3).AnotherEvent(2009, 2018),
    NP(2018, "TQCGT_03a", 4).Question(2019, 2031).Progress(2, 4).Clears(kTrusts).Navigator(),
    NP(2019, "TQCGT02_04", 349).Information(2020),
    NP(2020, "TQCGT_41", 216).Question(2022, 2031).Progress(3).Kind(452).Clears(kTrustInterests).Navigator(),
    NP(2022, "TQCGT_08", 16),
    NP(2023, "TQCGT_11", 19),
    NP(2024, "TQCGT_12", 20),
    NP(2025, "TQCGT_18b", 203),
    NP(2026, "TQCGT_19", 206),
    NP(2027, "TQCGT_20b", 29).Payments(2028, 2029),
    NP(2028, "TQCGT_59b", 30),
    NP(2029, "TQCGT_58", 30),
    NP(2030, "TQCGT_42", 216).AnotherEvent(2022, 2031),
    NP(2031, "TQCGT_43a", 7, kOr).Question(2032, 2042).Progress(5).Clears(kRealEstate).Navigator(),
    NP(2032, "TQCGT_43b", 80).Information(2033).HideWorksheetPanel(),
    NP(2033, "TQCGT_43", 7).Question(2035, 2042).Progress(5).Kind(454).Clears(kRealEstate).Navigator(),
    NP(2035, "TQCGT_08", 16),
    NP(2036, "TQCGT_11", 19),
    NP(2037, "TQCGT_12", 20),
    NP(2038, "TQCGT_19", 206),
    NP(2039, "TQCGT_20a", 29),
    NP(2040, "TQCGT_58", 30),
    NP(2041, "TQCGT_44", 7).AnotherEvent(2035, 2042),
    NP(2042, "TQCGT_80", 345).Question(2043, 2052).Progress(8).Clears(kDepreciating).Navigator(),
    NP(2043, "TQCGT_81", 345).Question(2045, 2052).Progress(8).Kind(458).Clears(kDepreciating).Navigator(),
    NP(2045, "TQCGT_08", 16),
    NP(2046, "TQCGT_19a", 206),
    NP(2047, "TQCGT_11", 19),
    NP(2048, "TQCGT_12", 20),
    NP(2049, "TQCGT_20", 29),
    NP(2050, "TQCGT_58A", 30),
    NP(2051, "TQCGT_82", 345, kGains).AnotherEvent(2045, 2052),
    NP(2052, "TQCGT_45a", 8, kOr).Question(2053, 2062).Progress(6).Clears(kPersonalUse).Navigator(),
    NP(2053, "TQCGT_45", 8).Question(2055, 2062).Progress(6).Kind(455).Clears(kPersonalUse).Navigator(),
    NP(2055, "TQCGT_08", 16),
    NP(2056, "TQCGT_11", 19),
    NP(2057, "TQCGT_12", 20),
    NP(2058, "TQCGT_19", 206),
    NP(2059, "TQCGT_20", 29),
    NP(2060, "TQCGT_58", 30),
    NP(2061, "TQCGT_46", 8).AnotherEvent(2055, 2062),
    NP(2062, "TQCGT_47a", 11).Question(2063, 2072).Progress(7).Clears(kOtherAssets).Navigator(),
    NP(2063, "TQCGT_47", 11).Question(2065, 2072).Progress(7).Kind(456).Clears(kOtherAssets).Navigator(),
    NP(2065, "TQCGT_08", 16),
    NP(2066, "TQCGT_11", 19),
    NP(2067, "TQCGT_12", 20),
    NP(2068, "TQCGT_19", 206),
    NP(2069, "TQCGT_20", 29),
    NP(2070, "TQCGT_58", 30),
    NP(2071, "TQCGT_48", 11).AnotherEvent(2065, 2072),
    NP(2072, "TQCGT_49a", 10).Question(2073, 2096).Progress(8).Clears(kCreatedRights).Navigator(),
    NP(2073, "TQCGT_49", 10).Question(2075, 2096).Progress(8).Kind(457).Clears(kCreatedRights).Navigator(),
    Buttons(2074, "TQCGT_08g", 15, true, false, false, false).Information(2075),
    NP(2075, "TQCGT_36a", 374),
    NP(2081, "TQCGT_50", 10, kGains).AnotherEvent(2075, 2096),
    NP(2088, "TQCGT_60", 235).Information(2006).Navigator(),
    NP(2096, "TQCGT_35", 82).Question(2097, kManualTableViaRedirect).Progress(13).Kind(462).Clears(kOtherReceipts).Navigator(),
    NP(2097, "TQCGT_36", 262),
    Buttons(2098, "TQCGT_37", 82, true, false, false, false).AnotherEvent(2097, kManualTableViaRedirect),
    NP(2101, "TQCGT02_05", 346).Information(2102),
    NP(2102, "TQCGT_57", 33).Information(2103).Navigator(),
    Buttons(2103, "TQCGT_62", 33, false, true, false, false).Information(2104).Navigator(),
    NP(2104, "TQCGT_64", 34).Information(2105),
    NP(2105, "TQCGT_65", 34).Information(2106),
    NP(2106, "TQCGT_66", 35).Information(2107),
    NP(2107, "TQCGT_67", 37).Information(kEndOfInterview).Navigator(),
    // Its help is the prior-year losses topic, the same as the entry screen's.
    Buttons(2125, "TQCGT_UnappliedNCLs", 32, false, true, true, true).Question(2005, 2126).ClearsSilently(kCarriedForward).Clears(kPriorYearLosses).GoingBack(gbStay),
    Buttons(2126, "TQCGT_CeaseResidency", 235, false, true, true, true).Question(2088, 2006).GoingBack(gbIgnore),
};

static_assert(std::size(kScreens) == 80, "the interview has 80 screen IDs");

} // namespace

const ScreenInfo* FindScreenInfo(int screenId) {
    auto it = std::lower_bound(std::begin(kScreens), std::end(kScreens), screenId,
                               [](const ScreenInfo& s, int id) { return s.id < id; });
    return it != std::end(kScreens) && it->id == screenId ? &*it : nullptr;
}

int AssetScreenKind(int screenId) {
    int kind = 0;
    for (const ScreenInfo& s : kScreens) {
        if (s.id > screenId) break;
        if (s.worksheetKind != 0) kind = s.worksheetKind;
    }
    return kind;
}

const ScreenInfo* ScreenInfos(int& count) {
    count = static_cast<int>(std::size(kScreens));
    return kScreens;
}

} // namespace varlo
