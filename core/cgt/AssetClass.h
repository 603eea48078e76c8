#pragma once
// What an asset type code says in tax terms: the kind of asset (which schedule line its gains go to, whose
// losses it may take) and whether it is an active asset of a small business. Every decision on a type code
// asks this one classifier; the codes themselves live only where they are stored and shown.

#include <string>
#include <string_view>

namespace varlo {

enum class TAssetKind {
    akNone,         // no type, or a code outside the table: the schedule has no line for it
    akShares,       // SN, SA
    akUnits,        // UN, UA (units in a fixed trust)
    akRealEstate,   // RN, RA
    akOther,        // ON, OA
    akIntellectual, // G (always active)
    akCollectable,  // A (never active)
    akPersonalUse,  // P (never active)
};

// The schedule's lines: non-active shares and units, real estate, other (personal use too), collectables,
// then the active ones.
enum TScheduleLine { slSharesNA, slRealNA, slOtherNA, slCollectables, slSharesA, slRealA, slOtherA, slNone };

struct AssetClass {
    TAssetKind kind = TAssetKind::akNone;
    bool active = false;

    // From a type code as stored (blanks around it are ignored); an unknown code gives akNone.
    static AssetClass Of(std::string_view code);
    // The stored code; empty for akNone.
    std::string Code() const;

    bool Known() const { return kind != TAssetKind::akNone; }
    bool Collectable() const { return kind == TAssetKind::akCollectable; }
    bool PersonalUse() const { return kind == TAssetKind::akPersonalUse; }
    bool SharesOrUnits() const { return kind == TAssetKind::akShares || kind == TAssetKind::akUnits; }
    bool RealEstate() const { return kind == TAssetKind::akRealEstate; }
    // Other assets as the asset screens group them: other, intellectual property and personal use.
    bool OtherGroup() const {
        return kind == TAssetKind::akOther || kind == TAssetKind::akIntellectual || kind == TAssetKind::akPersonalUse;
    }
    bool NonActive() const { return Known() && !active; }
    TScheduleLine Line() const;
    // "Shares/units", "Real estate", "Other" or "Collectable"; empty for akNone.
    std::string_view Name() const;

    friend bool operator==(const AssetClass&, const AssetClass&) = default;
};

} // namespace varlo
