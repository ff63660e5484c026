/*
 * Reads what customers have paid on a ticket invoice and locks the invoice for operations that
 * move its money. One table of payment sources drives both SQL builders, so the separate columns
 * and the single sum count the same rows. LockInvoice puts those columns in its own query and must
 * run inside a transaction the caller has opened, because the lock lasts only as long as that
 * transaction.
 */
#include "mdlTicketInvoiceState.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTicketInvoice.h"
#include <QStringList>

namespace mdlTicketInvoiceState {

bool InvoiceState::Cancelled() const
{
    return status == mdlTicketInvoice::kVoided || status == mdlTicketInvoice::kRefunded;
}

namespace {

// Each way of paying an invoice: its table, the column naming the invoice, and what it is read as.
const struct {
    // Table and column names are pasted into the SQL text, and `name` becomes the alias that
    // LockInvoice reads back, so renaming one here means changing the reader too.
    const char* table;
    const char* invoiceColumn;
    const char* name;
} kPayments[] = {
    {"tbl_TicketSettlement", "InvoiceID", "Settled"},
    {"tbl_CreditNoteUsage", "AppliedInvoiceID", "Applied"},
    {"tbl_TicketReceiptApply", "InvoiceID", "Received"},
};

QString PaidBy(const QString& invoice, int payment)
{
    const auto& p = kPayments[payment];
    // SUM over no rows is NULL, which would make a whole PaidSum NULL, so a source without
    // payments counts as 0.
    return QStringLiteral("(SELECT COALESCE(SUM(paid.Amount), 0) FROM %1 paid WHERE paid.%2 = %3.InvoiceID AND paid.TenantID = %3.TenantID)")
        .arg(QLatin1String(p.table), QLatin1String(p.invoiceColumn), invoice);
}

} // namespace

QString PaidColumns(const QString& invoice)
{
    QStringList columns;
    for (int i = 0; i < int(std::size(kPayments)); ++i)
        columns << PaidBy(invoice, i) + QStringLiteral(" AS ") + QLatin1String(kPayments[i].name);
    return columns.join(QStringLiteral(", "));
}

QString PaidSum(const QString& invoice)
{
    QStringList parts;
    for (int i = 0; i < int(std::size(kPayments)); ++i)
        parts << PaidBy(invoice, i);
    // The outer brackets let a caller write total - PaidSum and subtract all the parts, not just
    // the first.
    return QLatin1Char('(') + parts.join(QStringLiteral(" + ")) + QLatin1Char(')');
}

bool LockInvoice(int invoiceID, InvoiceState* state, QString* error)
{
    *state = {};
    // Setting Status to itself changes nothing but takes the row lock before the sums are read.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = Status WHERE InvoiceID = ? AND TenantID = ?"),
                       {invoiceID, gTenantID}, error))
        return false;
    auto rs = gConn.Query(
        QStringLiteral("SELECT UPPER(COALESCE(NULLIF(v.Status, ''), 'DRAFT')) AS Status, COALESCE(v.DocumentNo, '') AS DocumentNo, "
                       "v.DocumentDate, COALESCE(v.CustomerPartyID, 0) AS CustomerPartyID, "
                       "COALESCE(v.TotalSelling, 0) AS TotalSelling, ")
            + PaidColumns(QStringLiteral("v"))
            + QStringLiteral(" FROM tbl_TicketInvoice v WHERE v.InvoiceID = ? AND v.TenantID = ?"),
        {invoiceID, gTenantID}, error);
    if (!rs)
        return false;
    // No such invoice is still a successful call: `found` stays false and `error` is not set here.
    if (rs->Eof())
        return true;
    *state = {.found = true,
              .status = rs->Text(QStringLiteral("Status")),
              .documentNo = rs->Text(QStringLiteral("DocumentNo")),
              .documentDate = rs->Date(QStringLiteral("DocumentDate")),
              .customerPartyID = rs->Int(QStringLiteral("CustomerPartyID")),
              .totalSelling = rs->Money(QStringLiteral("TotalSelling")),
              .settled = rs->Money(QStringLiteral("Settled")),
              .applied = rs->Money(QStringLiteral("Applied")),
              .received = rs->Money(QStringLiteral("Received"))};
    return true;
}

} // namespace mdlTicketInvoiceState
