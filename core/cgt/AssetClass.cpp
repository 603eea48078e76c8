#include "cgt/AssetClass.h"

#include <array>

#include "base/TextScan.h"

namespace varlo {

namespace {

struct CodeClass {
    std::string_view code;
    TAssetKind kind;
    bool active;
};
constexpr std::array<CodeClass, 11> kCodes{{
    {"SN", TAssetKind::akShares, false},       {"SA", TAssetKind::akShares, true},
    {"UN", TAssetKind::akUnits, false},        {"UA", TAssetKind::akUnits, true},
    {"RN", TAssetKind::akRealEstate, false},   {"RA", TAssetKind::akRealEstate, true},
    {"ON", TAssetKind::akOther, false},        {"OA", TAssetKind::akOther, true},
    {"G", TAssetKind::akIntellectual, true},   {"A", TAssetKind::akCollectable, false},
    {"P", TAssetKind::akPersonalUse, false},
}};

} // namespace

AssetClass AssetClass::Of(std::string_view code) {
    code = TrimBlanks(code);
    for (const CodeClass& c : kCodes)
        if (c.code == code) return {c.kind, c.active};
    return {};
}

std::string AssetClass::Code() const {
    for (const CodeClass& c : kCodes)
        if (c.kind == kind && c.active == active) return std::string(c.code);
    return {};
}

TScheduleLine AssetClass::Line() const {
    switch (kind) {
    case TAssetKind::akShares:
    case TAssetKind::akUnits: return active ? slSharesA : slSharesNA;
    case TAssetKind::akRealEstate: return active ? slRealA : slRealNA;
    case TAssetKind::akOther:
    case TAssetKind::akIntellectual:
    case TAssetKind::akPersonalUse: return active ? slOtherA : slOtherNA;
    case TAssetKind::akCollectable: return slCollectables;
    case TAssetKind::akNone: break;
    }
    return slNone;
}

std::string_view AssetClass::Name() const {
    if (SharesOrUnits()) return "Shares/units";
    if (RealEstate()) return "Real estate";
    if (OtherGroup()) return "Other";
    if (Collectable()) return "Collectable";
    return {};
}

} // namespace varlo
