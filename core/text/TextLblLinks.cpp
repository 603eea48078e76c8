#include "text/TextLblLinks.h"

#include <algorithm>
#include <string_view>

namespace varlo {
namespace {

std::string_view Trimmed(std::string_view s) {
    auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

LabelRect Around(const LabelRect& a, const LabelRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Walks the drawn pieces for one kind of hot spot: a piece of the kind joins the open link when it has the
// same target; any other text that shows closes it.
template <typename Spot, typename IndexOf, typename TargetOf>
void Join(std::vector<LabelLink>& out, LabelLink::Kind kind, const TextLblLayout& layout,
          const std::vector<Spot>& spots, IndexOf indexOf, TargetOf targetOf) {
    LabelLink* open = nullptr;
    for (const LabelPiece& piece : layout.pieces) {
        int index = indexOf(piece);
        if (index < 0 || index >= static_cast<int>(spots.size())) {
            if (!Trimmed(piece.text).empty()) open = nullptr;
            continue;
        }
        const Spot& spot = spots[index];
        std::string_view caption = Trimmed(spot.caption);
        if (open && open->target == targetOf(spot)) {
            if (!caption.empty()) open->caption += (open->caption.empty() ? "" : " ") + std::string(caption);
            open->rect = Around(open->rect, spot.rect);
            ++open->pieces;
            continue;
        }
        LabelLink link;
        link.kind = kind;
        link.first = index;
        link.target = targetOf(spot);
        link.caption = caption;
        link.rect = spot.rect;
        if constexpr (std::is_same_v<Spot, THLink>) link.url = spot.url;
        out.push_back(std::move(link));
        open = &out.back();
    }
}

} // namespace

std::vector<LabelLink> JoinLinkPieces(const TextLblLayout& layout) {
    std::vector<LabelLink> jumps, webs, screens;
    Join(jumps, LabelLink::lkJump, layout, layout.jumps, [](const LabelPiece& p) { return p.jump; },
         [](const TJump& j) { return j.id; });
    Join(webs, LabelLink::lkWeb, layout, layout.links, [](const LabelPiece& p) { return p.link; },
         [](const THLink& l) { return l.number; });
    Join(screens, LabelLink::lkScreen, layout, layout.screens, [](const LabelPiece& p) { return p.screen; },
         [](const TScreenLink& s) { return s.screen; });
    jumps.insert(jumps.end(), webs.begin(), webs.end());
    jumps.insert(jumps.end(), screens.begin(), screens.end());
    return jumps;
}

} // namespace varlo
