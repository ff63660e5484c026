#include "reports/mdlStockValuation.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryPolicy.h"
#include "services/mdlCsvExport.h"

namespace mdlStockValuation {

bool Load(const Filter& filter, QList<Row>* rows, QString* error)
{
    rows->clear();
    // The stock is summed per product first, then the products join the sums: grouping the
    // joined rows by the product's columns cost a pass over every stock row with its product.
    // The branch narrows the stock summed, not the products listed. A row without a mark counts
    // as active, said as two plain tests: PostgreSQL guesses a COALESCE's share of the rows, took
    // a few hundred for 300,000, and summed them in a hash spilled to disk.
    QVariantList params{gTenantID};
    QString stock = QStringLiteral("SELECT ProductID, SUM(QuantityOnHand) AS Qty, SUM(StockValue) AS StockValue FROM tbl_Stock "
                                   "WHERE TenantID = ? AND (IsActive = 1 OR IsActive IS NULL)");
    if (filter.branchId > 0) {
        stock += QStringLiteral(" AND BranchID = ?");
        params << filter.branchId;
    }
    params << gTenantID;
    QString where = QStringLiteral("p.TenantID = ? AND (p.IsActive = 1 OR p.IsActive IS NULL)");
    if (filter.categoryId > 0) {
        where += QStringLiteral(" AND p.CategoryID = ?");
        params << filter.categoryId;
    }
    if (!filter.showZero)
        where += QStringLiteral(" AND s.Qty > 0");
    const QString sql =
        QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductName, c.CategoryName, "
                       "COALESCE(s.StockValue, 0) AS StockValue, COALESCE(s.Qty, 0) AS Qty FROM tbl_Product p "
                       "LEFT JOIN tbl_Category c ON c.CategoryID = p.CategoryID AND c.TenantID = p.TenantID "
                       "LEFT JOIN (%1 GROUP BY ProductID) s ON s.ProductID = p.ProductID "
                       "WHERE %2 ORDER BY %3")
            .arg(stock, where, TextOrder(QStringLiteral("p.ProductName")));
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString category = rs->Text(QStringLiteral("CategoryName"));
        rows->append({rs->Int(QStringLiteral("ProductID")), rs->Text(QStringLiteral("ProductCode")),
                      rs->Text(QStringLiteral("ProductName")),
                      category.isEmpty() ? QStringLiteral("(uncategorized)") : category,
                      rs->Money(QStringLiteral("Qty")), rs->Money(QStringLiteral("StockValue"))});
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
            row.UnitCost().Format(), row.Value().Format()};
}

QStringList CsvLines(const QList<Row>& rows)
{
    QStringList lines{QStringLiteral("Code,Product Name,Category,Qty On Hand,Unit Cost,Total Value")};
    for (const Row& row : rows)
        lines << mdlCsvExport::ShownLine({row.code, row.name, row.category}, Shown(row).mid(3));
    return lines;
}

} // namespace mdlStockValuation
