/*
 * Builds a one-line text from the newest purchase order line of a product, optionally narrowed to
 * one supplier, with a single query whose condition and parameters grow together.
 */
#include "purchasing/mdlLastPurchaseHint.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlListRows.h"

namespace mdlLastPurchaseHint {

QString GetLastPurchaseHint(int productID, int supplierID)
{
    if (productID <= 0)
        return {};
    QVariantList params{productID, gTenantID};
    QString supplierCondition;
    // The supplier placeholder comes last in the WHERE clause, so its value must be appended after
    // the product and tenant.
    if (supplierID > 0) {
        supplierCondition = QStringLiteral(" AND o.SupplierID = ?");
        params << supplierID;
    }
    // Orders of the same date are ranked by the higher order id. An order without a status still
    // counts, as null is read as an empty text.
    auto rs = gConn.Query(QStringLiteral("SELECT o.PODate, o.PONo, l.QuantityOrdered, l.UnitPrice, "
                                         "COALESCE(p.PartyName, '') AS SupplierName FROM tbl_PurchaseOrderLine l "
                                         "JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = l.PurchaseOrderID "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID AND p.TenantID = o.TenantID "
                                         "WHERE l.ProductID = ? AND o.TenantID = ? "
                                         "AND UPPER(COALESCE(o.Status, '')) NOT IN ('VOID', 'CANCELLED')%1 "
                                         "ORDER BY o.PODate DESC, o.PurchaseOrderID DESC LIMIT 1")
                              .arg(supplierCondition),
                          params);
    if (!rs || rs->Eof())
        return {};
    // With a supplier given the result reads like "Last purchase from this supplier: 2026-03-01
    // Qty 5 @ 12.50  (PUR-2026-00003)".
    QString hint = (supplierID >= 1 ? QStringLiteral("Last purchase from this supplier:")
                                    : QStringLiteral("Last purchase:"))
                   + QStringLiteral(" ") + rs->Date(QStringLiteral("PODate")).toString(QStringLiteral("yyyy-MM-dd"))
                   + QStringLiteral("  Qty ")
                   + mdlListRows::UpToTwo(rs->Money(QStringLiteral("QuantityOrdered")))
                   + QStringLiteral(" @ ") + rs->Money(QStringLiteral("UnitPrice")).Format();
    const QString supplier = rs->Text(QStringLiteral("SupplierName"));
    // The left join keeps orders whose party is not found; their name is empty and the "from" part
    // is dropped.
    if (supplierID <= 0 && !supplier.isEmpty())
        hint += QStringLiteral(" from ") + supplier;
    return hint + QStringLiteral("  (") + rs->Text(QStringLiteral("PONo")) + QStringLiteral(")");
}

} // namespace mdlLastPurchaseHint
