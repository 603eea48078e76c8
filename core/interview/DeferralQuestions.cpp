/*
 * Drives the deferral screen's Yes/No boxes. DeferralBoxesOnShow loads their state from the
 * fields, ClickDeferralBox keeps each pair exclusive and opens or closes the follow-up questions
 * after a click, and ValidateDeferral checks the stored answers. The scrip flag decides whether
 * the scrip-for-scrip pair takes part at all. kFields maps each box to its field; the box state
 * and the fields are kept apart, so a click changes a field only where the code writes it.
 */
#include "interview/DeferralQuestions.h"

#include "cgt/AssetVocabulary.h"
#include "interview/AssetScreenKinds.h"
#include "store/FieldTable.h"

namespace varlo {
namespace {

constexpr int kType = 714, kEventDate = 739;
// Indexed by TDeferralBox; DeferralField returns 0 for a box outside the range.
constexpr int kFields[dbCount] = {720, 721, 722, 723, 724, 725, 746};

void Set(FieldTable& fields, TDeferralBox box, bool checked) {
    if (checked)
        fields.SetFieldChecked(kFields[box]);
    else
        fields.SetFieldUnchecked(kFields[box]);
}

void OpenFollowUps(DeferralBoxes& b, bool open, bool scrip) {
    b.enabled[dbMarriageYes] = b.enabled[dbMarriageNo] = open;
    if (scrip) b.enabled[dbScripYes] = b.enabled[dbScripNo] = open;
}

} // namespace

int DeferralField(TDeferralBox box) { return box >= 0 && box < dbCount ? kFields[box] : 0; }

DeferralBoxes DeferralBoxesOnShow(const FieldTable& fields, bool scrip) {
    DeferralBoxes b;
    for (int i = 0; i < dbCount; ++i) {
        b.checked[i] = fields.FieldChecked(kFields[i]);
        b.enabled[i] = true;
    }
    // Without scrip, the scrip pair is shown unchecked and disabled, whatever its fields hold.
    if (!scrip) b.checked[dbScripYes] = b.checked[dbScripNo] = b.enabled[dbScripYes] = b.enabled[dbScripNo] = false;
    // The exemption box stays open only for an active asset type.
    if (!IsActiveAsset(AssetTypeCode(fields.GetFieldStr(kType)))) {
        b.enabled[dbExemption] = false;
        b.checked[dbExemption] = false;
    }
    // The marriage follow-ups, and with scrip the scrip pair, open only when roll-over Yes is
    // checked.
    OpenFollowUps(b, b.checked[dbRollOverYes], scrip);
    return b;
}

void ClickDeferralBox(DeferralBoxes& b, TDeferralBox clicked, bool scrip, FieldTable& fields) {
    // The exemption box is written to its field only when scrip is on; otherwise the field is left
    // as it is.
    if (clicked == dbExemption) {
        if (scrip) Set(fields, dbExemption, b.checked[dbExemption]);
        return;
    }
    // Unchecking a box changes nothing else, so a pair can end with neither box checked.
    if (!b.checked[clicked]) return;
    auto& c = b.checked;
    switch (clicked) {
    case dbRollOverYes:
        c[dbRollOverNo] = false;
        OpenFollowUps(b, true, scrip);
        if (scrip) {
            Set(fields, dbRollOverYes, true);
            Set(fields, dbRollOverNo, false);
        }
        break;
    case dbRollOverNo:
        c[dbRollOverYes] = c[dbMarriageYes] = c[dbMarriageNo] = false;
        OpenFollowUps(b, false, scrip);
        if (scrip) {
            c[dbScripYes] = c[dbScripNo] = false;
            Set(fields, dbScripYes, false);
            Set(fields, dbScripNo, false);
        }
        break;
    case dbMarriageYes:
        c[dbMarriageNo] = false;
        // A roll-over on a marriage breakdown is not also a scrip-for-scrip one.
        if (scrip) {
            c[dbScripNo] = true;
            c[dbScripYes] = false;
        }
        break;
    case dbMarriageNo: c[dbMarriageYes] = false; break;
    // Scrip Yes forces marriage No, the mirror of the marriage Yes case; only b changes.
    case dbScripYes:
        c[dbScripNo] = false;
        c[dbMarriageYes] = false;
        c[dbMarriageNo] = true;
        break;
    case dbScripNo:
        c[dbScripYes] = false;
        Set(fields, dbScripNo, true);
        Set(fields, dbScripYes, false);
        break;
    default: break;
    }
}

Validation ValidateDeferral(const FieldTable& fields, bool scrip) {
    if (!AssetNamed(fields)) return std::nullopt;
    auto checked = [&](TDeferralBox b) { return fields.FieldChecked(kFields[b]); };
    auto refuse = [](const char* message, const char* control) { return ScreenRefusal{message, control}; };
    // The roll-over answer is required only once a readable event date is stored; all answers are
    // read from the fields, not from b.
    if (!checked(dbRollOverYes) && !checked(dbRollOverNo) && DateOfText(fields.GetFieldStr(kEventDate)))
        return refuse("You must advise if the gain or loss for this event can be deferred", "Q2YesCheckBox");
    if (checked(dbRollOverYes) && !checked(dbMarriageYes) && !checked(dbMarriageNo))
        return refuse("You must select either 'Yes' or 'No'.", "Q3YesCheckBox");
    if (scrip && checked(dbRollOverYes) && !checked(dbScripYes) && !checked(dbScripNo))
        return refuse("You must select either 'Yes' or 'No'.", "ScripforScripYesCheckBox");
    if (checked(dbExemption) && !IsActiveAsset(AssetTypeCode(fields.GetFieldStr(kType))))
        return refuse("Asset must be of an Active type to claim 15 year active asset exemption.", "Q1CheckBox");
    return std::nullopt;
}

} // namespace varlo
