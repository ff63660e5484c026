#include "inventory/mdlStockLevels.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryPolicy.h"
#include "ledger/mdlListQuery.h"

namespace mdlStockLevels {

namespace {

// The pack shown beside the on-hand quantity: the product's active unit with the
// largest factor above 1.
QString PackColumn(const char* column)
{
    return QStringLiteral("(SELECT u.%1 FROM tbl_ProductUOM u WHERE u.TenantID = p.TenantID AND u.ProductID = p.ProductID "
                          "AND u.IsActive = 1 AND u.ConversionFactor > 1 ORDER BY u.ConversionFactor DESC LIMIT 1)")
        .arg(QLatin1String(column));
}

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

bool LoadStockLevels(const Filter& filter, QList<Row>* rows, QString* error)
{
    rows->clear();
    const int reservationBranch = filter.branchID > 0 ? filter.branchID : gBranchID;
    QString sql = QStringLiteral(
                      "SELECT p.ProductID, p.ProductCode, p.ProductName, p.Category, p.UnitOfMeasure, p.ReorderLevel, "
                      "p.CostPrice, SUM(s.QuantityOnHand) AS OnHand, SUM(s.QuantityReserved) AS ReservedSum, "
                      "SUM(s.QuantityAvailable) AS AvailableSum, SUM(s.StockValue) AS StockValue, "
                      "(SELECT SUM(r.Quantity) FROM tbl_StockReservation r WHERE r.TenantID = p.TenantID "
                      "AND r.BranchID = ? AND r.ProductID = p.ProductID AND r.Status = 'ACTIVE') AS Reservations, "
                      "%1 AS PackCode, %2 AS PackFactor "
                      "FROM tbl_Product p LEFT JOIN tbl_Stock s ON s.ProductID = p.ProductID AND s.TenantID = p.TenantID "
                      "WHERE p.TenantID = ? AND p.IsActive = 1")
                      .arg(PackColumn("UOMCode"), PackColumn("ConversionFactor"));
    QVariantList params{reservationBranch, gTenantID};
    // On the joined rows: a product without stock in the branch drops out.
    if (filter.branchID > 0) {
        sql += QStringLiteral(" AND s.BranchID = ?");
        params << filter.branchID;
    }
    mdlListQuery::Conditions search;
    search.AddSearch({QStringLiteral("p.ProductCode"), QStringLiteral("p.ProductName")}, filter.search.trimmed());
    for (const QString& condition : search.where)
        sql += QStringLiteral(" AND ") + condition;
    params << search.params;
    sql += QStringLiteral(" GROUP BY p.TenantID, p.ProductID, p.ProductCode, p.ProductName, p.Category, "
                          "p.UnitOfMeasure, p.ReorderLevel, p.CostPrice");
    if (filter.belowReorderOnly)
        sql += QStringLiteral(" HAVING SUM(s.QuantityAvailable) <= p.ReorderLevel");
    sql += QStringLiteral(" ORDER BY p.ProductName, p.ProductID");
    const std::optional<db::Recordset> rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    rows->reserve(rs->RecordCount());
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows->append(ReadRow(r));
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
