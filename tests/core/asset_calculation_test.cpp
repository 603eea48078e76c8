// The gain and loss calculation of one asset, with figures worked by hand.
#include <gtest/gtest.h>

#include <random>

#include "cgt/AssetCalculation.h"
#include "cgt/PaymentsWorksheet.h"
#include "cgt/ReceiptCalculation.h"
#include "cgt_fixture.h"

using namespace varlo;
using test::AssetFields;

namespace {

struct Expected {
    Extended indexed, discount, other, loss;
};

void ExpectResults(const AssetCalculation& r, Expected e) {
    EXPECT_EQ(r.indexed.result, e.indexed);
    EXPECT_EQ(r.discount.result, e.discount);
    EXPECT_EQ(r.other.result, e.other);
    EXPECT_EQ(r.loss.result, e.loss);
}

StringList Row(const StringList& list, int columns, int row) {
    return StringList(list.begin() + row * columns, list.begin() + (row + 1) * columns);
}

} // namespace

// Bought 15/03/1995 for 10,000 with 150 of incidentals, sold 10/08/2004 for 20,000 with 120 brokerage.
// Factor 123.4 / 114.7 = 1.0758 -> 1.076: indexed cost base 10,760 + 161 + 120 = 11,041, gain 8,959;
// cost base 10,270, discount gain 9,730.
TEST(AssetCalculation, ShareSaleWithIndexationAndDiscount) {
    AssetFields a;
    a.Type("SN").Acquired("15/03/1995").Event("10/08/2004", 20000);
    a.Cost("1 - Purchase/Acquisition cost", "15/03/1995", "10000.00");
    a.Cost("2A - Incidentals re holding & acquisition", "15/03/1995", "150");
    a.Cost("2B - Incidentals re specific CGT event", "10/08/2004", "120");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);

    EXPECT_EQ(r.yearsHeld, 9);
    EXPECT_EQ(r.baseDate, "15/03/1995");
    EXPECT_EQ(Row(r.worksheet, 12, 0), (StringList{"15/03/1995", "cost", "10000.00", "0.00", "10000.00", "", "114.7",
                                                    "", "1.076", "10760.00", "0.00", "10000.00"}));
    EXPECT_EQ(r.worksheet[12 + 9], "161.00");
    EXPECT_EQ(r.columnTotals, (std::array<Extended, 3>{10270, 11041, 10270}));
    EXPECT_EQ(r.costBase, (std::array<Extended, 3>{10270, 11041, 10270}));
    EXPECT_EQ(r.nonAssessableAdjustment[0], kExplicitZero);
    EXPECT_EQ(r.eventIndex, 123.4L);
    ExpectResults(r, {8959, 9730, 0, 0}); // the loss of a gain is none
    EXPECT_EQ(r.indexed.costBase, 11041);
    EXPECT_EQ(r.discount.costBase, 10270);
    EXPECT_FALSE(r.other.enabled);
    EXPECT_TRUE(r.loss.enabled);
    EXPECT_EQ(r.outcomeMessage, "");
    EXPECT_EQ(r.methodMessage, kMethodChoiceText);
    ASSERT_EQ(r.assetRegister.size(), 4u * 11);
    EXPECT_EQ(Row(r.assetRegister, 11, 0),
              (StringList{"", "15/03/1995", "", "cost", "1", "", "10000.00", "", "", "", "note"}));
    EXPECT_EQ(Row(r.assetRegister, 11, 3), (StringList{"10/08/2004", "10/08/2004", "", "Capital proceeds", "O", "O",
                                                       "20000.00", "", "", "", ""}));

    StoreAssetCalculation(a.t, r);
    EXPECT_EQ(a.t.GetFieldVal(1132), 8959);
    EXPECT_EQ(a.t.GetFieldVal(1135), 9730);
    EXPECT_EQ(a.t.GetFieldVal(1138), 0);
    EXPECT_EQ(a.t.GetFieldVal(1141), 0);
    EXPECT_EQ(a.t.GetFieldVal(1113), 11041);
    EXPECT_EQ(a.t.FieldType(1122), dtCurrencyCnt);
    EXPECT_EQ(a.t.FieldType(1142), dtSmallStr); // emptied
    EXPECT_EQ(a.t.GetFieldStr(1143), kMethodChoiceText);
    EXPECT_TRUE(a.t.FieldChecked(1196));
    EXPECT_EQ(a.t.GetFieldStr(1121), "10/08/2004");
    EXPECT_EQ(*a.t.GetFieldLst(1105), r.worksheet);
}

