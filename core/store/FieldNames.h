#pragma once
// Names of the fields the calculation core reads and writes, by where they live: the return itself, the
// current asset worksheet's blocks (710..749, 1100..1199) and the schedule worksheet. A worksheet field's number
// means one thing in an asset worksheet and another in the schedule, so each name says which.

#include <array>

#include "store/DataType.h"

namespace varlo {

// The return.
inline constexpr int kFieldReturnKey = 1;                    // its digits key the data file cipher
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
inline constexpr int kFieldHasSources = 1585;                // this module found a source of gains or losses
// The host's own, only read here.
inline constexpr int kFieldHostNetCapitalGain = 1557;
inline constexpr int kFieldHostTotalGains = 1558;
inline constexpr int kFieldHostEvent = 1584; // a CGT event elsewhere in the return

// Any worksheet.
inline constexpr int kFieldWorksheetName = 710;

// An asset worksheet.
inline constexpr int kFieldAssetDescription = 710;
inline constexpr int kFieldTaxableUsePercent = 711; // a depreciating asset's
inline constexpr int kFieldNonTaxableReductions = 712;
inline constexpr int kFieldTotalDecline = 713;
inline constexpr int kFieldAssetType = 714;
inline constexpr int kFieldDepreciatingCost = 715;
inline constexpr int kFieldRolloverYes = 720;
inline constexpr int kFieldRolloverNo = 721;
inline constexpr int kFieldConcessions = 719; // "SBAA concessions" and the three amounts as typed
inline constexpr int kFieldRolloverMarriageYes = 722;        // roll-over from a marriage breakdown: deferred by law
inline constexpr int kFieldRolloverMarriageNo = 723;
inline constexpr int kFieldRolloverScrip = 724; // the roll-over is scrip for scrip
inline constexpr int kFieldAcquired = 726;
// 21 September 1999, 11.45am in the ACT, when indexation froze and the discount began: after it, Yes / No.
inline constexpr int kFieldAcquiredAfterFreezeYes = 727;
inline constexpr int kFieldCostBaseEffective = 729;
inline constexpr int kFieldRolloverAcquired = 730; // the rolled-over asset's acquisition date
inline constexpr int kFieldRolloverAfterFreezeYes = 732;
inline constexpr int kFieldCostBaseIndexed = 734; // cost elements 1A, 1B, 1C
inline constexpr int kFieldCostBaseDiscount = 735;
inline constexpr int kFieldCostBaseReduced = 736;
inline constexpr int kFieldCostElements = 737;
inline constexpr int kFieldPayments = 738; // non-assessable payments
inline constexpr int kFieldEventDate = 739;
inline constexpr int kFieldEventAfterFreezeNo = 741;
inline constexpr int kFieldProceeds = 742;
inline constexpr int kFieldPercentDisposed = 743;
inline constexpr int kFieldDaysNotExempt = 744; // of the main residence
inline constexpr int kFieldTotalDays = 745;
inline constexpr int kFieldFifteenYearExempt = 746; // qualifies for the small business 15-year exemption
inline constexpr int kFieldPaymentEventCode = 748;
inline constexpr int kFieldEventCode = 1100;
// What the calculation screens show and the workpapers print.
inline constexpr int kFieldBaseDate = 1101;
inline constexpr int kFieldAssetRegister = 1102;        // 11 texts a row
inline constexpr int kFieldCgtWorksheet = 1105;         // 12 texts a row
inline constexpr int kFieldWorksheetTotalsFirst = 1106; // three each from here: non-indexed, indexed, reduced
inline constexpr int kFieldBalancingFirst = 1109;
inline constexpr int kFieldCostBasesFirst = 1112;
inline constexpr int kFieldPaymentAdjustmentFirst = 1115;
inline constexpr int kFieldAdjustedCostBasesFirst = 1118;
inline constexpr int kFieldUsedEventDate = 1121; // the event as the calculation used it
inline constexpr int kFieldUsedEventIndex = 1122;
inline constexpr int kFieldUsedProceeds = 1123;
inline constexpr int kFieldUsedPercentDisposed = 1124;
inline constexpr int kFieldUsedDaysNotExempt = 1125;
inline constexpr int kFieldUsedTotalDays = 1126;
// By method: capital proceeds, cost base, result.
inline constexpr int kFieldIndexedProceeds = 1130;
inline constexpr int kFieldIndexedCostBase = 1131;
inline constexpr int kFieldLossesApplied = 1129;             // "Losses Applied" list, 34 texts
inline constexpr int kFieldIndexedGain = 1132;
inline constexpr int kFieldDiscountProceeds = 1133;
inline constexpr int kFieldDiscountCostBase = 1134;
inline constexpr int kFieldDiscountGain = 1135;
inline constexpr int kFieldOtherProceeds = 1136;
inline constexpr int kFieldOtherCostBase = 1137;
inline constexpr int kFieldOtherGain = 1138;
inline constexpr int kFieldLossCostBase = 1139; // the reduced cost base
inline constexpr int kFieldLossProceeds = 1140;
inline constexpr int kFieldLoss = 1141;
inline constexpr int kFieldOutcomeMessage = 1142;
inline constexpr int kFieldMethodMessage = 1143;
inline constexpr int kFieldMethodChosen = 1145;
inline constexpr int kFieldScripMarketValue = 1146; // of the replacement interests
inline constexpr int kFieldScripCash = 1147;        // cash and other consideration received
inline constexpr int kFieldDeferralChosen = 1148;
inline constexpr int kFieldPaymentAssetType = 1150;
inline constexpr int kFieldPaymentStruckDate = 1151; // the payments worksheet struck the bases then
inline constexpr int kFieldPaymentBasesFirst = 1152; // non-indexed, indexed, reduced at that date
// Gains from the payments by method: this income year, and prior years in the field after.
inline constexpr int kFieldPaymentDiscountGain = 1155;
inline constexpr int kFieldPaymentIndexedGain = 1157;
inline constexpr int kFieldPaymentOtherGain = 1159;
inline constexpr int kFieldTrustCategories = 1170;           // the distribution is given by category
inline constexpr int kFieldTrustCategoryFirst = 1183;        // nine amounts, A1..A9
inline constexpr int kFieldDepreciatingIndexedGain = 1166;   // adjusted, two decimals
// A depreciating asset's four columns (indexed, discount, other, loss): the cost and the gain or loss before
// the indexation component.
inline constexpr std::array<int, 4> kFieldDepreciatingCosts = {716, 717, 718, 747};
inline constexpr std::array<int, 4> kFieldDepreciatingGains = {749, 1127, 1128, 1144};
inline constexpr int kFieldHasProceeds = 1196;
inline constexpr int kFieldPaymentGainThisYear = 1198;
inline constexpr int kFieldPaymentsWorksheet = 1199; // 23 texts a row

// The schedule worksheet.
inline constexpr int kFieldScheduleTitle = 710;
// Part A by line (shares and units, real estate, other, collectables, then the three active lines), three
// fields a line: indexation, discount, other.
inline constexpr int kFieldScheduleLinesFirst = 711;
inline constexpr int kFieldScheduleLinesLast = 731;
inline constexpr int kFieldScheduleGrossFirst = 732;  // Part A totals: indexation, discount, other
inline constexpr int kFieldScheduleLossesFirst = 735; // Part B: shares and units, real estate, other
inline constexpr int kFieldScheduleLosses = 738;
// Part D, three columns and their total each: current year, prior years, transferred in, all.
inline constexpr int kFieldScheduleCurrentAppliedFirst = 739;
inline constexpr int kFieldScheduleCurrentApplied = 742;
inline constexpr int kFieldSchedulePriorAppliedFirst = 743;
inline constexpr int kFieldSchedulePriorApplied = 746;
inline constexpr int kFieldScheduleTransferredAppliedFirst = 747;
inline constexpr int kFieldScheduleTransferredApplied = 1100;
inline constexpr int kFieldScheduleAllAppliedFirst = 1101;
inline constexpr int kFieldScheduleAllApplied = 1104;
// Part E, three columns each: gains after losses of non-active assets, of active assets, of both.
inline constexpr int kFieldScheduleNetNonActiveFirst = 1105;
inline constexpr int kFieldScheduleNetActiveFirst = 1108;
inline constexpr int kFieldScheduleNetFirst = 1111;
inline constexpr int kFieldScheduleNetDiscountNonActive = 1106; // Part E, discount column
inline constexpr int kFieldScheduleNetDiscountActive = 1109;
inline constexpr int kFieldScheduleDiscountNonActive = 1114; // Part F
inline constexpr int kFieldScheduleDiscountActive = 1115;
inline constexpr int kFieldScheduleCarriedCollectable = 1132; // Part I
inline constexpr int kFieldScheduleCarriedOther = 1133;
inline constexpr int kFieldScheduleExemptGains = 1134; // Part J
inline constexpr int kFieldScheduleExemptCode = 1135;
inline constexpr int kFieldScheduleScripYes = 1136; // Part K
inline constexpr int kFieldScheduleScripNo = 1167;
inline constexpr int kFieldScheduleScripFirst = 1137;       // Part K: cost base exchanged, market value, cash
inline constexpr int kFieldScheduleConcessionsFirst = 1116; // Part G: nine amounts, three per concession
inline constexpr int kFieldScheduleConcessionsLast = 1124;
inline constexpr int kFieldScheduleReductionsFirst = 1125;  // discount and concessions by column
inline constexpr int kFieldScheduleNetByColumnFirst = 1128; // Part H
inline constexpr int kFieldScheduleNetCapitalGain = 1131;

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
    NamedField{kFieldTotalGains, dtCurrency},           NamedField{kFieldHasSources, dtCheckbox},
};

