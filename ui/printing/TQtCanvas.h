#pragma once
// The print engine's canvas over a QPainter: the preview's picture, PNG pages, PDF pages and printers.
// Font sizes are points on the painter's device, so the device's resolution decides their pixels.

#include <QFont>
#include <QPainter>

#include "print/PrintCanvas.h"

namespace varlo {

class TQtCanvas final : public PrintCanvas {
public:
    explicit TQtCanvas(QPainter& painter);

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
    int TextHeight() const override;
    int TextAscent() const override;

private:
    QPainter& painter_;
    QColor textColour_;
};

// The Qt font for a script's font name (the four names of the scripts map to their metric twins where the
// named font is missing).
QFont PrintFont(const CanvasFont& font);

} // namespace varlo
