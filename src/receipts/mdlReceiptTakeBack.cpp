/*
 * Keeps the areas' registered take-back functions in one list, runs them in turn and supplies the
 * SQL for what remains of a receipt.
 */
#include "mdlReceiptTakeBack.h"
#include <QList>
#include <utility>

namespace mdlReceiptTakeBack {

namespace {

// A function-local static: registrars of other files run before main, in any order.
QList<TakeBack>& Entries()
{
    static QList<TakeBack> entries;
    return entries;
}

} // namespace

QString StayedSql(const QString& receipt)
{
    // SUM over no rows is NULL, so without the inner COALESCE a receipt with no returned cheque
    // would read as NULL. A total of 100 with 30 returned gives 70.
    return QStringLiteral("(COALESCE(%1.TotalAmount, 0) - (SELECT COALESCE(SUM(rc.Amount), 0) FROM tbl_Cheque rc "
                          "WHERE rc.TenantID = %1.TenantID AND rc.ChequeType = 'RECEIVABLE' AND rc.SourceType = 'RECEIPT' "
                          "AND rc.SourceID = %1.ReceiptID AND rc.ReturnedDate IS NOT NULL))")
        .arg(receipt);
}

bool TakeBackAll(int receiptId, QString* error)
{
    // Earlier areas may already have written when a later one fails, so the caller must roll back.
    for (const TakeBack& takeBack : Entries())
        if (!takeBack(receiptId, error))
            return false;
    return true;
}

Registrar::Registrar(TakeBack takeBack)
{
    Entries().append(std::move(takeBack));
}

} // namespace mdlReceiptTakeBack
