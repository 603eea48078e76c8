#include "print/ReadingCanvas.h"

#include <algorithm>
#include <cstdlib>

namespace varlo {
namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The cents of an amount, drawn in a box of their own after its dollars: ".05".
bool Cents(std::string_view text) {
    return text.size() >= 2 && text.front() == '.' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Dollars still waiting for their cents: the last word is digits (with commas or a sign) and no point yet.
bool EndsInDollars(const std::string& line) {
    const auto start = line.find_last_of(' ') + 1; // npos + 1 is 0: a line of one word
    std::string_view word = std::string_view(line).substr(start);
    return !word.empty() && word.back() >= '0' && word.back() <= '9' && word.find('.') == std::string_view::npos;
}

} // namespace

void ReadingCanvas::Text(int x, int y, std::string_view text, const CanvasRect* clip) {
    behind_.Text(x, y, text, clip);
    std::string words = Trimmed(text);
    if (!words.empty()) pieces_.push_back({x, y, std::max(1, behind_.TextHeight()), std::move(words)});
}

std::vector<std::string> ReadingCanvas::Lines() const {
    std::vector<const Piece*> order;
    for (const Piece& p : pieces_) order.push_back(&p);
    auto middle = [](const Piece* p) { return 2 * p->top + p->height; }; // twice the middle, kept whole
    std::stable_sort(order.begin(), order.end(), [&](const Piece* a, const Piece* b) { return middle(a) < middle(b); });
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < order.size()) {
        // A row: every piece whose middle is within half a line of the row's first piece.
        std::size_t end = i + 1;
        while (end < order.size() && std::abs(middle(order[end]) - middle(order[i])) < order[i]->height) ++end;
        std::vector<const Piece*> row(order.begin() + static_cast<std::ptrdiff_t>(i),
                                      order.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(row.begin(), row.end(), [](const Piece* a, const Piece* b) { return a->x < b->x; });
        std::string line;
        for (const Piece* p : row) {
            // Cents are read with their dollars ("6900.00"); cents after no amount, or after an amount that
            // has its cents already, are an empty box's printed decimals, nothing a reader should hear.
            if (Cents(p->text)) {
                if (EndsInDollars(line)) line += p->text;
                continue;
            }
            line += (line.empty() ? "" : " ") + p->text;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        i = end;
    }
    return lines;
}

} // namespace varlo
