/*
 * Lists a tenant's commissions under a filter, sums and exports the rows already read, and marks
 * chosen ones paid. Totals and ExportLines work only on the list that ListCommissions filled and
 * never go back to the database, so they show the state at that read. MarkPaid does not rely on
 * that list: it tests each row's status again in the database. Connection, tenant and user come
 * from the session's globals.
 */
#include "mdlCommissionRegister.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"
#include "services/mdlAuditLog.h"
#include "services/mdlCsvExport.h"
#include "services/mdlPermission.h"

namespace mdlCommissionRegister {

// A sales commission reaches its invoice in one of two ways: SourceID is the invoice itself for
// SALES_INVOICE, or an invoice line for SALES_INVOICELINE, whose InvoiceID is then used. For other
// source types the line join finds nothing, the CASE gives NULL and no invoice number is filled
// in.
bool ListCommissions(const CommissionFilter& filter, QList<CommissionRow>* rows, QString* error)
{
    rows->clear();
    // A sales commission names the invoice it was earned on, through its line when earned by line.
    QString sql = QStringLiteral("SELECT c.CommissionID, c.EarnedDate, p.PartyName, c.SourceType, "
                                 "COALESCE(c.SourceRefNo, si.InvoiceNo) AS SourceRefNo, "
                                 "c.BaseAmount, c.CommissionPercent, c.CommissionAmount, c.Status, c.PaidDate "
                                 "FROM tbl_Commission c JOIN tbl_Party p ON p.PartyID = c.PartyID "
                                 "AND p.TenantID = c.TenantID "
                                 "LEFT JOIN tbl_SalesInvoiceLine sl ON c.SourceType = 'SALES_INVOICELINE' "
                                 "AND sl.InvoiceLineID = c.SourceID "
                                 "LEFT JOIN tbl_SalesInvoice si ON si.TenantID = c.TenantID AND si.InvoiceID = "
                                 "CASE WHEN c.SourceType = 'SALES_INVOICE' THEN c.SourceID ELSE sl.InvoiceID END "
                                 "WHERE c.TenantID = ?");
    // Values are bound by position, so each optional condition adds its text and its value in the
    // same step, and the two dates come last as in the SQL.
    QVariantList params{gTenantID};
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND c.PartyID = ?");
        params << filter.partyId;
    }
    if (!filter.status.isEmpty() && filter.status != QLatin1String("ALL")) {
        sql += QStringLiteral(" AND c.Status = ?");
        params << filter.status;
    }
    // Whole days, from the first day's date up to the day after `to`: a date bound as a plain day,
    // so an earned day stored as a date alone compares as its day on SQLite too.
    sql += QStringLiteral(" AND (c.EarnedDate IS NULL OR (c.EarnedDate >= ? AND c.EarnedDate < ?)) "
                          "ORDER BY c.CommissionID DESC");
    // For 1 to 31 March the bounds are 1 March and 1 April, so a commission earned on 31 March at
    // 18:00 is still listed.
    params << db::DateText(filter.from) << db::DateText(filter.to.addDays(1));
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("CommissionID")), rs->DateTime(QStringLiteral("EarnedDate")),
                      rs->Text(QStringLiteral("PartyName")), rs->Text(QStringLiteral("SourceType")),
                      rs->Text(QStringLiteral("SourceRefNo")), rs->Money(QStringLiteral("BaseAmount")),
                      rs->Money(QStringLiteral("CommissionPercent")), rs->Money(QStringLiteral("CommissionAmount")),
                      rs->Text(QStringLiteral("Status")), rs->DateTime(QStringLiteral("PaidDate"))});
    return true;
}

// With PENDING 100, EARNED 50, PAID 30 and CANCELLED 20, earned is 180, pending 100, paid 30 and
// count 4: the count takes in rows of every status, the sums do not.
CommissionTotals Totals(const QList<CommissionRow>& rows)
{
    CommissionTotals totals;
    for (const CommissionRow& row : rows) {
        const QString status = row.status.toUpper();
        // What was earned is owed or paid: every commission that stands, whatever was paid of it.
        const bool pending = status == QLatin1String("PENDING");
        const bool paid = status == QLatin1String("PAID");
        if (pending || paid || status == QLatin1String("EARNED"))
            totals.earned += row.amount;
        if (pending)
            totals.pending += row.amount;
        if (paid)
            totals.paid += row.amount;
        ++totals.count;
    }
    return totals;
}

