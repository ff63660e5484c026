#include "mdlTicketInvoice.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlTicketInvoice {

namespace {

QString LiveLineSum(const QString& column)
{
    return QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM tbl_TicketItem "
                          "WHERE InvoiceID = ? AND TenantID = ? AND COALESCE(IsDeleted, 0) = 0)")
        .arg(column);
}

} // namespace

bool RecalcTicketInvoiceTotals(int invoiceID, QString* error)
{
    static const QString kSql = QStringLiteral("UPDATE tbl_TicketInvoice SET TotalCost = %1, TotalSelling = %2, "
                                               "TotalProfit = %3 WHERE InvoiceID = ? AND TenantID = ?")
                                    .arg(LiveLineSum(QStringLiteral("SupplierAmount")),
                                         LiveLineSum(QStringLiteral("SellingPrice")), LiveLineSum(QStringLiteral("Profit")));
    QVariantList params;
    for (int i = 0; i < 4; ++i)
        params << invoiceID << gTenantID;
    return gConn.Execute(kSql, params, error);
}

} // namespace mdlTicketInvoice
