#include "text/RegisterTextVariables.h"

#include <array>

#include "base/CalendarDate.h"
#include "base/DecimalText.h"
#include "base/Money.h"
#include "base/TextScan.h"

namespace varlo {
namespace {

// "d mmmm yyyy" with English month names.
std::string LongDate(const CalendarDate& date) {
    static constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                            "May",     "June",     "July",      "August",
                                                            "September", "October", "November", "December"};
    return std::to_string(date.day) + " " + kMonths[date.month - 1] + " " + std::to_string(date.year);
}

// Whole dollars in the currency format, whatever the machine's locale: "$8,612".
std::string Money(int dollars) { return FormatMoney(dollars, 0, 18); }

bool SettingIsOne(const std::string& text) { return TrimBlanks(text) == "1"; }

} // namespace

void RegisterTextVariables(TVariableManager& v, const DeveloperSettingReader& readSetting) {
    const int year = kTaxYear;
    auto text = [](int n) { return std::to_string(n); };

    v.SetVariable("@TaxYear", text(year));
    for (int i = 1; i <= 4; ++i) v.SetVariable(i == 1 ? "@NextYear" : "@NextYear" + text(i), text(year + i));
    for (int i = 1; i <= 6; ++i) v.SetVariable(i == 1 ? "@LastYear" : "@LastYear" + text(i), text(year - i));

    v.SetVariable("@TaxYear_YY", text(year).substr(2, 2));
    v.SetVariable("@LastYear_YY", text(year - 1).substr(2, 2));
    v.SetVariable("@NextYear_YY", text(year + 1).substr(2, 2));

    v.SetVariable("@StartTaxYear", "1 July " + text(year - 1));
    v.SetVariable("@EndTaxYear", "30 June " + text(year));
    v.SetVariable("@TaxYearDayCount", "365");
    v.SetVariable("@LastYearDayCount", "366");
    v.SetVariable("@LatestTFNNotificationDate", "28 May 2005");
    v.SetVariable("@DateToWhichTaxOfficeRecordsWillBeUpToDate", "28 May 2005");
    v.SetVariable("@DateLodgementDue", "31 October 2005");
    v.SetVariable("@LatestDateLodgementWillBeAccepted", "31 October 2005");
    v.SetVariable("@LatestLodgementDate", "13 December 2004");
    v.SetVariable("@DateTaxPayable", "21 November 2005");
    v.SetVariable("@FullTimeEducationRecentDiscontinuationDefinition", "1 March 2005");
    v.SetVariable("@HECSAndSFSSStatementIssueDate", "1 June " + text(year));
    v.SetVariable("@HICCutOffDate", "31 October 2005");
    v.SetVariable("@DateToWhichTaxOfficeRecordsIncludeHECSAndSFSS", LongDate({year, 5, 31}));

    v.SetVariable("@MaxDependantsATI", Money(8612));
    v.SetVariable("@FamilyATIThreshhold", Money(32485));
    v.SetVariable("@MaxPeriodOverseasToContinueReceivingPartAAndPartB", text(13) + " weeks");
    v.SetVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodesSQJ", Money(18453));
    v.SetVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeI", Money(17583));
    v.SetVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeP", Money(15324));
    v.SetVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeA", Money(16995));
    v.SetVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeM", Money(14818));
    v.SetVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeLRK", Money(17853));

    v.SetVariable("#EnableRequirements", SettingIsOne(readSetting("ShowRequirements")) ? "1" : "");
    v.SetVariable("#ShowTagsOnForms", SettingIsOne(readSetting("ShowTagsOnForms")) ? "1" : "");
    std::string url = readSetting("RequirementsURL");
    v.SetVariable("#RequirementsURL", url.empty() ? std::string(kDefaultRequirementsURL) : url);
}

} // namespace varlo
