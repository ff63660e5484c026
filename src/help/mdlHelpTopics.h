#pragma once
// The help topic texts: resource files under :/help/<set>/<KEY>.txt, one per topic,
// kept with LF line ends and handed out with CR LF. A file that ends with a line break
// gives a text that ends with CR LF; one that does not, a text without it.
#include <QHash>
#include <QString>

namespace mdlHelpTopics {

// The topic of `key` (compared as given: callers upper-case or trim as their set does)
// in `set`, or of the topic the alias names. Empty when the set holds no such key;
// `error` is filled when a topic exists but cannot be read.
QString TopicText(const QString& set, const QString& key, const QHash<QString, QString>& aliases,
                  QString* error);

} // namespace mdlHelpTopics