// An asset worksheet's and the schedule worksheet's names with the type their fields hold when stored.
inline constexpr std::array kNamedAssetFields{
    NamedField{kFieldAssetDescription, dtSmallStr},
    NamedField{kFieldAssetType, dtSmallStr},
    NamedField{kFieldConcessions, dtList},
    NamedField{kFieldRolloverYes, dtCheckbox},
    NamedField{kFieldRolloverNo, dtCheckbox},
    NamedField{kFieldRolloverMarriageYes, dtCheckbox},
    NamedField{kFieldRolloverMarriageNo, dtCheckbox},
    NamedField{kFieldRolloverScrip, dtCheckbox},
    NamedField{kFieldAcquired, dtString},
    NamedField{kFieldCostBaseEffective, dtString},
    NamedField{kFieldCostElements, dtList},
    NamedField{kFieldEventDate, dtString},
    NamedField{kFieldProceeds, dtCurrency},
    NamedField{kFieldFifteenYearExempt, dtCheckbox},
    NamedField{kFieldPaymentEventCode, dtSmallStr},
    NamedField{kFieldEventCode, dtSmallStr},
    NamedField{kFieldLossesApplied, dtList},
    NamedField{kFieldIndexedGain, dtCurrency},
    NamedField{kFieldDiscountGain, dtCurrency},
    NamedField{kFieldOtherProceeds, dtCurrency},
    NamedField{kFieldOtherCostBase, dtCurrency},
    NamedField{kFieldOtherGain, dtCurrency},
    NamedField{kFieldLoss, dtCurrency},
    NamedField{kFieldMethodChosen, dtSmallStr},
    NamedField{kFieldScripMarketValue, dtCurrency},
    NamedField{kFieldScripCash, dtCurrency},
    NamedField{kFieldDeferralChosen, dtSmallStr},
    NamedField{kFieldPaymentAssetType, dtSmallStr},
    NamedField{kFieldPaymentDiscountGain, dtCurrency},
    NamedField{kFieldPaymentIndexedGain, dtCurrency},
    NamedField{kFieldPaymentOtherGain, dtCurrency},
    NamedField{kFieldHasProceeds, dtCheckbox},
    NamedField{kFieldPaymentGainThisYear, dtCheckbox},
    NamedField{kFieldAcquiredAfterFreezeYes, dtCheckbox},
    NamedField{kFieldRolloverAcquired, dtString},
    NamedField{kFieldRolloverAfterFreezeYes, dtCheckbox},
    NamedField{kFieldCostBaseIndexed, dtCurrency},
    NamedField{kFieldCostBaseDiscount, dtCurrency},
    NamedField{kFieldCostBaseReduced, dtCurrency},
    NamedField{kFieldPayments, dtList},
    NamedField{kFieldEventAfterFreezeNo, dtCheckbox},
    NamedField{kFieldPaymentStruckDate, dtString},
    NamedField{kFieldPaymentBasesFirst, dtCurrency},
    NamedField{kFieldPaymentsWorksheet, dtList},
    NamedField{kFieldBaseDate, dtString},
    NamedField{kFieldAssetRegister, dtList},
    NamedField{kFieldCgtWorksheet, dtList},
    NamedField{kFieldWorksheetTotalsFirst, dtCurrencyCnt},
    NamedField{kFieldBalancingFirst, dtCurrencyCnt},
    NamedField{kFieldCostBasesFirst, dtCurrencyCnt},
    NamedField{kFieldPaymentAdjustmentFirst, dtCurrencyCnt},
    NamedField{kFieldAdjustedCostBasesFirst, dtCurrencyCnt},
    NamedField{kFieldUsedEventDate, dtString},
    NamedField{kFieldUsedEventIndex, dtCurrencyCnt},
    NamedField{kFieldUsedProceeds, dtCurrencyCnt},
    NamedField{kFieldUsedPercentDisposed, dtCurrencyCnt},
    NamedField{kFieldUsedDaysNotExempt, dtCurrency},
    NamedField{kFieldUsedTotalDays, dtCurrency},
    NamedField{kFieldIndexedProceeds, dtCurrency},
    NamedField{kFieldIndexedCostBase, dtCurrency},
    NamedField{kFieldDiscountProceeds, dtCurrency},
    NamedField{kFieldDiscountCostBase, dtCurrency},
    NamedField{kFieldLossCostBase, dtCurrency},
    NamedField{kFieldLossProceeds, dtCurrency},
    NamedField{kFieldOutcomeMessage, dtString},
    NamedField{kFieldMethodMessage, dtString},
    NamedField{kFieldWorksheetTotalsFirst, dtCurrencyCnt},
    NamedField{kFieldBalancingFirst, dtCurrencyCnt},
    NamedField{kFieldCostBasesFirst, dtCurrencyCnt},
    NamedField{kFieldPaymentAdjustmentFirst, dtCurrencyCnt},
    NamedField{kFieldAdjustedCostBasesFirst + 2, dtCurrencyCnt},
    NamedField{kFieldUsedEventIndex, dtCurrencyCnt},
    NamedField{kFieldUsedProceeds, dtCurrencyCnt},
    NamedField{kFieldUsedPercentDisposed, dtCurrencyCnt},
};
inline constexpr std::array kNamedScheduleFields{
    NamedField{kFieldScheduleTitle, dtString},
    NamedField{kFieldScheduleLinesFirst, dtCurrency},
    NamedField{kFieldScheduleLinesLast, dtCurrency},
    NamedField{kFieldScheduleGrossFirst, dtCurrency},
    NamedField{kFieldScheduleLossesFirst, dtCurrency},
    NamedField{kFieldScheduleLosses, dtCurrency},
    NamedField{kFieldScheduleCurrentAppliedFirst, dtCurrency},
    NamedField{kFieldScheduleCurrentApplied, dtCurrency},
    NamedField{kFieldSchedulePriorAppliedFirst, dtCurrency},
    NamedField{kFieldSchedulePriorApplied, dtCurrency},
    NamedField{kFieldScheduleTransferredAppliedFirst, dtCurrency},
    NamedField{kFieldScheduleTransferredApplied, dtCurrency},
    NamedField{kFieldScheduleAllAppliedFirst, dtCurrency},
    NamedField{kFieldScheduleAllApplied, dtCurrency},
    NamedField{kFieldScheduleNetNonActiveFirst, dtCurrency},
    NamedField{kFieldScheduleNetDiscountNonActive, dtCurrency},
    NamedField{kFieldScheduleNetActiveFirst, dtCurrency},
    NamedField{kFieldScheduleNetDiscountActive, dtCurrency},
    NamedField{kFieldScheduleNetFirst, dtCurrency},
    NamedField{kFieldScheduleDiscountNonActive, dtCurrency},
    NamedField{kFieldScheduleDiscountActive, dtCurrency},
    NamedField{kFieldScheduleConcessionsFirst, dtCurrency},
    NamedField{kFieldScheduleConcessionsLast, dtCurrency},
    NamedField{kFieldScheduleReductionsFirst, dtCurrency},
    NamedField{kFieldScheduleNetByColumnFirst, dtCurrency},
    NamedField{kFieldScheduleNetCapitalGain, dtCurrency},
    NamedField{kFieldScheduleCarriedCollectable, dtCurrency},
    NamedField{kFieldScheduleCarriedOther, dtCurrency},
    NamedField{kFieldScheduleExemptGains, dtCurrency},
    NamedField{kFieldScheduleExemptCode, dtSmallStr},
    NamedField{kFieldScheduleScripYes, dtCheckbox},
    NamedField{kFieldScheduleScripFirst, dtCurrency},
    NamedField{kFieldScheduleScripNo, dtCheckbox},
};

} // namespace varlo
