/*
 * Builds one INSERT that turns the unspent part of a collection receipt into a family advance, and
 * runs it over receipts already stored. The caller's condition chooses the receipts, while the
 * statement itself leaves out the cancelled, the fully spent and those with an advance.
 */
#include "mdlCollectionAdvanceRows.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlLedgerDay.h"

namespace mdlCollectionAdvanceRows {

QString AuditedAdvanceSql(const QString& row)
{
    return QStringLiteral("%1.TableName = 'tbl_VC_ChargeSchedule' AND %1.Action = 'ADVANCE'").arg(row);
}

QString KeepSql(const QString& condition)
{
    // A receipt that paid no charge has no rows to sum; the 0 then makes its whole total the
    // advance instead of NULL.
    const QString paid = QStringLiteral("COALESCE((SELECT SUM(p.AmountApplied) FROM tbl_VC_CollectionPayment p "
                                        "WHERE p.ReceiptID = r.ReceiptID AND p.TenantID = r.TenantID), 0)");
    // A receipt of 500 that paid charges of 300 and 150 gives an advance of 50; one that paid all
    // 500 gives 0 and is dropped by the outer WHERE. The NOT EXISTS lets the statement run again
    // without a second advance.
    return QStringLiteral("INSERT INTO tbl_VC_FamilyAdvance (TenantID, FamilyID, ReceiptID, AdvanceDate, Amount, "
                          "AmountApplied, CreatedBy, CreatedDate) "
                          "SELECT m.TenantID, m.FamilyID, m.ReceiptID, m.Day, m.Amount, 0, m.CreatedBy, m.CreatedDate "
                          "FROM (SELECT r.TenantID, r.ReferenceID AS FamilyID, r.ReceiptID, %1 AS Day, "
                          "COALESCE(r.TotalAmount, 0) - %2 AS Amount, r.CreatedBy, r.CreatedDate FROM tbl_Receipt r "
                          "WHERE (%3) AND r.ReferenceType = 'VC_COLLECTION' AND COALESCE(r.IsCancelled, 0) = 0 "
                          "AND NOT EXISTS (SELECT 1 FROM tbl_VC_FamilyAdvance a WHERE a.ReceiptID = r.ReceiptID "
                          "AND a.TenantID = r.TenantID)) m WHERE m.Amount > 0")
        .arg(mdlLedgerDay::DaySql(QStringLiteral("r.ReceiptDate")), paid, condition);
}

bool CanKeep()
{
    for (const char* table : {"tbl_Receipt", "tbl_AuditLog", "tbl_VC_CollectionPayment", "tbl_VC_FamilyAdvance"})
        if (!db::TableExists(QString::fromLatin1(table)))
            return false;
    return true;
}

void KeepStoredAdvances(const QString& receipts)
{
    // The audit row is the proof that money was left over: a receipt that merely paid less than it
    // took, with no such row, is left alone.
    gConn.Execute(KeepSql(QStringLiteral("(%1) AND EXISTS (SELECT 1 FROM tbl_AuditLog l WHERE l.TenantID = r.TenantID "
                                         "AND l.NewRefID = r.ReceiptID AND %2)")
                              .arg(receipts, AuditedAdvanceSql(QStringLiteral("l")))));
}

} // namespace mdlCollectionAdvanceRows
