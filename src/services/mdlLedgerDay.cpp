#include "services/mdlLedgerDay.h"

namespace mdlLedgerDay {

QString BusinessDaySql(const QString& alias)
{
    return alias.isEmpty() ? QStringLiteral("LedgerDate") : alias + QStringLiteral(".LedgerDate");
}

const QStringList& OpeningRefTypes()
{
    static const QStringList types{QStringLiteral("OPENING_BALANCE"), QStringLiteral("OPENING_PARTY"),
                                   QStringLiteral("OPENING_CHEQUE"), QStringLiteral("OPENING")};
    return types;
}

} // namespace mdlLedgerDay
