// Reading help topics: titles, text and links out of the HTML, the contents' groups and the word search.
#include <gtest/gtest.h>

#include "help/HelpTopic.h"

using namespace varlo;

// Each case gives raw HTML and the title, text and links that ParseHelpTopic must return. The
// first h1 becomes the title and a later h1 falls into the text. Head content is dropped and
// entities are decoded. Paragraph and line-break tags become single spaces, and only href values
// are kept as links.
TEST(HelpTopic, TitleTextAndLinks) {
    struct Case {
        const char* html;
        const char* title;
        const char* text;
        std::vector<std::string> links;
    } cases[] = {
        {"<h1>Date of <b>acquisition</b></h1><p>The day you <a href=\"18.html\">acquired</a> it.</p>",
         "Date of acquisition", "The day you acquired it.", {"18.html"}},
        {"<html><head><title>Hidden</title><style>p{}</style></head><body><h1>A</h1>x&amp;y &lt;5&gt; "
         "&#36;500 &nbsp;Q&rsquo;s&ndash;z</body></html>",
         "A", "x&y <5> $500 Q's-z", {}},
        {"<H1>T</H1><P>one</P><P>two<BR>three</P><A HREF='https://a.example/x'>web</A> <a name=\"n\">no href</a>",
         "T", "one two three web no href", {"https://a.example/x"}},
        // Damaged markup never loses text: an unclosed tag and unknown references stay as written.
        {"<h1>T</h1>a &bogus; b &#xZZ; c <p", "T", "a &bogus; b &#xZZ; c <p", {}},
        {"no heading at all", "", "no heading at all", {}},
        {"<h1>First</h1><h1>Second</h1>", "First", "Second", {}},
    };
    for (const Case& c : cases) {
        HelpTopic topic = ParseHelpTopic(c.html);
        EXPECT_EQ(topic.title, c.title) << c.html;
        EXPECT_EQ(topic.text, c.text) << c.html;
        EXPECT_EQ(topic.links, c.links) << c.html;
    }
}

// In the first count, "$10,000" and "(more)" each count as one word, giving 7. Times and dates
// such as "11.45am" and "21/9/1999" are single words too.
TEST(HelpTopic, WordsLinksAndFiles) {
    EXPECT_EQ(CountWords(""), 0u);
    EXPECT_EQ(CountWords("a capital gain of $10,000 - or (more)"), 7u) << "a dash alone is no word";
    EXPECT_EQ(CountWords("  11.45am on 21/9/1999  "), 3u);

    // Only a bare decimal number with no leading zero, followed by exactly ".html", names a topic.
    // A fragment, a sign, a leading zero or the seven-digit number all give 0, which callers treat
    // as "not a topic".
    EXPECT_EQ(HelpLinkTopic("18.html"), 18);
    EXPECT_EQ(HelpLinkTopic("901.html"), 901);
    for (const char* bad : {"", ".html", "018.html", "18.htm", "x18.html", "18.html#a", "9999999.html", "-3.html"})
        EXPECT_EQ(HelpLinkTopic(bad), 0) << bad;
    // An http or https scheme is accepted in either case. A relative topic file or a file: URL is
    // not a web address.
    EXPECT_TRUE(IsWebAddress("https://example.org"));
    EXPECT_TRUE(IsWebAddress("HTTP://example.org"));
    EXPECT_FALSE(IsWebAddress("18.html"));
    EXPECT_FALSE(IsWebAddress("file:///etc/passwd"));
    // Context 0 is the contents page. Any other context maps to "<n>.html", the form HelpLinkTopic
    // reads back.
    EXPECT_EQ(HelpTopicFile(0), "contents.html");
    EXPECT_EQ(HelpTopicFile(206), "206.html");
}

// A group starts at each h2 and gathers the topic links that follow it, so the link before the
// first h2 belongs to no group. Web links are skipped, and inline markup in a heading is
// flattened.
TEST(HelpTopic, ContentsGroupsTopicLinksUnderTheirHeadings) {
    std::vector<HelpContentsGroup> groups = ParseHelpContents(
        "<h1>Contents</h1><p><a href=\"1.html\">before any group</a></p>"
        "<h2>Getting <i>started</i></h2><ul><li><a href=\"347.html\">A</a><li><a href=\"https://x.example\">web</a>"
        "<li><a href=\"115.html\">B</a></ul><h2>Empty</h2><h2>Last</h2><a href=\"37.html\">C</a>");
    // There are three groups: "Getting started", "Empty" and "Last". A heading with no links still
    // makes a group.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].title, "Getting started");
    EXPECT_EQ(groups[0].topics, (std::vector<int>{347, 115}));
    EXPECT_TRUE(groups[1].topics.empty());
    EXPECT_EQ(groups[2].topics, std::vector<int>{37});
}

// Search is case-insensitive, matches each query word against word starts, and returns only topics
// holding every word. Hits in the title weigh more than repeated hits in the body. A query of only
// spaces and punctuation finds nothing.
TEST(HelpIndex, FindsTopicsHoldingEveryWordByThePrefixBestFirst) {
    HelpIndex index;
    index.Add(3, ParseHelpTopic("<h1>Shares</h1><p>Demutualisations and demergers of a company.</p>"));
    index.Add(7, ParseHelpTopic("<h1>Real estate</h1><p>Land, a dwelling and a conservation covenant.</p>"));
    index.Add(19, ParseHelpTopic("<h1>Cost base</h1><p>Shares and real estate have a cost base; shares again.</p>"));
    EXPECT_EQ(index.Search("shares"), (std::vector<int>{3, 19})) << "a title word outweighs two body words";
    EXPECT_EQ(index.Search("DEMUTUAL"), std::vector<int>{3}) << "a word matches the start of a longer word";
    EXPECT_EQ(index.Search("real estate"), (std::vector<int>{7, 19}));
    EXPECT_EQ(index.Search("estate covenant"), std::vector<int>{7}) << "every word must be there";
    EXPECT_TRUE(index.Search("covenant zebra").empty());
    EXPECT_TRUE(index.Search("  ,. ").empty());
    EXPECT_TRUE(HelpIndex().Search("shares").empty());
}