// Half of a property bought after indexation stopped: the 1,000 of sale costs (2B) belong wholly to the half
// sold. Cost base 50% x 200,000 + 1,000 = 101,000; 100,000 of each base is left for the other half.
TEST(AssetCalculation, PartDisposalAttributesTheSaleCostsToThePartSold) {
    AssetFields a;
    a.Type("RN").Acquired("01/07/2000").Event("01/10/2004", 150000).Val(743, 50);
    a.Cost("1 - Purchase/Acquisition cost", "01/07/2000", "200000");
    a.Cost("2B - Incidentals re specific CGT event", "01/10/2004", "1000");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_TRUE(r.noIndexation);
    ExpectResults(r, {0, 49000, 0, 0});
    EXPECT_EQ(r.discount.costBase, 101000);
    EXPECT_EQ(r.loss.costBase, 101000);
    ASSERT_TRUE(r.partDisposal);
    EXPECT_EQ(r.partDisposal->indexed, 100000);
    EXPECT_EQ(r.partDisposal->discount, 100000);
    EXPECT_EQ(r.partDisposal->reduced, 100000);
    EXPECT_EQ(r.methodMessage, "");

    // 100, empty and a typed 0 are the whole asset.
    for (Extended whole : {Extended(100), Extended(0), kExplicitZero}) {
        a.Val(743, whole);
        AssetCalculation w = CalculateAsset(a.t, TCalcForm::cfStandard);
        EXPECT_FALSE(w.partDisposal) << static_cast<double>(whole);
        EXPECT_EQ(w.discount.costBase, 201000) << static_cast<double>(whole);
    }
}

TEST(AssetCalculation, EveryCostElementCodeHasItsTreatment) {
    struct Case {
        const char* type;
        Extended notIndexed, reduced; // column totals 4 and 11
        std::array<Extended, 3> costBase;
        std::size_t rows;
    } cases[] = {
        {"ON", 2270, 2070, {2190, 2190, 2090}, 7},
        {"P", 2070, 2070, {1990, 1990, 2090}, 6}, // no non-capital costs for personal use assets
        {"A ", 2070, 2070, {1990, 1990, 2090}, 6},
    };
    for (const auto& c : cases) {
        AssetFields a;
        a.Type(c.type).Acquired("01/07/2000").Event("15/08/2004", 5000);
        a.Cost("1 - Purchase/Acquisition cost", "01/07/2000", "1000");
        a.Cost("1D - Instalment payment", "01/08/2000", "100");
        a.Cost("2A - Incidentals re holding and acquisition", "01/08/2000", "50");
        a.Cost("2B - Incidentals re specific CGT event", "01/08/2004", "20");
        a.Cost("3A - Non-capital costs of ownership", "01/08/2001", "300", "100");
        a.Cost("3B - Balancing charges", "01/08/2001", "70", "10");
        a.Cost("4 - Capital expenditure - increases value", "01/08/2001", "400");
        a.Cost("5 - Capital expenditure - maintain ownership", "01/08/2001", "500");
        a.Cost("6C - Adjustments to the cost base", "01/08/2001", "-80");
        a.Cost("6R -  Adjustments to the reduced cost base", "01/08/2001", "-40");
        AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
        EXPECT_EQ(r.columnTotals[0], c.notIndexed) << c.type;
        EXPECT_EQ(r.columnTotals[2], c.reduced) << c.type;
        EXPECT_EQ(r.balancingAdjustment, (std::array<Extended, 3>{-80, -80, 20})) << c.type;
        EXPECT_EQ(r.costBase, c.costBase) << c.type;
        EXPECT_EQ(r.worksheet.size(), c.rows * 12) << c.type;
        // The register lists every element; 3B and 6R carry no cost base exclusion, 3A and 6C no reduced one.
        EXPECT_EQ(r.assetRegister.size(), 11u * 11) << c.type;
    }
    AssetFields a;
    a.Type("ON").Acquired("01/07/2000").Event("15/08/2004", 5000);
    a.Cost("3A - Non-capital costs of ownership", "01/08/2001", "300", "100");
    a.Cost("3B - Balancing charges", "01/08/2001", "70", "10");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_EQ(Row(r.worksheet, 12, 0),
              (StringList{"01/08/2001", "cost", "300.00", "100.00", "200.00", "", "", "", "", "200.00", "", ""}));
    EXPECT_EQ(Row(r.assetRegister, 11, 0)[7], "100.00");
    EXPECT_EQ(Row(r.assetRegister, 11, 0)[8], "");
    EXPECT_EQ(Row(r.assetRegister, 11, 1)[7], "");
    EXPECT_EQ(Row(r.assetRegister, 11, 1)[8], "10.00");
}

