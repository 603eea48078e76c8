#pragma once
// The words every asset screen, calculation and schedule shares: worksheet kinds, asset type codes, CGT
// event codes, cost element codes, and the dates and thresholds several rules test.

#include <string>
#include <string_view>

#include "base/CalendarDate.h"
#include "base/Extended.h"

namespace varlo {

// CGT worksheet kinds; the worksheets of kind K live in field 751 + K.
enum TCgtKind {
    ckShares = 451,
    ckTrusts = 452,
    ckOtherTrust = 453,
    ckRealEstate = 454,
    ckPersonalUse = 455,
    ckOtherAssets = 456,
    ckCreationOfRights = 457,
    ckDepreciating = 458,
    ckSBStatus = 459,
    ckBankrupt = 460,
    ckResidency = 461,
    ckOtherCapPay = 462,
    ckSchedule = 469,
};

// The schedule's short name of a kind ("Shares", "Other cap pay", ...); "Not allocated" for any other.
std::string_view KindShortName(int kind);

// Asset type code of an asset worksheet: field 714, blanks removed ("A " is "A").
std::string AssetTypeCode(std::string_view fieldText);
// True exactly for UA, SA, RA, G and OA (decides the small business messages and rows).
bool IsActiveAsset(std::string_view code);
// True for the codes of the table that are not active; a code outside it is neither.
bool IsNonActiveAsset(std::string_view code);
// "Shares/units", "Real estate", "Other" or "Collectable"; empty for a code outside the table.
std::string_view AssetClassName(std::string_view code);

// The code at the head of a pick-list item: its first two characters, blanks removed ("1 - Purchase..."
// gives "1", "2B - ..." gives "2B"). Used for CGT event codes (field 1100) and cost element codes.
std::string ItemCode(std::string_view itemText);

// The default text of a CGT event code, exactly as the event screen lists it; empty for an unknown code.
std::string_view CgtEventText(std::string_view code);
inline constexpr std::string_view kSharesPaymentCode = "G1"; // non-assessable payments on shares
inline constexpr std::string_view kTrustsPaymentCode = "E4"; // capital payments for trust interests

// Cost element codes and how the calculation screen treats each.
enum class TCostTreatment {
    ctOrdinary,        // indexed and part of all three cost bases
    ctNonCapital,      // 3A: not indexed, not in the reduced cost base, left out for types A and P
    ctBalancingReduced,// 3B and 6R: a balancing adjustment of the reduced cost base
    ctBalancingBoth,   // 6C: a balancing adjustment of both cost bases
};
TCostTreatment CostTreatment(std::string_view code);

// The day indexation stopped; also the first day a discount gain can arise.
inline constexpr CalendarDate kIndexationFreeze{1999, 9, 21};
// The refusal when a date on 21/09/1999 leaves its time-of-day question unanswered.
inline constexpr std::string_view kAnswerLegalTimeMessage = "If acquisition date was 21/09/1999, you must answer Yes or No.";
// The earliest date the entry screens accept.
inline constexpr CalendarDate kEarliestCgtDate{1985, 9, 20};
// Index number of every date before 1985, and of every date after the September quarter 1999.
inline constexpr double kIndexBefore1985 = 71.3;
inline constexpr double kIndexFrozen = 123.4;

// The two wordings of the refusal of a date before kEarliestCgtDate; each screen uses its own.
inline constexpr std::string_view kEarlyDateMessageA =
    "Check your date. You cannot enter a date earlier than 20/09/1985. \r\nAssets acquired before 20 September "
    "1985 are generally not subject to CGT although\r\nthere is an exception for some shares and trust interests. "
    "If your asset falls within\r\nthis exception, you should manually calculate your capital gain or capital loss";
inline constexpr std::string_view kEarlyDateMessageB =
    "Check your date. You cannot enter a date earlier than 20/09/1985. \r\nAssets acquired before 20 September "
    "1985 are generally not subject to CGT although there\r\nis an exception for some shares and trust interests.  "
    "If your asset falls within this exception,\r\nyou should manually calculate your capital gain or capital loss";

// The income year whose events are "this year" for the method choice and the payment gains.
struct IncomeYear {
    CalendarDate start;
    CalendarDate end;
    bool Contains(const CalendarDate& d) const { return !(d < start) && !(end < d); }
};
inline constexpr IncomeYear kIncomeYear2005{{2004, 7, 1}, {2005, 6, 30}};

// No date the entry screens take may lie after the income year: such an event belongs to a later return, and
// nothing is acquired or spent in the future. Each kind of date says so in its own words.
inline constexpr bool AfterIncomeYear(const CalendarDate& d) { return kIncomeYear2005.end < d; }
inline constexpr std::string_view kLateEventMessage =
    "The date of the CGT event must be in the income year ending 30 June 2005 or earlier.";
inline constexpr std::string_view kLateAcquisitionMessage =
    "The date of acquisition must be in the income year ending 30 June 2005 or earlier.";
inline constexpr std::string_view kLateEffectiveMessage =
    "The effective date of the cost base must be in the income year ending 30 June 2005 or earlier.";
inline constexpr std::string_view kLateRolloverMessage =
    "The date the rolled-over asset was acquired must be in the income year ending 30 June 2005 or earlier.";
inline constexpr std::string_view kLateExpenseMessage =
    "The date of an expense must be in the income year ending 30 June 2005 or earlier.";
// An event before the income year is asked about, not refused: the user may be recording an old asset.
inline constexpr std::string_view kEarlyEventQuestion =
    "This CGT event happened before this income year. A gain or loss from an earlier year belongs on that "
    "year's return. Keep this date?";

} // namespace varlo
