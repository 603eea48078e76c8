#pragma once
// A canvas that writes down what is drawn, one line per call, for exact tests of a page:
//   rect 0 0 1850 2750            text 50 120 "Name:"            text 1360 400 "1250" clip 1200 390 1400 440
// Text is measured with fixed metrics: a character is twice the point size wide (plus the letter
// spacing), a line four times the point size tall, the ascent three times.

#include <string>
#include <vector>

#include "print/PrintCanvas.h"

namespace varlo {

class RecordingCanvas final : public PrintCanvas {
public:
    std::vector<std::string> lines;

    void SetPen(CanvasColor color, int width, TPenStyle style) override;
    void SetBrush(CanvasColor color, TBrushStyle style) override;
    void SetFont(const CanvasFont& font) override;
    void Rectangle(const CanvasRect& r) override;
    void Ellipse(const CanvasRect& r) override;
    void RoundRect(const CanvasRect& r, int cornerWidth, int cornerHeight) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Clear(CanvasColor color) override;
    void FillRect(const CanvasRect& r, CanvasColor color) override;
    void Text(int x, int y, std::string_view text, const CanvasRect* clip) override;
    void Picture(std::string_view name, const CanvasRect& r) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight() const override { return font_.size * 4; }
    int TextAscent() const override { return font_.size * 3; }
    void Beep() override { lines.push_back("beep"); }

    const CanvasFont& Font() const { return font_; }
    // The lines that start with the prefix.
    std::vector<std::string> Starting(std::string_view prefix) const;

private:
    CanvasFont font_;
};

} // namespace varlo