TEST(AssetCalculation, MethodsAroundTheAnniversaryAndTheIndexationFreeze) {
    struct Case {
        const char* acquired;
        const char* event;
        std::vector<int> checked;
        const char* rollover;
        bool noIndexation, noDiscount;
    } cases[] = {
        {"01/07/2003", "01/07/2004", {}, "", true, true},     // the first anniversary is not a year
        {"01/07/2003", "02/07/2004", {}, "", true, false},
        {"21/09/1999", "15/08/2004", {}, "", false, false},   // acquired on the day, not after 11.45am
        {"21/09/1999", "15/08/2004", {727}, "", true, false}, // after 11.45am
        {"22/09/1999", "15/08/2004", {}, "", true, false},
        {"01/01/2001", "15/08/2004", {}, "01/01/1995", false, false}, // the rolled-over asset is the base
        {"01/01/1995", "15/08/2004", {}, "22/09/1999", true, false},
        {"01/01/1995", "15/08/2004", {732}, "21/09/1999", true, false},
        {"01/01/1990", "20/09/1999", {}, "", false, true},
        {"01/01/1990", "21/09/1999", {741}, "", false, true},
        {"01/01/1990", "21/09/1999", {}, "", false, false},
    };
    for (const auto& c : cases) {
        AssetFields a;
        a.Type("SN").Acquired(c.acquired).Event(c.event, 50000).Str(730, c.rollover);
        for (int n : c.checked) a.Check(n);
        a.Cost("1 - Purchase/Acquisition cost", c.acquired, "1000");
        AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
        std::string what = std::string(c.acquired) + " " + c.event + " " + c.rollover;
        EXPECT_EQ(r.noIndexation, c.noIndexation) << what;
        EXPECT_EQ(r.noDiscount, c.noDiscount) << what;
        EXPECT_EQ(r.indexed.enabled, !c.noIndexation) << what;
        EXPECT_EQ(r.discount.enabled, !c.noDiscount) << what;
        EXPECT_EQ(r.other.enabled, c.noIndexation && c.noDiscount) << what;
        EXPECT_EQ(r.other.result > 0, c.noIndexation && c.noDiscount) << what;
    }
}

TEST(AssetCalculation, SectionTwoCostBaseWithoutAnIndexedAmountHasNoIndexation) {
    AssetFields a;
    a.Type("SN").Acquired("01/01/1995").Event("15/08/2004", 5000).Str(729, "01/01/1996").Val(735, 1000).Val(736, 900);
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_TRUE(r.noIndexation);
    EXPECT_FALSE(r.noDiscount);
    EXPECT_EQ(Row(r.worksheet, 12, 1), (StringList{"01/01/1996", "Cost base - discount/non-indexed", "1000.00", "",
                                                    "1000.00", "", "", "", "", "", "", ""}));
    EXPECT_EQ(r.assetRegister[3], "Cost base - indexed");
    ExpectResults(r, {0, 4000, 0, 0});
    EXPECT_EQ(r.loss.costBase, 900);
}

