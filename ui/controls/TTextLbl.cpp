#include "controls/TTextLbl.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

#include "base/TextScan.h"
#include "controls/TQtTextMeasurer.h"
#include "controls/TTextLblAccessible.h"
#include "controls/TTextLblLink.h"
#include "platform/Guarded.h"
#include "platform/PlatformServices.h"
#include "platform/QtText.h"
#include "text/LabelMarkup.h"
#include "text/TextLblLinks.h"
#include "text/TVariableManager.h"

// The kind pictures are compiled into the static UI library; their registration must be asked for.
static void InitTextLblResources() { Q_INIT_RESOURCE(TextLbl); }

namespace varlo {
namespace {

const TVariableManager* g_moduleVariables = nullptr;

QPixmap KindPicture(TTextLbl::TTextLblKind kind) {
    switch (kind) {
    case TTextLbl::tlkDirection: return QPixmap(QStringLiteral(":/label/direction.png"));
    case TTextLbl::tlkAttention: return QPixmap(QStringLiteral(":/label/attention.png"));
    case TTextLbl::tlkDanger: return QPixmap(QStringLiteral(":/label/danger.png"));
    case TTextLbl::tlkNone: break;
    }
    return {};
}

bool WebAddress(const std::string& url) {
    std::string_view u = TrimBlanks(url);
    return StartsWithText(u, "http://") || StartsWithText(u, "https://");
}

} // namespace

TTextLbl::TTextLbl(QWidget* parent) : QWidget(parent) {
    static const bool once = (InitTextLblResources(), InstallTextLblAccessibility(), true);
    (void)once;
    setFont(QFont(QStringLiteral("Arial"), 10));
    color_ = palette().color(QPalette::Base);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

TTextLbl::~TTextLbl() {
    // The stops read the label's layout: they go while it is still whole (those waiting to be deleted too).
    linkStops_.clear();
    qDeleteAll(findChildren<TTextLblLink*>(QString(), Qt::FindDirectChildrenOnly));
}

void TTextLbl::SetModuleVariables(const TVariableManager* variables) { g_moduleVariables = variables; }

const TVariableManager* TTextLbl::ModuleVariables() { return g_moduleVariables; }

void TTextLbl::SetVariables(const TVariableManager* variables) {
    variables_ = variables;
    Changed();
}

const TVariableManager* TTextLbl::Variables() const { return variables_ ? variables_ : g_moduleVariables; }

QStringList TTextLbl::Text() const {
    QStringList out;
    for (const std::string& line : lines_) out << ToQString(line);
    return out;
}

void TTextLbl::setText(const QStringList& lines) {
    std::vector<std::string> text;
    text.reserve(lines.size());
    for (const QString& line : lines) text.push_back(FromQString(line));
    if (text == lines_) return;
    lines_ = std::move(text);
    Changed();
    // Authoring faults are told once here, never from painting.
    MarkupFaults faults = CheckMarkup(lines_, Variables());
    if (faults.badNumbers > 0) Platform().beeper->Beep();
    if (faults.variableWithModifiers) ShowMessage(std::string(kVariableModifiersText));
}

#define VARLO_SETTER(name, member)     \
    void TTextLbl::name(decltype(member) v) { \
        if (member == v) return;       \
        member = v;                    \
        Changed();                     \
    }
VARLO_SETTER(setLineSpacing, lineSpacing_)
VARLO_SETTER(setTransparent, transparent_)
VARLO_SETTER(setBevelInner, bevelInner_)
VARLO_SETTER(setBevelOuter, bevelOuter_)
VARLO_SETTER(setBevelWidth, bevelWidth_)
VARLO_SETTER(setSection, section_)
VARLO_SETTER(setCurrentSection, currentSection_)
VARLO_SETTER(setCalculateHeight, calculateHeight_)
VARLO_SETTER(setBottomMargin, bottomMargin_)
VARLO_SETTER(setParentBottomMargin, parentBottomMargin_)
VARLO_SETTER(setShowKindBorder, kindBorder_)
#undef VARLO_SETTER

void TTextLbl::setKind(TTextLblKind v) {
    if (kind_ == v) return;
    kind_ = v;
    if (v != tlkNone) color_ = Qt::white;
    Changed();
}

void TTextLbl::setMode(TTextLabelMode v) {
    if (mode_ == v) return;
    mode_ = v;
    Changed();
}

void TTextLbl::setTabStop(bool v) {
    setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
    if (v) ChainLinkStops();
}

void TTextLbl::setColor(const QColor& v) {
    if (color_ == v) return;
    color_ = v;
    update();
}

QString TTextLbl::plainText() const { return ToQString(layout_.PlainText()); }

QStringList TTextLbl::plainTextLines() const {
    QStringList out;
    for (const std::string& line : layout_.plainTextLines) out << ToQString(line);
    return out;
}

int TTextLbl::BevelOffset() const {
    return (bevelOuter_ != bvNone ? bevelWidth_ : 0) + (bevelInner_ != bvNone ? bevelWidth_ : 0);
}

TextLblLayout TTextLbl::RunLayout() {
    TextLblLayoutInput in;
    in.font = FromQFont(font(), palette().color(QPalette::WindowText));
    in.lineSpacing = lineSpacing_;
    in.section = section_;
    in.currentSection = currentSection_;
    in.kind = static_cast<varlo::TTextLblKind>(kind_);
    in.mode = static_cast<varlo::TTextLabelMode>(mode_);
    in.client = {0, 0, width(), height()};
    in.bevel = BevelOffset();
    in.variables = Variables();
    if (OnScreenTag)
        in.events.onScreenTag = [this](int id) {
            std::string tag;
            OnScreenTag(*this, id, tag);
            return tag;
        };
    if (OnCheckTag)
        in.events.onCheckTag = [this](int id) {
            bool pass = true;
            OnCheckTag(*this, id, pass);
            return pass;
        };
    if (OnColorTag)
        in.events.onColorTag = [this](int id, LabelColor current) {
            QColor color = ToQColor(current, palette());
            OnColorTag(*this, id, color);
            return FromQColor(color);
        };
    if (OnFontTag)
        in.events.onFontTag = [this](const std::string& tag, LabelFont& f) {
            QFont q = ToQFont(f);
            OnFontTag(*this, tag, q);
            f = FromQFont(q, ToQColor(f.color, palette()));
        };
    if (OnIconTag)
        in.events.onIconTag = [this](const std::string& tag) {
            TTextLblKind kind = tlkNone;
            OnIconTag(*this, tag, kind);
            return static_cast<varlo::TTextLblKind>(kind);
        };
    const TQtTextMeasurer measurer;
    TextLblLayout layout = LayoutTextLbl(lines_, in, measurer);
    section_ = layout.section;
    return layout;
}

TextLblFitInput TTextLbl::FitInput() const {
    TextLblFitInput in;
    in.height = height();
    in.calculateHeight = calculateHeight_;
    in.bottomMargin = bottomMargin_;
    in.parentBottomMargin = parentBottomMargin_;
    if (parentWidget()) in.parentClientHeight = parentWidget()->contentsRect().height();
    if (QScreen* s = screen()) in.screenHeight = s->geometry().height();
    in.kind = static_cast<varlo::TTextLblKind>(kind_);
    in.kindBorder = kindBorder_;
    return in;
}

void TTextLbl::ApplyFit() {
    if (fitting_) return;
    fitting_ = true;
    TextLblFit fit = FitTextLbl(layout_, FitInput());
    if (fit.height != height()) resize(width(), fit.height);
    if (fit.top && *fit.top != y()) move(x(), *fit.top);
    fitting_ = false;
}

void TTextLbl::Changed() {
    TextLblLayout before = std::move(layout_);
    layout_ = RunLayout();
    ApplyFit();
    SyncLinkStops();
    update();
    NotifyAccessibility(before);
}

void TTextLbl::SyncLinkStops() {
    const std::vector<LabelLink> links = JoinLinkPieces(layout_);
    bool added = false;
    while (linkStops_.size() > links.size()) {
        // Not deleted at once: the stop may be where the key that changed the label came from.
        TTextLblLink* gone = linkStops_.back();
        linkStops_.pop_back();
        gone->hide();
        gone->deleteLater();
    }
    while (linkStops_.size() < links.size()) {
        linkStops_.push_back(new TTextLblLink(*this, static_cast<int>(linkStops_.size())));
        added = true;
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        const LabelRect& r = links[i].rect;
        linkStops_[i]->setGeometry(QRect(QPoint(r.left - 2, r.top - 2), QPoint(r.right + 1, r.bottom + 1)));
        linkStops_[i]->setVisible(!TrimBlanks(links[i].caption).empty());
    }
    if (added) ChainLinkStops();
}

void TTextLbl::ChainLinkStops(QWidget* after) {
    QWidget* previous = TabStop() ? this : after;
    for (TTextLblLink* stop : linkStops_) {
        if (previous) QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

std::optional<TTextLbl::HotSpot> TTextLbl::LinkHotSpot(int index) const {
    const std::vector<LabelLink> links = JoinLinkPieces(layout_);
    if (index < 0 || index >= static_cast<int>(links.size())) return std::nullopt;
    const LabelLink& link = links[index];
    switch (link.kind) {
    case LabelLink::lkJump: return HotSpot{HotKind::Jump, link.first};
    case LabelLink::lkWeb: return HotSpot{HotKind::Link, link.first};
    case LabelLink::lkScreen: return HotSpot{HotKind::Screen, link.first};
    }
    return std::nullopt;
}

void TTextLbl::Refresh() { Changed(); }

void TTextLbl::NotifyAccessibility(const TextLblLayout& before) {
    if (!QAccessible::isActive()) return;
    if (before.PlainText() != layout_.PlainText()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (before.jumps.size() != layout_.jumps.size() || before.links.size() != layout_.links.size() ||
        before.screens.size() != layout_.screens.size()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void TTextLbl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    GuardedVoid("TTextLbl::resizeEvent", [&] {
        layout_ = RunLayout();
        ApplyFit();
        SyncLinkStops();
    });
}

void TTextLbl::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    GuardedVoid("TTextLbl::showEvent", [&] { Changed(); });
}

std::optional<TTextLbl::HotSpot> TTextLbl::HotSpotAt(QPoint point) const {
    std::optional<HotSpot> found;
    auto scan = [&](const auto& list, HotKind kind) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].rect.Contains(point.x(), point.y())) found = HotSpot{kind, static_cast<int>(i)};
    };
    scan(layout_.jumps, HotKind::Jump);
    scan(layout_.screens, HotKind::Screen);
    scan(layout_.links, HotKind::Link);
    return found;
}

void TTextLbl::ActivateHotSpot(const HotSpot& spot) {
    switch (spot.kind) {
    case HotKind::Jump:
        if (OnJumpClick && spot.index < static_cast<int>(layout_.jumps.size()))
            OnJumpClick(*this, layout_.jumps[spot.index].id, std::string());
        break;
    case HotKind::Screen:
        if (OnScreenClick && spot.index < static_cast<int>(layout_.screens.size()))
            OnScreenClick(*this, layout_.screens[spot.index].screen);
        break;
    case HotKind::Link:
        if (spot.index < static_cast<int>(layout_.links.size())) OpenWebLink(layout_.links[spot.index].url);
        break;
    }
}

bool TTextLbl::OpenWebLink(const std::string& url) {
    if (!WebAddress(url)) return false;
    return Platform().shell->Open(std::string(TrimBlanks(url)));
}

bool TTextLbl::DrawsUnderlined(int pieceIndex) const {
    if (pieceIndex < 0 || pieceIndex >= static_cast<int>(layout_.pieces.size())) return false;
    return Underlined(layout_.pieces[pieceIndex]);
}

bool TTextLbl::Underlined(const LabelPiece& piece) const {
    if (!piece.Hot() || !mouse_ || !piece.rect.Contains(mouse_->x(), mouse_->y())) return false;
    std::optional<HotSpot> hot = HotSpotAt(*mouse_);
    if (!hot) return false;
    switch (hot->kind) {
    case HotKind::Jump: return piece.jump == hot->index;
    case HotKind::Screen: return piece.screen == hot->index;
    case HotKind::Link: return piece.link == hot->index;
    }
    return false;
}

void TTextLbl::SetHandCursor(bool hand) {
    if (hand == handShown_) return;
    if (hand) {
        ownCursor_ = testAttribute(Qt::WA_SetCursor);
        savedCursor_ = cursor();
        setCursor(Qt::PointingHandCursor);
    } else if (ownCursor_) {
        setCursor(savedCursor_);
    } else {
        unsetCursor();
    }
    handShown_ = hand;
}

void TTextLbl::mouseMoveEvent(QMouseEvent* e) {
    GuardedVoid("TTextLbl::mouseMoveEvent", [&] {
        mouse_ = e->position().toPoint();
        SetHandCursor(HotSpotAt(*mouse_).has_value());
        update();
    });
    QWidget::mouseMoveEvent(e);
}

void TTextLbl::leaveEvent(QEvent* e) {
    GuardedVoid("TTextLbl::leaveEvent", [&] {
        mouse_.reset();
        SetHandCursor(false);
        update();
    });
    QWidget::leaveEvent(e);
}

void TTextLbl::mousePressEvent(QMouseEvent* e) {
    GuardedVoid("TTextLbl::mousePressEvent", [&] {
        QPoint at = e->position().toPoint();
        std::optional<HotSpot> hot = HotSpotAt(at);
        if (!hot) return;
        if (hot->kind != HotKind::Link) {
            ActivateHotSpot(*hot);
            return;
        }
        // Every link drawn under the point opens.
        for (std::size_t i = 0; i < layout_.links.size(); ++i)
            if (layout_.links[i].rect.Contains(at.x(), at.y())) ActivateHotSpot({HotKind::Link, static_cast<int>(i)});
    });
    QWidget::mousePressEvent(e);
}

void TTextLbl::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    if (mode_ == tlmVisionImpaired) update();
}

void TTextLbl::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    if (mode_ == tlmVisionImpaired) update();
}

