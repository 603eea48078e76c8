#pragma once
// What the asset screens show for each worksheet kind: the registration heading, its sections and pick
// list, the event screen's lists, the cost element pick list and the hint section of each grid column.
// One screen class serves every kind; these tables are all it needs to know about the kind.

#include <span>
#include <string_view>

#include "interview/ScreenTable.h"

namespace varlo {

class FieldTable;

// The asset screens after registration check nothing while the worksheet has no name (field 710).
bool AssetNamed(const FieldTable& fields);

// The kind the asset screens work on: the frame's kind for screens, or, when none was set (a screen
// reached directly), the kind of the screen ID.
inline int AssetScreenKind(int kindForScreens, int screenId) {
    return kindForScreens != 0 ? kindForScreens : AssetScreenKind(screenId);
}

struct RegistrationSetup {
    int kind = 0;
    std::string_view heading;          // label markup; "\r\n" breaks the line
    int acquisitionSection = 1;        // section of the date question
    bool asksDate = true;              // false: the date question and its box are hidden
    int depreciationSection = 0;       // section of the depreciating assets note; 0: hidden
    int examplesJump = 318;            // replaces "DynamicHelpLink" in the examples link
    std::span<const std::string_view> types; // the asset type pick list
    int defaultType = -1;              // chosen when the description is left with no type; -1: none
};

// The registration screen's set-up for a kind; a kind without one gets the bare heading, no types and
// the default examples jump.
const RegistrationSetup& RegistrationSetupFor(int kind);

struct EventSetup {
    int kind = 0;
    int yellowSection = 1; // the attention note's section
    int bodySection = 1;   // the invitation's section
    std::span<const std::string_view> events;
    std::span<const std::string_view> types;
};

// The standard event screen's lists for a kind (empty lists for a kind that has none).
const EventSetup& EventSetupFor(int kind);
// The depreciating asset event screen's asset types.
std::span<const std::string_view> DepreciatingEventTypes();

// The cost element pick list of a kind (the code is the item's first two characters).
std::span<const std::string_view> CostElementPicklist(int kind);
// The section of the cost element hint that belongs to a grid column.
int CostElementHintSection(int kind, int column);

// The deferral screen of personal use assets and depreciating assets asks the shorter roll-over
// question and offers no 15-year exemption.
bool DeferralOffersExemption(int kind);

} // namespace varlo
