// Drawing the built pages record by record.
#include <algorithm>
#include <cmath>

#include "print/TXReport.h"

namespace varlo {
namespace {

// Indexed by the F record's font byte; ApplyFont maps any index above 3 to the last name.
constexpr const char* kFontNames[] = {"Arial", "Arial Narrow", "Courier New", "Times New Roman"};

// Colours for the markup C tag, indexed 00 to 27; Item maps a larger index to entry 0.
constexpr CanvasColor kFullColour[28] = {
    {0, 0, 0},       {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {128, 128, 128}, {192, 192, 192}, {255, 0, 0},     {0, 255, 0},
    {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}, {255, 255, 0},   {240, 240, 240},
    {255, 255, 255}, {255, 255, 217}, {255, 0, 108},   {191, 255, 255}, {220, 244, 252}, {191, 191, 255},
    {255, 128, 0},   {214, 173, 173}, {191, 255, 191}, {0, 0, 0}};

// Splits on '\n' and drops one '\r' before it. An empty text gives one empty line, and a trailing
// newline gives a final empty line: "a\r\nb\n" gives "a", "b", "".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (true) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

// Reads exactly the first count characters as decimal digits and ignores anything after them.
// "07x" with count 2 gives 7; a shorter text, a non-digit in that span or a count of 0 fails.
bool ReadDigits(std::string_view s, std::size_t count, int& value) {
    if (s.size() < count || count == 0) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// Draws one page's records in order and keeps the state they build up: the current rectangle, the
// last drawable record for '@' repeats, and the pen, brush and font. DrawPage makes a new drawer
// per call, so no state passes from one page to the next.
class PageDrawer {
public:
    PageDrawer(TXReport& report, PrintCanvas& canvas, const DeviceMetrics& device, double zoom,
               const TVariableManager& variables)
        : report_(report), canvas_(canvas), variables_(variables) {
        // A printer ignores zoom for both positions and font sizes.
        double view = device.printer ? 1.0 : zoom;
        // Device pixels per script unit. Example: a 96-dpi screen has about 3.78 pixels per mm.
        // With UnitFactor 0.1, zoom 1 and FitFactor 1 that is about 0.378 pixels a unit, so 1850
        // units span about 699 pixels.
        xs_ = device.pixelsPerMmX * view * report.UnitFactor * report.FitFactor;
        ys_ = device.pixelsPerMmY * view * report.UnitFactor * report.FitFactor;
        fontScale_ = device.printer ? 1.0 : zoom;
        // Margins are in millimetres; they are scaled by the zoom but by neither UnitFactor nor
        // FitFactor.
        ox_ = report.LeftMargin * device.pixelsPerMmX * view;
        oy_ = report.TopMargin * device.pixelsPerMmY * view;
        // On a printer the origin moves back by the non-printable margin.
        if (device.printer) {
            ox_ -= device.nonPrintableLeftMm * device.pixelsPerMmX;
            oy_ -= device.nonPrintableTopMm * device.pixelsPerMmY;
        }
        // Any non-empty value of this variable turns on the field tag overlay.
        showTags_ = !variables.GetVariable("#ShowTagsOnForms").empty();
    }

    // Each page starts from a white solid brush, a black pen and the default font state before its
    // records change them.
    void Draw(const PrintPage& page) {
        canvas_.SetBrush(kCanvasWhite, TBrushStyle::bsSolid);
        canvas_.SetPen(kCanvasBlack, 0, TPenStyle::psSolid);
        ApplyFont();
        for (const PageRecord& pr : page.records) Record(pr);
    }

private:
    struct URect {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // X and Y map positions and include the margin origin; DX and DY map lengths only. All four
    // round to the nearest pixel.
    int X(double u) const { return static_cast<int>(std::lround(ox_ + u * xs_)); }
    int Y(double u) const { return static_cast<int>(std::lround(oy_ + u * ys_)); }
    int DX(double u) const { return static_cast<int>(std::lround(u * xs_)); }
    int DY(double u) const { return static_cast<int>(std::lround(u * ys_)); }
    CanvasRect Device(const URect& r) const { return {X(r.left), Y(r.top), X(r.right), Y(r.bottom)}; }
    // The kinds an '@' record can repeat.
    static bool Repeatable(char k) { return k == 'T' || k == 'R' || k == 'L' || k == 'C' || k == 'D' || k == 'P'; }
    static URect Moved(URect r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

    // Layout 'R' places a rectangle below the previous one: its top is the previous bottom plus
    // the record's top, and its bottom word is a height. Example: after a bottom of 50, left 250,
    // top −2, right 550 and bottom 42 give 250, 48, 550, 90. Any other layout takes the four words
    // as they stand.
    void SetRect(const ScriptRecord& r, char layout) {
        if (layout == 'R') {
            int top = rect_.bottom + r.Top();
            rect_ = {r.Left(), top, r.Right(), top + r.Bottom()};
        } else {
            rect_ = {r.Left(), r.Top(), r.Right(), r.Bottom()};
        }
    }

    // The font size rounds down after adding 0.2: size 8 at zoom 1.5 gives 12.2, so 12. Style
    // keeps its low three bits, and spacing is in tenths before scaling.
    void ApplyFont() {
        CanvasFont f;
        f.name = kFontNames[std::min<int>(fontIndex_, 3)];
        f.size = static_cast<int>(fontSize_ * fontScale_ + 0.2);
        f.style = fontStyle_ & 7;
        f.color = TextColour(textColour_);
        f.letterSpacing = static_cast<int>(spacing_ * fontScale_ / 10);
        font_ = f;
        canvas_.SetFont(f);
    }

    void Record(const PageRecord& pr) {
        const ScriptRecord& r = pr.record;
        char k = r.Kind();
        // Geometry records set the rectangle before their own case runs, so '#' and the shapes
        // below use the new rectangle.
        if (IsGeometryKind(k)) SetRect(r, pr.layout);
        switch (k) {
        case 'A':
            // Brush style is capped at 7 and pen style at 5. Pen width is in tenths of a script
            // unit, so 25 gives 2.5 units times xs_.
            canvas_.SetBrush(BrushColour(r.Byte(2)), static_cast<TBrushStyle>(std::min<int>(r.Byte(3), 7)));
            canvas_.SetPen(PenColour(r.Byte(4)), static_cast<int>(std::lround(r.Byte(5) / 10.0 * xs_)),
                           static_cast<TPenStyle>(std::min<int>(r.Byte(6), 5)));
            return;
        case 'F':
            background_ = r.Byte(2);
            fontIndex_ = r.Byte(3);
            fontSize_ = r.Byte(4);
            fontStyle_ = r.Byte(5);
            textColour_ = r.Byte(6);
            mode_ = r.Byte(7);
            spacing_ = r.Int16(8);
            ApplyFont();
            return;
        case '@':
            // An '@' with no drawable record before it is drawn as a field in the current
            // rectangle. Otherwise it redraws the last drawable record shifted by its words at
            // offsets 2 and 4, using its own text when it has one.
            if (!last_ || !Repeatable(last_->Kind())) {
                Field(r, rect_);
                return;
            }
            Shape(*last_, r.hasText ? r.text : last_->text, Moved(rect_, r.Int16(2), r.Int16(4)), true);
            return;
        // '#' only moves the rectangle, which SetRect has already done above.
        case '#':
            return;
        default:
            break;
        }
        // Block markers draw nothing and never become the record an '@' repeats.
        if (k == 'B' || k == 'b' || k == 'H' || k == 'h' || k == 'G' || k == 'g' || k == 'K' || k == 'k') return;
        // last_ points into the page's records, which stay unchanged while the page is drawn.
        last_ = &r;
        Shape(r, r.text, rect_, false);
    }

    // A drawing record in the rectangle (its own, or moved for a repeat).
    void Shape(const ScriptRecord& r, const std::string& text, const URect& u, bool repeat) {
        CanvasRect d = Device(u);
        switch (r.Kind()) {
        case 'R':
            // Only an empty rectangle has nothing to draw, wherever it lies on the device.
            if (d.Width() != 0 && d.Height() != 0) canvas_.Rectangle(d);
            return;
        case 'L':
            canvas_.Line(d.left, d.top, d.right, d.bottom);
            return;
        case 'C':
            canvas_.Ellipse(d);
            return;
        case 'D':
            // The corner ellipse is half the rectangle's width in both directions.
            canvas_.RoundRect(d, d.Width() / 2, d.Width() / 2);
            return;
        case 'P': {
            // A triangle made of the top-left corner and two points offset from it by the words at
            // offsets 2/4 and 6/8.
            int x = X(u.left), y = Y(u.top);
            canvas_.Polygon({{x, y}, {x + DX(r.Int16(2)), y + DY(r.Int16(4))}, {x + DX(r.Int16(6)), y + DY(r.Int16(8))}});
            return;
        }
        case 'T':
            // Repeats are not drawn in text modes above 5.
            if (repeat && mode_ > 5) return;
            // Byte 11 asks for a box; a repeat never draws one.
            if (r.Byte(11) && !repeat)
                Boxed(r, text, u);
            else
                TextInMode(r, text, u);
            return;
        case 'I': {
            // The picture gets a square of 2 × percent script units from the offset point: 100
            // percent gives 200 units a side.
            int pct = r.Int16(10);
            int x = X(u.left + r.Int16(2)), y = Y(u.top + r.Int16(4));
            // The picture's own size is the canvas's business; the percent scales the rectangle it gets.
            canvas_.Picture(text, {x, y, x + DX(pct * 2), y + DY(pct * 2)});
            return;
        }
        case 'J':
            return;
        case 'S':
        case 'E':
        case '1':
            Field(r, u);
            return;
        default:
            return;
        }
    }

    void Field(const ScriptRecord& r, const URect& u) {
        // Placeholder-column fields draw nothing, not even a tag.
        if (r.IsField() && r.Column() == kPlaceholderColumn) return;
        if (report_.OnDrawField) {
            // The handler may change the canvas font, so the record's font is set again after it.
            report_.OnDrawField({r, Device(u), fontScale_, xs_, ys_, canvas_});
            ApplyFont();
        }
        // The tag overlay draws a blue dashed frame and the field number in 7-point Arial at its
        // corner, then sets the record's font again.
        if (showTags_ && r.IsField()) {
            CanvasRect d = Device(u);
            canvas_.SetPen({0, 0, 255}, 0, TPenStyle::psDash);
            canvas_.SetBrush(kCanvasWhite, TBrushStyle::bsClear);
            canvas_.Rectangle(d);
            canvas_.SetFont({"Arial", static_cast<int>(7 * fontScale_ + 0.2), 1, {0, 0, 255}, 0});
            canvas_.Text(d.left, d.top, std::to_string(r.Field()), nullptr);
            ApplyFont();
        }
    }

    void TextInMode(const ScriptRecord& r, const std::string& text, const URect& u) {
        CanvasRect d = Device(u);
        // Mode 0 draws at top-left and 1 right-aligned. Mode 2 centres both ways on a filled
        // background, and 6 fills and offsets by the words at 2 and 4; both clip to the rectangle.
        // Modes 3–5 draw a paragraph with markup, 23–25 the same paragraphs without markup, and
        // any other mode draws nothing.
        switch (mode_) {
        case 0:
            canvas_.Text(d.left, d.top, text, nullptr);
            return;
        case 1:
            canvas_.Text(d.right - canvas_.TextWidth(text), d.top, text, nullptr);
            return;
        case 2:
            canvas_.FillRect(d, TextBackground(background_));
            canvas_.Text(d.left + (d.Width() - canvas_.TextWidth(text)) / 2, d.top + (d.Height() - canvas_.TextHeight()) / 2,
                         text, &d);
            return;
        case 3:
        case 4:
        case 5:
            Paragraph(text, d, mode_, true);
            return;
        case 6:
            canvas_.FillRect(d, TextBackground(background_));
            canvas_.Text(X(u.left + r.Int16(2)), Y(u.top + r.Int16(4)), text, &d);
            return;
        case 23:
        case 24:
        case 25:
            Paragraph(text, d, mode_ - 20, false);
            return;
        default:
            return;
        }
    }

    // A field's text in a box of its own (byte 11 of a text record).
    void Boxed(const ScriptRecord& r, const std::string& text, URect u) {
        // Each option bit shrinks the box in script units before conversion: options 0x06 move the
        // right edge in by 40 and the left edge in by 25.
        int options = r.Byte(10);
        if (options & 0x02) u.right -= 40;
        if (options & 0x04) u.left += 25;
        if (options & 0x08) u.top += 40;
        if (options & 0x10) u.right -= 65, u.left += 155;
        if (options & 0x20) u.right -= 100;
        if (options & 0x40) u.left += 230;
        CanvasRect d = Device(u);
        // Option 0x80 leaves the background unfilled; option 0x01 leaves out the frame.
        if (!(options & 0x80)) canvas_.FillRect(d, kCanvasWhite);
        if (!(options & 0x01)) {
            canvas_.SetPen(kCanvasBlack, 0, TPenStyle::psSolid);
            canvas_.SetBrush(kCanvasWhite, TBrushStyle::bsClear);
            canvas_.Rectangle(d);
        }
        // The text area is inset 1 pixel on each side except when the options are exactly 0x01.
        if (options != 0x01) d = {d.left + 1, d.top + 1, d.right - 1, d.bottom - 1};
        // When byte 8 is 1 the text sits 1 pixel past the edge; otherwise the margin is 10 script
        // units.
        int margin = r.Byte(8) == 1 ? -1 : DX(10);
        int width = canvas_.TextWidth(text);
        int y = d.top + (d.Height() - canvas_.TextHeight()) / 2;
        int x = d.left + margin;
        // Text is right-aligned in mode 1 or with option 0x02, centred in mode 2, and left-aligned
        // otherwise.
        if (mode_ == 1 || (options & 0x02)) x = d.right - margin - width;
        else if (mode_ == 2) x = d.left + (d.Width() - width) / 2;
        canvas_.Text(x, y, text, &d);
        // Option 0x02 adds the struck-through "00" beside the box.
        if (options & 0x02) WholeDollarMark(d);
    }

    void WholeDollarMark(const CanvasRect& box) {
        // A filled dot about 5 units across sits 10 units past the box's right edge, halfway down.
        // After it comes "00" in 11-point Arial, 20 units past the edge, with a line through its
        // middle.
        int r = std::max(1, DX(5));
        int cx = box.right + DX(10);
        int cy = box.top + box.Height() / 2;
        canvas_.SetPen(kCanvasBlack, 0, TPenStyle::psSolid);
        canvas_.SetBrush(kCanvasBlack, TBrushStyle::bsSolid);
        canvas_.Ellipse({cx - r / 2, cy - r / 2, cx + r / 2 + 1, cy + r / 2 + 1});
        CanvasFont f = font_;
        f.name = "Arial";
        f.size = static_cast<int>(11 * fontScale_ + 0.2);
        f.style = 0;
        canvas_.SetFont(f);
        int x = box.right + DX(20), y = box.top + (box.Height() - canvas_.TextHeight()) / 2;
        canvas_.Text(x, y, "00", nullptr);
        int w = canvas_.TextWidth("00");
        canvas_.Line(x, y + canvas_.TextHeight() / 2, x + w, y + canvas_.TextHeight() / 2);
        ApplyFont();
    }

    void Paragraph(const std::string& text, const CanvasRect& d, int mode, bool markup) {
        // Markup is used only when the caller allows it and the text contains a '<'.
        if (markup && text.find('<') != std::string::npos) {
            MarkupParagraph(text, d, mode);
            return;
        }
        std::vector<std::string_view> lines = Lines(text);
        std::vector<std::string> out;
        if (lines.size() > 1) {
            // A list: one line per entry, so the columns beside it stay aligned; too long an entry is cut.
            out.assign(lines.begin(), lines.end());
        } else {
            // A single line is word-wrapped to the rectangle's width instead.
            out = Wrap(text, d.Width());
        }
        int y = d.top;
        int h = canvas_.TextHeight();
        for (const std::string& line : out) {
            // Lines that would start at or below the bottom are not drawn. Mode 3 aligns left, 4
            // right, and any other mode centres.
            if (y >= d.bottom) break;
            int w = canvas_.TextWidth(line);
            int x = mode == 3 ? d.left : mode == 4 ? d.right - w : d.left + (d.Width() - w) / 2;
            canvas_.Text(x, y, line, &d);
            y += h;
        }
    }

    // Breaks at single spaces, and a word wider than the width still gets a line of its own,
    // unbroken. Example: if "Capital gains" fits and "Capital gains tax" does not, "tax" starts
    // the second line. An empty text gives one empty line.
    std::vector<std::string> Wrap(std::string_view text, int width) {
        std::vector<std::string> out;
        std::string line;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find(' ', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view word = text.substr(pos, end - pos);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && canvas_.TextWidth(candidate) > width) {
                out.push_back(line);
                line = std::string(word);
            } else {
                line = candidate;
            }
            pos = end + 1;
        }
        if (!line.empty() || out.empty()) out.push_back(line);
        return out;
    }

    // Lines of inline tags; each tag holds items separated by ";".
    void MarkupParagraph(const std::string& text, const CanvasRect& d, int mode) {
        // Tags change font_ as the paragraph goes, and the font in force at the start is put back
        // at the end. Spacing is in tenths of a line, 10 meaning single.
        CanvasFont start = font_;
        int spacing = 10;
        int y = d.top;
        for (std::string_view line : Lines(text)) {
            if (y >= d.bottom) break;
            int x = d.left;
            // Mode 3 starts at the left edge. Any other mode right-aligns the line by the width of
            // its text outside the tags, measured in the font in force before the line is drawn.
            if (mode != 3) {
                int width = 0;
                for (std::size_t pos = 0; pos < line.size();) {
                    std::size_t open = line.find('<', pos);
                    width += canvas_.TextWidth(line.substr(pos, open == std::string_view::npos ? open : open - pos));
                    if (open == std::string_view::npos) break;
                    std::size_t close = line.find('>', open);
                    pos = close == std::string_view::npos ? line.size() : close + 1;
                }
                x = d.right - width;
            }
            std::size_t pos = 0;
            while (pos < line.size()) {
                std::size_t open = line.find('<', pos);
                std::string_view piece = line.substr(pos, open == std::string_view::npos ? open : open - pos);
                if (!piece.empty()) {
                    canvas_.Text(x, y, piece, &d);
                    x += canvas_.TextWidth(piece);
                }
                if (open == std::string_view::npos) break;
                std::size_t close = line.find('>', open);
                // A '<' without a closing '>' ends the drawing of this line.
                if (close == std::string_view::npos) break;
                std::string_view tag = line.substr(open + 1, close - open - 1);
                pos = close + 1;
                // Items separated by ';' apply in order; an empty tag gives one empty item, which
                // does nothing.
                for (std::size_t a = 0; a <= tag.size();) {
                    std::size_t b = tag.find(';', a);
                    if (b == std::string_view::npos) b = tag.size();
                    Item(tag.substr(a, b - a), start, spacing, x, y, d);
                    a = b + 1;
                }
            }
            // Line height scales with the L spacing: L15 gives 1.5 times the text height. Spacing
            // and font changes carry over into later lines.
            y += static_cast<int>(std::lround(canvas_.TextHeight() * spacing / 10.0));
        }
        font_ = start;
        canvas_.SetFont(start);
    }

    // x and y are the paragraph's running pen position. Items that change the font apply it to the
    // canvas at the end; the others return early.
    void Item(std::string_view item, const CanvasFont& start, int& spacing, int& x, int& y, const CanvasRect& d) {
        if (item.empty()) return;
        std::string_view arg = item.substr(1);
        int n = 0;
        switch (item[0]) {
        // '.' returns to the font in force when the paragraph began.
        case '.':
            font_ = start;
            break;
        case '@': {
            // '@name' prints the variable "@name" at the pen position and moves the pen past it.
            std::string value = variables_.GetVariable("@" + std::string(arg));
            canvas_.Text(x, y, value, &d);
            x += canvas_.TextWidth(value);
            return;
        }
        case 'C':
            // A malformed number beeps, and the item is ignored.
            if (!ReadDigits(arg, 2, n)) return canvas_.Beep();
            // Indexes above 27 take entry 0.
            font_.color = kFullColour[n <= 27 ? n : 0];
            break;
        case 'F':
            // At most 30 characters of the name are kept.
            font_.name = std::string(arg.substr(0, 30));
            break;
        case 'L':
            if (!ReadDigits(arg, 2, n)) return canvas_.Beep();
            // L takes two digits, in tenths of a line.
            spacing = n;
            return;
        case 'S': {
            if (!ReadDigits(arg, 3, n)) return canvas_.Beep();
            // S keeps the baseline in place by moving y up by the growth in ascent: from ascent 10
            // to 15, y goes up 5. The shift stays for the rest of the paragraph.
            int before = canvas_.TextAscent();
            font_.size = static_cast<int>(std::lround(n * fontScale_ + 0.2));
            canvas_.SetFont(font_);
            y -= canvas_.TextAscent() - before;
            return;
        }
        case 'T':
            if (!ReadDigits(arg, 3, n)) return canvas_.Beep();
            font_.style = n & 7;
            break;
        case 'X':
            if (!ReadDigits(arg, 4, n)) return canvas_.Beep();
            // X and Y take four digits, in script units from the rectangle's left or top edge:
            // X0100 puts the pen at d.left + 100 × xs_, truncated.
            x = d.left + static_cast<int>(n * xs_);
            return;
        case 'Y':
            if (!ReadDigits(arg, 4, n)) return canvas_.Beep();
            y = d.top + static_cast<int>(n * ys_);
            return;
        default:
            return;
        }
        canvas_.SetFont(font_);
    }

    TXReport& report_;
    PrintCanvas& canvas_;
    const TVariableManager& variables_;
    double xs_ = 1, ys_ = 1, fontScale_ = 1, ox_ = 0, oy_ = 0;
    bool showTags_ = false;
    URect rect_;
    const ScriptRecord* last_ = nullptr;
    int background_ = 15, fontIndex_ = 0, fontSize_ = 10, fontStyle_ = 0, textColour_ = 1, mode_ = 0, spacing_ = 0;
    CanvasFont font_;
};

} // namespace

void TXReport::DrawPage(int page, PrintCanvas& canvas, const DeviceMetrics& device, bool clear, double zoom) {
    // With no pages nothing is drawn, and currentPage_ is left as it is.
    if (pages_.empty()) return;
    page = std::clamp(page, 1, PageCount());
    currentPage_ = page;
    // Only a screen drawing with clear false gets a background; displays with fewColours get
    // silver.
    if (!clear && !device.printer) canvas.Clear(device.fewColours ? kCanvasSilver : CanvasColor{228, 216, 192});
    // A fresh drawer per call, so each page starts from the default drawing state.
    PageDrawer(*this, canvas, device, zoom, variables_).Draw(pages_[static_cast<std::size_t>(page - 1)]);
}

bool TXReport::Print(const std::set<int>& pages, PrintJob& job, const std::function<void()>& progress) {
    cancel_ = false;
    pagesPrinted_ = 0;
    // When no requested page exists, the job is never begun.
    bool any = std::any_of(pages.begin(), pages.end(), [&](int p) { return p >= 1 && p <= PageCount(); });
    if (!any) return false;
    if (!job.Begin()) return false;
    bool first = true;
    // Each copy prints every requested page in ascending order before the next copy starts;
    // requested pages past PageCount are skipped.
    for (int copy = 0; copy < std::max(1, NumbOfCopies); ++copy) {
        for (int p = 1; p <= PageCount(); ++p) {
            if (!pages.count(p)) continue;
            // NewPage only separates pages, so none is emitted before the first.
            if (!first) job.NewPage();
            first = false;
            printingPage_ = p;
            // Printing draws with no background and at zoom 1; DrawPage also sets currentPage_.
            DrawPage(p, job.Canvas(), job.Metrics(), true, 1.0);
            ++pagesPrinted_;
            // progress may call Cancel. The page just drawn is already counted in pagesPrinted_
            // when the job is aborted.
            if (progress) progress();
            if (cancel_) {
                job.Abort();
                printingPage_ = 0;
                return false;
            }
        }
    }
    job.End();
    printingPage_ = 0;
    return true;
}

} // namespace varlo