void TTextLbl::DrawPiece(QPainter& p, const LabelPiece& piece) const {
    QFont f = ScreenFont(piece.font);
    if (Underlined(piece)) f.setUnderline(true);
    p.setFont(f);
    p.setPen(ToQColor(piece.font.color, palette()));
    p.drawText(QPoint(piece.x, piece.y + QFontMetrics(f).ascent()), ToQString(piece.text));
}

void TTextLbl::DrawSmallIcon(QPainter& p, const LabelIcon& icon) const {
    LabelColor border = KindBorderColor(icon.kind);
    QColor fill(border.r, border.g, border.b);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(icon.x, icon.y);
    p.setPen(fill);
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, kSmallIconSize - 1, kSmallIconSize - 1));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    QPen white(Qt::white, 1);
    p.setPen(white);
    switch (icon.kind) {
    case varlo::tlkDirection:
        // A double chevron pointing right.
        for (int dx : {3, 6}) {
            p.drawLine(dx, 3, dx + 2, 5);
            p.drawLine(dx, 8, dx + 2, 6);
            p.drawLine(dx + 1, 3, dx + 3, 5);
            p.drawLine(dx + 1, 8, dx + 3, 6);
        }
        break;
    case varlo::tlkAttention:
        // An exclamation mark: a bar 2 pixels wide and its dot below a gap.
        p.fillRect(5, 2, 2, 5, Qt::white);
        p.fillRect(5, 8, 2, 2, Qt::white);
        break;
    case varlo::tlkDanger: p.fillRect(3, 5, 6, 2, Qt::white); break;
    case varlo::tlkNone: break;
    }
    p.restore();
}

