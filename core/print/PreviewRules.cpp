/*
 * Preview arithmetic as plain functions with no state between calls: margins from the printer's
 * page, zooms for width, whole page and clicks, a scroll target, and the parsing and error message
 * of typed page ranges.
 */
#include "print/PreviewRules.h"

#include <algorithm>
#include <cmath>

namespace varlo {

PreviewMargins ComputePreviewMargins(const PrinterPage& p) {
    PreviewMargins m;
    m.left = p.landscape ? 10 : 15;
    // With no printer, or no non-printable top, the defaults stand: top 0 and fit 1.
    if (!p.exists || p.nonPrintableTop <= 0) return m;
    // On A4 with 5 mm top and 5 mm bottom, spare is 12, half is 6 and top is 11. With 12 and 15,
    // spare is -5, so the body shrinks instead.
    double spare = p.heightMm - (p.nonPrintableTop + p.nonPrintableBottom + kBodyHeightMm);
    int half = static_cast<int>(spare / 2); // toward zero
    if (half > 0) {
        m.top = static_cast<int>(std::lround(p.nonPrintableTop)) + half;
        return m;
    }
    m.top = static_cast<int>(std::lround(p.nonPrintableTop));
    m.fit = p.landscape ? (p.widthMm - m.left - p.nonPrintableRight) / kBodyHeightMm
                        : (p.heightMm - m.top - p.nonPrintableBottom) / kBodyHeightMm;
    return m;
}

double PageWidthZoom(int boxWidth, double pageWidthMm, double pixelsPerMm) {
    // 30 pixels are kept for the frame. isfinite catches a zero page width or pixel density.
    double z = (boxWidth - 30) / (pageWidthMm * pixelsPerMm);
    return std::isfinite(z) ? std::max(z, kMinZoom) : 1.0;
}

double WholePageZoom(int boxWidth, int boxHeight, double pageWidthMm, double pageHeightMm, double pixelsPerMm) {
    double z = std::min((boxHeight - 12) / (pageHeightMm * pixelsPerMm), (boxWidth - 12) / (pageWidthMm * pixelsPerMm));
    return std::isfinite(z) ? std::max(z, kMinZoom) : 1.0;
}

// 1.8 * 1.2 = 2.16 is held at 2.0.
double ClickZoom(double zoom, bool leftButton) { return std::clamp(zoom * (leftButton ? 1.2 : 0.8), 0.5, 2.0); }

int ScrollToFraction(int range, double fraction, int boxSize) {
    // A range of 1000, fraction 0.5 and a box of 400 give 300.
    return static_cast<int>(std::trunc(range * fraction - boxSize / 2.0));
}

std::optional<std::set<int>> ParsePageRange(std::string_view text) {
    std::set<int> pages;
    std::size_t pos = 0;
    auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    // Any non-digit is skipped as a separator. Values are capped at 256, so long digit runs cannot
    // overflow, and they drop out as too large.
    auto number = [&](int& value) {
        while (pos < text.size() && !isDigit(pos)) ++pos;
        if (!isDigit(pos)) return false;
        value = 0;
        for (; isDigit(pos); ++pos) value = std::min(value * 10 + (text[pos] - '0'), kMaxPrintPage + 1);
        return true;
    };
    while (pos < text.size()) {
        int a = 0;
        if (!number(a)) return std::nullopt;
        // "3-1,300" gives {1,2,3}: the bounds may come in either order, and 300 is dropped. A
        // trailing "1-" is invalid.
        if (pos < text.size() && text[pos] == '-') {
            int b = 0;
            if (!number(b)) return std::nullopt;
            for (int p = std::min(a, b); p <= std::min(std::max(a, b), kMaxPrintPage); ++p) pages.insert(p);
        } else if (a <= kMaxPrintPage) {
            pages.insert(a);
        }
    }
    // Page 0 can enter through a range such as "0-2" or a lone "0".
    pages.erase(0);
    return pages;
}

std::string PageRangeError(std::string_view text, int pageCount) {
    return "\"" + std::string(text) +
           "\" is not a valid page range. You must specify a valid range of pages before printing.\n\r"
           "An example of a correct page range is \"1-" +
           std::to_string(std::max(pageCount, 1)) + "\".";
}

} // namespace varlo
