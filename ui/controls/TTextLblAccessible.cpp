/*
 * Gives screen readers a view of marked-up labels: the factory installed by
 * InstallTextLblAccessibility answers Qt's queries for labels, their link stops and heading labels
 * by class name. A label's interface exposes its plain text as its name and through the text
 * interface, and its links as children. Each child is the link's keyboard stop when the label has
 * made one, else a hot spot interface made on demand that rereads its link from the parent on
 * every call. Press actions are posted through a zero-delay timer and skipped if the widget has
 * been deleted by then.
 */
#include "controls/TTextLblAccessible.h"

#include <QKeySequence>
#include <QLabel>
#include <QTimer>

#include "platform/Guarded.h"
#include "platform/QtText.h"

namespace varlo {
namespace {

// A heading label: its text is its name.
class THeadingAccessible final : public QAccessibleWidget {
public:
    explicit THeadingAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}
    QString text(QAccessible::Text t) const override {
        auto* label = static_cast<QLabel*>(widget());
        // The label's shown text is the name only when no accessible name was set explicitly.
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
        return QAccessibleWidget::text(t);
    }
};

// A matching class name whose cast fails still yields null, so Qt goes on to other factories.
QAccessibleInterface* TextLblFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("varlo::TTextLbl")) {
        auto* label = qobject_cast<TTextLbl*>(object);
        return label ? new TTextLblAccessible(label) : nullptr;
    }
    if (className == QLatin1String("varlo::TTextLblLink")) {
        auto* stop = qobject_cast<TTextLblLink*>(object);
        return stop ? new TTextLblLinkAccessible(stop) : nullptr;
    }
    if (className == QLatin1String("varlo::THeadingLabel"))
        if (auto* label = qobject_cast<QLabel*>(object)) return new THeadingAccessible(label);
    return nullptr;
}

// The return after the switch covers values outside the enum and picks Jump.
TTextLbl::HotKind HotKindOf(LabelLink::Kind kind) {
    switch (kind) {
    case LabelLink::lkJump: return TTextLbl::HotKind::Jump;
    case LabelLink::lkWeb: return TTextLbl::HotKind::Link;
    case LabelLink::lkScreen: return TTextLbl::HotKind::Screen;
    }
    return TTextLbl::HotKind::Jump;
}

} // namespace

void InstallTextLblAccessibility() { QAccessible::installFactory(TextLblFactory); }

TTextLblAccessible::TTextLblAccessible(TTextLbl* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

// Hot spot children were registered with Qt's registry, so they are deleted here; link stops'
// interfaces are not in children_ and are left alone.
TTextLblAccessible::~TTextLblAccessible() {
    for (QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
}

TTextLbl* TTextLblAccessible::Label() const { return static_cast<TTextLbl*>(widget()); }

QAccessible::Role TTextLblAccessible::role() const {
    // The role follows the label's kAccessibleHeadingProperty each time it is asked, so setting
    // the property later takes effect.
    return Label()->property(kAccessibleHeadingProperty).toBool() ? QAccessible::Heading : QAccessible::StaticText;
}

QString TTextLblAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return Label()->plainText();
    return QAccessibleWidget::text(t);
}

void* TTextLblAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Blank lines are dropped and the rest trimmed, then joined by newlines: lines "  Hi ", "" and
// "Go" give "Hi\nGo", five characters.
QString TTextLblAccessible::Lines() const {
    QStringList shown;
    for (const QString& line : Label()->plainTextLines())
        if (!line.trimmed().isEmpty()) shown << line.trimmed();
    return shown.join(QLatin1Char('\n'));
}

// Offsets are clamped into the text and a negative end means its end: on "Hi\nGo", (1, -1) gives
// "i\nGo", and (4, 2) raises the end to 4 and gives an empty string.
QString TTextLblAccessible::text(int startOffset, int endOffset) const {
    QString all = Lines();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

// No formatting is reported; one empty run covers the whole text.
QString TTextLblAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// One child per link of the label.
int TTextLblAccessible::childCount() const { return static_cast<int>(Links().size()); }

QAccessibleInterface* TTextLblAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // A link is its keyboard stop once the label has made one.
    if (index < static_cast<int>(Label()->LinkStops().size()))
        return QAccessible::queryAccessibleInterface(Label()->LinkStops()[index]);
    // Children are made on demand and kept, registered, for as long as the label's interface lives.
    while (static_cast<int>(children_.size()) <= index) {
        // Each child keeps the index it was made for, so when a later layout has fewer links the
        // surplus children stay registered but report themselves invalid.
        auto* child = new TTextLblHotSpotAccessible(const_cast<TTextLblAccessible*>(this),
                                                    static_cast<int>(children_.size()));
        children_.push_back(QAccessible::registerAccessibleInterface(child));
    }
    return QAccessible::accessibleInterface(children_[index]);
}

int TTextLblAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    // A stop answers with its own index; the comparisons with childCount reject indices left from
    // an older layout that had more links.
    if (auto* stop = qobject_cast<TTextLblLink*>(child->object()); stop && &stop->Label() == Label())
        return stop->Index() < childCount() ? stop->Index() : -1;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (QAccessible::accessibleInterface(children_[i]) == child)
            return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    return -1;
}