void TTextLbl::DrawBevels(QPainter& p) const {
    auto bevel = [&](TBevelCut cut, QRect r) {
        if (cut != bvLowered && cut != bvRaised) return;
        QColor shadow = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
        QColor topLeft = cut == bvLowered ? shadow : light, bottomRight = cut == bvLowered ? light : shadow;
        for (int i = 0; i < bevelWidth_; ++i) {
            QRect f = r.adjusted(i, i, -i, -i);
            p.setPen(topLeft);
            p.drawLine(f.topLeft(), f.topRight());
            p.drawLine(f.topLeft(), f.bottomLeft());
            p.setPen(bottomRight);
            p.drawLine(f.bottomLeft(), f.bottomRight());
            p.drawLine(f.topRight(), f.bottomRight());
        }
    };
    bevel(bevelOuter_, rect());
    int w = bevelOuter_ != bvNone ? bevelWidth_ : 0;
    bevel(bevelInner_, rect().adjusted(w, w, -w, -w));
}

void TTextLbl::paintEvent(QPaintEvent*) {
    GuardedVoid("TTextLbl::paintEvent", [&] {
        // The layout runs at every paint: the check, screen and colour tags may answer differently now.
        layout_ = RunLayout();
        QPainter p(this);
        if (!transparent_) p.fillRect(rect(), color_);
        if (mode_ == tlmVisionImpaired && hasFocus() && !transparent_) {
            // The dotted focus rectangle around the client area, whatever the style would draw.
            p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        if (lines_.empty()) {
            // Only a form under construction has a label without text: it shows its name.
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(rect(), Qt::TextWordWrap, objectName());
        } else {
            if (kind_ != tlkNone) p.drawPixmap(0, 0, KindPicture(kind_));
            for (const LabelPiece& piece : layout_.pieces) DrawPiece(p, piece);
            for (const LabelIcon& icon : layout_.icons) DrawSmallIcon(p, icon);
            if (kind_ == tlkAttention || (kind_ != tlkNone && kindBorder_)) {
                LabelColor c = KindBorderColor(static_cast<varlo::TTextLblKind>(kind_));
                p.setPen(QColor(c.r, c.g, c.b));
                p.setBrush(Qt::NoBrush);
                p.drawRect(TextRectLeft(), 0, width() - 1 - TextRectLeft(), height() - 1);
            }
        }
        DrawBevels(p);
        // Geometry is not changed from inside a paint; a height the new layout asks for follows at once.
        TextLblFit fit = FitTextLbl(layout_, FitInput());
        if (fit.height != height() || (fit.top && *fit.top != y()))
            QMetaObject::invokeMethod(this, [this] { ApplyFit(); }, Qt::QueuedConnection);
    });
}

} // namespace varlo
