#include "purchasing/mdlPendingPOTracker.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlPendingPOTracker {

std::optional<db::Recordset> GetPendingPOs()
{
    return gConn.Query(
        QStringLiteral("SELECT o.PurchaseOrderID, o.PONo, o.PODate, o.Status, COALESCE(p.PartyName, '') AS SupplierName, "
                       "SUM(COALESCE(l.QuantityOrdered, 0)) AS TotalOrdered, "
                       "SUM(COALESCE(l.QuantityReceived, 0)) AS TotalReceived, COALESCE(o.Total, 0) AS POValue "
                       "FROM tbl_PurchaseOrder o "
                       "JOIN tbl_PurchaseOrderLine l ON l.PurchaseOrderID = o.PurchaseOrderID "
                       "LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID AND p.TenantID = o.TenantID "
                       "WHERE o.TenantID = ? AND UPPER(COALESCE(o.Status, '')) IN ('APPROVED', 'PARTIAL', 'POSTED') "
                       "GROUP BY o.PurchaseOrderID, o.PONo, o.PODate, o.Status, p.PartyName, o.Total "
                       "HAVING SUM(COALESCE(l.QuantityOrdered, 0) - COALESCE(l.QuantityReceived, 0)) > 0 "
                       "ORDER BY o.PODate DESC, o.PurchaseOrderID DESC"),
        {gTenantID});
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