TEST(AssetCalculation, LossesAndThePersonalUseAsset) {
    AssetFields a;
    a.Type("ON").Acquired("01/07/2003").Event("01/07/2004", 3000);
    a.Cost("1 - Purchase/Acquisition cost", "01/07/2003", "5000");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    ExpectResults(r, {0, 0, 0, 2000});
    EXPECT_FALSE(r.other.enabled); // a loss leaves no other gain
    EXPECT_EQ(r.loss.costBase, 5000);
    EXPECT_EQ(r.loss.proceeds, 3000);
    EXPECT_EQ(r.outcomeMessage, "");

    a.Check(723);
    EXPECT_EQ(CalculateAsset(a.t, TCalcForm::cfStandard).outcomeMessage, kDeferralChoiceText);

    a.Type("P ");
    r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_EQ(r.loss.result, kExplicitZero); // shows "0": a personal use asset makes no capital loss
    EXPECT_EQ(r.outcomeMessage, kNoGainOrLossText);
}

TEST(AssetCalculation, NoProceedsMakeALossAndNoGain) {
    AssetFields a;
    a.Type("ON").Acquired("01/07/2000").Event("15/08/2004", 0);
    a.Cost("1 - Purchase/Acquisition cost", "01/07/2000", "500");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_FALSE(r.hasProceeds);
    EXPECT_EQ(r.eventDate, "30/12/1899"); // the event counts as the zero date
    EXPECT_EQ(r.eventIndex, 71.3L);
    EXPECT_LT(r.yearsHeld, 0);
    ExpectResults(r, {0, 0, 0, 500});
    EXPECT_FALSE(r.indexed.enabled || r.discount.enabled || r.other.enabled);
}

TEST(AssetCalculation, BlankEventDateDisablesTheGains) {
    AssetFields a;
    a.Type("ON").Acquired("01/07/2000").Val(742, 800);
    a.Cost("1 - Purchase/Acquisition cost", "01/07/2000", "500");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_EQ(r.eventDate, "");
    EXPECT_EQ(r.eventIndex, 123.4L);
    ExpectResults(r, {0, 0, 0, 0});
    EXPECT_FALSE(r.loss.enabled); // the loss was negative
    a.Val(742, 300);
    r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_EQ(r.loss.result, 200);
    EXPECT_TRUE(r.loss.enabled);
}

// Half of the shares of the sale above (bought 15/03/1995, factor 1.076) with 1,000 of sale costs: the
// indexed and the discount bases differ, and each keeps its own half. Indexed 107,600 + 1,000; half of
// 107,600 plus the sale costs is 54,800, gain 95,200. Discount 50,000 + 1,000 = 51,000, gain 99,000. Left:
// 53,800 indexed, 50,000 discount and reduced.
TEST(AssetCalculation, PartDisposalBeforeTheIndexationFreezeKeepsEachBase) {
    AssetFields a;
    a.Type("SN").Acquired("15/03/1995").Event("10/08/2004", 150000).Val(743, 50);
    a.Cost("1 - Purchase/Acquisition cost", "15/03/1995", "100000");
    a.Cost("2B - Incidentals re specific CGT event", "10/08/2004", "1000");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_FALSE(r.noIndexation);
    EXPECT_EQ(r.indexed.costBase, 54800);
    EXPECT_EQ(r.discount.costBase, 51000);
    EXPECT_EQ(r.loss.costBase, 51000);
    ExpectResults(r, {95200, 99000, 0, 0});
    ASSERT_TRUE(r.partDisposal);
    EXPECT_EQ(r.partDisposal->indexed, 53800);
    EXPECT_EQ(r.partDisposal->discount, 50000);
    EXPECT_EQ(r.partDisposal->reduced, 50000);
}

// The days not exempt over the days owned (100 of 400) apportion the indexed gain, the discount gain and
// the loss alike. Bought 15/03/1995 for 100,000: indexed cost base 107,600, discount and reduced 100,000.
TEST(AssetCalculation, MainResidenceDaysApportionEveryMethodAndTheLoss) {
    struct Case {
        Extended proceeds;
        Expected apportioned;
    } cases[] = {
        {200000, {23100, 25000, 0, 0}}, // gains of 92,400 and 100,000
        {60000, {0, 0, 0, 10000}},      // a loss of 40,000; the explicit zero of no gain becomes 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.proceeds));
        AssetFields a;
        a.Type("RN").Acquired("15/03/1995").Event("10/08/2004", c.proceeds).Val(744, 100).Val(745, 400);
        a.Cost("1 - Purchase/Acquisition cost", "15/03/1995", "100000");
        AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
        EXPECT_EQ(r.indexed.costBase, 107600);
        ExpectResults(r, c.apportioned);
    }
}

