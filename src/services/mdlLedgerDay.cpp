/*
 * Supplies the SQL fragments for ledger days and the list of opening reference types.
 */
#include "services/mdlLedgerDay.h"
#include "core/db/mdlDB.h"

namespace mdlLedgerDay {

QString BusinessDaySql(const QString& alias)
{
    return alias.isEmpty() ? QStringLiteral("LedgerDate") : alias + QStringLiteral(".LedgerDate");
}

QString DaySql(const QString& dateTime)
{
    // The argument is pasted in as SQL, so pass a column expression, not a value. l.AddedDate
    // becomes CAST(l.AddedDate AS DATE) on PostgreSQL, otherwise substr(l.AddedDate, 1, 10), the
    // first ten characters.
    return (gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("CAST(%1 AS DATE)")
                                                          : QStringLiteral("substr(%1, 1, 10)"))
        .arg(dateTime);
}

const QStringList& OpeningRefTypes()
{
    static const QStringList types{QStringLiteral("OPENING_BALANCE"), QStringLiteral("OPENING_PARTY"),
                                   QStringLiteral("OPENING_CHEQUE"), QStringLiteral("OPENING"),
                                   QStringLiteral("OPENING_STOCK")};
    return types;
}

} // namespace mdlLedgerDay
