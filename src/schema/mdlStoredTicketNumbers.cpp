/*
 * Rewrites ticket numbers in one UPDATE, using the same SQL expression to find the rows and to set
 * them.
 */
#include "mdlStoredTicketNumbers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlStoredTicketNumbers {

QString KeptSql(const QString& value)
{
    // 'ab 12-345' becomes 'AB12345'; a NULL stays NULL.
    return QStringLiteral("UPPER(REPLACE(REPLACE(%1, ' ', ''), '-', ''))").arg(value);
}

int KeepTicketNumbersAsCompared(const QString& rows)
{
    const QString table = QStringLiteral("tbl_TicketItem");
    if (!db::ColumnExists(table, QStringLiteral("TicketNo")) || !db::ColumnExists(table, QStringLiteral("OriginalTicketNo")))
        return 0;
    int changed = 0;
    const QString ticket = KeptSql(QStringLiteral("TicketNo"));
    const QString original = KeptSql(QStringLiteral("OriginalTicketNo"));
    // A row is picked when either number differs, and both are then set. The brackets around the
    // OR and around `rows` keep the caller's condition binding on both halves.
    const bool ok = gConn.Execute(QStringLiteral("UPDATE tbl_TicketItem SET TicketNo = %1, OriginalTicketNo = %2 "
                                                 "WHERE (TicketNo <> %1 OR OriginalTicketNo <> %2)%3")
                                      .arg(ticket, original,
                                           rows.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(rows)),
                                  {}, nullptr, &changed);
    return ok ? changed : -1;
}

} // namespace mdlStoredTicketNumbers
