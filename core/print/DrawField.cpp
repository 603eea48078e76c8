/*
 * Makes the print engine's field-drawing callback. The returned lambda holds a reference to the
 * field table, so the table must outlive it. A kind '1' record draws a yellow octagon with
 * "CAUTION" centred in it. Any other record that is not a field draws nothing. A field draws its
 * text in a white box; its frame option bits choose the outline, a dot-and-"00" marker and the
 * insets, and its format chooses multi-line, skipped or aligned text.
 */
#include "print/DrawField.h"

#include <cmath>

namespace varlo {

DrawFieldFn MakeDrawField(const FieldTable& fields) {
    return [&fields](const FieldDrawContext& c) {
        const ScriptRecord& r = c.record;
        PrintCanvas& canvas = c.canvas;
        // Design units become device units by rounding, e.g. xScale 2.5 gives dx(0.5) =
        // lround(1.25) = 1.
        auto dx = [&](double u) { return static_cast<int>(std::lround(u * c.xScale)); };
        auto dy = [&](double u) { return static_cast<int>(std::lround(u * c.yScale)); };
        CanvasRect box = c.rect;
        if (r.Kind() == '1') {
            // A yellow octagon with the word inside, corners cut by a fifth of the half width.
            int cut = box.Width() / 10;
            canvas.SetPen(kCanvasBlack, 0, TPenStyle::psSolid);
            canvas.SetBrush({255, 255, 0}, TBrushStyle::bsSolid);
            canvas.Polygon({{box.left + cut, box.top}, {box.right - cut, box.top}, {box.right, box.top + cut},
                            {box.right, box.bottom - cut}, {box.right - cut, box.bottom}, {box.left + cut, box.bottom},
                            {box.left, box.bottom - cut}, {box.left, box.top + cut}});
            // Adding 0.2 before truncating keeps near-whole sizes whole: fontScale 0.98 gives 9.8
            // + 0.2 = 10.
            canvas.SetFont({"Arial", static_cast<int>(c.fontScale * 10 + 0.2), 1, kCanvasBlack, 0});
            int w = canvas.TextWidth("CAUTION");
            canvas.Text(box.left + (box.Width() - w) / 2, box.top + (box.Height() - canvas.TextHeight()) / 2, "CAUTION", &box);
            return;
        }
        if (!r.IsField()) return;
        std::string text = FieldRecordText(fields, r);
        if (text.empty()) text = " ";
        int options = r.FrameOptions();
        // Bit 0x02 takes 40 units off the right so the marker drawn below sits outside the white
        // box.
        if (options & 0x02) box.right -= dx(40);
        canvas.FillRect(box, kCanvasWhite);
        // Bit 0x01 leaves the box without an outline; the pen width never goes below zero.
        if (!(options & 0x01)) {
            canvas.SetPen(kCanvasBlack, std::max(0, dx(0.5)), TPenStyle::psSolid);
            canvas.SetBrush(kCanvasWhite, TBrushStyle::bsClear);
            canvas.Rectangle(box);
        }
        if (options & 0x02) {
            int radius = std::max(1, dx(5));
            int cx = box.right + dx(10), cy = box.top + box.Height() / 2;
            canvas.SetBrush(kCanvasBlack, TBrushStyle::bsSolid);
            // With dx(5) = 5 the dot spans cx-2 to cx+3; the +1 reaches the right and bottom
            // edges.
            canvas.Ellipse({cx - radius / 2, cy - radius / 2, cx + radius / 2 + 1, cy + radius / 2 + 1});
            canvas.SetFont({"Arial", static_cast<int>(c.fontScale * 11 + 0.2), 0, kCanvasBlack, 0});
            int x = box.right + dx(20), y = box.top + (box.Height() - canvas.TextHeight()) / 2;
            canvas.Text(x, y, "00", nullptr);
            canvas.Line(x, y + canvas.TextHeight() / 2, x + canvas.TextWidth("00"), y + canvas.TextHeight() / 2);
        }
        CanvasRect inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        // Bits 0x04 and 0x08 inset the text area from the left and from the top.
        if (options & 0x04) inner.left += dx(35);
        if (options & 0x08) inner.top += dy(40);
        canvas.SetFont({"Courier New", static_cast<int>(c.fontScale * 12 + 0.2), 1, kCanvasBlack, 0});
        int format = r.Format();
        int h = canvas.TextHeight();
        // Formats 8 and 9 split the text at each CRLF and draw one line per text height. Drawing
        // stops at the inner bottom, so overflowing lines are dropped.
        if (format == 9 || format == 8) {
            int y = inner.top;
            std::size_t pos = 0;
            while (pos <= text.size() && y < inner.bottom) {
                std::size_t nl = text.find("\r\n", pos);
                std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
                canvas.Text(inner.left + dx(10), y, line, &inner);
                y += h;
                if (nl == std::string::npos) break;
                pos = nl + 2;
            }
            return;
        }
        // Formats 10 to 31 draw no text, only the box.
        if (format > 7 && format < 32) return;
        int y = inner.top + (inner.Height() - h) / 2;
        int w = canvas.TextWidth(text);
        int x = inner.left + dx(10);
        // Formats 1, 2 and 33 and marked fields are right-aligned 10 units in; 6 and 7 sit one
        // unit in; the rest are left-aligned 10 units in.
        if (format == 1 || format == 2 || format == 33 || (options & 0x02)) x = inner.right - dx(10) - w;
        else if (format == 6 || format == 7) x = inner.left + 1;
        canvas.Text(x, y, text, &inner);
    };
}

} // namespace varlo
