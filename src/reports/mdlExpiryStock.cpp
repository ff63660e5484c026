/*
 * Lists stock that has expired or will expire within a number of days, with its quantity and value
 * totals. QueryOf describes the query in pieces (columns, source, order and totals) and Load hands
 * it to WindowedRowsOf together with the function that makes a row. Both work from the same given
 * day, so the dates selected and the days left agree.
 */
#include "reports/mdlExpiryStock.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlInventoryReportLoaders.h"

namespace mdlExpiryStock {

namespace {

db::WindowedQuery QueryOf(List list, int days, int productId, int categoryId, const QDate& today)
{
    db::WindowedQuery q;
    q.columns = QStringLiteral("COALESCE(p.ProductCode, '') AS ProductCode, COALESCE(p.ProductName, '') AS ProductName, "
                               "COALESCE(b.BranchName, '') AS BranchName, COALESCE(s.BatchCode, '') AS BatchCode, "
                               "s.ExpiryDate, s.QuantityOnHand, s.StockValue, COALESCE(p.UnitOfMeasure, '') AS Unit");
    // Each condition adds its value right after its text, and the report filter gets the same list
    // last, so the values stay in the order of the question marks.
    QString where = QStringLiteral("s.TenantID = ? AND s.QuantityOnHand > 0 AND s.ExpiryDate IS NOT NULL");
    q.params << gTenantID;
    // Stock expiring today is not yet expired. With today 2024-05-10 and 30 days, the near list
    // runs from 2024-05-10 to 2024-06-09, both included.
    if (list == List::Expired) {
        where += QStringLiteral(" AND s.ExpiryDate < ?");
        q.params << db::DateText(today);
    } else {
        where += QStringLiteral(" AND s.ExpiryDate >= ? AND s.ExpiryDate <= ?");
        q.params << db::DateText(today) << db::DateText(today.addDays(days));
    }
    where += mdlInventoryReportLoaders::BuildReportFilter(productId, categoryId, &q.params);
    q.from = QStringLiteral("FROM tbl_Stock s JOIN tbl_Product p ON p.ProductID = s.ProductID AND p.TenantID = s.TenantID "
                            "LEFT JOIN tbl_Branch b ON b.BranchID = s.BranchID AND b.TenantID = s.TenantID WHERE ")
        + where;
    // The stock id settles equal expiry dates, which keeps the order fixed.
    q.order = QStringLiteral("s.ExpiryDate, s.StockID");
    // Load reads the totals back by these two names.
    q.totals = QStringLiteral("SUM(s.QuantityOnHand) AS Quantity, SUM(s.StockValue) AS StockValue");
    return q;
}

} // namespace

QStringList ListNames()
{
    return {QStringLiteral("Near-Expiry Stock"), QStringLiteral("Expired Stock")};
}

// The titles follow the order of the cells made in Load.
QStringList ColumnTitles()
{
    return {QStringLiteral("Code"),   QStringLiteral("Product"),  QStringLiteral("Branch"),
            QStringLiteral("Batch"),  QStringLiteral("Expiry"),   QStringLiteral("Days Left"),
            QStringLiteral("Qty"),    QStringLiteral("Unit"),     QStringLiteral("Value")};
}

bool Load(List list, int days, int productId, int categoryId, Rows* out, QString* error, const QDate& today)
{
    db::Recordset counted;
    // Holds its own copy of the day, so it does not depend on the caller's date. An expiry three
    // days ago gives -3 days left and sets the row's flag; an expiry today gives 0 and does not.
    const auto make = [today](const db::Recordset& r) {
        const QDate expiry = r.Date(QStringLiteral("ExpiryDate"));
        const qint64 left = today.daysTo(expiry);
        return Row{{r.Text(QStringLiteral("ProductCode")), r.Text(QStringLiteral("ProductName")),
                    r.Text(QStringLiteral("BranchName")), r.Text(QStringLiteral("BatchCode")),
                    expiry.toString(QStringLiteral("yyyy-MM-dd")), QString::number(left),
                    r.Money(QStringLiteral("QuantityOnHand")).Format(), r.Text(QStringLiteral("Unit")),
                    r.Money(QStringLiteral("StockValue")).Format()},
                   left < 0};
    };
    // On failure the function returns before the quantity and value in the output are touched.
    if (!db::WindowedRowsOf(QueryOf(list, days, productId, categoryId, today), make, &out->rows, error, &counted))
        return false;
    out->quantity = counted.Money(QStringLiteral("Quantity"));
    out->value = counted.Money(QStringLiteral("StockValue"));
    return true;
}

} // namespace mdlExpiryStock
