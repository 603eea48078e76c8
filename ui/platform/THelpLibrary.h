#pragma once
// The help topics built into the module (help/*.html, embedded as resources under ":/help"): each topic's
// source, its parsed title, text and links, the contents page's groups and the search index.

#include <QString>
#include <map>
#include <vector>

#include "help/HelpTopic.h"

namespace varlo {

class THelpLibrary {
public:
    // The embedded topics, read once.
    static const THelpLibrary& Embedded();

    bool Has(int context) const { return topics_.count(context) > 0; }
    // The topic of a context number; the contents page is topic 0.
    const HelpTopic* Topic(int context) const;
    QString Title(int context) const;
    // The topic's resource path, ":/help/18.html".
    static QString ResourcePath(int context);
    // Every topic number but the contents page, ascending.
    std::vector<int> Contexts() const;
    const std::vector<HelpContentsGroup>& Contents() const { return contents_; }
    const HelpIndex& Index() const { return index_; }

private:
    THelpLibrary();
    std::map<int, HelpTopic> topics_;
    std::vector<HelpContentsGroup> contents_;
    HelpIndex index_;
};

} // namespace varlo
