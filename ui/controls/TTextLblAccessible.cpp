#include "controls/TTextLblAccessible.h"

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
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* TextLblFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("varlo::TTextLbl")) {
        auto* label = qobject_cast<TTextLbl*>(object);
        return label ? new TTextLblAccessible(label) : nullptr;
    }
    if (className == QLatin1String("varlo::THeadingLabel"))
        if (auto* label = qobject_cast<QLabel*>(object)) return new THeadingAccessible(label);
    return nullptr;
}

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

TTextLblAccessible::~TTextLblAccessible() {
    for (QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
}

TTextLbl* TTextLblAccessible::Label() const { return static_cast<TTextLbl*>(widget()); }

QAccessible::Role TTextLblAccessible::role() const {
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

QString TTextLblAccessible::Lines() const {
    QStringList shown;
    for (const QString& line : Label()->plainTextLines())
        if (!line.trimmed().isEmpty()) shown << line.trimmed();
    return shown.join(QLatin1Char('\n'));
}

QString TTextLblAccessible::text(int startOffset, int endOffset) const {
    QString all = Lines();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

QString TTextLblAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

int TTextLblAccessible::childCount() const { return static_cast<int>(Links().size()); }

QAccessibleInterface* TTextLblAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // Children are made on demand and kept, registered, for as long as the label's interface lives.
    while (static_cast<int>(children_.size()) <= index) {
        auto* child = new TTextLblHotSpotAccessible(const_cast<TTextLblAccessible*>(this),
                                                    static_cast<int>(children_.size()));
        children_.push_back(QAccessible::registerAccessibleInterface(child));
    }
    return QAccessible::accessibleInterface(children_[index]);
}

int TTextLblAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (QAccessible::accessibleInterface(children_[i]) == child)
            return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    return -1;
}

QAccessibleInterface* TTextLblAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* c = child(i);
        if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
}

std::optional<LabelLink> TTextLblHotSpotAccessible::Link() const {
    std::vector<LabelLink> links = parent_->Links();
    if (index_ < 0 || index_ >= static_cast<int>(links.size())) return std::nullopt;
    return links[index_];
}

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
    QPoint topLeft = parent_->Label()->mapToGlobal(QPoint(r.left, r.top));
    return QRect(topLeft, QSize(r.right - r.left, r.bottom - r.top));
}

QAccessible::State TTextLblHotSpotAccessible::state() const {
    QAccessible::State s;
    s.linked = true;
    s.invisible = !parent_->Label()->isVisible();
    return s;
}

void* TTextLblHotSpotAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

void TTextLblHotSpotAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction()) return;
    std::optional<LabelLink> link = Link();
    if (!link) return;
    QPointer<TTextLbl> label = parent_->Label();
    TTextLbl::HotSpot spot{HotKindOf(link->kind), link->first};
    QTimer::singleShot(0, label, [label, spot] {
        if (label) GuardedVoid("TTextLblHotSpotAccessible::doAction", [&] { label->ActivateHotSpot(spot); });
    });
}

} // namespace varlo
