#include "help/HelpTopic.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace varlo {
namespace {

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// The character reference at text[i] ('&'), decoded; len is how much of text it used (0: not one).
std::string DecodeReference(std::string_view text, std::size_t i, std::size_t& len) {
    len = 0;
    std::size_t semi = text.find(';', i);
    if (semi == std::string_view::npos || semi - i > 10) return {};
    std::string_view name = text.substr(i + 1, semi - i - 1);
    static const std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"},   {"lt", "<"},    {"gt", ">"},     {"quot", "\""}, {"apos", "'"},  {"nbsp", " "},
        {"ndash", "-"}, {"mdash", "-"}, {"rsquo", "'"},  {"lsquo", "'"}, {"ldquo", "\""}, {"rdquo", "\""},
        {"hellip", "..."}, {"times", "x"}, {"divide", "/"}};
    for (auto [n, v] : kNamed)
        if (name == n) {
            len = semi - i + 1;
            return std::string(v);
        }
    if (name.size() >= 2 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return {};
        unsigned long value = 0;
        for (char c : digits) {
            int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : hex && std::isxdigit(static_cast<unsigned char>(c)) ? Lower(c) - 'a' + 10
                                                                          : -1;
            if (d < 0 || value > 0x10FFFF) return {};
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(d);
        }
        len = semi - i + 1;
        // Topics are ASCII; anything wider reads as a space.
        return value >= 32 && value < 127 ? std::string(1, static_cast<char>(value)) : std::string(" ");
    }
    return {};
}

void AppendText(std::string& out, std::string_view piece) {
    for (char c : piece) {
        bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        out += c;
    }
}

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The value of an attribute inside a tag's text ("a href=\"18.html\""); empty when it has none.
std::string Attribute(std::string_view tag, std::string_view name) {
    std::string lower = LowerCopy(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        bool starts = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
        std::size_t eq = at + name.size();
        while (eq < lower.size() && lower[eq] == ' ') ++eq;
        if (!starts || eq >= lower.size() || lower[eq] != '=') {
            at += name.size();
            continue;
        }
        std::size_t v = eq + 1;
        while (v < tag.size() && tag[v] == ' ') ++v;
        if (v >= tag.size()) return {};
        char quote = tag[v];
        if (quote == '"' || quote == '\'') {
            std::size_t end = tag.find(quote, v + 1);
            if (end == std::string_view::npos) return {};
            return std::string(tag.substr(v + 1, end - v - 1));
        }
        std::size_t end = v;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end]))) ++end;
        return std::string(tag.substr(v, end - v));
    }
    return {};
}

// One walk over a page: calls onText for text (decoded), onTag for each tag with its lower-case name,
// whether it closes, and its whole text.
template <typename OnText, typename OnTag>
void WalkHtml(std::string_view html, OnText onText, OnTag onTag) {
    std::size_t i = 0;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) onText(pending);
        pending.clear();
    };
    while (i < html.size()) {
        char c = html[i];
        if (c == '<') {
            std::size_t end = html.find('>', i + 1);
            if (end == std::string_view::npos) {
                pending += html.substr(i);
                break;
            }
            flush();
            std::string_view tag = html.substr(i + 1, end - i - 1);
            bool closing = !tag.empty() && tag[0] == '/';
            std::size_t n = closing ? 1 : 0;
            std::string name;
            while (n < tag.size() && (IsAlnum(tag[n]) || tag[n] == '!')) name += Lower(tag[n++]);
            onTag(name, closing, tag);
            i = end + 1;
            continue;
        }
        if (c == '&') {
            std::size_t len = 0;
            std::string decoded = DecodeReference(html, i, len);
            if (len > 0) {
                pending += decoded;
                i += len;
                continue;
            }
        }
        pending += c;
        ++i;
    }
    flush();
}

bool IsBlockTag(const std::string& name) {
    static const std::set<std::string> kBlocks = {"p",  "br", "h1", "h2", "h3", "h4", "h5", "h6", "li", "ul",
                                                   "ol", "tr", "td", "th", "div", "table", "dt", "dd", "dl"};
    return kBlocks.count(name) > 0;
}

// Lower-case runs of letters and digits.
std::vector<std::string> IndexWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (IsAlnum(c)) {
            word += Lower(c);
            continue;
        }
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

} // namespace

