#pragma once
// Names of the fields the calculation core reads and writes, by where they live: the return itself, the
// current asset worksheet's blocks (710..749, 1100..1199) and the schedule worksheet. A worksheet field's number
// means one thing in an asset worksheet and another in the schedule, so each name says which.

#include <array>

#include "store/DataType.h"

namespace varlo {

// The return.
inline constexpr int kFieldReturnNetCapitalGain = 174;       // 1557 + 1578
inline constexpr int kFieldReturnTotalGains = 169;           // 1558 + 1579
inline constexpr int kFieldReturnLossesCarried = 175;        // schedule 1132 + 1133
inline constexpr int kFieldReturnEventYes = 170;             // a CGT event happened: Yes / No
inline constexpr int kFieldReturnEventNo = 171;
inline constexpr int kFieldActiveGains = 801;                // the choice table's active-asset gains, 9 texts a row
inline constexpr int kFieldPriorCollectableLosses = 920;     // net capital losses of earlier years
inline constexpr int kFieldPriorOtherLosses = 921;
inline constexpr int kFieldChoiceTableLosses = 983;          // total of the choice table's loss column
inline constexpr int kFieldLossesTransferredIn = 1065;
inline constexpr int kFieldManualTable = 1201;               // 21 texts a row
inline constexpr int kFieldTrustTable = 1215;                // 41 texts a row
inline constexpr int kFieldNetCapitalGain = 1578;            // of this module
inline constexpr int kFieldTotalGains = 1579;                // total current year capital gains

// An asset worksheet.
inline constexpr int kFieldAssetDescription = 710;
inline constexpr int kFieldAssetType = 714;
inline constexpr int kFieldRolloverYes = 720;
inline constexpr int kFieldRolloverNo = 721;
inline constexpr int kFieldRolloverMarriageYes = 722;        // roll-over from a marriage breakdown: deferred by law
inline constexpr int kFieldAcquired = 726;
inline constexpr int kFieldCostElements = 737;
inline constexpr int kFieldEventDate = 739;
inline constexpr int kFieldProceeds = 742;
inline constexpr int kFieldPaymentEventCode = 748;
inline constexpr int kFieldEventCode = 1100;
inline constexpr int kFieldLossesApplied = 1129;             // "Losses Applied" list, 34 texts
inline constexpr int kFieldIndexedGain = 1132;
inline constexpr int kFieldDiscountGain = 1135;
inline constexpr int kFieldOtherGain = 1138;
inline constexpr int kFieldLoss = 1141;
inline constexpr int kFieldMethodChosen = 1145;
inline constexpr int kFieldDeferralChosen = 1148;
inline constexpr int kFieldPaymentAssetType = 1150;
inline constexpr int kFieldPaymentDiscountGain = 1155;
inline constexpr int kFieldPaymentIndexedGain = 1157;
inline constexpr int kFieldPaymentOtherGain = 1159;
inline constexpr int kFieldTrustCategories = 1170;           // the distribution is given by category
inline constexpr int kFieldTrustCategoryFirst = 1183;        // nine amounts, A1..A9
inline constexpr int kFieldHasProceeds = 1196;
inline constexpr int kFieldPaymentGainThisYear = 1198;

// The schedule worksheet.
inline constexpr int kFieldScheduleConcessionsFirst = 1116; // Part G: nine amounts, three per concession
inline constexpr int kFieldScheduleConcessionsLast = 1124;

// Every name with the type its field holds, for the test that holds the names to the field table.
struct NamedField {
    int number;
    TDataType type;
};
inline constexpr std::array kNamedReturnFields{
    NamedField{kFieldReturnNetCapitalGain, dtCurrency}, NamedField{kFieldReturnTotalGains, dtCurrency},
    NamedField{kFieldReturnLossesCarried, dtCurrency},  NamedField{kFieldReturnEventYes, dtCheckbox},
    NamedField{kFieldReturnEventNo, dtCheckbox},        NamedField{kFieldActiveGains, dtList},
    NamedField{kFieldChoiceTableLosses, dtCurrency},    NamedField{kFieldNetCapitalGain, dtCurrency},
    NamedField{kFieldTotalGains, dtCurrency},
};

} // namespace varlo
