#include "purchasing/mdlPendingPOTracker.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlPendingPOTracker {

std::optional<db::Recordset> GetPendingPOs()
{
    // The open orders' lines are summed per order first, in the order of the line index, so
    // only the orders are joined and sorted. The status column compares without regard to case
    // on both engines, so it is compared as it stands: PostgreSQL then counts the open orders
    // from its statistics instead of guessing a few.
    return gConn.Query(
        QStringLiteral("SELECT o.PurchaseOrderID, o.PONo, o.PODate, o.Status, COALESCE(p.PartyName, '') AS SupplierName, "
                       "l.TotalOrdered, l.TotalReceived, COALESCE(o.Total, 0) AS POValue FROM tbl_PurchaseOrder o "
                       "JOIN (SELECT PurchaseOrderID, SUM(COALESCE(QuantityOrdered, 0)) AS TotalOrdered, "
                       "SUM(COALESCE(QuantityReceived, 0)) AS TotalReceived, "
                       "SUM(COALESCE(QuantityOrdered, 0) - COALESCE(QuantityReceived, 0)) AS Pending "
                       "FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID IN (SELECT PurchaseOrderID FROM tbl_PurchaseOrder "
                       "WHERE TenantID = ? AND Status IN ('APPROVED', 'PARTIAL', 'POSTED')) "
                       "GROUP BY PurchaseOrderID) l ON l.PurchaseOrderID = o.PurchaseOrderID "
                       "LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID AND p.TenantID = o.TenantID "
                       "WHERE o.TenantID = ? AND l.Pending > 0 ORDER BY o.PODate DESC, o.PurchaseOrderID DESC"),
        {gTenantID, gTenantID});
}

std::optional<db::Recordset> GetPendingPOLines(int purchaseOrderID)
{
    return gConn.Query(
        QStringLiteral("SELECT l.POLineID, COALESCE(l.LineNumber, 0) AS LineNumber, l.ProductID, "
                       "COALESCE(p.ProductCode, '') AS PCode, COALESCE(p.ProductName, '') AS PName, "
                       "COALESCE(l.QuantityOrdered, 0) AS Ordered, COALESCE(l.QuantityReceived, 0) AS Received, "
                       "COALESCE(l.QuantityOrdered, 0) - COALESCE(l.QuantityReceived, 0) AS Pending, "
                       "COALESCE(l.UnitPrice, 0) AS UnitPrice FROM tbl_PurchaseOrderLine l "
                       "JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = l.PurchaseOrderID "
                       "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = o.TenantID "
                       "WHERE l.PurchaseOrderID = ? AND o.TenantID = ? ORDER BY l.LineNumber, l.POLineID"),
        {purchaseOrderID, gTenantID});
}

} // namespace mdlPendingPOTracker
