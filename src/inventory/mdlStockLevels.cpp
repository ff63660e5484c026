#include "inventory/mdlStockLevels.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/SqlText.h"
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
    row.value = r.Money(QStringLiteral("StockValue"));
    // The stock's own average: its value over what is on hand, or the rows' cost when none is.
    row.cost = row.onHand.IsZero() ? r.Money(QStringLiteral("RowCost"))
                                   : row.value.MulDiv(10000, row.onHand.Raw());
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

// A sum of the product's stock rows (of the branch when one is given), looked up per row.
QString StockSum(const QString& column, const QString& branchStock)
{
    return QStringLiteral("(SELECT SUM(%1) FROM tbl_Stock st WHERE st.TenantID = p.TenantID AND st.ProductID = p.ProductID%2)")
        .arg(column, branchStock);
}

// The product's largest active pack (factor above 1; the lower id of equal ones): its `column`.
QString Pack(const QString& column)
{
    return QStringLiteral("(SELECT %1 FROM tbl_ProductUOM u WHERE u.TenantID = p.TenantID AND u.ProductID = p.ProductID "
                          "AND u.IsActive = 1 AND u.ConversionFactor > 1 ORDER BY u.ConversionFactor DESC, u.ProductUOMID "
                          "LIMIT 1)")
        .arg(column);
}

// A search's rows, few as a rule, in one statement: counted and totalled as the screen's rows
// are made, rather than by a statement of their own before them.
bool LoadFound(const db::WindowedQuery& query, RowsOnDemand<Row>* rows, QString* error, Totals* totals)
{
    auto rs = gConn.Query(QStringLiteral("SELECT %1 %2 ORDER BY %3").arg(query.columns, query.from, query.order),
                          query.columnParams + query.params, error);
    if (!rs)
        return false;
    if (totals) {
        *totals = {};
        for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
            const Row row = ReadRow(r);
            totals->value += row.value;
            totals->belowReorder += row.belowReorder ? 1 : 0;
        }
    }
    *rows = db::RowsOf<Row>(std::move(*rs), ReadRow);
    return true;
}

} // namespace