// The point is in screen coordinates, matching the children's global rects; asking each child may
// create hot spot children on the way.
QAccessibleInterface* TTextLblAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* c = child(i);
        if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
}

TTextLblLinkAccessible::TTextLblLinkAccessible(TTextLblLink* stop) : QAccessibleWidget(stop, QAccessible::Link) {}

// The stop's interface turns invalid once its stop no longer has a link.
bool TTextLblLinkAccessible::isValid() const { return QAccessibleWidget::isValid() && Stop()->Link().has_value(); }

TTextLblLink* TTextLblLinkAccessible::Stop() const { return static_cast<TTextLblLink*>(widget()); }

QString TTextLblLinkAccessible::text(QAccessible::Text t) const {
    std::optional<LabelLink> link = Stop()->Link();
    if (!link) return {};
    if (t == QAccessible::Name) return ToQString(link->caption);
    // Only web links have an address, given both as value and description; other links answer
    // these with an empty string.
    if (link->kind == LabelLink::lkWeb && (t == QAccessible::Value || t == QAccessible::Description))
        return ToQString(link->url);
    if (t == QAccessible::Name || t == QAccessible::Value || t == QAccessible::Description) return {};
    return QAccessibleWidget::text(t);
}

QAccessible::State TTextLblLinkAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.linked = true;
    return s;
}

QStringList TTextLblLinkAccessible::actionNames() const { return {pressAction(), setFocusAction()}; }

// Focus goes to the base class at once; a press runs the stop's Activate later from the event
// loop, and the QPointer drops it if the stop was destroyed meanwhile.
void TTextLblLinkAccessible::doAction(const QString& actionName) {
    if (actionName == setFocusAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (actionName != pressAction()) return;
    QPointer<TTextLblLink> stop = Stop();
    QTimer::singleShot(0, stop, [stop] {
        if (stop) GuardedVoid("TTextLblLinkAccessible::doAction", [&] { stop->Activate(); });
    });
}

QStringList TTextLblLinkAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction()) return {QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

std::optional<LabelLink> TTextLblHotSpotAccessible::Link() const {
    // The links are fetched on every call so the child follows the latest layout.
    std::vector<LabelLink> links = parent_->Links();
    if (index_ < 0 || index_ >= static_cast<int>(links.size())) return std::nullopt;
    return links[index_];
}

// The child stays valid only while its index is below the parent's current link count.
bool TTextLblHotSpotAccessible::isValid() const { return parent_->isValid() && index_ < parent_->childCount(); }

QWindow* TTextLblHotSpotAccessible::window() const { return parent_->window(); }

QString TTextLblHotSpotAccessible::text(QAccessible::Text t) const {
    std::optional<LabelLink> link = Link();
    if (!link) return {};
    if (t == QAccessible::Name) return ToQString(link->caption);
    if (link->kind == LabelLink::lkWeb && (t == QAccessible::Value || t == QAccessible::Description))
        return ToQString(link->url);
    return {};
}

QRect TTextLblHotSpotAccessible::rect() const {
    std::optional<LabelLink> link = Link();
    if (!link) return {};
    const LabelRect& r = link->rect;
    // The link's rect is in label coordinates: left 10, top 5, right 60, bottom 20 gives a 50 by
    // 15 rect at the label's screen origin plus (10, 5).
    QPoint topLeft = parent_->Label()->mapToGlobal(QPoint(r.left, r.top));
    return QRect(topLeft, QSize(r.right - r.left, r.bottom - r.top));
}

QAccessible::State TTextLblHotSpotAccessible::state() const {
    // Only linked and invisible are set; invisible mirrors the label's visibility.
    QAccessible::State s;
    s.linked = true;
    s.invisible = !parent_->Label()->isVisible();
    return s;
}

// A hot spot offers actions only; other interface types return null.
void* TTextLblHotSpotAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

void TTextLblHotSpotAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction()) return;
    std::optional<LabelLink> link = Link();
    if (!link) return;
    QPointer<TTextLbl> label = parent_->Label();
    // link->first serves as the hot spot's index into the list of the link's kind.
    TTextLbl::HotSpot spot{HotKindOf(link->kind), link->first};
    // Activation is deferred to the event loop and skipped if the label is gone by then.
    QTimer::singleShot(0, label, [label, spot] {
        if (label) GuardedVoid("TTextLblHotSpotAccessible::doAction", [&] { label->ActivateHotSpot(spot); });
    });
}

} // namespace varlo
