/*
 * Turns the ledger rows of one document into comparable lines, ordered by LedgerID.
 */
#include "DocumentRows.h"
#include "core/db/mdlDB.h"
#include <QDate>

QStringList DocumentRows(const QString& refType, int refId)
{
    QStringList rows;
    auto rs = gConn.Query(QStringLiteral("SELECT h.AccountName, l.Debit, l.Credit, l.LedgerDate FROM tbl_Ledger l "
                                         "JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID "
                                         "WHERE l.RefType = ? AND l.RefID = ? ORDER BY l.LedgerID"),
                          {refType, refId});
    // A null result set yields an empty list, just as no rows do. A credit of 250 with no debit
    // shows as a negative amount.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(rs->Text(QStringLiteral("AccountName")),
                         (rs->Money(QStringLiteral("Debit")) - rs->Money(QStringLiteral("Credit"))).Format(),
                         rs->Date(QStringLiteral("LedgerDate")).toString(Qt::ISODate));
    return rows;
}
