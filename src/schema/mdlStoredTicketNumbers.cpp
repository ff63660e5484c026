#include "mdlStoredTicketNumbers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlStoredTicketNumbers {

namespace {

QString KeySql(const char* column)
{
    return QStringLiteral("UPPER(REPLACE(REPLACE(%1, ' ', ''), '-', ''))").arg(QLatin1String(column));
}

} // namespace

int KeepTicketNumbersAsCompared()
{
    const QString table = QStringLiteral("tbl_TicketItem");
    if (!db::ColumnExists(table, QStringLiteral("TicketNo")) || !db::ColumnExists(table, QStringLiteral("OriginalTicketNo")))
        return 0;
    int changed = 0;
    const QString ticket = KeySql("TicketNo");
    const QString original = KeySql("OriginalTicketNo");
    const bool ok = gConn.Execute(QStringLiteral("UPDATE tbl_TicketItem SET TicketNo = %1, OriginalTicketNo = %2 "
                                                 "WHERE TicketNo <> %1 OR OriginalTicketNo <> %2")
                                      .arg(ticket, original),
                                  {}, nullptr, &changed);
    return ok ? changed : -1;
}

} // namespace mdlStoredTicketNumbers
