#pragma once
// The preview's arithmetic, without a window: margins that centre the 275 mm body on the printer's page,
// the zoom of the buttons and the mouse, where a click scrolls to, and the typed page range.

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace varlo {

inline constexpr int kMaxPrintPage = 255;
inline constexpr double kBodyHeightMm = 275.0;

struct PrinterPage {
    bool exists = false;
    bool landscape = false;
    double widthMm = 210, heightMm = 297;
    double nonPrintableLeft = 0, nonPrintableTop = 0, nonPrintableRight = 0, nonPrintableBottom = 0; // mm
};

struct PreviewMargins {
    int left = 15;
    int top = 0;
    double fit = 1.0; // the body shrinks to the printable height when it does not fit
};
PreviewMargins ComputePreviewMargins(const PrinterPage& page);

// The zoom never leaves these bounds, whatever the window's size.
inline constexpr double kMinZoom = 0.1;
double PageWidthZoom(int boxWidth, double pageWidthMm, double pixelsPerMm);
double WholePageZoom(int boxWidth, int boxHeight, double pageWidthMm, double pageHeightMm, double pixelsPerMm);
// A left click zooms in by 1.2, a right click out by 0.8, within 0.5..2.0.
double ClickZoom(double zoom, bool leftButton);
// The scroll position that brings the point at `fraction` of the picture to the middle of the box.
int ScrollToFraction(int range, double fraction, int boxSize);

// The pages of a typed range such as "1-4,7"; nullopt when it is not a valid range. Page numbers above
// 255 are left out (a number is not read beyond that limit, so a huge range costs nothing).
std::optional<std::set<int>> ParsePageRange(std::string_view text);
// The message for an invalid range, with a correct example for a report of pageCount pages.
std::string PageRangeError(std::string_view text, int pageCount);

} // namespace varlo
