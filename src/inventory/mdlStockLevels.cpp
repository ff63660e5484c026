#include "inventory/mdlStockLevels.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryPolicy.h"
#include "ledger/mdlListQuery.h"

namespace mdlStockLevels {

namespace {

Row ReadRow(const db::Recordset& r)
{
    Row row;
    row.productID = r.Int(QStringLiteral("ProductID"));
    row.code = r.Text(QStringLiteral("ProductCode"));
    row.name = r.Text(QStringLiteral("ProductName"));
    row.category = r.Text(QStringLiteral("Category"));
    row.unit = r.Text(QStringLiteral("UnitOfMeasure"));
    row.onHand = r.Money(QStringLiteral("OnHand"));
    row.reorderLevel = r.Money(QStringLiteral("ReorderLevel"));
    row.cost = r.Money(QStringLiteral("CostPrice"));
    row.value = r.Money(QStringLiteral("StockValue"));
    row.onHandText = mdlInventoryPolicy::FormatWithPack(row.onHand, row.unit, r.Text(QStringLiteral("PackCode")),
                                                        r.Text(QStringLiteral("PackFactor")));
    const Currency reservations = r.Money(QStringLiteral("Reservations"));
    const Currency reservedSum = r.Money(QStringLiteral("ReservedSum"));
    // Reservations live apart from the stock rows; when they promise more than the rows
    // hold back, the list shows what is left after them, to the nearest whole unit.
    if (reservations > reservedSum) {
        row.reserved = reservations;
        row.available = (row.onHand - reservations).Round(0, Currency::Rounding::HalfEven);
    } else {
        row.reserved = reservedSum;
        row.available = r.Money(QStringLiteral("AvailableSum"));
    }
    row.belowReorder = row.reorderLevel >= row.available;
    return row;
}

} // namespace

bool LoadStockLevels(const Filter& filter, RowsOnDemand<Row>* rows, QString* error)
{
    *rows = {};
    const int reservationBranch = filter.branchID > 0 ? filter.branchID : gBranchID;
    // Stock and reservations are summed by product id, and each product's pack picked, before
    // the products join them: one pass over each table in place of a grouping by the
    // products' names and a look-up per product. The pack is the active unit with the largest
    // factor above 1. With a branch the stock join is inner: a product without stock in the
    // branch drops out.
    const QString branchStock = filter.branchID > 0 ? QStringLiteral(" AND BranchID = ?") : QString();
    QString sql = QStringLiteral(
                      "SELECT p.ProductID, p.ProductCode, p.ProductName, p.Category, p.UnitOfMeasure, p.ReorderLevel, "
                      "p.CostPrice, s.OnHand, s.ReservedSum, s.AvailableSum, s.StockValue, r.Reservations, "
                      "u.PackCode, u.PackFactor FROM tbl_Product p "
                      "%1 JOIN (SELECT ProductID, SUM(QuantityOnHand) AS OnHand, SUM(QuantityReserved) AS ReservedSum, "
                      "SUM(QuantityAvailable) AS AvailableSum, SUM(StockValue) AS StockValue FROM tbl_Stock "
                      "WHERE TenantID = ?%2 GROUP BY ProductID) s ON s.ProductID = p.ProductID "
                      "LEFT JOIN (SELECT ProductID, SUM(Quantity) AS Reservations FROM tbl_StockReservation "
                      "WHERE TenantID = ? AND BranchID = ? AND Status = 'ACTIVE' GROUP BY ProductID) r "
                      "ON r.ProductID = p.ProductID "
                      "LEFT JOIN (SELECT ProductID, UOMCode AS PackCode, ConversionFactor AS PackFactor, "
                      "ROW_NUMBER() OVER (PARTITION BY ProductID ORDER BY ConversionFactor DESC, ProductUOMID) AS PackRank "
                      "FROM tbl_ProductUOM WHERE TenantID = ? AND IsActive = 1 AND ConversionFactor > 1) u "
                      "ON u.ProductID = p.ProductID AND u.PackRank = 1 WHERE p.TenantID = ? AND p.IsActive = 1")
                      .arg(filter.branchID > 0 ? QStringLiteral("INNER") : QStringLiteral("LEFT"), branchStock);
    QVariantList params{gTenantID};
    if (filter.branchID > 0)
        params << filter.branchID;
    params << gTenantID << reservationBranch << gTenantID << gTenantID;
    mdlListQuery::Conditions search;
    search.AddSearch({QStringLiteral("p.ProductCode"), QStringLiteral("p.ProductName")}, filter.search.trimmed());
    for (const QString& condition : search.where)
        sql += QStringLiteral(" AND ") + condition;
    params << search.params;
    if (filter.belowReorderOnly)
        sql += QStringLiteral(" AND s.AvailableSum <= p.ReorderLevel");
    sql += QStringLiteral(" ORDER BY %1, p.ProductID").arg(TextOrder(QStringLiteral("p.ProductName")));
    std::optional<db::Recordset> rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    *rows = db::RowsOf<Row>(std::move(*rs), ReadRow);
    return true;
}

bool CheckDestination(int destinationBranchID, QString* branchName, QString* refusal)
{
    if (destinationBranchID == gBranchID) {
        *refusal = QStringLiteral("Source and destination branches are the same");
        return false;
    }
    const std::optional<db::Recordset> rs =
        gConn.Query(QStringLiteral("SELECT BranchName FROM tbl_Branch WHERE BranchID = ? AND TenantID = ? "
                                   "AND IsActive = 1"),
                    {destinationBranchID, gTenantID}, refusal);
    if (!rs)
        return false;
    if (rs->Eof()) {
        *refusal = QStringLiteral("Invalid branch ID");
        return false;
    }
    *branchName = rs->Text(QStringLiteral("BranchName"));
    return true;
}

bool CheckTransferQuantity(Currency quantity, Currency available, QString* refusal)
{
    if (quantity <= available)
        return true;
    *refusal = QStringLiteral("Cannot transfer more than available stock (%1)")
                   .arg(mdlInventoryPolicy::QuantityText(available));
    return false;
}

} // namespace mdlStockLevels
