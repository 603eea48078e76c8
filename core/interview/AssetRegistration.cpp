/*
 * Applies the registration screen's rules to the values the screen has already stored. Read
 * gathers, in one pass per call, which of the description, type and acquisition date hold
 * something, and whether the kind shows the date at all. RegistrationNextRefusal and
 * ValidateRegistration turn that entry into at most one refusal, each naming the control to focus.
 * RegistrationNextScreen chooses how far Next jumps.
 */
#include "interview/AssetRegistration.h"

#include "base/TextScan.h"
#include "cgt/AssetVocabulary.h"
#include "interview/AssetScreenKinds.h"
#include "store/FieldTable.h"

namespace varlo {
namespace {

constexpr int kDescription = 710, kType = 714, kAcquired = 726, kAfterLegalTime = 727, kBeforeLegalTime = 728;
constexpr const char* kDescEdit = "DescEdit";
constexpr const char* kTypeList = "TypeTextComboBox";
constexpr const char* kDateEdit = "DateofAcqEdit";

// dateBlank is true whenever the text does not read as a date, so unreadable text counts as blank
// here. textInDate separates typed text from blanks and the empty date mask.
struct Entry {
    bool description, type, dateShown, dateBlank;
    std::optional<CalendarDate> date;
    bool textInDate;
};

Entry Read(const FieldTable& fields, int kind) {
    Entry e;
    e.description = !TrimBlanks(fields.GetFieldStr(kDescription)).empty();
    e.type = !TrimBlanks(fields.GetFieldStr(kType)).empty();
    e.dateShown = RegistrationSetupFor(kind).asksDate;
    std::string dateText = fields.GetFieldStr(kAcquired);
    e.date = DateOfText(dateText);
    e.dateBlank = !e.date.has_value();
    e.textInDate = !TrimBlanks(dateText).empty() && dateText != kEmptyDateMask;
    return e;
}

// A type, or a date the user can see, without a description.
bool UndescribedEntry(const Entry& e) { return !e.description && (e.type || (e.dateShown && !e.dateBlank)); }

ScreenRefusal Refusal(std::string_view message, const char* control) { return {std::string(message), control}; }

} // namespace

bool AsksAcquisitionLegalTime(std::string_view acquisitionDateText) {
    std::optional<CalendarDate> date = DateOfText(acquisitionDateText);
    return date && *date == kIndexationFreeze;
}

bool RegistrationDescriptionEmpty(const FieldTable& fields) {
    return TrimBlanks(fields.GetFieldStr(kDescription)).empty();
}

Validation RegistrationNextRefusal(const FieldTable& fields, int kind) {
    if (UndescribedEntry(Read(fields, kind)))
        return Refusal("You must select a curent worksheet or enter a description for this asset/event.", kDescEdit);
    return std::nullopt;
}

Validation ValidateRegistration(const FieldTable& fields, int kind) {
    Entry e = Read(fields, kind);
    // Without a description, only a type or a visible date is refused, so a screen left wholly
    // empty passes.
    if (!e.description) {
        if (UndescribedEntry(e)) return Refusal("You must enter a description for this asset/event.", kDescEdit);
        return std::nullopt;
    }
    // This check does not depend on dateShown, so it applies even when the kind hides the date.
    if (e.textInDate && e.date && *e.date < kEarliestCgtDate) return Refusal(kEarlyDateMessageA, kDateEdit);
    if (e.dateShown && e.date && AfterIncomeYear(*e.date)) return Refusal(kLateAcquisitionMessage, kDateEdit);
    if (e.type && e.dateShown && e.dateBlank) return Refusal("You must enter the acquisition date.", kDateEdit);
    if (!e.type) return Refusal("You must select the Asset/Event type from the drop down box.", kTypeList);
    // The question is asked only for the kIndexationFreeze date, as in AsksAcquisitionLegalTime.
    // Either box being checked is enough.
    if (e.dateShown && e.date && *e.date == kIndexationFreeze && !fields.FieldChecked(kAfterLegalTime) &&
        !fields.FieldChecked(kBeforeLegalTime))
        return Refusal(kAnswerLegalTimeMessage, "PreLegalYesCheckBox");
    return std::nullopt;
}

// For shares at screen 100, an empty description leads to 108 and a filled one to 101. Kinds not
// listed, such as ckOtherTrust, always advance by one.
int RegistrationNextScreen(int screenId, int kind, bool descriptionEmpty) {
    if (!descriptionEmpty) return screenId + 1;
    switch (kind) {
    case ckShares:
    case ckTrusts: return screenId + 8;
    case ckRealEstate:
    case ckPersonalUse:
    case ckOtherAssets:
    case ckCreationOfRights:
    case ckDepreciating: return screenId + 6;
    case ckResidency: return screenId + 5;
    default: return screenId + 1;
    }
}

} // namespace varlo
