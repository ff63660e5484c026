#include "reports/mdlStockValuation.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryPolicy.h"
#include "reports/mdlCsvExport.h"

namespace mdlStockValuation {

bool Load(const Filter& filter, QList<Row>* rows, QString* error)
{
    rows->clear();
    QVariantList params;
    // The branch narrows the stock joined, not the products listed.
    QString stockJoin = QStringLiteral("LEFT JOIN tbl_Stock s ON s.ProductID = p.ProductID AND s.TenantID = p.TenantID "
                                       "AND COALESCE(s.IsActive, 1) = 1");
    if (filter.branchId > 0) {
        stockJoin += QStringLiteral(" AND s.BranchID = ?");
        params << filter.branchId;
    }
    params << gTenantID;
    QString where = QStringLiteral("p.TenantID = ? AND COALESCE(p.IsActive, 1) = 1");
    if (filter.categoryId > 0) {
        where += QStringLiteral(" AND p.CategoryID = ?");
        params << filter.categoryId;
    }
    const QString sql =
        QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductName, c.CategoryName, "
                       "COALESCE(p.PurchasePrice, p.LastPurchasePrice, 0) AS UnitCost, "
                       "COALESCE(SUM(s.QuantityOnHand), 0) AS Qty FROM tbl_Product p "
                       "LEFT JOIN tbl_Category c ON c.CategoryID = p.CategoryID AND c.TenantID = p.TenantID %1 "
                       "WHERE %2 GROUP BY p.ProductID, p.ProductCode, p.ProductName, c.CategoryName, "
                       "p.PurchasePrice, p.LastPurchasePrice %3 ORDER BY p.ProductName")
            .arg(stockJoin, where,
                 filter.showZero ? QString() : QStringLiteral("HAVING COALESCE(SUM(s.QuantityOnHand), 0) > 0"));
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString category = rs->Text(QStringLiteral("CategoryName"));
        rows->append({rs->Int(QStringLiteral("ProductID")), rs->Text(QStringLiteral("ProductCode")),
                      rs->Text(QStringLiteral("ProductName")),
                      category.isEmpty() ? QStringLiteral("(uncategorized)") : category,
                      rs->Money(QStringLiteral("UnitCost")), rs->Money(QStringLiteral("Qty"))});
    }
    return true;
}

mdlComboData::Source Categories()
{
    return {QStringLiteral("tbl_Category"),
            QStringLiteral("CategoryID"),
            QStringLiteral("CategoryName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1, true}}};
}

QStringList Shown(const Row& row)
{
    return {row.code, row.name, row.category, mdlInventoryPolicy::QuantityText(row.quantity),
            row.unitCost.Format(), row.Value().Format()};
}

QStringList CsvLines(const QList<Row>& rows)
{
    QStringList lines{QStringLiteral("Code,Product Name,Category,Qty On Hand,Unit Cost,Total Value")};
    for (const Row& row : rows)
        lines << mdlCsvExport::ShownLine({row.code, row.name, row.category}, Shown(row).mid(3));
    return lines;
}

} // namespace mdlStockValuation
