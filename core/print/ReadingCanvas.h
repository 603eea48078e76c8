#pragma once
// A canvas in front of another: everything is drawn on the canvas behind it, and the text that goes by is
// kept with its place, so the page a user sees can also be read out as lines in reading order (rows top
// to bottom, pieces on a row left to right).

#include <string>
#include <vector>

#include "print/PrintCanvas.h"

namespace varlo {

class ReadingCanvas final : public PrintCanvas {
public:
    explicit ReadingCanvas(PrintCanvas& behind) : behind_(behind) {}

    void SetPen(CanvasColor color, int width, TPenStyle style) override { behind_.SetPen(color, width, style); }
    void SetBrush(CanvasColor color, TBrushStyle style) override { behind_.SetBrush(color, style); }
    void SetFont(const CanvasFont& font) override { behind_.SetFont(font); }
    void Rectangle(const CanvasRect& r) override { behind_.Rectangle(r); }
    void Ellipse(const CanvasRect& r) override { behind_.Ellipse(r); }
    void RoundRect(const CanvasRect& r, int w, int h) override { behind_.RoundRect(r, w, h); }
    void Polygon(const std::vector<CanvasPoint>& points) override { behind_.Polygon(points); }
    void Line(int x1, int y1, int x2, int y2) override { behind_.Line(x1, y1, x2, y2); }
    void Clear(CanvasColor color) override { behind_.Clear(color); }
    void FillRect(const CanvasRect& r, CanvasColor color) override { behind_.FillRect(r, color); }
    void Text(int x, int y, std::string_view text, const CanvasRect* clip) override;
    void Picture(std::string_view name, const CanvasRect& r) override { behind_.Picture(name, r); }
    int TextWidth(std::string_view text) const override { return behind_.TextWidth(text); }
    int TextHeight() const override { return behind_.TextHeight(); }
    int TextAscent() const override { return behind_.TextAscent(); }
    void Beep() override { behind_.Beep(); }

    // The text drawn so far as lines: pieces whose middles are less than half a line apart share a row,
    // joined by one space; blank pieces and padding are left out.
    std::vector<std::string> Lines() const;

private:
    struct Piece {
        int x, top, height;
        std::string text;
    };
    PrintCanvas& behind_;
    std::vector<Piece> pieces_;
};

} // namespace varlo
