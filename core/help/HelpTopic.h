#pragma once
// The module's help topics as the viewer and the checks read them: a topic is a small HTML page whose first
// level-one heading is its title; links between topics name the target's file ("18.html"); the contents
// page groups links under level-two headings. Topic sources are plain ASCII with HTML character references.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

// The topics of the windows and panels that are not interview screens, which their F1 and Help buttons open.
inline constexpr int kHelpKeyboard = 904;        // keys, screen readers and the Hyperlinks list
inline constexpr int kHelpNotesAndSaving = 905;  // the notepad, the Save File box and printing
inline constexpr int kHelpWorksheetPanel = 906;  // "Existing worksheets", Delete and "Import trades..."
inline constexpr int kHelpImportPreview = 907;   // the trade import's preview and its parcel orders
inline constexpr int kHelpPrintSchedule = 908;   // "Print schedule" on the last screen
inline constexpr int kHelpPrintPreview = 909;    // the print preview, Print and "Save as PDF..."
inline constexpr int kHelpStartWindow = 910;     // the host's start window and its tax file number

struct HelpTopic {
    std::string title;               // the first <h1>, without markup
    std::string text;                // everything else a reader hears, without markup, spaces collapsed
    std::vector<std::string> links;  // every href, in order
};

HelpTopic ParseHelpTopic(std::string_view html);

// Runs of letters, digits and the characters inside words ("1999-2000", "don't", "$10,000") count as one word.
std::size_t CountWords(std::string_view text);

// The topic a link names: "18.html" gives 18; 0 for anything else.
int HelpLinkTopic(std::string_view href);
// A link the desktop's browser opens.
bool IsWebAddress(std::string_view href);
// The source file of a topic: "18.html"; the contents page is topic 0, "contents.html".
std::string HelpTopicFile(int context);

struct HelpContentsGroup {
    std::string title;
    std::vector<int> topics;
};

// The contents page's groups: each <h2> starts a group, each topic link after it joins the group.
std::vector<HelpContentsGroup> ParseHelpContents(std::string_view html);

// A word index over the topics, built once when the viewer first needs it.
class HelpIndex {
public:
    void Add(int context, const HelpTopic& topic);
    // The topics that hold every word of the query, each word matching the start of a word of the topic;
    // best first (title words count five times a body word), equal scores by context number.
    std::vector<int> Search(std::string_view query) const;

private:
    std::map<std::string, std::map<int, int>> words_; // word -> topic -> weight
};

} // namespace varlo
