#pragma once
// The rules of the exemption and deferral screens (section 6 of an asset): how answering one question
// answers or closes the others, what the screens refuse, and the 15-year exemption that only an active
// asset may claim. The shares and trusts screen also asks whether the roll-over is scrip for scrip.

#include <array>

#include "base/ScreenRefusal.h"

namespace varlo {

class FieldTable;

enum TDeferralBox {
    dbRollOverYes, dbRollOverNo,       // 720 / 721
    dbMarriageYes, dbMarriageNo,       // 722 / 723
    dbScripYes, dbScripNo,             // 724 / 725
    dbExemption,                       // 746
    dbCount,
};

// The field each box is bound to.
int DeferralField(TDeferralBox box);

struct DeferralBoxes {
    std::array<bool, dbCount> checked{};
    std::array<bool, dbCount> enabled{};
    bool Checked(TDeferralBox b) const { return checked[b]; }
    bool Enabled(TDeferralBox b) const { return enabled[b]; }
};

// The boxes as the screen shows them: loaded from the fields, the follow-up questions open exactly when
// the roll-over is answered Yes, and the exemption closed and unchecked for an asset type that is not
// active. scrip: the shares and trusts screen.
DeferralBoxes DeferralBoxesOnShow(const FieldTable& fields, bool scrip);

// A click on a box that left it checked (or any click on the exemption box): the boxes it answers,
// unchecks, opens or closes. The shares and trusts screen writes a few answers into the fields at once.
void ClickDeferralBox(DeferralBoxes& boxes, TDeferralBox clicked, bool scrip, FieldTable& fields);

// The first refusal, in the screens' order; the focus goes to the box named.
Validation ValidateDeferral(const FieldTable& fields, bool scrip);

} // namespace varlo
