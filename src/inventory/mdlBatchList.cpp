#include "inventory/mdlBatchList.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"

namespace mdlBatchList {

QStringList StatusChoices()
{
    return {QStringLiteral("ALL"), QStringLiteral("ACTIVE"), QStringLiteral("EXPIRED"), QStringLiteral("CONSUMED")};
}

QStringList ExpiryChoices()
{
    return {QStringLiteral("ALL"), QStringLiteral("Expired"), QStringLiteral("Expiring 30d"),
            QStringLiteral("Expiring 90d"), QStringLiteral("Valid")};
}

std::pair<QString, QVariantList> Query(const Filter& f)
{
    QString sql = QStringLiteral(
        "SELECT b.BatchID, b.BatchCode, p.ProductName, b.ExpiryDate, b.ManufacturedDate, b.UnitCost, b.Status, "
        "pa.PartyName, COALESCE(bb.OnHand, 0) AS OnHand FROM tbl_Batch b "
        "JOIN tbl_Product p ON p.ProductID = b.ProductID AND p.TenantID = b.TenantID "
        "LEFT JOIN tbl_Party pa ON pa.PartyID = b.SupplierID AND pa.TenantID = b.TenantID "
        "LEFT JOIN (SELECT BatchID, SUM(QuantityOnHand) AS OnHand FROM tbl_StockBatchBalance WHERE TenantID = ? "
        "GROUP BY BatchID) bb ON bb.BatchID = b.BatchID WHERE b.TenantID = ?");
    QVariantList params{gTenantID, gTenantID};
    if (f.status != QStringLiteral("ALL")) {
        sql += QStringLiteral(" AND b.Status = ?");
        params << f.status;
    }
    const QString now = db::DateTimeText(f.now);
    const int window = f.expiry == QStringLiteral("Expiring 30d") ? 30 : f.expiry == QStringLiteral("Expiring 90d") ? 90 : 0;
    if (f.expiry == QStringLiteral("Expired")) {
        sql += QStringLiteral(" AND b.ExpiryDate < ?");
        params << now;
    } else if (window > 0) {
        sql += QStringLiteral(" AND b.ExpiryDate >= ? AND b.ExpiryDate <= ?");
        params << now << db::DateTimeText(f.now.addDays(window));
    } else if (f.expiry == QStringLiteral("Valid")) {
        sql += QStringLiteral(" AND (b.ExpiryDate IS NULL OR b.ExpiryDate >= ?)");
        params << now;
    }
    if (const QString search = f.search.trimmed(); !search.isEmpty()) {
        sql += QStringLiteral(" AND (b.BatchCode LIKE ? ESCAPE '\\' OR p.ProductName LIKE ? ESCAPE '\\' OR "
                              "p.ProductCode LIKE ? ESCAPE '\\')");
        const QString pattern = db::ContainsPattern(search);
        params << pattern << pattern << pattern;
    }
    sql += QStringLiteral(" ORDER BY CASE WHEN b.ExpiryDate IS NULL THEN 0 ELSE 1 END, b.ExpiryDate, b.BatchID DESC");
    return {sql, params};
}

std::optional<mdlListRows::Table> ListBatches(const Filter& filter, QString* error)
{
    const auto [sql, params] = Query(filter);
    const auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("ID"), false, 700},         {QStringLiteral("Batch Code"), false, 1500},
                     {QStringLiteral("Product"), false, 3500},   {QStringLiteral("Expiry Date"), false, 1200},
                     {QStringLiteral("Mfg Date"), false, 1200},  {QStringLiteral("Days Left"), true, 900},
                     {QStringLiteral("On Hand"), true, 1100},    {QStringLiteral("Unit Cost"), true, 1200},
                     {QStringLiteral("Status"), false, 900},     {QStringLiteral("Supplier"), false, 2000}};
    const QDate today = filter.now.date();
    table.rows = db::RowsOf<mdlListRows::Row>(std::move(*rs), [today](const db::Recordset& r) {
        const QString expiry = mdlListRows::Date(r.Text(QStringLiteral("ExpiryDate")), {});
        mdlListRows::Colour colour = mdlListRows::Colour::Normal;
        QString daysLeft = QStringLiteral("-");
        if (expiry.size() == 10) {
            const QDate date(expiry.left(4).toInt(), expiry.mid(5, 2).toInt(), expiry.mid(8, 2).toInt());
            const qint64 days = today.daysTo(date);
            daysLeft = QString::number(days);
            colour = days < 0 ? mdlListRows::Colour::Red : days < 30 ? mdlListRows::Colour::Orange : colour;
        }
        const int id = r.Int(QStringLiteral("BatchID"));
        return mdlListRows::Row{{QString::number(id), r.Text(QStringLiteral("BatchCode")), r.Text(QStringLiteral("ProductName")),
                                 expiry.isEmpty() ? QStringLiteral("-") : expiry,
                                 mdlListRows::Date(r.Text(QStringLiteral("ManufacturedDate")), QStringLiteral("-")), daysLeft,
                                 r.Money(QStringLiteral("OnHand")).ToString(2),
                                 mdlListRows::Money(r.Money(QStringLiteral("UnitCost"))), r.Text(QStringLiteral("Status")),
                                 r.Text(QStringLiteral("PartyName"))},
                                colour,
                                id};
    });
    return table;
}

} // namespace mdlBatchList
