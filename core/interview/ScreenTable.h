#pragma once
// The fixed table from screen ID to question screen class, with each screen's caption, buttons, help
// topic and route: where Next, Yes and No lead, what an answer raises, sets and deletes, and what the
// frame shows with the screen. An ID that is not in the table has no screen: the interview leaves the
// module there.

#include <cstdint>
#include <span>
#include <string_view>

namespace varlo {

inline constexpr std::string_view kDefaultScreenCaption = "17 - Income - Capital gains and capital losses";
// The choice table, where the year's figures are worked out when it is left forward.
inline constexpr int kChoiceTableScreen = 2103;

// How the frame answers for a screen that registers no next handler of its own.
enum TScreenPattern : std::uint8_t {
    spOwn,          // the screen's own handlers, or Next to the following sub-screen
    spInformation,  // Next only, to the table's target
    spQuestion,     // Yes and No
    spAnotherEvent, // Yes and No; showing it ends the asset before, so Yes starts a new one
};

// What an answer does while the going-back flag is set.
enum TGoingBackRule : std::uint8_t {
    gbAnswer, // as always
    gbStay,   // the position stays and the screen is shown again
    gbIgnore, // nothing at all
};

struct ScreenInfo {
    int id = 0;
    std::string_view className;
    std::string_view caption; // the default caption when empty
    bool showNext = false, showPrev = false, showYes = false, showNo = false;
    int helpContext = 0;

    TScreenPattern pattern = spOwn;
    int next = 0;                 // Next (information) or Yes (questions): the screen ID
    int nextWithoutPayments = 0;  // when set: Next leads here instead while field 738 holds no text
    int no = 0;                   // No: the screen ID
    int progressYes = 0, progressNo = 0; // field 588 is raised to this; 0 leaves it
    bool numericProgress = false; // field 588 is made numeric before it is raised
    int worksheetKind = 0;        // the kind the following asset screens open; 0 leaves it
    std::span<const int> clearOnNo;         // deleted on No, after asking when any holds data
    std::span<const int> clearOnNoSilently; // deleted on No without asking
    bool showNavigator = false, hidePrev = false, hideWorksheetPanel = false;
    TGoingBackRule goingBack = gbAnswer;

    std::string_view Caption() const { return caption.empty() ? kDefaultScreenCaption : caption; }
    bool AnswersYesNo() const { return pattern == spQuestion || pattern == spAnotherEvent; }
    bool Routed() const { return pattern != spOwn || nextWithoutPayments != 0; }

    // Builders for the table.
    constexpr ScreenInfo Information(int target) const { auto s = *this; s.pattern = spInformation; s.next = target; return s; }
    constexpr ScreenInfo Question(int yes, int noTarget) const { auto s = *this; s.pattern = spQuestion; s.next = yes; s.no = noTarget; return s; }
    constexpr ScreenInfo AnotherEvent(int yes, int noTarget) const { auto s = Question(yes, noTarget); s.pattern = spAnotherEvent; s.hidePrev = true; return s; }
    constexpr ScreenInfo Progress(int yes, int onNo = -1) const { auto s = *this; s.progressYes = yes; s.progressNo = onNo < 0 ? yes : onNo; return s; }
    constexpr ScreenInfo Kind(int kind) const { auto s = *this; s.worksheetKind = kind; return s; }
    constexpr ScreenInfo Clears(std::span<const int> fields) const { auto s = *this; s.clearOnNo = fields; return s; }
    constexpr ScreenInfo ClearsSilently(std::span<const int> fields) const { auto s = *this; s.clearOnNoSilently = fields; return s; }
    constexpr ScreenInfo Navigator() const { auto s = *this; s.showNavigator = true; return s; }
    constexpr ScreenInfo NumericProgress() const { auto s = *this; s.numericProgress = true; return s; }
    constexpr ScreenInfo HideWorksheetPanel() const { auto s = *this; s.hideWorksheetPanel = true; return s; }
    constexpr ScreenInfo GoingBack(TGoingBackRule rule) const { auto s = *this; s.goingBack = rule; return s; }
    constexpr ScreenInfo Payments(int withPayments, int without) const { auto s = *this; s.next = withPayments; s.nextWithoutPayments = without; return s; }
};

// nullptr for an ID without a screen.
const ScreenInfo* FindScreenInfo(int screenId);
// The worksheet kind of an asset screen: the kind its category's question opens, the last one before it in
// the table (2016 and 2012 are shares, 451; 2097 is 462). 0 before the first category.
int AssetScreenKind(int screenId);
// Every entry, in ascending screen ID order.
const ScreenInfo* ScreenInfos(int& count);

} // namespace varlo
