// A help page on arbitrary bytes (a help file can lie beside the host): reading its title, text, links and
// contents groups, counting words and searching must end and stay inside the text, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "help/HelpTopic.h"

using namespace varlo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Up to the first NUL is the search; the rest is the page.
    std::size_t split = bytes.find('\0');
    std::string_view query = split == std::string_view::npos ? std::string_view() : bytes.substr(0, split);
    std::string_view page = split == std::string_view::npos ? bytes : bytes.substr(split + 1);

    HelpTopic topic = ParseHelpTopic(page);
    if (topic.title.size() + topic.text.size() > 2 * page.size() + 16) __builtin_trap();
    for (const std::string& link : topic.links) {
        (void)HelpLinkTopic(link);
        (void)IsWebAddress(link);
    }
    if (CountWords(topic.text) > topic.text.size()) __builtin_trap();
    std::size_t listed = 0;
    for (const HelpContentsGroup& group : ParseHelpContents(page)) listed += group.topics.size();
    if (listed > page.size()) __builtin_trap();
    HelpIndex index;
    index.Add(1, topic);
    if (index.Search(query).size() > 1) __builtin_trap();
    return 0;
}
