/*
 * Looks a help key up among the "trade" topics first and, when they hold no text for it and report
 * no error, among the screen topics.
 */
#include "mdlTradeHelp.h"
#include "mdlHelpTopics.h"
#include "mdlScreenHelp.h"

namespace mdlTradeHelp {

namespace {

// Keys that share a topic, and the inventory tree nodes that show an existing one.
const QHash<QString, QString>& Aliases()
{
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("FEFO"), QStringLiteral("BATCH_TRACKING")},
        {QStringLiteral("EXPIRY_TRACKING"), QStringLiteral("BATCH_TRACKING")},
        {QStringLiteral("BATCH_EXPIRY"), QStringLiteral("BATCH_TRACKING")},
        {QStringLiteral("QUICK_GUIDE"), QStringLiteral("INVENTORY")},
        {QStringLiteral("PRODUCT_SHORTCUTS"), QStringLiteral("SHORTCUTS")},
    };
    return aliases;
}

} // namespace

QString GetV524HelpText(const QString& key, QString* error)
{
    const QString text = mdlHelpTopics::TopicText(QStringLiteral("trade"), key.toUpper(), Aliases(), error);
    // A reported read error ends the lookup, so the second call cannot replace it. With a null
    // `error`, any empty result goes on.
    if (!text.isEmpty() || (error && !error->isEmpty()))
        return text;
    // Passed as typed, since that lookup trims blanks and upper-cases by itself.
    return mdlScreenHelp::GetV563HelpText(key, error);
}

} // namespace mdlTradeHelp
