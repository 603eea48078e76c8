/*
 * Holds the fixed per-kind tables the asset screens draw from: asset types, CGT events and cost
 * elements, and the setups of the registration and event screens. Each lookup scans or switches on
 * the kind and falls back to a shared default (kNoRegistration, kNoEvents or kGeneralElements) for
 * a kind without a row. Callers therefore always get a reference or span. All the tables have
 * static storage, so these references and spans stay valid for the whole run.
 */
#include "interview/AssetScreenKinds.h"

#include <algorithm>
#include <iterator>

#include "cgt/AssetVocabulary.h"
#include "store/FieldNames.h"
#include "store/FieldTable.h"

namespace varlo {
namespace {

using sv = std::string_view;

// --- asset types
constexpr sv kShareTypes[] = {"SA - Active asset - Shares", "SN - Non-active asset - Shares"};
// OA and ON also appear in kOtherAssetOrEvent with other wording, so the same code reads
// differently depending on the kind's list.
constexpr sv kTrustTypes[] = {"UA - Active asset - Units in a unit trust", "UN - Non-active asset - Units in a unit trust",
                              "OA - Active asset - Other trust", "ON - Non-active asset - Other trust"};
// Shared by the ckOtherTrust and ckCreationOfRights registration rows and by the
// ckCreationOfRights event row.
constexpr sv kOtherAssetOrEvent[] = {"OA - Active asset - Other asset or CGT event",
                                     "ON - Non-active asset - Other asset or CGT event"};
constexpr sv kRealEstateTypes[] = {"RA - Active asset - Real estate", "RN - Non-active asset - Real estate"};
// One-letter codes are padded with two spaces, so the dash falls in the same column as after the
// two-letter codes.
constexpr sv kPersonalUseTypes[] = {"A  - Collectables", "P  - Personal use assets"};
constexpr sv kOtherAssetTypes[] = {"G  - Goodwill on sale of business", "OA - Active asset - Other asset or CGT event",
                                   "ON - Non-active asset - Other asset or CGT event"};
// This list uses a single space after P, unlike kPersonalUseTypes. DepreciatingEventTypes returns
// it, and the ckDepreciating registration row uses it too.
constexpr sv kDepreciatingTypes[] = {"P - Personal use asset", "ON - Non-active asset - Other asset or CGT event"};
// Gathers the types of every asset family into 11 entries, for the ceasing-residency registration.
constexpr sv kResidencyTypes[] = {
    "UA - Active asset - Units in a unit trust", "UN - Non-active asset - Units in a unit trust",
    "SA - Active asset - Shares", "SN - Non-active asset - Shares", "RA - Active asset - Real estate",
    "RN - Non-active asset - Real estate", "G  - Goodwill", "A  - Collectables", "P  - Personal-use assets",
    "OA - Active asset - Other asset or CGT event", "ON - Non-active asset - Other asset or CGT event"};

// The event screen words some types a little differently.
constexpr sv kEventOtherAssetTypes[] = {"G  - Goodwill on sale of business",
                                        "OA - Active asset - Other asset or CGT event",
                                        "ON - Non-active asset - Other asset CGT event"};
// The event screen's counterpart of kResidencyTypes, paired with ckResidency in kEvents. It
// differs only in the wording of the G, OA and ON entries.
constexpr sv kEventResidencyTypes[] = {
    "UA - Active asset - Units in a unit trust", "UN - Non-active asset - Units in a unit trust",
    "SA - Active asset - Shares", "SN - Non-active asset - Shares", "RA - Active asset - Real estate",
    "RN - Non-active asset - Real estate", "G  - Goodwill on sale of business", "A  - Collectables",
    "P  - Personal-use assets", "OA - Active a-sset - Other asset or CGT event",
    "ON - Non-active asset - Other asset CGT event"};

// Looked up by kind, with the first matching row used. ckOtherTrust and ckDepreciating have rows
// here but none in kEvents, so EventSetupFor gives kNoEvents for them.
const RegistrationSetup kRegistrations[] = {
    {ckShares, "Registered asset Type: Shares in a company", 1, true, 0, 192, kShareTypes, 1},
    {ckTrusts, "Registered asset Type: Trust interest", 1, true, 0, 194, kTrustTypes, 1},
    {ckOtherTrust, "Registered asset Type: Interest in a trust other than a unit trust", 1, false, 0, 194,
     kOtherAssetOrEvent, 1},
    {ckRealEstate, "Registered asset Type: Real estate", 1, true, 0, 256, kRealEstateTypes, 1},
    {ckPersonalUse, "Registered asset Type: Personal use or collectable assets", 1, true, 0, 307, kPersonalUseTypes, -1},
    {ckOtherAssets,
     "Registered asset Type:<X150>Intangible property, contractual rights, leases and any other asset\r\n"
     "not previously mentioned. ",
     2, true, 0, 318, kOtherAssetTypes, 2},
    {ckCreationOfRights, "Registered asset Type: Rights you created in another entity", 1, true, 0, 318,
     kOtherAssetOrEvent, 1},
    {ckDepreciating, "Registered asset Type: Depreciating Assets", 3, true, 1, 354, kDepreciatingTypes, 1},
    {ckResidency, "Registered asset Type: Ceasing to be an Australian resident", 1, true, 2, 318, kResidencyTypes, 10},
};
// The fallback for a kind without a row: kind 0 and an empty type list.
const RegistrationSetup kNoRegistration{0, "Registered asset type: ", 1, true, 0, 318, {}, -1};

// --- CGT events
constexpr sv kShareEvents[] = {
    "A1 - Disposal of a CGT asset", "C2 - Cancellation, surrender and similar endings",
    "E1 - Creating a trust over a CGT asset", "E2 - Transferring a CGT asset to a trust",
    "G2 - Shifts in share values", "G3 - Liquidator declares shares worthless",
    "K4 - CGT asset starts being trading stock", "K6 - Pre-CGT shares or trust interest"};
constexpr sv kTrustEvents[] = {
    "A1 - Disposal of a CGT asset", "C2 - Cancellation, surrender and similar endings",
    "E1 - Creating a trust over a CGT asset", "E2 - Transferring a CGT asset to a trust",
    "K3 - Asset passing to a tax-advantaged entity", "K4 - CGT asset starts being trading stock",
    "K6 - Pre-CGT shares or trust interest"};
constexpr sv kRealEstateEvents[] = {
    "A1 - Disposal of a CGT asset", "B1 - use and enjoyment before title passes",
    "C1 - Loss or destruction of a CGT asset", "E1 - creating a trust over a CGT asset",
    "E2 - transferring a CGT asset to a trust", "K3 - asset passes to a tax-advantaged entity",
    "K4 - CGT asset starts being trading stock"};
constexpr sv kPersonalUseEvents[] = {
    "A1 - Disposal of a CGT asset", "B1 - use and enjoyment before title passes",
    "C1 - Loss or destruction of a CGT asset", "K3 - Asset passing to a tax-advantaged entity",
    "K4 - CGT asset starts being trading stock",
    "K5 - Special capital loss from a collectable that has fallen in market value"};
// C3's "so on" is joined by a non-breaking space, as in the full list.
constexpr sv kOtherAssetEvents[] = {
    "A1 - Disposal of a CGT asset", "B1 - use and enjoyment before title passes - hire purchase",
    "C1 - Loss or destruction of a CGT asset", "C2 - Cancellation, surrender and similar endings",
    "C3 - End of an option to acquire shares and so\xA0on *Does not apply to individual taxpayers",
    "D1 - creating contractual or other rights", "D2 - granting an option",
    "D3 - granting a right to income from mining", "E1 - creating a trust over a CGT asset",
    "E2 - transferring a CGT asset to a trust", "F1 - granting a lease", "F2 - granting a long term lease",
    "F3 - lessor pays lessee to get lease changed", "F5 - lessor receives payment for changing a lease",
    "K3 - Asset passing to a tax-advantaged entity", "K4 - CGT asset starts being trading stock"};
constexpr sv kCreatedRightsEvents[] = {
    "A1 - disposal or assignment", "B1 - use and enjoyment before title passes - hire purchase",
    "C1 - Loss or destruction of a CGT asset", "C2 - cancellation, surrender or a similar ending",
    "C3 - End of an option to acquire shares and so\xA0on *Does not apply to individual taxpayers",
    "D1 - creating contractual or other rights", "D2 - granting an option",
    "D3 - granting a right to income from mining", "K3 - Asset passing to a tax-advantaged entity",
    "K4 - CGT asset starts being trading stock"};
constexpr sv kResidencyEvents[] = {"I1 - individual or company stops being a resident"};

// Only ckOtherAssets and ckResidency pair their events with the event-screen type wordings. The
// other rows reuse the registration lists.
const EventSetup kEvents[] = {
    {ckShares, 1, 1, kShareEvents, kShareTypes},
    {ckTrusts, 1, 1, kTrustEvents, kTrustTypes},
    {ckRealEstate, 1, 1, kRealEstateEvents, kRealEstateTypes},
    {ckPersonalUse, 1, 1, kPersonalUseEvents, kPersonalUseTypes},
    {ckOtherAssets, 1, 1, kOtherAssetEvents, kEventOtherAssetTypes},
    {ckCreationOfRights, 1, 1, kCreatedRightsEvents, kOtherAssetOrEvent},
    {ckResidency, 2, 1, kResidencyEvents, kEventResidencyTypes},
};
// Value-initialised, so every member holds its default.
const EventSetup kNoEvents{};

// --- cost elements
constexpr sv kShareElements[] = {
    "1 - Purchase/Acquisition cost", "1D - Instalment payment", "2A - Incidentals re holding & acquisition",
    "2B - Incidentals re specific CGT event", "3A - Non-capital costs of ownership",
    "5 - Capital expenditure - maintain ownership"};
// Matches kShareElements except for the wording of 1D.
constexpr sv kTrustElements[] = {
    "1 - Purchase/Acquisition cost", "1D - Purchase by instalments", "2A - Incidentals re holding & acquisition",
    "2B - Incidentals re specific CGT event", "3A - Non-capital costs of ownership",
    "5 - Capital expenditure - maintain ownership"};
// Serves ckRealEstate, ckOtherAssets, ckOtherTrust, ckDepreciating and any kind not named in
// CostElementPicklist.
constexpr sv kGeneralElements[] = {
    "1 - Purchase/Acquisition cost", "2A - Incidentals re holding and acquisition",
    "2B - Incidentals re specific CGT event", "3A - Non-capital costs of ownership", "3B - Balancing charges",
    "4 - Capital expenditure - increases value", "5 - Capital expenditure - maintain ownership",
    "6C - Adjustments to the cost base", "6R - Adjustments to the reduced cost base"};
constexpr sv kPersonalUseElements[] = {
    "1 - Purchase/Acquisition cost", "2A - Incidentals re holding and acquisition",
    "2B - Incidentals re specific CGT event", "4 - Capital expenditure - increases value",
    "5 - Capital expenditure - maintain ownership"};
constexpr sv kCreatedRightsElements[] = {
    "1 - Original Purchase", "2A - Incidentals re holding & acquisition", "2B - Incidentals re specific CGT event",
    "3A - Non-capital costs of ownership", "3B - Balancing charges", "4 - Capital expenditure - increase value",
    "5 - Capital expenditure - maintain title", "6C - Adjustments to the cost base",
    "6R -  Adjustments to the reduced cost base"};
// The only list holding both 1D and the 3B, 6C and 6R elements.
constexpr sv kResidencyElements[] = {
    "1 - Original Purchase", "1D - Purchase by instalments", "2A - Incidentals re holding & acquisition",
    "2B - Incidentals re specific CGT event", "3A - Non-capital costs of ownership", "3B - Balancing charges",
    "4 - Capital expenditure - increase value", "5 - Capital expenditure - maintain title",
    "6C - Adjustments to the cost base", "6R -  Adjustments to the reduced cost base"};

// The first and last sub-screen of each kind's asset interview, up to its another-event question.

} // namespace

// No trimming is done, so a description made only of spaces counts as named here.
bool AssetNamed(const FieldTable& fields) {
    return !fields.GetFieldStr(kFieldAssetDescription).empty();
}

// A linear scan; a kind with no row gets kNoRegistration rather than a failure.
const RegistrationSetup& RegistrationSetupFor(int kind) {
    auto it = std::find_if(std::begin(kRegistrations), std::end(kRegistrations),
                           [kind](const RegistrationSetup& s) { return s.kind == kind; });
    return it != std::end(kRegistrations) ? *it : kNoRegistration;
}

const EventSetup& EventSetupFor(int kind) {
    auto it = std::find_if(std::begin(kEvents), std::end(kEvents), [kind](const EventSetup& s) { return s.kind == kind; });
    return it != std::end(kEvents) ? *it : kNoEvents;
}

std::span<const std::string_view> DepreciatingEventTypes() { return kDepreciatingTypes; }

std::span<const std::string_view> CostElementPicklist(int kind) {
    switch (kind) {
    case ckShares: return kShareElements;
    case ckTrusts: return kTrustElements;
    case ckPersonalUse: return kPersonalUseElements;
    case ckCreationOfRights: return kCreatedRightsElements;
    case ckResidency: return kResidencyElements;
    default: return kGeneralElements;
    }
}

// Column 0 or below gives section 1. Column 1 gives 2 for the kinds whose pick lists hold a 1D
// entry (shares, trusts, residency) and 9 for the rest. Column 2 gives 3, column 6 gives 7, and
// any column from 7 up gives 8.
int CostElementHintSection(int kind, int column) {
    if (column <= 0) return 1;
    if (column == 1) return kind == ckShares || kind == ckTrusts || kind == ckResidency ? 2 : 9;
    return std::min(column, 7) + 1;
}

// Every kind except personal use and depreciating offers the exemption, including kinds with no
// table row.
bool DeferralOffersExemption(int kind) { return kind != ckPersonalUse && kind != ckDepreciating; }

} // namespace varlo
