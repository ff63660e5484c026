#include "purchasing/mdlSupplierBillPaid.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPaymentState.h"
#include <QStringList>

namespace mdlSupplierBillPaid {

namespace {

// What paid the bill row being updated, from the payments alone.
const QString kPaidSql = QStringLiteral(
    "((SELECT COALESCE(SUM(COALESCE(py.TotalAmount, 0)), 0) FROM tbl_Payment py "
    "WHERE py.TenantID = tbl_SupplierInvoice.TenantID AND py.ReferenceID = tbl_SupplierInvoice.GRNID "
    "AND py.ReferenceType IN ('GRN', 'PURCHASE_ORDER') AND COALESCE(py.IsCancelled, 0) = 0) "
    "+ (SELECT COALESCE(SUM(a.Amount), 0) FROM tbl_SupplierBillPayment a "
    "JOIN tbl_Payment py ON py.PaymentID = a.PaymentID AND py.TenantID = a.TenantID "
    "WHERE a.TenantID = tbl_SupplierInvoice.TenantID AND a.SupplierInvoiceID = tbl_SupplierInvoice.SupplierInvoiceID "
    "AND COALESCE(py.IsCancelled, 0) = 0) "
    "+ (SELECT COALESCE(SUM(COALESCE(r.Total, 0)), 0) FROM tbl_PurchaseReturn r "
    "WHERE r.TenantID = tbl_SupplierInvoice.TenantID AND r.SupplierInvoiceID = tbl_SupplierInvoice.SupplierInvoiceID "
    "AND UPPER(COALESCE(r.Status, '')) = 'POSTED'))");

bool Restate(const QString& which, const QVariantList& params, QString* error)
{
    return gConn.Execute(
        QStringLiteral("UPDATE tbl_SupplierInvoice SET AmountPaid = %1, BalanceAmount = COALESCE(Total, 0) - %1, "
                       "PaymentStatus = %2 WHERE TenantID = ? AND UPPER(COALESCE(Status, '')) <> 'VOID' AND %3")
            .arg(kPaidSql, mdlPaymentState::StatusCase(kPaidSql, QStringLiteral("COALESCE(Total, 0)")), which),
        QVariantList{gTenantID} + params, error);
}

} // namespace

std::optional<Bill> FindBill(int supplierID, const QString& number, bool lock, QString* error)
{
    const QString forUpdate =
        lock && gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
    auto rs = gConn.Query(
        QStringLiteral("SELECT SupplierInvoiceID, SupplierInvoiceNo, COALESCE(Total, 0) - COALESCE(AmountPaid, 0) AS Owed "
                       "FROM tbl_SupplierInvoice WHERE TenantID = ? AND SupplierID = ? "
                       "AND UPPER(COALESCE(Status, '')) <> 'VOID' AND (UPPER(SupplierInvoiceNo) = UPPER(?) "
                       "OR UPPER(TRIM(SupplierBillNumber)) = UPPER(?)) ORDER BY SupplierInvoiceID")
            + forUpdate,
        {gTenantID, supplierID, number.trimmed(), number.trimmed()}, error);
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return Bill{};
    Bill bill{rs->Int(QStringLiteral("SupplierInvoiceID")), rs->Text(QStringLiteral("SupplierInvoiceNo")),
              rs->Money(QStringLiteral("Owed"))};
    // An owed bill owes what the aging's rule leaves of it; any other what it stores.
    const OwedTable owed = OwedBillsTable();
    auto left = gConn.Query(QStringLiteral("SELECT o.Owed FROM %1 o WHERE o.SupplierInvoiceID = ?").arg(owed.sql),
                            owed.params + QVariantList{bill.id}, error);
    if (!left)
        return std::nullopt;
    if (!left->Eof())
        bill.owed = left->Money(QStringLiteral("Owed"));
    return bill;
}

QString OwedBillSql(const QString& alias)
{
    return QStringLiteral("UPPER(COALESCE(%1.Status, '')) NOT IN ('VOID', 'CANCELLED') AND "
                          "(UPPER(COALESCE(%1.Status, '')) <> 'DRAFT' OR EXISTS (SELECT 1 FROM tbl_GoodsReceiptNote g "
                          "WHERE g.GRNID = %1.GRNID AND g.TenantID = %1.TenantID "
                          "AND UPPER(COALESCE(g.Status, '')) = 'POSTED'))")
        .arg(alias);
}

OwedTable OwedBillsTable()
{
    // Older: what the supplier's older owed bills owe; Unnamed: what is set against them first.
    const QString balance = QStringLiteral("(CASE WHEN COALESCE(d.Total, 0) - COALESCE(d.AmountPaid, 0) > 0 "
                                           "THEN COALESCE(d.Total, 0) - COALESCE(d.AmountPaid, 0) ELSE 0 END)");
    const QString left = QStringLiteral("(CASE WHEN COALESCE(u.Amount, 0) > b.Older THEN COALESCE(u.Amount, 0) - b.Older "
                                        "ELSE 0 END)");
    const QString sql =
        QStringLiteral(
            "(SELECT b.SupplierInvoiceID, CASE WHEN b.Bal > %1 THEN b.Bal - %1 ELSE 0 END AS Owed FROM "
            "(SELECT d.SupplierInvoiceID, d.SupplierID, %2 AS Bal, COALESCE(SUM(%2) OVER (PARTITION BY d.SupplierID "
            "ORDER BY d.InvoiceDate, d.SupplierInvoiceID ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Older "
            "FROM tbl_SupplierInvoice d WHERE d.TenantID = ? AND %3) b "
            "LEFT JOIN (SELECT x.PartyID, SUM(x.Amount) AS Amount FROM ("
            "SELECT py.PartyID, COALESCE(py.TotalAmount, 0) - COALESCE((SELECT SUM(a.Amount) FROM tbl_SupplierBillPayment a "
            "WHERE a.TenantID = py.TenantID AND a.PaymentID = py.PaymentID), 0) AS Amount FROM tbl_Payment py "
            "WHERE py.TenantID = ? AND COALESCE(py.IsCancelled, 0) = 0 "
            "AND COALESCE(py.ReferenceType, '') NOT IN ('GRN', 'PURCHASE_ORDER') "
            "UNION ALL SELECT r.SupplierID, COALESCE(r.Total, 0) FROM tbl_PurchaseReturn r WHERE r.TenantID = ? "
            "AND UPPER(COALESCE(r.Status, '')) = 'POSTED' AND COALESCE(r.SupplierInvoiceID, 0) = 0) x "
            "GROUP BY x.PartyID) u ON u.PartyID = b.SupplierID)")
            .arg(left, balance, OwedBillSql(QStringLiteral("d")));
    return {sql, {gTenantID, gTenantID, gTenantID}};
}

bool RestateNote(int grnID, QString* error)
{
    return Restate(QStringLiteral("(GRNID = ? OR GRNIDs = ?)"), {grnID, QString::number(grnID)}, error);
}

bool RestateBills(const QList<int>& invoiceIDs, QString* error)
{
    if (invoiceIDs.isEmpty())
        return true;
    QVariantList params;
    for (int id : invoiceIDs)
        params << id;
    const QString marks = QStringList(invoiceIDs.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    return Restate(QStringLiteral("SupplierInvoiceID IN (%1)").arg(marks), params, error);
}

bool RestateBill(int invoiceID, QString* error)
{
    return invoiceID <= 0 || RestateBills({invoiceID}, error);
}

} // namespace mdlSupplierBillPaid
