/*
 * Records each drawing call as one text line in lines, naming the call and its arguments in a
 * fixed form, so tests can compare pages exactly. Rectangles are written left top right bottom,
 * colours as r,g,b and styles as their enumerator's integer. The only state kept is the current
 * font, which TextWidth uses for its fixed-width measure.
 */
#include "print/RecordingCanvas.h"

namespace varlo {
namespace {

std::string Rect(const CanvasRect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}
std::string Colour(CanvasColor c) {
    // The uint8_t channels are promoted to int, so they print as numbers, not characters.
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

} // namespace

void RecordingCanvas::SetPen(CanvasColor color, int width, TPenStyle style) {
    // The style is written as its position in TPenStyle, so psSolid is 0.
    lines.push_back("pen " + Colour(color) + " " + std::to_string(width) + " " + std::to_string(static_cast<int>(style)));
}
void RecordingCanvas::SetBrush(CanvasColor color, TBrushStyle style) {
    lines.push_back("brush " + Colour(color) + " " + std::to_string(static_cast<int>(style)));
}
void RecordingCanvas::SetFont(const CanvasFont& font) {
    font_ = font;
    lines.push_back("font \"" + font.name + "\" " + std::to_string(font.size) + " " + std::to_string(font.style) + " " +
                    Colour(font.color));
}
void RecordingCanvas::Rectangle(const CanvasRect& r) { lines.push_back("rect " + Rect(r)); }
void RecordingCanvas::Ellipse(const CanvasRect& r) { lines.push_back("ellipse " + Rect(r)); }
void RecordingCanvas::RoundRect(const CanvasRect& r, int w, int h) {
    lines.push_back("roundrect " + Rect(r) + " " + std::to_string(w) + " " + std::to_string(h));
}
void RecordingCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    std::string line = "polygon";
    for (const CanvasPoint& p : points) line += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    lines.push_back(line);
}
void RecordingCanvas::Line(int x1, int y1, int x2, int y2) {
    // The two end points reuse the rectangle form: x1 y1 x2 y2.
    lines.push_back("line " + Rect({x1, y1, x2, y2}));
}
void RecordingCanvas::Clear(CanvasColor color) { lines.push_back("clear " + Colour(color)); }
void RecordingCanvas::FillRect(const CanvasRect& r, CanvasColor color) {
    lines.push_back("fill " + Rect(r) + " " + Colour(color));
}
void RecordingCanvas::Text(int x, int y, std::string_view text, const CanvasRect* clip) {
    std::string line = "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + std::string(text) + "\"";
    // The clip rectangle is appended only when one is given.
    if (clip) line += " clip " + Rect(*clip);
    lines.push_back(line);
}
void RecordingCanvas::Picture(std::string_view name, const CanvasRect& r) {
    lines.push_back("picture \"" + std::string(name) + "\" " + Rect(r));
}
int RecordingCanvas::TextWidth(std::string_view text) const {
    // Each character is twice the point size plus the spacing: "00" at size 10 with no spacing
    // measures 40.
    return static_cast<int>(text.size()) * (font_.size * 2 + font_.letterSpacing);
}
// Keeps the recorded lines with the given prefix, in drawing order; "text " gives every text call.
std::vector<std::string> RecordingCanvas::Starting(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.starts_with(prefix)) out.push_back(l);
    return out;
}

} // namespace varlo