HelpTopic ParseHelpTopic(std::string_view html) {
    HelpTopic topic;
    std::string title, text;
    enum { before, inTitle, after } state = before;
    int hidden = 0; // inside <title>, <style> or <script>
    WalkHtml(
        html,
        [&](const std::string& piece) {
            if (hidden > 0) return;
            AppendText(state == inTitle ? title : text, piece);
        },
        [&](const std::string& name, bool closing, std::string_view tag) {
            if (name == "title" || name == "style" || name == "script") {
                hidden += closing ? (hidden > 0 ? -1 : 0) : 1;
                return;
            }
            if (name == "h1" && !closing && state == before) state = inTitle;
            else if (name == "h1" && closing && state == inTitle) state = after;
            else if (name == "a" && !closing) {
                std::string href = Attribute(tag, "href");
                if (!href.empty()) topic.links.push_back(href);
            }
            if (IsBlockTag(name)) AppendText(state == inTitle ? title : text, " ");
        });
    topic.title = Trimmed(title);
    topic.text = Trimmed(text);
    return topic;
}

std::size_t CountWords(std::string_view text) {
    std::size_t count = 0;
    bool inWord = false, hasAlnum = false;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        bool space = i == text.size() || std::isspace(static_cast<unsigned char>(text[i]));
        if (space) {
            if (inWord && hasAlnum) ++count;
            inWord = hasAlnum = false;
            continue;
        }
        inWord = true;
        hasAlnum = hasAlnum || IsAlnum(text[i]);
    }
    return count;
}

int HelpLinkTopic(std::string_view href) {
    constexpr std::string_view kSuffix = ".html";
    if (href.size() <= kSuffix.size() || href.substr(href.size() - kSuffix.size()) != kSuffix) return 0;
    std::string_view digits = href.substr(0, href.size() - kSuffix.size());
    if (digits.size() > 6 || digits[0] == '0') return 0;
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsWebAddress(std::string_view href) {
    std::string lower = LowerCopy(href.substr(0, 8));
    return lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
}

std::string HelpTopicFile(int context) {
    return context == 0 ? std::string("contents.html") : std::to_string(context) + ".html";
}

std::vector<HelpContentsGroup> ParseHelpContents(std::string_view html) {
    std::vector<HelpContentsGroup> groups;
    bool inHeading = false;
    std::string heading;
    WalkHtml(
        html,
        [&](const std::string& piece) {
            if (inHeading) AppendText(heading, piece);
        },
        [&](const std::string& name, bool closing, std::string_view tag) {
            if (name == "h2" && !closing) {
                inHeading = true;
                heading.clear();
            } else if (name == "h2" && closing && inHeading) {
                inHeading = false;
                groups.push_back({Trimmed(heading), {}});
            } else if (name == "a" && !closing && !groups.empty()) {
                int topic = HelpLinkTopic(Attribute(tag, "href"));
                if (topic > 0) groups.back().topics.push_back(topic);
            }
        });
    return groups;
}

void HelpIndex::Add(int context, const HelpTopic& topic) {
    for (const std::string& w : IndexWords(topic.title)) words_[w][context] += 5;
    for (const std::string& w : IndexWords(topic.text)) words_[w][context] += 1;
}

std::vector<int> HelpIndex::Search(std::string_view query) const {
    std::vector<std::string> terms = IndexWords(query);
    if (terms.empty()) return {};
    std::map<int, int> scores;
    bool first = true;
    for (const std::string& term : terms) {
        std::map<int, int> hits;
        for (auto it = words_.lower_bound(term); it != words_.end() && it->first.rfind(term, 0) == 0; ++it)
            for (auto [topic, weight] : it->second) hits[topic] += weight;
        if (first) {
            scores = std::move(hits);
            first = false;
            continue;
        }
        std::map<int, int> kept;
        for (auto [topic, score] : scores) {
            auto hit = hits.find(topic);
            if (hit != hits.end()) kept[topic] = score + hit->second;
        }
        scores = std::move(kept);
    }
    std::vector<std::pair<int, int>> ranked(scores.begin(), scores.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](auto a, auto b) { return a.second > b.second; });
    std::vector<int> result;
    for (auto [topic, score] : ranked) result.push_back(topic);
    return result;
}

} // namespace varlo
