/*
 * Each stop finds its link afresh by index in the label's current layout, so a relayout moves or
 * drops it without the stop being told; the rectangles it paints and the click it passes on both
 * come from that lookup. Painting happens only while focused, and the focus handlers repaint so
 * the rectangle comes and goes.
 */
#include "controls/TTextLblLink.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/TTextLbl.h"
#include "platform/Guarded.h"

namespace varlo {

TTextLblLink::TTextLblLink(TTextLbl& label, int index) : QWidget(&label), label_(label), index_(index) {
    // Numbered from one: the first link of a label named nameLbl is nameLbl_link1.
    setObjectName(label.objectName() + QStringLiteral("_link%1").arg(index + 1));
    setFocusPolicy(Qt::TabFocus);
    // Clicks and the hand cursor stay the label's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

std::optional<LabelLink> TTextLblLink::Link() const {
    std::vector<LabelLink> links = JoinLinkPieces(label_.Layout());
    if (index_ < 0 || index_ >= static_cast<int>(links.size())) return std::nullopt;
    return links[index_];
}

void TTextLblLink::Activate() {
    if (std::optional<TTextLbl::HotSpot> spot = label_.LinkHotSpot(index_)) label_.ActivateHotSpot(*spot);
}

std::vector<LabelRect> TTextLblLink::Pieces() const {
    std::optional<LabelLink> link = Link();
    if (!link) return {};
    const TextLblLayout layout = label_.Layout();
    std::vector<LabelRect> pieces;
    auto take = [&](const auto& list) {
        // Bounded by the list too: a link with first 2 and 2 pieces over a list of 3 yields only
        // piece 2.
        for (int i = link->first; i < link->first + link->pieces && i < static_cast<int>(list.size()); ++i)
            pieces.push_back(list[i].rect);
    };
    switch (link->kind) {
    case LabelLink::lkJump: take(layout.jumps); break;
    case LabelLink::lkWeb: take(layout.links); break;
    case LabelLink::lkScreen: take(layout.screens); break;
    }
    return pieces;
}

void TTextLblLink::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    GuardedVoid("TTextLblLink::paintEvent", [&] {
        // The dotted focus rectangle round each line of the words, whatever the style would draw.
        QPainter p(this);
        p.setPen(QPen(label_.palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        for (const LabelRect& r : Pieces()) {
            // Pieces are in the label's coordinates and this widget is the label's child, so pos()
            // is subtracted; the rectangle then grows one pixel up and left.
            QRect around(QPoint(r.left, r.top) - pos(), QPoint(r.right, r.bottom) - pos());
            p.drawRect(around.adjusted(-1, -1, 0, 0));
        }
    });
}

void TTextLblLink::keyPressEvent(QKeyEvent* e) {
    // Keypad Enter carries the keypad modifier, so it still counts as plain.
    const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        e->accept();
        GuardedVoid("TTextLblLink::keyPressEvent", [&] { Activate(); });
        return;
    }
    QWidget::keyPressEvent(e);
}

void TTextLblLink::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
}

void TTextLblLink::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

} // namespace varlo
