#include "mdlCommissionTakenBackRows.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlCommissionTakenBackRows {

namespace {

const QString kVoidTrigger = QStringLiteral("TR_AuditLog_VoidCommission");

// What the rows of a commission's source (of `c`) hold, not cancelled.
QString StandingSql(const QString& column)
{
    return QStringLiteral("(SELECT SUM(x.%1) FROM tbl_Commission x WHERE x.TenantID = c.TenantID AND x.PartyID = c.PartyID "
                          "AND x.SourceType = c.SourceType AND x.SourceID = c.SourceID "
                          "AND x.Status NOT IN ('CANCELLED', 'REVERSED'))")
        .arg(column);
}

} // namespace

QString TakeBackSql(const QString& invoices, const QString& at)
{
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
    for (const char* table : {"tbl_AuditLog", "tbl_SalesInvoice", "tbl_SalesInvoiceLine", "tbl_Commission"})
        if (!db::TableExists(QString::fromLatin1(table)))
            return;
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
