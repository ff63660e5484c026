/*
 * Ranks products by what they sold in a period, net of refunds and credit notes, and turns the
 * rows into display and CSV text. Load joins three kinds of line into one set, sums it per product
 * and lets the database sort and limit it. Shown formats one row, and CsvLines builds on Shown, so
 * screen and export carry the same number texts.
 */
#include "reports/mdlTopSelling.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryPolicy.h"
#include "reports/mdlReportQuery.h"
#include "services/mdlCsvExport.h"

namespace mdlTopSelling {

namespace {

// A NULL PurchasePrice falls back to LastPurchasePrice and then to 0, while a stored price of 0 is
// kept. The price is the one on the product row when the report runs. Returned quantities are
// negative, so 10 sold and 2 returned at a price of 5 cost 40. The aliases l and p must exist in
// the statement that uses this.
const QString kCost = QStringLiteral("SUM(l.Quantity * COALESCE(p.PurchasePrice, p.LastPurchasePrice, 0))");

QString OrderExpression(SortBy sortBy)
{
    switch (sortBy) {
    case SortBy::Quantity:
        return QStringLiteral("SUM(l.Quantity)");
    case SortBy::Margin:
        return QStringLiteral("SUM(l.LineAmount) - ") + kCost;
    case SortBy::MarginPercent:
        // Revenue of 200 and cost of 150 sort as 25. Without positive revenue the value is 0,
        // which avoids dividing by zero and agrees with Load, which computes no percentage there.
        return QStringLiteral("CASE WHEN SUM(l.LineAmount) > 0 THEN (SUM(l.LineAmount) - %1) * 100.0 / "
                              "SUM(l.LineAmount) ELSE 0 END")
            .arg(kCost);
    case SortBy::Revenue:
        break;
    }
    return QStringLiteral("SUM(l.LineAmount)");
}

} // namespace

bool Load(const Filter& filter, QList<Row>* rows, QString* error)
{
    // Cleared before anything can fail, so a false result leaves no rows of an earlier call.
    rows->clear();
    // A shop sells on invoices and at the till: both kinds of line count, as the sales register's, less
    // what the till refunded and credit notes took back, each on its own day.
    const mdlReportQuery::Range period = mdlReportQuery::Range::Period(filter.from, filter.to);
    // The list must grow in the order of the placeholders: tenant and period for invoices, till
    // and credit notes in turn, then the tenant for the product join, and the limit last. Each
    // RangeSql call therefore has to stay between its two tenants.
    QVariantList params{gTenantID};
    const QString invoiced = mdlReportQuery::RangeSql(QStringLiteral("i.InvoiceDate"), period, &params);
    params << gTenantID;
    const QString tilled = mdlReportQuery::RangeSql(QStringLiteral("t.TransactionDate"), period, &params);
    params << gTenantID;
    const QString credited = mdlReportQuery::RangeSql(QStringLiteral("n.CreditDate"), period, &params);
    params << gTenantID;
    // Five invoiced, one refunded at the till and one credited give a quantity of 3. A NULL
    // IsRefund counts as a sale, and a NULL credit note status is made '' because NOT IN would
    // otherwise reject it. HAVING drops a product only when quantity and amount both come to zero,
    // so goods taken back for less than they sold for still show.
    QString sql = QStringLiteral(
                      "SELECT p.ProductCode, p.ProductName, c.CategoryName, SUM(l.Quantity) AS Qty, "
                      "SUM(l.LineAmount) AS Revenue, %1 AS Cost FROM ("
                      "SELECT il.ProductID, il.Quantity, il.LineAmount FROM tbl_SalesInvoiceLine il "
                      "JOIN tbl_SalesInvoice i ON i.InvoiceID = il.InvoiceID "
                      "WHERE i.TenantID = ? AND i.Status = 'POSTED' AND %2 UNION ALL "
                      "SELECT tl.ProductID, CASE WHEN COALESCE(t.IsRefund, 0) = 0 THEN tl.Quantity ELSE -tl.Quantity END, "
                      "CASE WHEN COALESCE(t.IsRefund, 0) = 0 THEN tl.LineAmount ELSE -tl.LineAmount END "
                      "FROM tbl_POSTransactionLine tl JOIN tbl_POSTransaction t ON t.TransactionID = tl.TransactionID "
                      "WHERE t.TenantID = ? AND t.Status = 'COMPLETED' AND %3 UNION ALL "
                      "SELECT nl.ProductID, -nl.Quantity, -nl.LineAmount FROM tbl_CreditNoteLine nl "
                      "JOIN tbl_CreditNote n ON n.CreditNoteID = nl.CreditNoteID WHERE n.TenantID = ? "
                      "AND UPPER(COALESCE(n.Status, '')) NOT IN ('VOID', 'CANCELLED') AND %4) l "
                      "JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = ? "
                      "LEFT JOIN tbl_Category c ON c.CategoryID = p.CategoryID "
                      "GROUP BY p.ProductCode, p.ProductName, c.CategoryName "
                      "HAVING SUM(l.Quantity) <> 0 OR SUM(l.LineAmount) <> 0 ORDER BY %5 DESC")
                      .arg(kCost, invoiced, tilled, credited, OrderExpression(filter.sortBy));
    // A limit of 0 or less returns every product.
    if (filter.limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        params << filter.limit;
    }
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        Row row{rs->Text(QStringLiteral("ProductCode")), rs->Text(QStringLiteral("ProductName")),
                rs->Text(QStringLiteral("CategoryName")), rs->Money(QStringLiteral("Qty")),
                rs->Money(QStringLiteral("Revenue")), rs->Money(QStringLiteral("Cost")), {}, {}};
        row.margin = row.revenue - row.cost;
        // Revenue of 200 with a margin of 50 gives 25. At zero or negative revenue the percentage
        // keeps its default.
        if (row.revenue > Currency())
            row.marginPercent = Currency::FromDouble(row.margin.ToDouble() * 100.0 / row.revenue.ToDouble());
        rows->append(row);
    }
    return true;
}

// The three text columns must stay in front, as CsvLines cuts them off by position.
QStringList Shown(const Row& row)
{
    return {row.code,
            row.name,
            row.category,
            mdlInventoryPolicy::QuantityText(row.quantity),
            row.revenue.Format(),
            row.cost.Format(),
            row.margin.Format(),
            row.marginPercent.ToString(1) + QLatin1Char('%')};
}

QStringList CsvLines(const QList<Row>& rows)
{
    QStringList lines{QStringLiteral("Code,Product Name,Category,Qty Sold,Revenue,Cost,Margin,Margin %")};
    for (const Row& row : rows)
        lines << mdlCsvExport::ShownLine({row.code, row.name, row.category}, Shown(row).mid(3));
    return lines;
}

} // namespace mdlTopSelling
