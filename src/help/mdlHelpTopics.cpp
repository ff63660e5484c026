/*
 * Reads one topic's text from the resources and separates a topic that does not exist (empty, no
 * error) from one that will not open.
 */
#include "mdlHelpTopics.h"
#include <QFile>
#include <QRegularExpression>

namespace mdlHelpTopics {

QString TopicText(const QString& set, const QString& key, const QHash<QString, QString>& aliases,
                  QString* error)
{
    // Keys become file names: only topic-key characters may reach the resource path.
    static const QRegularExpression topicKey(QStringLiteral("^[A-Z0-9_]+$"));
    if (!topicKey.match(key).hasMatch())
        return {};
    // A key without an alias stands for itself: GEN_KEYS in the set main reads
    // :/help/main/GEN_KEYS.txt.
    QFile file(QStringLiteral(":/help/%1/%2.txt").arg(set, aliases.value(key, key)));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace mdlHelpTopics
