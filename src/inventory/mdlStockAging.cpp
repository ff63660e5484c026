#include "inventory/mdlStockAging.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QDate>

namespace mdlStockAging {

namespace {

// The login branch's on-hand per product, joined to the tenant's active products.
const QString kOnHand = QStringLiteral("SELECT ProductID, SUM(QuantityOnHand) AS OnHand FROM tbl_Stock "
                                       "WHERE TenantID = ? AND BranchID = ? GROUP BY ProductID");

} // namespace

bool GetStockAging(QList<AgingRow>* rows, QString* error)
{
    rows->clear();
    // The branch's last stock-in per product is taken in one grouped pass over the ledger and
    // joined after: a look-up per listed product read every movement of it, row by row.
    // PostgreSQL would test the quantity of every row of the tenant before its branch, so there
    // it is tested inside the maximum, on the branch's rows only (a product whose rows there all
    // took stock out gets no date, as one without rows); SQLite tests the branch first anyway.
    // The oldest receipt first, products never received last (they count 0 days).
    const bool quantityInside = gConn.GetBackend() == db::Backend::PostgreSQL;
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductName, s.OnHand, i.LastIn FROM tbl_Product p "
                       "JOIN (%1) s ON s.ProductID = p.ProductID "
                       "LEFT JOIN (SELECT ProductID, %2 AS LastIn FROM tbl_StockLedger "
                       "WHERE TenantID = ? AND BranchID = ?%3 GROUP BY ProductID) i ON i.ProductID = p.ProductID "
                       "WHERE p.TenantID = ? AND (p.IsActive = 1 OR p.IsActive IS NULL) AND s.OnHand > 0 "
                       "ORDER BY i.LastIn NULLS LAST, p.ProductID")
            .arg(kOnHand,
                 quantityInside ? QStringLiteral("MAX(CASE WHEN QuantityMoved > 0 THEN CreatedDate END)")
                                : QStringLiteral("MAX(CreatedDate)"),
                 quantityInside ? QString() : QStringLiteral(" AND QuantityMoved > 0")),
        {gTenantID, gBranchID, gTenantID, gBranchID, gTenantID}, error);
    if (!rs)
        return false;
    const QDate today = QDate::currentDate();
    rows->reserve(rs->RecordCount());
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        AgingRow row{r.Int(QStringLiteral("ProductID")), r.Text(QStringLiteral("ProductCode")),
                     r.Text(QStringLiteral("ProductName")), r.Money(QStringLiteral("OnHand")),
                     r.DateTime(QStringLiteral("LastIn")), 0};
        if (row.lastIn.isValid())
            row.daysOld = static_cast<int>(row.lastIn.date().daysTo(today));
        rows->append(row);
    }
    return true;
}

QString Bucket(int daysOld)
{
    if (daysOld <= 30)
        return QStringLiteral("0-30");
    if (daysOld <= 60)
        return QStringLiteral("31-60");
    if (daysOld <= 90)
        return QStringLiteral("61-90");
    if (daysOld <= 180)
        return QStringLiteral("91-180");
    return QStringLiteral("180+");
}

bool GetReorderAlerts(QList<AlertRow>* rows, QString* error)
{
    rows->clear();
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductName, COALESCE(p.ReorderLevel, 0) AS Reorder, "
                       "COALESCE(p.MinStock, 0) AS MinStock, COALESCE(p.MaxStock, 0) AS MaxStock, "
                       "COALESCE(s.OnHand, 0) AS OnHand FROM tbl_Product p LEFT JOIN (%1) s ON s.ProductID = p.ProductID "
                       "WHERE p.TenantID = ? AND COALESCE(p.IsActive, 1) = 1 AND COALESCE(p.ReorderLevel, 0) > 0 "
                       "AND COALESCE(s.OnHand, 0) <= p.ReorderLevel "
                       "ORDER BY COALESCE(p.ReorderLevel, 0) - COALESCE(s.OnHand, 0) DESC, p.ProductID")
            .arg(kOnHand),
        {gTenantID, gBranchID, gTenantID}, error);
    if (!rs)
        return false;
    rows->reserve(rs->RecordCount());
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows->append({r.Int(QStringLiteral("ProductID")), r.Text(QStringLiteral("ProductCode")),
                      r.Text(QStringLiteral("ProductName")), r.Money(QStringLiteral("Reorder")),
                      r.Money(QStringLiteral("MinStock")), r.Money(QStringLiteral("MaxStock")),
                      r.Money(QStringLiteral("OnHand"))});
    return true;
}

} // namespace mdlStockAging
