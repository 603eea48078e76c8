// The index table, the indexation factor, whole years held, the amount box round trip and the asset words.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "cgt/AmountBox.h"
#include "controls/TCustomNumEdit.h"
#include "cgt/AssetClass.h"
#include "cgt/AssetVocabulary.h"
#include "cgt/IndexTable.h"

using namespace varlo;

namespace {
CalendarDate D(const char* text) { return *CalendarDate::Parse(text); }
} // namespace

TEST(IndexTable, IndexNumberOfADate) {
    struct Case {
        const char* date;
        double index;
    } cases[] = {
        {"15/11/2003", 123.4}, {"10/08/1990", 103.3}, {"31/12/1984", 71.3}, {"15/03/1985", 0},
        {"30/06/1985", 0},     {"01/07/1985", 71.3},  {"31/03/1999", 121.8}, {"30/09/1999", 123.4},
        {"15/12/1999", 123.4}, {"01/01/1986", 74.4},  {"15/03/1995", 114.7}, {"15/05/1999", 122.3},
    };
    for (const auto& c : cases) EXPECT_EQ(IndexNumber(D(c.date)), static_cast<Extended>(c.index)) << c.date;
}

TEST(IndexTable, FactorIsThreeDecimalsHalfAwayAndNeverBelowOne) {
    struct Case {
        Extended later, cost, factor;
    } cases[] = {
        {123.4, 114.7, 1.076L}, {123.4, 122.3, 1.009L}, {123.4, 106.6, 1.158L}, {123.4, 106.0, 1.164L},
        {123.4, 123.4, 1},      {71.3, 103.3, 1},       // a later index below the cost index
        {10005, 10000, 1.001L},                          // 1.0005: the half goes away from zero
        {10004.9L, 10000, 1},
        {123.4, 0, 1},          {0, 0, 1},               // a cost date without an index number
        {0, 100, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexationFactor(c.later, c.cost), c.factor)
            << static_cast<double>(c.later) << " / " << static_cast<double>(c.cost);
}

TEST(IndexTable, WholeYearsHeldAroundTheAnniversary) {
    struct Case {
        const char* base;
        const char* event;
        int years;
    } cases[] = {
        {"01/07/2003", "01/07/2004", 0},  {"01/07/2003", "02/07/2004", 1}, {"01/07/2003", "30/06/2004", 0},
        {"29/02/2000", "28/02/2001", 0},  {"29/02/2000", "01/03/2001", 1}, {"15/03/1995", "10/08/2004", 9},
        {"01/07/2004", "30/06/2004", -1}, {"30/12/1899", "01/07/2004", 104},
    };
    for (const auto& c : cases) EXPECT_EQ(WholeYearsHeld(D(c.base), D(c.event)), c.years) << c.base << " " << c.event;
}

TEST(AmountBox, WhatTheBoxStores) {
    struct Case {
        Extended value;
        int decimals;
        Extended stored;
    } cases[] = {
        {0, 0, 0},
        {0.0005L, 0, 0},
        {kExplicitZero, 0, kExplicitZero},
        {0.4L, 0, kExplicitZero}, // anything shown as "0" reads back as a typed zero
        {2.5L, 0, 3},             // whole dollars: halves away from zero
        {-1234.5L, 0, -1235},
        {12.125L, 2, 12.12L},     // cents: the half goes to the even neighbour
        {12.375L, 2, 12.38L},
        {-12.125L, 2, -12.13L},   // negative values are only formatted
        {kExplicitZero, 2, kExplicitZero},
        {123.4, 2, 123.4L},
    };
    for (const auto& c : cases) EXPECT_EQ(AmountBoxValue(c.value, c.decimals), c.stored) << static_cast<double>(c.value);
}

// Figures of whole dollars and cents take a shorter road than the box's text; every figure must come back as a
// box of the same kind, set to it and read, gives it.
TEST(AmountBox, AgreesWithTheBoxOnEveryKindOfFigure) {
    std::mt19937_64 random(17);
    auto viaBox = [](Extended value, int decimals) {
        TCustomNumEdit box;
        box.SetNumericType(decimals > 0 ? ntCurrencyCnt : ntCurrency);
        box.SetNumValue(value);
        return box.NumValue();
    };
    auto check = [&](Extended value) {
        for (int decimals : {0, 2}) {
            Extended want = viaBox(value, decimals), got = AmountBoxValue(value, decimals);
            ASSERT_EQ(std::memcmp(&got, &want, 10), 0) << static_cast<double>(value) << " with " << decimals;
        }
    };
    for (int i = 0; i < 50000; ++i) {
        auto n = static_cast<std::int64_t>(random() % 100000000000000000ULL);
        Extended sign = i % 3 == 0 ? -1 : 1;
        check(sign * static_cast<Extended>(n) / 100);                       // cents, up to 17 digits
        check(sign * static_cast<Extended>(n % 10000000));                  // whole dollars
        check(sign * static_cast<Extended>(n % 100000000) / 1000);          // a third decimal to round
        check(sign * static_cast<Extended>(n % 1000000007) / 7);            // no short form
        check(sign * static_cast<Extended>(n % 1000) / 100000);             // around the blank and half-cent edges
    }
    for (Extended v : {0.001L, 0.0011L, 0.005L, 0.0051L, 0.0049L, 0.5L, 0.49L, 1e15L, 1e15L - 0.01L, 1e17L, 1e19L,
                       kExplicitZero, -kExplicitZero, 0.0L, -0.0L})
        check(v);
}

// Each code's class decides the schedule line, the loss pool and the active-asset rules; the code written back
// from a class is the code it came from.
TEST(AssetVocabulary, ClassOfEveryCode) {
    struct Case {
        const char* code;
        TAssetKind kind;
        bool active;
        TScheduleLine line;
        bool collectable;
    } cases[] = {
        {"SN", TAssetKind::akShares, false, slSharesNA, false},
        {"SA", TAssetKind::akShares, true, slSharesA, false},
        {"UN", TAssetKind::akUnits, false, slSharesNA, false},
        {"UA", TAssetKind::akUnits, true, slSharesA, false},
        {"RN", TAssetKind::akRealEstate, false, slRealNA, false},
        {"RA", TAssetKind::akRealEstate, true, slRealA, false},
        {"ON", TAssetKind::akOther, false, slOtherNA, false},
        {"OA", TAssetKind::akOther, true, slOtherA, false},
        {"G", TAssetKind::akIntellectual, true, slOtherA, false},
        {"A", TAssetKind::akCollectable, false, slCollectables, true},
        {"P", TAssetKind::akPersonalUse, false, slOtherNA, false},
        {"", TAssetKind::akNone, false, slNone, false},
        {"Z", TAssetKind::akNone, false, slNone, false},
        {"S", TAssetKind::akNone, false, slNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        AssetClass cls = AssetClass::Of(c.code);
        EXPECT_EQ(cls.kind, c.kind);
        EXPECT_EQ(cls.active, c.active);
        EXPECT_EQ(cls.Line(), c.line);
        EXPECT_EQ(cls.Collectable(), c.collectable);
        EXPECT_EQ(cls.Code(), std::string(cls.Known() ? c.code : ""));
        EXPECT_EQ(AssetClass::Of(std::string(" ") + c.code + " "), cls);
    }
}

TEST(AssetVocabulary, TypeCodesAndClasses) {
    struct Case {
        const char* field;
        bool active, nonActive;
        const char* cls;
    } cases[] = {
        {"SA", true, false, "Shares/units"}, {"UN", false, true, "Shares/units"}, {"RA", true, false, "Real estate"},
        {"G ", true, false, "Other"},        {"A ", false, true, "Collectable"},  {" P", false, true, "Other"},
        {"ON", false, true, "Other"},        {"", false, false, ""},              {"XX", false, false, ""},
    };
    for (const auto& c : cases) {
        std::string code = AssetTypeCode(c.field);
        EXPECT_EQ(IsActiveAsset(code), c.active) << c.field;
        EXPECT_EQ(IsNonActiveAsset(code), c.nonActive) << c.field;
        EXPECT_EQ(AssetClassName(code), c.cls) << c.field;
    }
    EXPECT_EQ(ItemCode("2B - Incidentals re specific CGT event"), "2B");
    EXPECT_EQ(ItemCode("1 - Purchase/Acquisition cost"), "1");
    EXPECT_EQ(ItemCode("C1- Loss or destruction of a CGT asset "), "C1");
    EXPECT_EQ(KindShortName(462), "Other cap pay");
    EXPECT_EQ(KindShortName(470), "Not allocated");
    EXPECT_EQ(CgtEventText("G1"), "G1 - Capital payment for shares ");
}
