#pragma once
// What the print engine draws on, in device units: the preview's picture, a PDF page, a printer page, or a
// recording canvas that turns a page into text lines for exact tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

struct CanvasColor {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const CanvasColor&) const = default;
};
inline constexpr CanvasColor kCanvasBlack{0, 0, 0};
inline constexpr CanvasColor kCanvasWhite{255, 255, 255};
inline constexpr CanvasColor kCanvasSilver{192, 192, 192};
inline constexpr CanvasColor kCanvasGrey{128, 128, 128};

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

struct CanvasRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CanvasRect&) const = default;
};

struct CanvasPoint {
    int x = 0, y = 0;
};

struct CanvasFont {
    std::string name = "Arial"; // Arial, Arial Narrow, Courier New, Times New Roman, or a tag's name
    int size = 10;              // points, already scaled by the zoom
    int style = 0;              // 1 bold, 2 italic, 4 underline
    CanvasColor color;
    int letterSpacing = 0; // extra device units between characters
    bool operator==(const CanvasFont&) const = default;
};

class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;
    virtual void SetPen(CanvasColor color, int width, TPenStyle style) = 0;
    virtual void SetBrush(CanvasColor color, TBrushStyle style) = 0;
    virtual void SetFont(const CanvasFont& font) = 0;

    // Outlined with the pen and filled with the brush.
    virtual void Rectangle(const CanvasRect& r) = 0;
    virtual void Ellipse(const CanvasRect& r) = 0;
    virtual void RoundRect(const CanvasRect& r, int cornerWidth, int cornerHeight) = 0;
    virtual void Polygon(const std::vector<CanvasPoint>& points) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // The whole canvas filled with the colour.
    virtual void Clear(CanvasColor color) = 0;
    // Filled without an outline.
    virtual void FillRect(const CanvasRect& r, CanvasColor color) = 0;
    // One line of Windows-1252 text with its top-left corner at (x, y) in the current font, cut at the clip
    // rectangle when one is given.
    virtual void Text(int x, int y, std::string_view text, const CanvasRect* clip) = 0;
    // A picture of the module's resources, stretched into the rectangle.
    virtual void Picture(std::string_view name, const CanvasRect& r) = 0;

    virtual int TextWidth(std::string_view text) const = 0;
    // Height of a line in the current font (ascent plus descent).
    virtual int TextHeight() const = 0;
    // Ascent plus external leading, for the paragraph's size change.
    virtual int TextAscent() const = 0;
    virtual void Beep() {}
};

} // namespace varlo