// A failed query gives an empty list, the same as a tenant without such parties. PartyID settles
// the order of equal names.
QList<std::pair<int, QString>> EarningParties()
{
    QList<std::pair<int, QString>> parties;
    auto rs = gConn.Query(QStringLiteral("SELECT PartyID, PartyName FROM tbl_Party WHERE TenantID = ? AND IsActive = 1 "
                                         "AND (IsAgent = 1 OR IsStaff = 1) ORDER BY PartyName, PartyID"),
                          {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        parties.append({rs->Int(QStringLiteral("PartyID")), rs->Text(QStringLiteral("PartyName"))});
    return parties;
}

QStringList ExportLines(const QList<CommissionRow>& rows)
{
    // An unset date becomes an empty field, so the columns after it stay under their headings.
    const auto day = [](const QDateTime& at) { return at.isValid() ? db::DateText(at.date()) : QString(); };
    QStringList lines{QStringLiteral("ID,Date,Party,Source,Ref No,Base Amt,Rate %,Commission,Status,Paid Date")};
    for (const CommissionRow& r : rows)
        lines << QStringList{QString::number(r.id),
                             day(r.earned),
                             mdlCsvExport::TextField(r.partyName),
                             mdlCsvExport::TextField(r.sourceType),
                             mdlCsvExport::TextField(r.sourceRefNo),
                             mdlCsvExport::Amount(r.baseAmount),
                             mdlCsvExport::Amount(r.percent),
                             mdlCsvExport::Amount(r.amount),
                             mdlCsvExport::TextField(r.status),
                             day(r.paid)}
                     .join(QLatin1Char(','));
    return lines;
}

// The same two statuses stand in the WHERE of MarkPaid's update; a change to one has to be made in
// the other.
bool IsPayable(const QString& status)
{
    return status == QLatin1String("PENDING") || status == QLatin1String("EARNED");
}

int MarkPaid(const QList<int>& ids, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("COMMISSION_PAY"))) {
        *message = mdlPermission::DeniedRight(QStringLiteral("COMMISSION_PAY"));
        return -1;
    }
    db::Transaction tx(gConn);
    // Taken once, so all rows of one run carry the same PaidDate.
    const QString now = db::NowText();
    QList<int> paid;
    for (const int id : ids) {
        int changed = 0;
        // A row another workstation paid or cancelled since the list was read stays as it is.
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_Commission SET Status = 'PAID', PaidDate = ?, PaidBy = ? "
                                          "WHERE CommissionID = ? AND TenantID = ? AND Status IN ('PENDING', 'EARNED')"),
                           {now, gUserID, id, gTenantID}, message, &changed))
            return -1;
        // An id given twice is collected once: its second update finds the row already PAID and
        // changes nothing. Only ids collected here are audited, counted and notified.
        if (changed > 0)
            paid << id;
    }
    QStringList joined;
    for (const int id : paid)
        joined << QString::number(id);
    // The id list is cut at 200 characters while the count stays complete. With five-digit ids, 33
    // fit whole, at six characters each with the comma, and the 34th is cut short.
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Commission"), QStringLiteral("MARK_PAID"), 0, gUserID,
                               QStringLiteral("Marked %1 records as PAID: %2")
                                   .arg(paid.size())
                                   .arg(joined.join(QLatin1Char(',')).left(200)));
    if (!tx.Commit()) {
        *message = gConn.LastError();
        return -1;
    }
    // Sent only after the commit, so no notice goes out for a payment that was not stored.
    for (const int id : paid)
        mdlNotification::HandleNotification(QStringLiteral("COMMISSION_PAID"), id);
    return static_cast<int>(paid.size());
}

} // namespace mdlCommissionRegister