bool LoadStockLevels(const Filter& filter, RowsOnDemand<Row>* rows, QString* error, Totals* totals)
{
    *rows = {};
    const int reservationBranch = filter.branchID > 0 ? filter.branchID : gBranchID;
    const QString branchStock = filter.branchID > 0 ? QStringLiteral(" AND st.BranchID = ?") : QString();
    QVariantList branchParam;
    if (filter.branchID > 0)
        branchParam << filter.branchID;
    mdlListQuery::Conditions search;
    search.AddIndexedSearch(mdlSearchIndexes::Products(), QStringLiteral("p"), filter.search.trimmed());
    QString searched;
    for (const QString& condition : search.where)
        searched += QStringLiteral(" AND ") + condition;
    const QString products = QStringLiteral(" WHERE p.TenantID = ? AND p.IsActive = 1") + searched;

    // The rows shown are read a window at a time in name order, each product's sums and pack
    // looked up by its id; the count sums every product's stock and reservations once, grouped
    // by product id before the products join them. With a branch only products with stock
    // rows in it are listed.
    db::WindowedQuery query;
    // Stock is counted in the product's unit, which follows its base unit.
    query.columns = QStringLiteral("p.ProductID, p.ProductCode, p.ProductName, p.Category, p.UnitOfMeasure, "
                                   "p.ReorderLevel, (SELECT st.CostPrice FROM tbl_Stock st WHERE st.TenantID = p.TenantID "
                                   "AND st.ProductID = p.ProductID%7 ORDER BY st.StockID LIMIT 1) AS RowCost, %1 AS OnHand, %2 AS ReservedSum, %3 AS AvailableSum, "
                                   "%4 AS StockValue, (SELECT SUM(Quantity) FROM tbl_StockReservation sr "
                                   "WHERE sr.TenantID = p.TenantID AND sr.BranchID = ? AND sr.Status = 'ACTIVE' "
                                   "AND sr.ProductID = p.ProductID) AS Reservations, %5 AS PackCode, %6 AS PackFactor")
                        .arg(StockSum(QStringLiteral("st.QuantityOnHand"), branchStock),
                             StockSum(QStringLiteral("st.QuantityReserved"), branchStock),
                             StockSum(QStringLiteral("st.QuantityAvailable"), branchStock),
                             StockSum(QStringLiteral("st.StockValue"), branchStock), Pack(QStringLiteral("u.UOMCode")),
                             Pack(QStringLiteral("u.ConversionFactor")), branchStock);
    query.columnParams = branchParam + branchParam + branchParam + branchParam + branchParam
        + QVariantList{reservationBranch};
    query.from = QStringLiteral("FROM tbl_Product p") + products;
    query.params = QVariantList{gTenantID} + search.params;
    if (filter.branchID > 0) {
        query.from += QStringLiteral(" AND EXISTS (SELECT 1 FROM tbl_Stock st WHERE st.TenantID = p.TenantID "
                                     "AND st.ProductID = p.ProductID AND st.BranchID = ?)");
        query.params << filter.branchID;
    }
    if (filter.belowReorderOnly) {
        query.from += QStringLiteral(" AND ") + StockSum(QStringLiteral("st.QuantityAvailable"), branchStock)
            + QStringLiteral(" <= p.ReorderLevel");
        query.params << branchParam;
    }
    query.order = TextOrder(QStringLiteral("p.ProductName")) + QStringLiteral(", p.ProductID");

    query.countFrom = QStringLiteral(
                          "FROM tbl_Product p %1 JOIN (SELECT ProductID, SUM(QuantityOnHand) AS OnHand, "
                          "SUM(QuantityReserved) AS ReservedSum, SUM(QuantityAvailable) AS AvailableSum, "
                          "SUM(StockValue) AS StockValue FROM tbl_Stock st WHERE TenantID = ?%2 GROUP BY ProductID) s "
                          "ON s.ProductID = p.ProductID LEFT JOIN (SELECT ProductID, SUM(Quantity) AS Reservations "
                          "FROM tbl_StockReservation WHERE TenantID = ? AND BranchID = ? AND Status = 'ACTIVE' "
                          "GROUP BY ProductID) r ON r.ProductID = p.ProductID")
                          .arg(filter.branchID > 0 ? QStringLiteral("INNER") : QStringLiteral("LEFT"), branchStock)
        + products;
    query.countParams = QVariantList{gTenantID} + branchParam + QVariantList{gTenantID, reservationBranch, gTenantID}
        + search.params;
    if (filter.belowReorderOnly)
        query.countFrom += QStringLiteral(" AND s.AvailableSum <= p.ReorderLevel");
    // The available shown, as ReadRow takes it: after the reservations when they promise more
    // than the rows hold back.
    const QString reservations = QStringLiteral("COALESCE(r.Reservations, 0)");
    const QString available = QStringLiteral("CASE WHEN %1 > COALESCE(s.ReservedSum, 0) THEN %2 "
                                             "ELSE COALESCE(s.AvailableSum, 0) END")
                                  .arg(reservations, db::HalfEvenWhole(QStringLiteral("COALESCE(s.OnHand, 0) - ") + reservations));
    query.totals = QStringLiteral("SUM(s.StockValue) AS StockValue, "
                                  "SUM(CASE WHEN COALESCE(p.ReorderLevel, 0) >= %1 THEN 1 ELSE 0 END) AS BelowReorder")
                       .arg(available);
    if (!search.where.isEmpty())
        return LoadFound(query, rows, error, totals);
    db::Recordset counted;
    if (!db::WindowedRowsOf<Row>(std::move(query), ReadRow, rows, error, &counted))
        return false;
    if (totals) {
        totals->value = counted.Money(QStringLiteral("StockValue"));
        totals->belowReorder = counted.Int(QStringLiteral("BelowReorder"));
    }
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
