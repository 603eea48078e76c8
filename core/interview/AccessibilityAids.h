#pragma once
// The rules of the keyboard aids for screen-reader users that need no window: the reading order of a
// screen's controls, and the texts of the column description and shortcut-keys dialogs.

#include <string>
#include <string_view>
#include <vector>

namespace varlo {

struct ControlBox {
    int top = 0;
    int left = 0;
};

// Controls whose tops lie within this many pixels of a row's first control belong to that row.
inline constexpr int kTabRowTolerance = 12;

// The order in which the controls are read: rows from top to bottom (a control starts a new row when its
// top is at least 12 pixels below the first control of the current row), each row from left to right.
// Returns indices into boxes; stable for equal positions.
std::vector<int> ReadingOrder(const std::vector<ControlBox>& boxes);

// Characters below 32 become spaces, then runs of spaces shrink to one.
std::string NormaliseSpoken(std::string_view text);

// The column description dialog's text: the heading line and, when there is an associated text, the two
// lines that give it. Lines are joined with CR LF.
std::string ColumnDescriptionText(std::string_view heading, std::string_view associated);

// The main window's buttons that keys reach, in the portable spelling of key sequences ("Ctrl+S").
struct SpeedButtonKey {
    std::string_view button; // the button's name
    std::string_view keys;
    std::string_view does; // how the shortcut-keys dialog says what it does
};
inline constexpr SpeedButtonKey kSpeedButtonKeys[] = {
    {"SaveBtn", "Ctrl+S", "to save your tax return."},
    {"HelpBtn", "Shift+F1", "to display Varlo's Table of Contents (Help)."},
    {"NotesBtn", "Ctrl+Shift+N", "to open the notepad for your own notes."},
    {"CalculBtn", "Ctrl+Shift+C", "to start the calculator."},
};

// The shortcut-keys dialog's text, lines joined with CR LF.
std::string ShortcutKeysText();

// One entry of the links dialog: a jump inside the program (target number) or a link to an address.
struct LinkEntry {
    enum Kind { lkJump = 0, lkLink = 1 } kind = lkJump;
    int target = 0;
    std::string address;
    std::string caption;
};

// Drops the entries whose caption is blank.
void DropBlankLinks(std::vector<LinkEntry>& entries);

} // namespace varlo
