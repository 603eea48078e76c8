#include "cgt/AssetVocabulary.h"

#include <array>
#include <utility>

#include "base/TextScan.h"
#include "cgt/AssetClass.h"

namespace varlo {

std::string_view KindShortName(int kind) {
    switch (kind) {
    case ckShares: return "Shares";
    case ckTrusts: return "Trusts";
    case ckOtherTrust: return "Other trust";
    case ckRealEstate: return "Real estate";
    case ckPersonalUse: return "Personal use";
    case ckOtherAssets: return "Other assets";
    case ckCreationOfRights: return "Creation of rights";
    case ckDepreciating: return "Depreciating assets";
    case ckSBStatus: return "SB status";
    case ckBankrupt: return "Bankrupt";
    case ckResidency: return "Residency";
    case ckOtherCapPay: return "Other cap pay";
    default: return "Not allocated";
    }
}

std::string AssetTypeCode(std::string_view fieldText) { return std::string(TrimBlanks(fieldText)); }

bool IsActiveAsset(std::string_view code) {
    AssetClass c = AssetClass::Of(code);
    return c.Known() && c.active;
}

bool IsNonActiveAsset(std::string_view code) { return AssetClass::Of(code).NonActive(); }

std::string_view AssetClassName(std::string_view code) { return AssetClass::Of(code).Name(); }

std::string ItemCode(std::string_view itemText) { return std::string(TrimBlanks(itemText.substr(0, 2))); }

std::string_view CgtEventText(std::string_view code) {
    static const std::array<std::pair<std::string_view, std::string_view>, 38> kEvents{{
        {"A1", "A1 - Disposal of a CGT asset"},
        {"B1", "B1 - Use and enjoyment before title passes "},
        {"C1", "C1- Loss or destruction of a CGT asset "},
        {"C2", "C2 - Cancellation, surrender and similar endings "},
        {"C3", "C3 - End of an option to acquire shares and so\xA0on *Does not apply to individual taxpayers"},
        {"D1", "D1 - Creating contractual or other rights "},
        {"D2", "D2 - Granting an option "},
        {"D3", "D3 - Granting a right to income from mining "},
        {"E1", "E1 - Creating a trust over a CGT asset "},
        {"E2", "E2 - Transferring a CGT asset to a trust "},
        {"E3", "E3 - Converting a trust to a unit trust "},
        {"E4", "E4 - Capital payment for trust interest "},
        {"E5", "E5 - Beneficiary becoming entitled to a trust asset "},
        {"E6", "E6 - Disposal to a beneficiary to end an income right "},
        {"E7", "E7 - Disposal to a beneficiary to end capital interest "},
        {"E8", "E8 - Disposal by a beneficiary of capital interest "},
        {"E9", "E9 - Creating a trust over future property "},
        {"F1", "F1 - Granting a lease "},
        {"F2", "F2 - Granting a long term lease "},
        {"F3", "F3 - Lessor pays lessee to get lease changed "},
        {"F4", "F4 - Lessee receives payment for changing a lease "},
        {"F5", "F5 - Lessor receives payment for changing a lease "},
        {"G1", "G1 - Capital payment for shares "},
        {"G2", "G2 - Shifts in share values "},
        {"G3", "G3 - Liquidator declares shares worthless "},
        {"H1", "H1 - Forfeiture of a deposit "},
        {"H2", "H2 - Receipt for an event relating to a CGT asset "},
        {"I1", "I1 - Individual or company stops being a resident "},
        {"I2", "I2 - Trust stops being a resident trust *Does not apply to individual taxpayers"},
        {"J1", "J1 - Company stops being a member of a wholly owned group after a roll-over*Does not apply to "
               "individual taxpayers "},
        {"J2", "J2 - Change in status of a CGT asset that was a replacement asset in a roll-over under "
               "Subdivision 152-E "},
        {"J3", "J3 - A change happens in circumstances where a share in a company or an interest in a trust was "
               "a replacement asset in a roll-over under Subdivision 152-E "},
        {"K1", "K1 - Partial realisation of an intellectual property right "},
        {"K2", "K2 - Bankrupt pays an amount in relation to debt "},
        {"K3", "K3 - Asset passing to a tax-advantaged entity "},
        {"K4", "K4 - CGT asset starts being trading stock "},
        {"K5", "K5 - Special capital loss from a collectable that has fallen in market value "},
        {"K6", "K6 - Pre-CGT shares or trust interest "},
    }};
    for (const auto& [c, text] : kEvents)
        if (c == code) return text;
    return {};
}

TCostTreatment CostTreatment(std::string_view code) {
    if (code == "3A") return TCostTreatment::ctNonCapital;
    if (code == "3B" || code == "6R") return TCostTreatment::ctBalancingReduced;
    if (code == "6C") return TCostTreatment::ctBalancingBoth;
    return TCostTreatment::ctOrdinary;
}

} // namespace varlo
