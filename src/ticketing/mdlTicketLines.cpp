/*
 * Writes one invoice line, new or changed, as a single transaction. WriteLine takes the invoice's
 * lock first, inserts or updates the row, runs the caller's callback, refreshes the totals,
 * reposts the ledger and commits; a failure at any of these database steps returns before the
 * commit has succeeded. RightsRefusal stands apart: WriteLine does not call it, so a caller asks
 * for the rights itself.
 */
#include "mdlTicketLines.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTicketInvoice.h"
#include "services/mdlPermission.h"

namespace mdlTicketLines {

namespace {

QString Placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The line number is counted inside the insert, under the invoice's lock, over every line
// the invoice ever had.
bool InsertLine(int& itemID, const LineWrite& line, QString* error)
{
    // The column names go in as text and the values are bound, so both lists must agree in number
    // and order, and an empty column list would leave a stray comma. Invoice and tenant are bound
    // twice, the second time for the line number's subquery.
    const QString sql =
        QStringLiteral("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, Status, LineNo1, %1) "
                       "VALUES (?, ?, ?, 'SOLD', (SELECT COALESCE(MAX(LineNo1), 0) + 1 FROM tbl_TicketItem "
                       "WHERE InvoiceID = ? AND TenantID = ?), %2)")
            .arg(line.columns.join(QStringLiteral(", ")), Placeholders(line.columns.size()));
    const auto id = gConn.InsertReturningId(
        sql, QVariantList{line.invoiceID, gTenantID, line.itemType, line.invoiceID, gTenantID} + line.values,
        QStringLiteral("ItemID"), error);
    itemID = static_cast<int>(id);
    return id > 0;
}

// False with `error` empty when the line is not one of the invoice's of this kind.
bool UpdateLine(int itemID, const LineWrite& line, QString* error)
{
    QStringList sets;
    for (const QString& column : line.columns)
        sets << column + QStringLiteral(" = ?");
    // The row count tells an update that matched no row from one that failed: both give false, but
    // only the failure fills the error text.
    int changed = 0;
    return gConn.Execute(QStringLiteral("UPDATE tbl_TicketItem SET %1 WHERE ItemID = ? AND InvoiceID = ? AND TenantID = ? "
                                        "AND ItemType = ?")
                             .arg(sets.join(QStringLiteral(", "))),
                         line.values + QVariantList{itemID, line.invoiceID, gTenantID, line.itemType}, error, &changed)
           && changed > 0;
}

} // namespace

QString RightsRefusal(bool isNew)
{
    if (mdlPermission::IsActionAllowed(isNew ? QStringLiteral("TICKET_INVOICE_CREATE")
                                             : QStringLiteral("TICKET_INVOICE_EDIT")))
        return {};
    return mdlPermission::DeniedText(isNew ? mdlPermission::Right::Add : mdlPermission::Right::Edit,
                                     isNew ? QStringLiteral("TICKET_INVOICE_CREATE") : QStringLiteral("TICKET_INVOICE_EDIT"));
}

bool WriteLine(int& itemID, const LineWrite& line, QString& message)
{
    const bool isNew = itemID <= 0;
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        message = line.errorPrefix + gConn.LastError();
        return false;
    }
    bool failed = false;
    // The prefix goes only before a technical failure; a plain refusal reaches the user in its own
    // words.
    const QString refusal = mdlTicketInvoice::LockForLineChange(line.invoiceID, &failed);
    if (!refusal.isEmpty()) {
        message = failed ? line.errorPrefix + refusal : refusal;
        return false;
    }
    QString error;
    // Work on a copy, so the caller's id stays as it was if a later step or the commit fails after
    // the insert has already given an id.
    int savedId = itemID;
    if (!(isNew ? InsertLine(savedId, line, &error) : UpdateLine(savedId, line, &error))) {
        message = error.isEmpty() ? QStringLiteral("Line not found") : line.errorPrefix + error;
        return false;
    }
    // The callback runs before the totals are refreshed, and for a new line it already gets the id
    // the insert returned.
    if (line.written)
        line.written(savedId, isNew);
    if (!mdlTicketInvoice::RecalcTicketInvoiceTotals(line.invoiceID, &error)
        || !mdlTicketInvoice::RepostSoldInvoiceLedger(line.invoiceID, &error) || !tx.Commit()) {
        message = line.errorPrefix + (error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    itemID = savedId;
    return true;
}

} // namespace mdlTicketLines
