#pragma once
// The marked-up label that carries every question, explanation and help text. Its lines hold tags in
// angle brackets (see the README's "Label markup"); the layout lives in core (LayoutTextLbl) and this
// widget paints it, tracks the hot spot under the mouse (hand cursor, underline) and reports clicks.
// Properties carry the system's names so Designer forms record them.

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "text/TextLblLayout.h"

namespace varlo {

class TVariableManager;
class TTextLblLink;

class TTextLbl : public QWidget {
    Q_OBJECT
public:
    // The core's kinds, modes and bevels under the same names, so forms and Designer can name them.
    enum TTextLblKind { tlkNone = varlo::tlkNone, tlkDirection = varlo::tlkDirection,
                        tlkAttention = varlo::tlkAttention, tlkDanger = varlo::tlkDanger };
    Q_ENUM(TTextLblKind)
    enum TTextLabelMode { tlmStandard = varlo::tlmStandard, tlmVisionImpaired = varlo::tlmVisionImpaired };
    Q_ENUM(TTextLabelMode)
    enum TBevelCut { bvNone = varlo::bvNone, bvLowered = varlo::bvLowered, bvRaised = varlo::bvRaised,
                     bvSpace = varlo::bvSpace };
    Q_ENUM(TBevelCut)

private:
    Q_PROPERTY(QStringList Text READ Text WRITE setText)
    Q_PROPERTY(int LineSpacing READ LineSpacing WRITE setLineSpacing)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int Section READ Section WRITE setSection)
    Q_PROPERTY(int CurrentSection READ CurrentSection WRITE setCurrentSection)
    Q_PROPERTY(bool CalculateHeight READ CalculateHeight WRITE setCalculateHeight)
    Q_PROPERTY(int BottomMargin READ BottomMargin WRITE setBottomMargin)
    Q_PROPERTY(int ParentBottomMargin READ ParentBottomMargin WRITE setParentBottomMargin)
    Q_PROPERTY(TTextLblKind Kind READ Kind WRITE setKind)
    Q_PROPERTY(TTextLabelMode mode READ mode WRITE setMode)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)
    Q_PROPERTY(QString plainText READ plainText)
    Q_PROPERTY(QStringList plainTextLines READ plainTextLines)

