#include "mdlStoredDocumentRepair.h"
#include "core/base/VersionOrder.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlPaymentState.h"

namespace mdlStoredDocumentRepair {

namespace {

// A note is linked to a sales invoice when its lines credit that invoice's lines: the ticket
// refunds that share the table name a ticket invoice in the same column and have no lines.
const QString kCredits = QStringLiteral(
    "(SELECT COALESCE(SUM(COALESCE(c.Total, c.Amount, 0)), 0) FROM tbl_CreditNote c "
    "WHERE c.InvoiceID = tbl_SalesInvoice.InvoiceID AND c.TenantID = tbl_SalesInvoice.TenantID "
    "AND EXISTS (SELECT 1 FROM tbl_CreditNoteLine l JOIN tbl_SalesInvoiceLine il ON il.InvoiceLineID = l.InvoiceLineID "
    "WHERE l.CreditNoteID = c.CreditNoteID AND il.InvoiceID = c.InvoiceID))");

} // namespace

int RepairCreditedInvoices()
{
    for (const char* table : {"tbl_CreditNote", "tbl_CreditNoteLine", "tbl_SalesInvoice", "tbl_SalesInvoiceLine"})
        if (!db::TableExists(QString::fromLatin1(table)))
            return 0;
    if (!db::ColumnExists(QStringLiteral("tbl_CreditNoteLine"), QStringLiteral("InvoiceLineID")))
        return 0;
    const QString paid = QStringLiteral("(COALESCE(AmountPaid, PaidAmount, 0) + %1)").arg(kCredits);
    int changed = 0;
    const bool ok = gConn.Execute(
        QStringLiteral("UPDATE tbl_SalesInvoice SET AmountPaid = %1, PaidAmount = %1, BalanceAmount = COALESCE(Total, 0) - %1, "
                       "PaymentStatus = %2 WHERE %3 > 0")
            .arg(paid, mdlPaymentState::StatusCase(paid, QStringLiteral("COALESCE(Total, 0)")), kCredits),
        {}, nullptr, &changed);
    return ok ? changed : -1;
}

QStringList RepairStoredDocuments(const QString& fromVersion)
{
    QStringList done;
    if (fromVersion.isEmpty())
        return done;
    if (CompareVersions(fromVersion, kCreditedInvoicesSchema) < 0) {
        const int invoices = RepairCreditedInvoices();
        if (invoices > 0)
            done << QStringLiteral("%1 sales invoice(s) credited by linked credit notes now owe their total less "
                                   "those credits")
                        .arg(invoices);
    }
    return done;
}

} // namespace mdlStoredDocumentRepair