TEST(AssetCalculation, MainResidenceDaysApportionTheResults) {
    AssetFields a;
    a.Type("RN").Acquired("01/07/2000").Event("01/10/2004", 200000).Val(744, 100).Val(745, 400);
    a.Cost("1 - Purchase/Acquisition cost", "01/07/2000", "100000");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_EQ(r.daysNotExempt, 100);
    EXPECT_EQ(r.totalDays, 400);
    ExpectResults(r, {0, 25000, 0, 0});

    a.Val(742, 100000); // no gain: the explicit zero apportioned is 0
    r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_EQ(r.discount.result, 0);
    EXPECT_EQ(r.outcomeMessage, kNoGainOrLossText);
}

TEST(AssetCalculation, OutcomeMessages) {
    struct Case {
        const char* type;
        std::vector<int> checked;
        Extended proceeds;
        std::string_view message;
    } cases[] = {
        {"ON", {}, 5000, ""},
        {"ON", {720, 722}, 5000, kDisregardedText},
        {"OA", {746}, 5000, kFifteenYearText},
        {"OA", {}, 5000, kSmallBusinessText},
        {"OA", {720, 723}, 5000, kSmallBusinessText}, // an active asset is asked about concessions first
        {"ON", {720, 723}, 5000, kDeferralChoiceText},
        {"OA", {746}, 1000, kNoGainOrLossText},
    };
    for (const auto& c : cases) {
        AssetFields a;
        a.Type(c.type).Acquired("01/07/2000").Event("15/08/2004", c.proceeds);
        for (int n : c.checked) a.Check(n);
        a.Cost("1 - Purchase/Acquisition cost", "01/07/2000", "1000");
        AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
        EXPECT_EQ(r.outcomeMessage, c.message) << c.type << " " << static_cast<double>(c.proceeds);
    }
}

TEST(AssetCalculation, MethodChoiceOnlyForBothGainsInTheIncomeYear) {
    struct Case {
        const char* event;
        Extended proceeds;
        bool message;
    } cases[] = {
        {"01/07/2004", 5000, true}, {"30/06/2005", 5000, true}, {"30/06/2004", 5000, false},
        {"01/07/2005", 5000, false}, {"15/08/2004", 1000, false}, // no gain by either method
    };
    for (const auto& c : cases) {
        AssetFields a;
        a.Type("SN").Acquired("01/07/1995").Event(c.event, c.proceeds);
        a.Cost("1 - Purchase/Acquisition cost", "01/07/1995", "1000");
        EXPECT_EQ(CalculateAsset(a.t, TCalcForm::cfStandard).methodMessage.empty(), !c.message) << c.event;
    }
}

// Cost 10,000 bought 01/02/1998 (index 120.3, factor 1.026), termination value 14,000, taxable use 60%.
// Indexation component 10,260 - 10,000 = 260; adjusted gains 3,740 and 4,000; 40% of them: 1,496 and 1,600.
TEST(AssetCalculation, DepreciatingAssetAppliesTheNonTaxableUse) {
    struct Case {
        Extended taxableUse, reductions, decline;
        Expected results;
        Extended percent;
    } cases[] = {
        {60, 0, 0, {1496, 1600, 0, 0}, 40},
        {0, 300, 1200, {935, 1000, 0, 0}, 25}, // no percentage: sum of reductions over total decline
        {kExplicitZero, 300, 1200, {3740, 4000, 0, 0}, 100}, // a typed 0% taxable use is all non-taxable
    };
    for (const auto& c : cases) {
        AssetFields a;
        a.Type("ON").Acquired("01/02/1998").Event("15/08/2004", 14000).Val(715, 10000);
        if (c.taxableUse != 0) a.Val(711, c.taxableUse);
        if (c.reductions != 0) a.Val(712, c.reductions).Val(713, c.decline);
        a.Cost("1 - Purchase/Acquisition cost", "01/02/1998", "10000");
        AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfDepreciating);
        ASSERT_TRUE(r.depreciating);
        EXPECT_EQ(r.depreciating->nonTaxableUsePercent, c.percent);
        EXPECT_EQ(r.depreciating->indexationComponent, 260);
        EXPECT_EQ(r.depreciating->adjusted[0], 3740);
        EXPECT_EQ(r.depreciating->gainOrLoss[3], -4000);
        ExpectResults(r, c.results);
        EXPECT_EQ(r.indexed.costBase, 10260);
        EXPECT_EQ(r.other.costBase, 0); // the other column is cleared, and field 1137 with it
        EXPECT_EQ(r.methodMessage, kMethodChoiceText);

        StoreAssetCalculation(a.t, r);
        EXPECT_EQ(a.t.GetFieldVal(716), 10000);
        EXPECT_EQ(a.t.GetFieldVal(718), 0);
        EXPECT_EQ(a.t.GetFieldVal(749), 4000);
        EXPECT_EQ(a.t.GetFieldVal(1166), 3740);
        EXPECT_EQ(a.t.GetFieldVal(1131), 10260);
        EXPECT_EQ(a.t.GetFieldVal(1132), c.results.indexed);
        EXPECT_EQ(a.t.GetFieldVal(1130), 14000);
    }
}