public:
    explicit TTextLbl(QWidget* parent = nullptr);
    ~TTextLbl() override;

    // The text variables of the running module, which every label without a store of its own expands
    // from. TModule::Run points it at the module's store and the module clears it when it goes.
    static void SetModuleVariables(const TVariableManager* variables);
    static const TVariableManager* ModuleVariables();
    // A store for this label alone (a test, the gallery); null falls back to the module's.
    void SetVariables(const TVariableManager* variables);
    const TVariableManager* Variables() const;

    QStringList Text() const;
    // Setting a different text reports its authoring faults once: an "@" item that is not the last of its
    // tag shows the message, unreadable numbers beep.
    void setText(const QStringList& lines);
    int LineSpacing() const { return lineSpacing_; }
    void setLineSpacing(int v);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool v);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut v);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int v);
    int Section() const { return section_; }
    void setSection(int v);
    int CurrentSection() const { return currentSection_; }
    void setCurrentSection(int v);
    bool CalculateHeight() const { return calculateHeight_; }
    void setCalculateHeight(bool v);
    int BottomMargin() const { return bottomMargin_; }
    void setBottomMargin(int v);
    int ParentBottomMargin() const { return parentBottomMargin_; }
    void setParentBottomMargin(int v);
    TTextLblKind Kind() const { return kind_; }
    // A kind other than none also makes the background white.
    void setKind(TTextLblKind v);
    // The kind's border around the text, which attention labels always have.
    bool ShowKindBorder() const { return kindBorder_; }
    void setShowKindBorder(bool v);
    TTextLabelMode mode() const { return mode_; }
    void setMode(TTextLabelMode v);
    QColor Color() const { return color_; }
    void setColor(const QColor& v);
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    // A label that is a stop has its links' stops right after it.
    void setTabStop(bool v);
    QString plainText() const;
    QStringList plainTextLines() const;

    // Events; an empty one is not assigned.
    std::function<void(TTextLbl& sender, int jumpId, const std::string& linkUrl)> OnJumpClick;
    std::function<void(TTextLbl& sender, int screenId)> OnScreenClick;
    std::function<void(TTextLbl& sender, int screenTagId, std::string& tag)> OnScreenTag;
    std::function<void(TTextLbl& sender, int checkTagId, bool& pass)> OnCheckTag;
    std::function<void(TTextLbl& sender, int colorTagId, QColor& tagColor)> OnColorTag;
    std::function<void(TTextLbl& sender, const std::string& tag, QFont& font)> OnFontTag;
    std::function<void(TTextLbl& sender, const std::string& tag, TTextLblKind& iconKind)> OnIconTag;

    // Opens an http or https address through the platform's shell; other addresses are ignored.
    static bool OpenWebLink(const std::string& url);

    // What the last layout drew: the hot spots for the links dialog and screen readers. Every paint lays
    // the text out again, so keep an index or a copy, never a reference, across an event.
    TextLblLayout Layout() const { return layout_; }
    const std::vector<TJump>& Jumps() const { return layout_.jumps; }
    const std::vector<THLink>& Links() const { return layout_.links; }
    const std::vector<TScreenLink>& ScreenLinks() const { return layout_.screens; }

    enum class HotKind { Jump, Screen, Link };
    struct HotSpot {
        HotKind kind;
        int index; // into Jumps(), ScreenLinks() or Links()
    };
    // The hot spot at a point: jumps, then screen links, then web links, the last match winning.
    std::optional<HotSpot> HotSpotAt(QPoint point) const;
    // What a click on the hot spot does: a jump calls OnJumpClick with an empty address, a screen link
    // OnScreenClick, a web link opens its address through the shell (http and https only).
    void ActivateHotSpot(const HotSpot& spot);
    // The hot spot a click on link index (of JoinLinkPieces(Layout())) would hit: its first piece.
    std::optional<HotSpot> LinkHotSpot(int index) const;
    // The keyboard stops of the links, one per link in JoinLinkPieces order; a blank link's stop is hidden.
    const std::vector<TTextLblLink*>& LinkStops() const { return linkStops_; }
    // Puts the link stops one after the other in the tab order, right after the label when it is a stop
    // itself, else right after `after` (when given).
    void ChainLinkStops(QWidget* after = nullptr);

    // Whether piece pieceIndex of the last layout is drawn underlined now (the mouse is on it and it
    // belongs to a hot spot); false for an index out of range.
    bool DrawsUnderlined(int pieceIndex) const;

    // Lays the text out again (events such as OnCheckTag may answer differently now) and repaints.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TextLblLayout RunLayout();
    TextLblFitInput FitInput() const;
    void ApplyFit();
    void Changed();
    void SetHandCursor(bool hand);
    bool Underlined(const LabelPiece& piece) const;
    void DrawPiece(QPainter& p, const LabelPiece& piece) const;
    void DrawSmallIcon(QPainter& p, const LabelIcon& icon) const;
    void DrawBevels(QPainter& p) const;
    int BevelOffset() const;
    int TextRectLeft() const { return kind_ != tlkNone ? kKindPictureSize + 4 : 0; }
    void NotifyAccessibility(const TextLblLayout& before);
    // One stop per link of the layout, each over its words.
    void SyncLinkStops();

    std::vector<std::string> lines_;
    int lineSpacing_ = 10;
    bool transparent_ = false;
    TBevelCut bevelInner_ = bvNone, bevelOuter_ = bvNone;
    int bevelWidth_ = 1;
    int section_ = 1;
    int currentSection_ = 1;
    bool calculateHeight_ = false;
    int bottomMargin_ = 3;
    int parentBottomMargin_ = -1;
    TTextLblKind kind_ = tlkNone;
    bool kindBorder_ = false;
    TTextLabelMode mode_ = tlmStandard;
    QColor color_;
    const TVariableManager* variables_ = nullptr;

    TextLblLayout layout_;
    std::optional<QPoint> mouse_;
    bool handShown_ = false;
    bool ownCursor_ = false;
    QCursor savedCursor_;
    bool fitting_ = false;
    std::vector<TTextLblLink*> linkStops_;
};

} // namespace varlo
