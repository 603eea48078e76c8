/*
 * Turns the print engine's canvas calls into calls on one QPainter that the caller keeps alive.
 * Colours, rectangles and style enums are converted on each call, and the text colour is held
 * apart from the pen because shapes and text share the painter. Every text measure is made against
 * the painter's device, so it is in the same pixels as the drawing.
 */
#include "printing/TQtCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPolygon>

#include "platform/QtText.h"

namespace varlo {
namespace {

QColor ToQColor(CanvasColor c) { return QColor(c.r, c.g, c.b); }
// A canvas rectangle's right and bottom edges lie outside it: {10, 20, 30, 50} becomes a 20 by 30
// QRect at (10, 20).
QRect ToQRect(const CanvasRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

} // namespace

QFont PrintFont(const CanvasFont& f) {
    QFont font(QString::fromStdString(f.name));
    if (f.name == "Arial") font.setFamilies({"Arial", "Liberation Sans"});
    else if (f.name == "Arial Narrow") font.setFamilies({"Arial Narrow", "Liberation Sans Narrow"});
    else if (f.name == "Courier New") font.setFamilies({"Courier New", "Liberation Mono"});
    else if (f.name == "Times New Roman") font.setFamilies({"Times New Roman", "Liberation Serif"});
    // The style hint lets Qt pick a generic family when neither listed family is installed.
    font.setStyleHint(f.name == "Courier New" ? QFont::Monospace : f.name == "Times New Roman" ? QFont::Serif : QFont::SansSerif);
    // A size of 0 or below becomes 1 point.
    font.setPointSize(std::max(1, f.size));
    // The style bits are 1 for bold, 2 for italic and 4 for underline, so a style of 5 is bold and
    // underlined.
    font.setBold(f.style & 1);
    font.setItalic(f.style & 2);
    font.setUnderline(f.style & 4);
    if (f.letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, f.letterSpacing);
    // Glyph positions at the device's own resolution: the widths measured are the widths drawn.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TQtCanvas::TQtCanvas(QPainter& painter) : painter_(painter) {}

void TQtCanvas::SetPen(CanvasColor color, int width, TPenStyle style) {
    // Indexed by the TPenStyle value, so this order must follow that enum's order.
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    QPen pen(ToQColor(color));
    pen.setWidth(width);
    pen.setStyle(kStyles[static_cast<int>(style)]);
    painter_.setPen(pen);
}

void TQtCanvas::SetBrush(CanvasColor color, TBrushStyle style) {
    // Indexed by the TBrushStyle value, so these eight entries must follow that enum's order.
    static const Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush,    Qt::HorPattern,   Qt::VerPattern,
                                             Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    painter_.setBrush(QBrush(ToQColor(color), kStyles[static_cast<int>(style)]));
}

void TQtCanvas::SetFont(const CanvasFont& font) {
    painter_.setFont(PrintFont(font));
    // Held apart from the pen because Text sets it only for its own call, so a font never changes
    // the colour of lines.
    textColour_ = ToQColor(font.color);
}

void TQtCanvas::Rectangle(const CanvasRect& r) { painter_.drawRect(ToQRect(r)); }
void TQtCanvas::Ellipse(const CanvasRect& r) { painter_.drawEllipse(ToQRect(r)); }
// Qt takes corner radii, so the corner ellipse's width and height are halved: 20 by 10 gives radii
// of 10 and 5.
void TQtCanvas::RoundRect(const CanvasRect& r, int w, int h) { painter_.drawRoundedRect(ToQRect(r), w / 2.0, h / 2.0); }
void TQtCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    QPolygon polygon;
    for (const CanvasPoint& p : points) polygon << QPoint(p.x, p.y);
    painter_.drawPolygon(polygon);
}
void TQtCanvas::Line(int x1, int y1, int x2, int y2) { painter_.drawLine(x1, y1, x2, y2); }
void TQtCanvas::Clear(CanvasColor color) {
    // Covers the device's whole pixel size, and leaves the pen and brush as they are.
    painter_.fillRect(QRect(QPoint(0, 0), QSize(painter_.device()->width(), painter_.device()->height())), ToQColor(color));
}
void TQtCanvas::FillRect(const CanvasRect& r, CanvasColor color) { painter_.fillRect(ToQRect(r), ToQColor(color)); }

void TQtCanvas::Text(int x, int y, std::string_view text, const CanvasRect* clip) {
    if (text.empty()) return;
    painter_.save();
    // The clip is intersected with any clip already set, and the restore below removes it again.
    if (clip) painter_.setClipRect(ToQRect(*clip), Qt::IntersectClip);
    painter_.setPen(textColour_);
    QFontMetrics metrics(painter_.font(), painter_.device());
    // The y argument is the top of the text, but drawText takes a baseline, so the ascent is
    // added: a y of 100 with an ascent of 12 draws on baseline 112.
    painter_.drawText(QPoint(x, y + metrics.ascent()), ToQString(text));
    painter_.restore();
}

void TQtCanvas::Picture(std::string_view name, const CanvasRect& r) {
    QImage picture(":/pictures/" + ToQString(name));
    // A name that is not among the resources draws nothing.
    if (picture.isNull()) return;
    painter_.save();
    // Each picture pixel is combined with what lies beneath by bitwise OR instead of replacing it;
    // the image is stretched to the rectangle.
    painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter_.drawImage(ToQRect(r), picture.convertToFormat(QImage::Format_Mono));
    painter_.restore();
}

int TQtCanvas::TextWidth(std::string_view text) const {
    return QFontMetrics(painter_.font(), painter_.device()).horizontalAdvance(ToQString(text));
}
int TQtCanvas::TextHeight() const { return QFontMetrics(painter_.font(), painter_.device()).height(); }
int TQtCanvas::TextAscent() const {
    QFontMetrics m(painter_.font(), painter_.device());
    // Includes the leading, unlike the ascent that Text adds to reach the baseline.
    return m.ascent() + m.leading();
}

} // namespace varlo
