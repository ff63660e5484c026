#include "mdlHelp_V563.h"
#include "mdlHelpTopics.h"

namespace mdlHelp_V563 {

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

} // namespace

QString GetV563HelpText(const QString& key, QString* error)
{
    return mdlHelpTopics::TopicText(QStringLiteral("v563"), TrimBlanks(key).toUpper(), {}, error);
}

} // namespace mdlHelp_V563
