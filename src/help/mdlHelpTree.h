#pragma once
// The help browser's topic tree: which groups an opening shows, its title, and the
// text of a search without match. GUI-free; the browser fills its tree from it.
#include <QList>
#include <QString>

namespace mdlHelpTree {

struct TopicNode {
    QString key; // a topic key or a group key, unique in the tree
    QString caption;
    QList<TopicNode> children;
};

// The roots for an opening at `initialKey` (upper-cased, not trimmed): every group for an
// empty key, else the group it names; the general tips always, last.
QList<TopicNode> BuildTopicTree(const QString& initialKey);
// "HELP CENTER", or the key upper-cased followed by " HELP" for any key but WELCOME.
QString BrowserTitle(const QString& initialKey);
// True for the nine keys that name a module's overview and a group of the tree.
bool IsGroupKey(const QString& key);
// What the content shows when no caption holds the search term, quoted as typed.
QString NoMatchText(const QString& typed);

} // namespace mdlHelpTree
