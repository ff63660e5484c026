#include "mdlScreenHelp.h"
#include "mdlHelpTopics.h"

namespace mdlScreenHelp {

namespace {

// Blanks only, as the keys are typed; other white space stays part of the key.
QString TrimBlanks(const QString& key)
{
    qsizetype first = 0;
    qsizetype last = key.size();
    while (first < last && key.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && key.at(last - 1) == QLatin1Char(' '))
        --last;
    return key.mid(first, last - first);
}

// The receivables aging screen's topic answers to the screen's stored menu key.
const QHash<QString, QString>& Aliases()
{
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("SALES_AGING_V557"), QStringLiteral("RECEIVABLES_AGING")},
    };
    return aliases;
}

} // namespace

QString GetV563HelpText(const QString& key, QString* error)
{
    return mdlHelpTopics::TopicText(QStringLiteral("screens"), TrimBlanks(key).toUpper(), Aliases(), error);
}

} // namespace mdlScreenHelp
