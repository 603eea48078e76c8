#pragma once
// The links of a laid-out label as a reader or the links list names them. The layout registers one hot
// spot per drawn piece, so a jump written over two lines has two; pieces of the same target that follow
// one another with no other text between them are one link with one name.

#include <vector>

#include "text/TextLblLayout.h"

namespace varlo {

struct LabelLink {
    enum Kind { lkJump, lkWeb, lkScreen } kind = lkJump;
    int first = 0;  // its first piece in the jump, web link or screen link list
    int pieces = 1; // how many pieces it joins
    int target = 0; // the jump's number, the web link's number or the screen's number
    std::string url;
    std::string caption; // the pieces' captions, trimmed, joined by one space
    LabelRect rect;      // around every piece
};

// The jumps first, then the web links, then the screen links, each in drawing order.
std::vector<LabelLink> JoinLinkPieces(const TextLblLayout& layout);

} // namespace varlo
