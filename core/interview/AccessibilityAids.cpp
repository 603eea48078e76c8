/*
 * Computes the keyboard aids for screen readers from plain values, with no window and no state
 * kept between calls. ReadingOrder sorts control boxes by top, splits them into rows measured from
 * each row's first box, and orders each row by left. NormaliseSpoken cleans text that
 * ColumnDescriptionText then frames for the column dialog. ShortcutKeysText builds the shortcut
 * dialog from a fixed line table and splices in kSpeedButtonKeys. DropBlankLinks prunes the links
 * dialog's entries in place.
 */
#include "interview/AccessibilityAids.h"

#include <algorithm>
#include <numeric>

namespace varlo {

std::vector<int> ReadingOrder(const std::vector<ControlBox>& boxes) {
    std::vector<int> byTop(boxes.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    // The stable sort keeps boxes with equal tops in their input order, which the stable row sort
    // below keeps again for equal lefts.
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) { return boxes[a].top < boxes[b].top; });
    std::vector<int> order;
    order.reserve(boxes.size());
    for (std::size_t i = 0; i < byTop.size();) {
        std::size_t end = i + 1;
        while (end < byTop.size() && boxes[byTop[end]].top - boxes[byTop[i]].top < kTabRowTolerance) ++end;
        std::vector<int> row(byTop.begin() + i, byTop.begin() + end);
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return boxes[a].left < boxes[b].left; });
        order.insert(order.end(), row.begin(), row.end());
        // Jumping to end puts each box in exactly one row, so the result is a permutation of the
        // indices.
        i = end;
    }
    return order;
}

std::string NormaliseSpoken(std::string_view text) {
    std::string out;
    for (char c : text) {
        // The cast keeps bytes at or above 128, which are negative where char is signed, from
        // being turned into spaces.
        char ch = static_cast<unsigned char>(c) < 32 ? ' ' : c;
        // Runs shrink to one space but are not removed, so one leading or trailing space can
        // survive.
        if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
        out += ch;
    }
    return out;
}

std::string ColumnDescriptionText(std::string_view heading, std::string_view associated) {
    std::string h = NormaliseSpoken(heading), a = NormaliseSpoken(associated);
    auto trim = [](std::string& s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
    };
    trim(h);
    // A blank heading is reported as unknown, without quotes. The associated text is not trimmed,
    // so a text of a single space still adds its two lines.
    std::string text = "The heading for this column is " + (h.empty() ? std::string("unknown") : "\"" + h + "\"") + ".";
    if (!a.empty()) text += "\r\nThe following text is associated with this column:\r\n" + a;
    return text;
}

std::string ShortcutKeysText() {
    static constexpr std::string_view kLines[] = {
        "",
        "You can use the F9 key at any time to display this dialogue.",
        "You can use the escape key to close this dialog when it is displayed.",
        "",
        "The shortcut keys to help you work with tables are:",
        "F6 to navigate forwards out of a table",
        "Shift-F6 to navigate backwards out of a table",
        "F8 to read the heading and additional descriptive text for the current column.",
        "HOME key to navigate to the first cell in the current row of the table",
        "",
        "The help-related shortcuts are:",
        "Alt-M for detailed help on the current question.",
        "Alt-H to display a list of links on the current screen.",
        "",
        "The shortcut keys of the main window are:",
        "",
        "Varlo uses a standard windows help.",
        "Shortcut keys when using the help file:",
        "Alt-I to select the Index tab.",
        "Alt-S to select the Search tab. ",
        "Alt-C to select the Contents tab.",
    };
    std::string text;
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        // The separator goes before every line but the first. Because the first entry is empty,
        // the text opens with CR LF and has no trailing one.
        if (i) text += "\r\n";
        text += kLines[i];
        // The keys are spliced in right after this heading and before the blank line that follows
        // it. For example, "Ctrl+Shift+N" becomes "Ctrl-Shift-N to open the notepad for your own
        // notes."
        if (kLines[i] != "The shortcut keys of the main window are:") continue;
        // Spelt as the dialog's other keys are: "Ctrl-S".
        for (const SpeedButtonKey& key : kSpeedButtonKeys) {
            std::string keys(key.keys);
            std::replace(keys.begin(), keys.end(), '+', '-');
            text += "\r\n" + keys + " " + std::string(key.does);
        }
    }
    return text;
}

void DropBlankLinks(std::vector<LinkEntry>& entries) {
    // Only empty captions, or captions made of spaces and tabs alone, are dropped; a caption
    // holding other whitespace is kept. The remaining entries keep their order.
    std::erase_if(entries, [](const LinkEntry& e) { return e.caption.find_first_not_of(" \t") == std::string::npos; });
}

} // namespace varlo
