#include "reports/mdlInventoryReportLoaders.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "core/db/RecordsetRows.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "reports/mdlReportQuery.h"
#include <QLocale>

namespace mdlInventoryReportLoaders {

namespace {

// `sums` of every stock row of the product (the current quantity: SUM(QuantityAvailable) AS Qty),
// summed per product in one pass before the products join them, as q (a look-up per product
// cost more). `inStockOnly`: only products whose current quantity is above 0 join, the others
// leaving the pass before they do.
QString StockSums(const char* sums, bool inStockOnly = false)
{
    return QStringLiteral("%1JOIN (SELECT ProductID, %2 FROM tbl_Stock WHERE TenantID = ? GROUP BY ProductID%3) q "
                          "ON q.ProductID = p.ProductID")
        .arg(inStockOnly ? QString() : QStringLiteral("LEFT "), QLatin1String(sums),
             inStockOnly ? QStringLiteral(" HAVING SUM(QuantityAvailable) > 0") : QString());
}

const char* const kQuantity = "SUM(QuantityAvailable) AS Qty";

// Both layouts of a movement: the newer column, else the older one.
const QString kMovedAt = QStringLiteral("COALESCE(sl.MovementDate, sl.TransactionDate)");
const QString kMoveType = QStringLiteral("COALESCE(sl.MovementType, sl.TransactionType)");

QString Amount(const Currency& value)
{
    return value.Format();
}

Currency Times(const Currency& price, const Currency& quantity)
{
    return price.MulDiv(quantity.Raw(), 10000);
}

// The tenant's active products with their quantity (as Qty) and `extra` columns, narrowed by
// the filter and `condition` (over the product columns and Qty), in `order`.
std::optional<db::Recordset> ProductQuery(const Filter& filter, const QString& extra, const QString& condition,
                                          const QString& order, QString* error)
{
    QVariantList all{gTenantID, gTenantID};
    const QString narrowed = BuildReportFilter(filter.productId, filter.categoryId, &all);
    return gConn.Query(QStringLiteral("SELECT * FROM (SELECT p.ProductID, COALESCE(p.ProductCode, '') AS ProductCode, "
                                      "COALESCE(p.ProductName, '') AS ProductName, COALESCE(p.Category, '') AS Category, "
                                      "COALESCE(p.UnitOfMeasure, '') AS UnitOfMeasure, "
                                      "COALESCE(p.PurchasePrice, 0) AS PurchasePrice, "
                                      "COALESCE(p.SalesPrice, 0) AS SalesPrice, "
                                      "COALESCE(p.ReorderLevel, 0) AS ReorderLevel, COALESCE(p.MinStock, 0) AS MinStock, "
                                      "COALESCE(p.MaxStock, 0) AS MaxStock, COALESCE(q.Qty, 0) AS Qty%2 "
                                      "FROM tbl_Product p %1 "
                                      "WHERE p.TenantID = ? AND p.IsActive = 1%3) x%4 ORDER BY %5")
                           .arg(StockSums(kQuantity), extra, narrowed, condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition,
                                order),
                       all, error);
}

// A product's text column as shown: empty when the row holds none.
QString Cell(const db::Recordset& rs, const char* field)
{
    return rs.Text(QString::fromLatin1(field));
}

// A sum of product w's stock rows, looked up by its id for a window's rows alone.
QString StockSumOf(const char* column, const char* alias)
{
    return QStringLiteral(", (SELECT SUM(s.%1) FROM tbl_Stock s WHERE s.ProductID = w.ProductID "
                          "AND s.TenantID = w.TenantID) AS %2")
        .arg(QLatin1String(column), QLatin1String(alias));
}

// A product report read a window at a time: the tenant's active products of the filter, in name
// order (SQLite reads them from its name index, nothing sorted). With `inStock` only those whose
// current quantity is above 0, and only those `kept` keeps (a condition over p with its values).
// The count and total are read in one grouped pass over the stock, its `sums` per product as q;
// a window of in-stock products looks each one's quantity up by its id.
// `shown` adds what a row shows beyond the product's columns, looked up for the window's rows
// alone; `total`, a row's amount over p and q, is summed beside the count as Total.
struct ProductList {
    const char* sums;
    bool inStock = false;
    std::function<QString(QVariantList* params)> kept;
    QString shown;
    QString total;
};

template <class Make>
bool LoadProductWindows(const Filter& filter, const ProductList& list, Make make, Report* report, db::Recordset* counted,
                        QString* error)
{
    QVariantList narrowedParams;
    const QString narrowed = BuildReportFilter(filter.productId, filter.categoryId, &narrowedParams);
    const QString products = QStringLiteral(" WHERE p.TenantID = ? AND p.IsActive = 1") + narrowed;
    db::WindowedQuery query;
    query.columns = QStringLiteral("p.ProductID, p.TenantID, p.ProductCode, p.ProductName, p.Category, p.UnitOfMeasure, "
                                   "p.PurchasePrice, p.SalesPrice, p.ReorderLevel, p.MinStock, p.MaxStock");
    query.from = QStringLiteral("FROM tbl_Product p") + products;
    query.params = QVariantList{gTenantID} + narrowedParams;
    // Products out of stock leave the grouped pass before they join: fewer rows joined and sorted.
    query.countFrom = QStringLiteral("FROM tbl_Product p ") + StockSums(list.sums, list.inStock) + products;
    query.countParams = QVariantList{gTenantID, gTenantID} + narrowedParams;
    if (list.inStock)
        query.from += QStringLiteral(" AND (SELECT SUM(s.QuantityAvailable) FROM tbl_Stock s "
                                     "WHERE s.ProductID = p.ProductID AND s.TenantID = p.TenantID) > 0");
    if (list.kept) {
        query.from += QStringLiteral(" AND ") + list.kept(&query.params);
        query.countFrom += QStringLiteral(" AND ") + list.kept(&query.countParams);
    }
    // PostgreSQL sorts the names whatever it reads them by, and there the sums of one pass cost
    // less than a look-up for every product: the first window reads that pass with the count.
    const bool countedInWindow = list.inStock && gConn.GetBackend() == db::Backend::PostgreSQL;
    if (countedInWindow) {
        query.from = query.countFrom;
        query.params = query.countParams;
        query.countedInFirstWindow = true;
    }
    if (!list.total.isEmpty())
        query.totals = QStringLiteral("SUM(%1)%2 AS Total")
                           .arg(list.total, countedInWindow ? QStringLiteral(" OVER ()") : QString());
    // Names alone, no table prefix: the window's outer statement orders its rows (w) alike.
    const QString name = TextOrder(QStringLiteral("ProductName"));
    query.order = name + QStringLiteral(" NULLS FIRST, ProductID");
    query.orderLastFirst = name + QStringLiteral(" DESC NULLS LAST, ProductID DESC");
    query.shown = QStringLiteral("w.*") + list.shown;
    return db::WindowedRowsOf<Row>(std::move(query), make, &report->rows, error, counted);
}

Row ValuationRow(const db::Recordset& rs)
{
    // What the stock rows hold and are worth; the cost is their average.
    const Currency qty = rs.Money(QStringLiteral("OnHand"));
    const Currency value = rs.Money(QStringLiteral("StockValue"));
    const Currency cost = qty.IsZero() ? Currency() : value.MulDiv(10000, qty.Raw());
    const Currency sale = rs.Money(QStringLiteral("SalesPrice"));
    return {{Cell(rs, "ProductCode"), Cell(rs, "ProductName"), Cell(rs, "Category"), Cell(rs, "UnitOfMeasure"), Amount(qty),
             Amount(cost), Amount(value), Amount(sale), Amount(Times(sale, qty))},
            qty <= Currency() ? Mark::Grey : Mark::None};
}

bool LoadValuation(const Filter& filter, Report* report, QString* error)
{
    db::Recordset count;
    const QString shown = StockSumOf("QuantityOnHand", "OnHand") + StockSumOf("StockValue", "StockValue");
    if (!LoadProductWindows(filter, {"SUM(StockValue) AS StockValue", false, {}, shown, QStringLiteral("q.StockValue")},
                            ValuationRow, report, &count, error))
        return false;
    report->countCaption = CountCaption(report->rows.size(), "products");
    report->totalCaption = QStringLiteral("Total Stock Value: ") + Amount(count.Money(QStringLiteral("Total")));
    return true;
}

bool LoadReorderAlerts(const Filter& filter, Report* report, QString* error)
{
    // The latest order date of the product, in the same statement.
    auto rs = ProductQuery(filter,
                           QStringLiteral(", (SELECT MAX(o.PODate) FROM tbl_PurchaseOrderLine ol "
                                          "JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = ol.PurchaseOrderID "
                                          "WHERE ol.ProductID = p.ProductID AND o.TenantID = p.TenantID) AS LastPODate"),
                           QStringLiteral("Qty <= ReorderLevel"),
                           QStringLiteral("Qty - ReorderLevel, ") + TextOrder(QStringLiteral("ProductName")), error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency qty = rs->Money(QStringLiteral("Qty"));
        const Currency toOrder = rs->Money(QStringLiteral("MaxStock")) - qty;
        const QDate lastOrder = rs->Date(QStringLiteral("LastPODate"));
        report->rows.append({{rs->Text(QStringLiteral("ProductCode")), rs->Text(QStringLiteral("ProductName")),
                              rs->Text(QStringLiteral("Category")), Amount(qty),
                              Amount(rs->Money(QStringLiteral("ReorderLevel"))),
                              Amount(rs->Money(QStringLiteral("MinStock"))),
                              Amount(toOrder < Currency() ? Currency() : toOrder),
                              lastOrder.isValid() ? lastOrder.toString(QStringLiteral("yyyy-MM-dd")) : QString()},
                             qty <= Currency() ? Mark::Red : Mark::None});
    }
    report->countCaption = CountCaption(report->rows.size(), "items at/below reorder level");
    report->totalCaption = QStringLiteral("Action required");
    return true;
}

// "yyyy-MM-dd HH:mm" of a stored time. A stored text is cut rather than parsed and formatted
// again: a month of movements is tens of thousands of rows.
QString ShownMinute(const db::Recordset& rs, const QString& field)
{
    QString text = rs.Text(field);
    const auto at = [&text](qsizetype i, char c) { return text.at(i) == QLatin1Char(c); };
    if (text.size() >= 16 && at(4, '-') && at(7, '-') && (at(10, ' ') || at(10, 'T')) && at(13, ':')) {
        text.truncate(16);
        text[10] = QLatin1Char(' ');
        return text;
    }
    return rs.DateTime(field).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

Row MovementRow(const db::Recordset& rs)
{
    const QString type = rs.Text(QStringLiteral("MovementType"));
    const auto is = [&type](QLatin1StringView word) { return type.compare(word, Qt::CaseInsensitive) == 0; };
    return {{ShownMinute(rs, QStringLiteral("MovedAt")), rs.Text(QStringLiteral("ProductName")), type,
             Amount(rs.Money(QStringLiteral("Quantity"))), rs.Text(QStringLiteral("ReferenceType")),
             rs.Text(QStringLiteral("BranchName")), rs.Text(QStringLiteral("Notes")), rs.Text(QStringLiteral("Username"))},
            is(QLatin1StringView("IN")) ? Mark::Green : is(QLatin1StringView("OUT")) ? Mark::Red : Mark::None};
}

bool LoadMovements(const Filter& filter, Report* report, QString* error)
{
    const QDate from = TypedDate::ReadDate(filter.fromText);
    const QDate to = TypedDate::ReadDate(filter.toText);
    for (const auto& [day, text] : {std::pair{from, filter.fromText}, std::pair{to, filter.toText}})
        if (!day.isValid()) {
            *error = QStringLiteral("'%1' is not a date (yyyy-mm-dd).").arg(text);
            return false;
        }
    // A movement is dated by its newer column, else (an older writer's row) by the older one.
    // The list reads the two kinds apart, each in the order of its date index, and merges them:
    // a window reads its rows and those before it rather than sorting every movement kept.
    // SQLite merges the parts in their index orders (and would sort a bounded part again);
    // PostgreSQL merges no parts of a union in order, so there each reads only to the window's end.
    const mdlReportQuery::Range range = mdlReportQuery::Range::Period(from, to);
    const QString ofProduct = filter.productId > 0 ? QStringLiteral(" AND sl.ProductID = ?") : QString();
    const bool bounded = gConn.GetBackend() == db::Backend::PostgreSQL;
    const auto kind = [&](const QString& dateColumn, const QString& condition, const QString& alias,
                          const QString& direction, QVariantList* params) {
        *params << gTenantID;
        const QString dated = mdlReportQuery::RangeSql(dateColumn, range, params);
        if (filter.productId > 0)
            *params << filter.productId;
        const QString part = QStringLiteral("SELECT %1 AS MovedAt, sl.StockLedgerID, sl.TenantID, sl.ProductID, "
                                            "sl.BranchID, sl.CreatedBy, COALESCE(%2, '') AS MovementType, "
                                            "COALESCE(sl.Quantity, sl.QuantityMoved, 0) AS Quantity, "
                                            "COALESCE(sl.ReferenceType, sl.ReferenceDocType, '') AS ReferenceType, "
                                            "COALESCE(sl.Notes, sl.Narration, '') AS Notes FROM tbl_StockLedger sl "
                                            "WHERE sl.TenantID = ? AND %3%4%5")
                                 .arg(dateColumn, kMoveType, condition, dated, ofProduct);
        if (!bounded)
            return part;
        return QStringLiteral("SELECT * FROM (%1 ORDER BY %2 %3, sl.StockLedgerID %3 LIMIT %4) %5")
            .arg(part, dateColumn, direction, db::kRowsThrough, alias);
    };
    const auto merged = [&](const QString& direction, QVariantList* params) {
        const QString newer = kind(QStringLiteral("sl.MovementDate"), QString(), QStringLiteral("n"), direction, params);
        const QString older = kind(QStringLiteral("sl.TransactionDate"), QStringLiteral("sl.MovementDate IS NULL AND "),
                                   QStringLiteral("o"), direction, params);
        return QStringLiteral("FROM (%1 UNION ALL %2) m").arg(newer, older);
    };
    db::WindowedQuery query;
    // The order's every key stands among the columns, or SQLite sorts the merged rows whole. The
    // names are looked up for the window's rows alone, not for every movement before them.
    query.columns = QStringLiteral("MovedAt, StockLedgerID, MovementType, Quantity, ReferenceType, Notes, TenantID, "
                                   "ProductID, BranchID, CreatedBy");
    query.shown = QStringLiteral("MovedAt, StockLedgerID, MovementType, Quantity, ReferenceType, Notes, "
                                 "(SELECT p.ProductName FROM tbl_Product p WHERE p.ProductID = w.ProductID "
                                 "AND p.TenantID = w.TenantID) AS ProductName, "
                                 "COALESCE((SELECT b.BranchName FROM tbl_Branch b WHERE b.BranchID = w.BranchID "
                                 "AND b.TenantID = w.TenantID), '') AS BranchName, "
                                 "COALESCE((SELECT u.Username FROM tbl_User u WHERE u.UserID = w.CreatedBy "
                                 "AND u.TenantID = w.TenantID), '') AS Username");
    query.from = merged(QStringLiteral("DESC"), &query.params);
    query.order = QStringLiteral("MovedAt DESC, StockLedgerID DESC");
    // The end of ten years is as near as their start.
    QVariantList sameValues; // the last-first text takes the values of `from` in the same places
    query.fromLastFirst = merged(QStringLiteral("ASC"), &sameValues);
    query.orderLastFirst = QStringLiteral("MovedAt, StockLedgerID");
    // The count and net in one pass, either date column on its own so each can use its index.
    QVariantList counted{gTenantID};
    const QString newerDay = mdlReportQuery::RangeSql(QStringLiteral("sl.MovementDate"), range, &counted);
    const QString olderDay = mdlReportQuery::RangeSql(QStringLiteral("sl.TransactionDate"), range, &counted);
    if (filter.productId > 0)
        counted << filter.productId;
    query.countFrom = QStringLiteral("FROM tbl_StockLedger sl WHERE sl.TenantID = ? AND ((%1) OR (sl.MovementDate IS NULL "
                                     "AND %2))%3")
                          .arg(newerDay, olderDay, ofProduct);
    query.countParams = counted;
    query.totals = QStringLiteral("SUM(COALESCE(sl.Quantity, sl.QuantityMoved, 0)) AS Net");
    db::Recordset count;
    if (!db::WindowedRowsOf<Row>(std::move(query), MovementRow, &report->rows, error, &count))
        return false;
    report->countCaption = CountCaption(report->rows.size(), "movements");
    report->totalCaption = QStringLiteral("Net Movement: ") + Amount(count.Money(QStringLiteral("Net")));
    return true;
}

// The ledger's issues (OUT movements, in any case). On PostgreSQL asked with the filter of their
// index (IX_StockLedger_Product_LastIssue), so only they are read; upper() folds no other letter
// into O, U or T. SQLite, without that index, tests NOCASE faster than upper().
QString Issued()
{
    return gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("UPPER(COALESCE(sl.MovementType, sl.TransactionType)) = 'OUT'")
        : TextIs(kMoveType, QLatin1StringView("OUT"));
}

Row SlowMovingRow(const db::Recordset& rs)
{
    const Currency qty = rs.Money(QStringLiteral("Qty"));
    const QDate lastOut = rs.DateTime(QStringLiteral("LastOut")).date();
    return {{Cell(rs, "ProductCode"), Cell(rs, "ProductName"), Cell(rs, "Category"), Amount(qty),
             lastOut.isValid() ? QString::number(lastOut.daysTo(QDate::currentDate())) : QStringLiteral("Never"),
             Amount(Times(rs.Money(QStringLiteral("PurchasePrice")), qty))},
            lastOut.isValid() ? Mark::None : Mark::Red};
}

bool LoadSlowMoving(const Filter& filter, Report* report, QString* error)
{
    // A product in stock is slow when none of its issues is dated within the last 89 days (or
    // later): those few products are found once from the date indexes, the last 90 days of the
    // ledger, rather than each product's last issue from every movement kept. A window looks
    // its own rows' last issue up by product.
    const QString recent = db::DateText(QDate::currentDate().addDays(-89));
    const QString issued = Issued();
    // SQLite reads the set once for NOT IN; PostgreSQL, unsure of its size before the tables are
    // analysed, could test each product against it row by row, and joins it for NOT EXISTS.
    const QString recentlyIssued = QStringLiteral("SELECT sl.ProductID FROM tbl_StockLedger sl "
                                                  "WHERE sl.TenantID = ? AND sl.MovementDate >= ? AND %1 "
                                                  "AND sl.ProductID IS NOT NULL UNION ALL SELECT sl.ProductID "
                                                  "FROM tbl_StockLedger sl WHERE sl.TenantID = ? "
                                                  "AND sl.MovementDate IS NULL AND sl.TransactionDate >= ? AND %1 "
                                                  "AND sl.ProductID IS NOT NULL")
                                       .arg(issued);
    const QString notRecent = gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("NOT EXISTS (SELECT 1 FROM (%1) r WHERE r.ProductID = p.ProductID)").arg(recentlyIssued)
        : QStringLiteral("p.ProductID NOT IN (%1)").arg(recentlyIssued);
    const auto kept = [&](QVariantList* params) {
        *params << gTenantID << recent << gTenantID << recent;
        return notRecent;
    };
    // Each row's value taken as currency before adding, as the row shows it.
    const QString stuck =
        db::HalfEvenWhole(QStringLiteral("COALESCE(p.PurchasePrice, 0) * q.Qty * 10000")) + QStringLiteral(" / 10000");
    const QString shown = StockSumOf("QuantityAvailable", "Qty")
        + QStringLiteral(", (SELECT MAX(%1) FROM tbl_StockLedger sl WHERE sl.TenantID = w.TenantID "
                         "AND sl.ProductID = w.ProductID AND %2) AS LastOut")
              .arg(kMovedAt, issued);
    db::Recordset count;
    if (!LoadProductWindows(filter, {kQuantity, true, kept, shown, stuck}, SlowMovingRow, report, &count, error))
        return false;
    report->countCaption = CountCaption(report->rows.size(), "slow-moving items");
    report->totalCaption = QStringLiteral("Stuck Capital: ") + Amount(count.Money(QStringLiteral("Total")));
    return true;
}

bool LoadZeroStock(const Filter& filter, Report* report, QString* error)
{
    auto rs = ProductQuery(filter, {}, QStringLiteral("Qty <= 0"), TextOrder(QStringLiteral("ProductName")), error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        report->rows.append({{rs->Text(QStringLiteral("ProductCode")), rs->Text(QStringLiteral("ProductName")),
                              rs->Text(QStringLiteral("Category")), rs->Text(QStringLiteral("UnitOfMeasure")),
                              Amount(rs->Money(QStringLiteral("SalesPrice"))),
                              Amount(rs->Money(QStringLiteral("ReorderLevel")))},
                             Mark::Red});
    report->countCaption = CountCaption(report->rows.size(), "items with zero/negative stock");
    report->totalCaption = QStringLiteral("Need to restock");
    return true;
}

// What is on the way: each line of the IN_TRANSIT transfers at the value it left its source
// at, which the goods-in-transit head holds (a line shipped before that was journalled at its cost).
bool LoadInTransit(const Filter& filter, Report* report, QString* error)
{
    QVariantList params{gTenantID, gTenantID, QStringLiteral("IN_TRANSIT")};
    const QString narrowed = BuildReportFilter(filter.productId, filter.categoryId, &params);
    auto rs = gConn.Query(
        QStringLiteral("SELECT t.TransferNumber, t.InTransitDate, f.BranchName AS FromName, d.BranchName AS ToName, "
                       "p.ProductCode, p.ProductName, l.BatchCode, l.Quantity, "
                       "COALESCE(l.ShippedValue, ROUND(l.Quantity * l.UnitCost, 2)) AS LineValue "
                       "FROM tbl_StockTransfer t JOIN tbl_StockTransferLine l ON l.TransferID = t.TransferID "
                       "JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = ? "
                       "LEFT JOIN tbl_Branch f ON f.BranchID = t.FromBranchID AND f.TenantID = t.TenantID "
                       "LEFT JOIN tbl_Branch d ON d.BranchID = t.ToBranchID AND d.TenantID = t.TenantID "
                       "WHERE t.TenantID = ? AND t.Status = ?%1 ORDER BY t.TransferID, l.TransferLineID")
            .arg(narrowed),
        params, error);
    if (!rs)
        return false;
    Currency total;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency value = rs->Money(QStringLiteral("LineValue"));
        total += value;
        report->rows.append({{rs->Text(QStringLiteral("TransferNumber")), ShownMinute(*rs, QStringLiteral("InTransitDate")),
                              rs->Text(QStringLiteral("FromName")), rs->Text(QStringLiteral("ToName")),
                              rs->Text(QStringLiteral("ProductCode")) + QStringLiteral(" - ")
                                  + rs->Text(QStringLiteral("ProductName")),
                              rs->Text(QStringLiteral("BatchCode")), Amount(rs->Money(QStringLiteral("Quantity"))),
                              Amount(value)},
                             Mark::None});
    }
    report->countCaption = CountCaption(report->rows.size(), "lines on the way");
    report->totalCaption = QStringLiteral("Total in Transit: ") + Amount(total);
    return true;
}

QList<Column> ColumnsOf(ReportType type)
{
    auto text = [](const char* title, int twips) { return Column{QString::fromLatin1(title), twips, false}; };
    auto number = [](const char* title, int twips) { return Column{QString::fromLatin1(title), twips, true}; };
    switch (type) {
    case ReportType::Valuation:
        return {text("Code", 1300),       text("Product", 3000),    text("Category", 1600),
                text("UOM", 800),         number("Qty", 1100),      number("Cost", 1200),
                number("Stock Value", 1400), number("Sale Price", 1200), number("Pot. Sales Value", 1600)};
    case ReportType::ReorderAlerts:
        return {text("Code", 1300),           text("Product", 3000),     text("Category", 1600),
                number("Current Qty", 1300),  number("Reorder Level", 1400), number("Min Stock", 1200),
                number("To Order", 1200),     text("Last PO Date", 1400)};
    case ReportType::Movements:
        return {text("Date", 1700),   text("Product", 3000),  text("Type", 1000),  number("Qty", 1100),
                text("Reference", 1500), text("Branch", 1500), text("Notes", 2500), text("By", 1200)};
    case ReportType::SlowMoving:
        return {text("Code", 1300),          text("Product", 3000), text("Category", 1600),
                number("Current Qty", 1300), number("Days Since Last Sale", 2000), number("Stock Value", 1400)};
    case ReportType::InTransit:
        return {text("Transfer #", 1500), text("Shipped", 1700), text("From", 1600), text("To", 1600),
                text("Product", 3000),    text("Batch", 1200),   number("Qty", 1100), number("Value", 1400)};
    case ReportType::ZeroStock:
        break;
    }
    return {text("Code", 1300), text("Product", 3000), text("Category", 1600), text("UOM", 800),
            number("Sale Price", 1200), number("Reorder Lvl", 1200)};
}

} // namespace

QStringList ReportTypeNames()
{
    return {QStringLiteral("Current Stock Valuation"), QStringLiteral("Reorder Alerts"),
            QStringLiteral("Stock Ledger (Movements)"), QStringLiteral("Slow-Moving Items (90 days)"),
            QStringLiteral("Zero Stock Items"), QStringLiteral("Goods in Transit")};
}

QString BuildReportFilter(int productId, int categoryId, QVariantList* params)
{
    QString sql;
    if (productId > 0) {
        sql += QStringLiteral(" AND p.ProductID = ?");
        *params << productId;
    }
    if (categoryId > 0) {
        const QString name = ExecScalar(QStringLiteral("SELECT CategoryName FROM tbl_Category WHERE CategoryID = ? "
                                                       "AND TenantID = ?"),
                                        {categoryId, gTenantID})
                                 .toString();
        if (!name.isEmpty()) {
            sql += QStringLiteral(" AND p.Category = ?");
            *params << name;
        }
    }
    return sql;
}

bool Load(ReportType type, const Filter& filter, Report* report, QString* error)
{
    *report = Report{ColumnsOf(type), {}, {}, {}};
    switch (type) {
    case ReportType::Valuation:
        return LoadValuation(filter, report, error);
    case ReportType::ReorderAlerts:
        return LoadReorderAlerts(filter, report, error);
    case ReportType::Movements:
        return LoadMovements(filter, report, error);
    case ReportType::SlowMoving:
        return LoadSlowMoving(filter, report, error);
    case ReportType::InTransit:
        return LoadInTransit(filter, report, error);
    case ReportType::ZeroStock:
        break;
    }
    return LoadZeroStock(filter, report, error);
}

QString CountCaption(qsizetype count, const char* what)
{
    return QStringLiteral("Showing: ") + QLocale(QLocale::English).toString(count) + QLatin1Char(' ') + QLatin1String(what);
}

} // namespace mdlInventoryReportLoaders
