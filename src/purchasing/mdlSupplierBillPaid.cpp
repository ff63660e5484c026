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

// What the bills of `bills` (SQL on the bill row d) still owe, null for a bill that is not owed:
// a bill's balance less the supplier's money naming no bill that his older owed bills leave. The
// running sum over his bills is worked out only for suppliers with such money and over the bills
// of `window` (SQL on the bill row e), which must hold every bill older than one of `bills`; any
// other bill owes its balance.
OwedTable OwedBills(const QString& bills, const QVariantList& billParams, const QString& window,
                    const QVariantList& windowParams)
{
    const auto balance = [](const QString& alias) {
        return QStringLiteral("(CASE WHEN COALESCE(%1.Total, 0) - COALESCE(%1.AmountPaid, 0) > 0 "
                              "THEN COALESCE(%1.Total, 0) - COALESCE(%1.AmountPaid, 0) ELSE 0 END)")
            .arg(alias);
    };
    // Unnamed: what the supplier's live payments leave on account and his posted returns naming no bill.
    const QString unnamed = QStringLiteral(
        "SELECT x.PartyID, SUM(x.Amount) AS Amount FROM ("
        "SELECT py.PartyID, COALESCE(py.TotalAmount, 0) - COALESCE((SELECT SUM(a.Amount) FROM tbl_SupplierBillPayment a "
        "WHERE a.TenantID = py.TenantID AND a.PaymentID = py.PaymentID), 0) AS Amount FROM tbl_Payment py "
        "WHERE py.TenantID = ? AND COALESCE(py.IsCancelled, 0) = 0 "
        "AND COALESCE(py.ReferenceType, '') NOT IN ('GRN', 'PURCHASE_ORDER') "
        "UNION ALL SELECT r.SupplierID, COALESCE(r.Total, 0) FROM tbl_PurchaseReturn r WHERE r.TenantID = ? "
        "AND UPPER(COALESCE(r.Status, '')) = 'POSTED' AND COALESCE(r.SupplierInvoiceID, 0) = 0) x GROUP BY x.PartyID");
    // Older: what the supplier's older owed bills owe, a bill not owed adding nothing (asked only of
    // the bills joined to such money); Taken: what is left of his unnamed money for this bill.
    const QString taken = QStringLiteral(
        "SELECT b.SupplierInvoiceID, CASE WHEN b.Amount > b.Older THEN b.Amount - b.Older ELSE 0 END AS Taken FROM "
        "(SELECT e.SupplierInvoiceID, u.Amount, COALESCE(SUM(CASE WHEN %1 THEN %2 ELSE 0 END) OVER (PARTITION BY "
        "e.SupplierID ORDER BY e.InvoiceDate, e.SupplierInvoiceID ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) "
        "AS Older FROM tbl_SupplierInvoice e JOIN (%3) u ON u.PartyID = e.SupplierID AND u.Amount > 0 "
        "WHERE e.TenantID = ? AND %4) b")
                              .arg(OwedBillSql(QStringLiteral("e")), balance(QStringLiteral("e")), unnamed, window);
    const QString left = QStringLiteral("COALESCE(w.Taken, 0)");
    const QString sql =
        QStringLiteral("(SELECT d.SupplierInvoiceID, CASE WHEN %1 THEN CASE WHEN %2 > %3 THEN %2 - %3 ELSE 0 END END AS Owed "
                       "FROM tbl_SupplierInvoice d LEFT JOIN (%4) w ON w.SupplierInvoiceID = d.SupplierInvoiceID "
                       "WHERE d.TenantID = ? AND %5)")
            .arg(OwedBillSql(QStringLiteral("d")), balance(QStringLiteral("d")), left, taken, bills);
    return {sql, QVariantList{gTenantID, gTenantID, gTenantID} + windowParams + QVariantList{gTenantID} + billParams};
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
    const OwedTable owed = OwedBills(QStringLiteral("d.SupplierInvoiceID = ?"), {bill.id},
                                     QStringLiteral("e.SupplierID = ?"), {supplierID});
    auto left = gConn.Query(QStringLiteral("SELECT o.Owed FROM %1 o").arg(owed.sql), owed.params, error);
    if (!left)
        return std::nullopt;
    if (!left->Eof() && !left->IsNull(QStringLiteral("Owed")))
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

OwedTable OwedBillsTable(const QDate& from, const QDate& to)
{
    // A bill dated after the period sets nothing against one in it; an undated one sorts as the
    // engine sorts it, so it is kept.
    const QString day = db::DateText(from), dayAfter = db::DateText(to.addDays(1));
    return OwedBills(QStringLiteral("d.InvoiceDate >= ? AND d.InvoiceDate < ?"), {day, dayAfter},
                     QStringLiteral("(e.InvoiceDate IS NULL OR e.InvoiceDate < ?) AND e.SupplierID IN (SELECT s.SupplierID "
                                    "FROM tbl_SupplierInvoice s WHERE s.TenantID = ? AND s.InvoiceDate >= ? "
                                    "AND s.InvoiceDate < ?)"),
                     {dayAfter, gTenantID, day, dayAfter});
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
