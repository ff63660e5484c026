/*
 * Builds the SQL of two rules about commissions and hangs each on a trigger. Both start from the
 * sum of what a source's rows still hold; a take-back is a negative row, so a commission fully
 * taken back sums to zero and is passed over. A void's audit row inserts the reversal of what was
 * paid, while a credit note's ledger row is refused if its invoice's commission still stands above
 * what is earned. The reversal also runs once over stored voids, when its trigger is first made.
 */
#include "mdlCommissionTakenBackRows.h"
#include "mdlBothTriggers.h"
#include "mdlReleaseRefusals.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlCommissionTakenBackRows {

namespace {

// The existence check goes by this name: under a new one, a database that holds the old trigger
// would get a second beside it and run the sweep of stored voids again.
const QString kVoidTrigger = QStringLiteral("TR_AuditLog_VoidCommission");
const QString kCreditTrigger = QStringLiteral("TR_Ledger_CreditNoteCommission");
// What the rows of a commission's source (of `c`) hold, not cancelled.
QString StandingSql(const QString& column)
{
    // A row of 5.00 PAID and one of -1.50 PENDING leave 3.50 standing. The party is matched too,
    // so two agents paid on the same source are summed apart.
    return QStringLiteral("(SELECT SUM(x.%1) FROM tbl_Commission x WHERE x.TenantID = c.TenantID AND x.PartyID = c.PartyID "
                          "AND x.SourceType = c.SourceType AND x.SourceID = c.SourceID "
                          "AND x.Status NOT IN ('CANCELLED', 'REVERSED'))")
        .arg(column);
}

// What each of the invoice's commissions (of `c`) holds above what the part of its base the
// standing notes leave still earns: of the invoice's total, or of the line's amount for its
// quantities not credited (the note that takes the last takes the rest).
QString OverEarnedSql(const QString& invoice)
{
    // The quantities of all standing notes on the line, the new one among them, so a note and its
    // lines must be stored before its ledger row for them to count.
    const QString credited = QStringLiteral(
        "(SELECT COALESCE(SUM(cl.Quantity), 0) FROM tbl_CreditNoteLine cl JOIN tbl_CreditNote cn ON cn.CreditNoteID = "
        "cl.CreditNoteID WHERE cn.TenantID = c.TenantID AND cl.InvoiceLineID = c.SourceID "
        "AND UPPER(COALESCE(cn.Status, '')) NOT IN ('VOID', 'CANCELLED'))");
    // An invoice-wide commission is measured by the notes' totals instead, as it has no line whose
    // quantities could be counted.
    const QString noted = QStringLiteral(
        "(SELECT COALESCE(SUM(cn.Total), 0) FROM tbl_CreditNote cn WHERE cn.TenantID = c.TenantID AND cn.InvoiceID = %1 "
        "AND UPPER(COALESCE(cn.Status, '')) NOT IN ('VOID', 'CANCELLED'))")
                              .arg(invoice);
    const QString sold = QStringLiteral("(SELECT l.Quantity FROM tbl_SalesInvoiceLine l WHERE l.InvoiceLineID = c.SourceID)");
    const QString lineBase =
        QStringLiteral("(SELECT l.LineAmount FROM tbl_SalesInvoiceLine l WHERE l.InvoiceLineID = c.SourceID)");
    const QString invoiceBase = QStringLiteral("(SELECT i.Total FROM tbl_SalesInvoice i WHERE i.InvoiceID = %1)").arg(invoice);
    // Of a line of 10 pieces for 100.00 with 3 credited, 100.00 - 30.00 = 70.00 is left. Once all
    // 10 are credited the whole amount comes off, so no rounded cent stays behind; that branch
    // also takes a line of zero quantity before it could be divided by.
    const QString left = QStringLiteral(
        "CASE WHEN c.SourceType = 'SALES_INVOICELINE' THEN %4 - CASE WHEN %1 >= %2 THEN %4 "
        "ELSE ROUND(%4 * %1 / %2, 2) END ELSE %5 - %3 END")
                             .arg(credited, sold, noted, lineBase, invoiceBase);
    // With 70.00 left at 5 percent, 3.50 is earned: a standing 5.00 is 1.50 over, and 0 over once
    // a row of -1.50 is there. A base below zero, when notes exceed the invoice, counts as zero,
    // so nothing may then stand.
    return QStringLiteral(
               "SELECT q.Standing - ROUND(q.Base * q.CommissionPercent / 100, 2) AS Over FROM (SELECT "
               "c.CommissionPercent, %1 AS Standing, CASE WHEN %2 > 0 THEN %2 ELSE 0 END AS Base FROM tbl_Commission c "
               "WHERE c.CommissionAmount > 0 AND c.Status IN ('PENDING', 'EARNED', 'PAID') "
               "AND ((c.SourceType = 'SALES_INVOICE' AND c.SourceID = %3) OR (c.SourceType = 'SALES_INVOICELINE' "
               "AND c.SourceID IN (SELECT l.InvoiceLineID FROM tbl_SalesInvoiceLine l WHERE l.InvoiceID = %3)))) q")
        .arg(StandingSql(QStringLiteral("CommissionAmount")), left, invoice);
}

} // namespace

QString CreditNoteCommissionRefusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A credit note takes back its invoice's commission"),
                                     QStringLiteral("issue it"));
}

QString TakeBackSql(const QString& invoices, const QString& at)
{
    // Reverses the standing sum, not the paid row's own amount: 5.00 paid with 1.50 already taken
    // back by a credit note gives a row of -3.50. That row brings the sum to 0, so running the
    // statement again adds nothing. The invoice must already be stored as VOID when this runs, or
    // it is not picked up.
    return QStringLiteral(
               "INSERT INTO tbl_Commission (TenantID, BranchID, PartyID, SourceType, SourceID, SourceRefNo, BaseAmount, "
               "CommissionPercent, CommissionAmount, Status, EarnedDate, Notes) "
               "SELECT m.TenantID, m.BranchID, m.PartyID, m.SourceType, m.SourceID, m.InvoiceNo, -m.StandingBase, "
               "m.CommissionPercent, -m.Standing, 'PENDING', COALESCE(m.VoidedDate, %1), 'Paid commission ' || m.Taken || ' taken back: invoice ' "
               "|| COALESCE(m.InvoiceNo, '') || ' voided' "
               "FROM (SELECT c.TenantID, c.BranchID, c.PartyID, c.SourceType, c.SourceID, i.InvoiceNo, i.VoidedDate, "
               "c.CommissionPercent, CAST(c.CommissionID AS VARCHAR(12)) AS Taken, %2 AS Standing, %3 AS StandingBase "
               "FROM tbl_SalesInvoice i JOIN tbl_Commission c ON c.TenantID = i.TenantID AND c.Status = 'PAID' "
               "AND c.CommissionAmount > 0 AND ((c.SourceType = 'SALES_INVOICE' AND c.SourceID = i.InvoiceID) "
               "OR (c.SourceType = 'SALES_INVOICELINE' AND c.SourceID IN (SELECT l.InvoiceLineID "
               "FROM tbl_SalesInvoiceLine l WHERE l.InvoiceID = i.InvoiceID))) "
               "WHERE (%4) AND i.Status = 'VOID') m WHERE m.Standing > 0")
        .arg(at, StandingSql(QStringLiteral("CommissionAmount")), StandingSql(QStringLiteral("BaseAmount")), invoices);
}

void EnsureTriggers()
{
    // Both rules read these tables, so with one of them missing neither trigger is made, and a
    // later call can still make them.
    for (const char* table : {"tbl_AuditLog", "tbl_SalesInvoice", "tbl_SalesInvoiceLine", "tbl_Commission"})
        if (!db::TableExists(QString::fromLatin1(table)))
            return;
    // A cent's rounding apart is what both desks may differ by; a note of an older desk leaves the whole share.
    if (db::TableExists(QStringLiteral("tbl_CreditNoteLine")))
        mdlReleaseRefusals::EnsureRefusal(
            {kCreditTrigger, QStringLiteral("fn_ledger_creditnotecommission"), QStringLiteral("tbl_Ledger"),
             QStringLiteral("INSERT"), QStringLiteral("NEW.RefType = 'CREDIT_NOTE'"),
             QStringLiteral("EXISTS (SELECT 1 FROM (%1) e WHERE e.Over > 0.01)")
                 .arg(OverEarnedSql(QStringLiteral("(SELECT n.InvoiceID FROM tbl_CreditNote n WHERE "
                                                   "n.CreditNoteID = NEW.RefID AND n.TenantID = NEW.TenantID)")))},
            CreditNoteCommissionRefusal());
    // Leaving here also skips the sweep at the end, which therefore belongs to the call that makes
    // the trigger.
    if (mdlBothTriggers::TriggerExists(kVoidTrigger))
        return;
    mdlBothTriggers::CreateAfterTrigger(
        kVoidTrigger, QStringLiteral("fn_auditlog_voidcommission"), QStringLiteral("INSERT ON tbl_AuditLog"),
        QStringLiteral("NEW.TableName = 'tbl_SalesInvoice' AND NEW.Action = 'VOID'"),
        TakeBackSql(QStringLiteral("i.InvoiceID = NEW.NewRefID AND i.TenantID = NEW.TenantID"), QStringLiteral("NEW.LogDate"))
            + QLatin1Char(';'));
    // Voids stored before the trigger stood.
    gConn.Execute(TakeBackSql(QStringLiteral("1 = 1"), QStringLiteral("CURRENT_TIMESTAMP")));
}

} // namespace mdlCommissionTakenBackRows