TEST(AssetCalculation, DepreciatingAssetLoss) {
    AssetFields a;
    a.Type("OA").Acquired("01/02/1998").Event("15/08/2004", 6000).Val(715, 10000).Val(711, 60);
    a.Cost("1 - Purchase/Acquisition cost", "01/02/1998", "10000");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfDepreciating);
    ExpectResults(r, {kExplicitZero, kExplicitZero, 0, 1600});
    EXPECT_EQ(r.depreciating->gainOrLoss[3], 4000);
    EXPECT_EQ(r.outcomeMessage, kSmallBusinessDepreciatingText);
}

// Once the payments worksheet has struck the cost bases, the calculation continues from them, even when the
// payments used them up; neither the section 2 cost base nor the costs before the payment come back.
TEST(AssetCalculation, StruckCostBasesAreCarriedEvenWhenNothingIsLeft) {
    AssetFields a;
    a.Type("SN").Acquired("01/03/1998").Event("15/03/2005", 3000);
    a.Cost("1 - Purchase/Acquisition cost", "01/03/1998", "1000");
    a.Cost("2B - Incidentals re specific CGT event", "15/03/2005", "40");
    a.SharePayment("01/08/2004", "1500");
    StorePaymentsWorksheet(a.t, CalculatePayments(a.t, 451));
    ASSERT_EQ(a.t.GetFieldStr(1151), "01/08/2004");
    EXPECT_EQ(a.t.GetFieldVal(1152), 0);

    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_EQ(Row(r.assetRegister, 11, 0),
              (StringList{"", "01/08/2004", "", "Adjusted Cost base - indexed", "1A", "", "0.00", "", "", "", ""}));
    EXPECT_EQ(r.worksheet[1], "Adjusted cost base - indexed");
    EXPECT_EQ(r.costBase, (std::array<Extended, 3>{40, 40, 40})); // only the cost after the payment
    ExpectResults(r, {2960, 2960, 0, 0});
}

TEST(AssetCalculation, ACostDateWithoutAnIndexNumberIsNotDividedBy) {
    AssetFields a; // 15/03/1985 can only come from a stored file: the entry screens refuse it
    a.Type("SN").Acquired("15/03/1985").Event("15/08/2004", 5000);
    a.Cost("1 - Purchase/Acquisition cost", "15/03/1985", "1000");
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_EQ(Row(r.worksheet, 12, 0)[6], "123.4");
    EXPECT_EQ(Row(r.worksheet, 12, 0)[8], "1.000");
    EXPECT_EQ(r.costBase[kIndexedBase], 1000);
}

TEST(AssetCalculation, UnreadableTextsCountAsEmpty) {
    AssetFields a;
    a.Type("ON").Acquired("01/07/2000").Event("15/08/2004", 5000);
    a.Cost("1 - Purchase/Acquisition cost", "01/07/2000", "12x3", "abc");
    a.Cost("4 - Capital expenditure - increases value", "31/02/2001", "400"); // no such day: left out
    a.Cost("", "01/07/2001", "999");                                         // no code: left out
    AssetCalculation r = CalculateAsset(a.t, TCalcForm::cfStandard);
    EXPECT_EQ(r.assetRegister.size(), 2u * 11);
    EXPECT_EQ(Row(r.assetRegister, 11, 0)[6], "");
    EXPECT_EQ(Row(r.worksheet, 12, 0)[2], "0.00");
    EXPECT_EQ(r.costBase[kDiscountBase], 0);
    EXPECT_EQ(r.columnTotals[0], kExplicitZero); // every cell a zero
}

// Whatever a damaged file puts in the blocks, every calculation finishes and stores without a fault.
TEST(AssetCalculation, ArbitraryBlocksNeverFault) {
    std::mt19937 random(2005);
    auto text = [&] {
        static const char* pieces[] = {"", " ", "0", "-", "1e4000", "01/07/2004", "31/02/2004", "  /  /    ",
                                       "2B - x", "3A", "6C", "99999999999999999999", "nan", "-1.5", "..", "ÿ"};
        std::string s;
        for (int i = random() % 3; i >= 0; --i) s += pieces[random() % std::size(pieces)];
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        FieldTable t;
        for (int n : {710, 711, 712, 713, 714, 715, 726, 727, 729, 730, 732, 734, 735, 736, 739, 741, 742, 743, 744,
                      745, 746, 748, 1151, 1152, 1153, 1154}) {
            switch (random() % 5) {
            case 0: t.SetFieldStr(n, text()); break;
            case 1: t.SetFieldVal(n, static_cast<Extended>(static_cast<int>(random() % 4000000) - 1000000) / 7); break;
            case 2: t.SetFieldVal(n, std::numeric_limits<Extended>::quiet_NaN()); break;
            case 3: t.SetFieldChecked(n); break;
            default: break;
            }
        }
        for (int n : {737, 738}) {
            StringList list;
            for (int i = random() % 30; i > 0; --i) list.push_back(text());
            t.SetFieldLst(n, list);
        }
        for (int kind : {451, 452}) {
            PaymentsWorksheet p = CalculatePayments(t, kind);
            EXPECT_EQ(p.rows.size() % 23, 0u);
        }
        StorePaymentsWorksheet(t, CalculatePayments(t, 452));
        for (TCalcForm form : {TCalcForm::cfStandard, TCalcForm::cfDepreciating}) {
            AssetCalculation r = CalculateAsset(t, form);
            EXPECT_EQ(r.assetRegister.size() % 11, 0u);
            EXPECT_EQ(r.worksheet.size() % 12, 0u);
            StoreAssetCalculation(t, r);
        }
        StoreReceiptCalculation(t, 462, CalculateReceipt(t));
    }
}

TEST(ReceiptCalculation, GainOrLossOfAOneStepReceipt) {
    struct Case {
        Extended proceeds, costs, gain, loss;
        bool hasProceeds;
    } cases[] = {
        {100, 150, 0, 50, true}, {500, 120, 380, 0, true}, {100, 100, 0, 0, true},
        {0, 0, 0, 0, false},     {0, 75, 0, 75, false},
    };
    for (const auto& c : cases) {
        ReceiptCalculation r = CalculateReceipt(c.proceeds, c.costs);
        EXPECT_EQ(r.gain, c.gain) << static_cast<double>(c.proceeds);
        EXPECT_EQ(r.loss, c.loss) << static_cast<double>(c.proceeds);
        EXPECT_EQ(r.hasProceeds, c.hasProceeds);
    }
    FieldTable t;
    t.SetFieldStr(714, "ON");
    t.SetFieldVal(1136, 0);
    StoreReceiptCalculation(t, 462, CalculateReceipt(t));
    EXPECT_EQ(t.GetFieldStr(714), ""); // no proceeds: no asset type
    EXPECT_FALSE(t.FieldChecked(1196));
    t.SetFieldVal(1136, 100);
    t.SetFieldVal(1137, 150);
    StoreReceiptCalculation(t, 462, CalculateReceipt(t));
    EXPECT_EQ(t.GetFieldStr(714), "ON");
    EXPECT_EQ(t.GetFieldVal(1141), 50);
    EXPECT_TRUE(t.FieldChecked(1196));
    t.SetFieldStr(714, "OA");
    StoreReceiptCalculation(t, 457, CalculateReceipt(t)); // rights keep the type the user chose
    EXPECT_EQ(t.GetFieldStr(714), "OA");
}
