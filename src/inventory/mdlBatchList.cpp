/*
 * Builds the batch list and compares two records of the same stock: the batch balances and the
 * batch codes on the stock rows. ListBatches reads both sets of quantities into hashes, then runs
 * the statement from Query and looks up each record's figures in memory. CountDifferences makes
 * the same comparison over the whole tenant, with no filter. A failed statement ends either one
 * with an empty optional.
 */
#include "inventory/mdlBatchList.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include <QHash>
#include <memory>

namespace mdlBatchList {

// Query compares these texts literally, so a choice renamed here must be renamed there too; one it
// does not know is matched against the Status column as it stands.
QStringList StatusChoices()
{
    return {QStringLiteral("ALL"), QStringLiteral("ACTIVE"), QStringLiteral("EXPIRED"), QStringLiteral("CONSUMED")};
}

QStringList ExpiryChoices()
{
    return {QStringLiteral("ALL"), QStringLiteral("Expired"), QStringLiteral("Expiring 30d"),
            QStringLiteral("Expiring 90d"), QStringLiteral("Valid")};
}

// The placeholders are positional, so each condition appends its values in the same step as its
// text. The status, expiry and search conditions are joined by AND and narrow each other.
std::pair<QString, QVariantList> Query(const Filter& f)
{
    QString sql = QStringLiteral(
        "SELECT b.BatchID, b.ProductID, b.BatchCode, p.ProductName, b.ExpiryDate, b.ManufacturedDate, b.UnitCost, b.Status, "
        "pa.PartyName FROM tbl_Batch b "
        "JOIN tbl_Product p ON p.ProductID = b.ProductID AND p.TenantID = b.TenantID "
        "LEFT JOIN tbl_Party pa ON pa.PartyID = b.SupplierID AND pa.TenantID = b.TenantID WHERE b.TenantID = ?");
    QVariantList params{gTenantID};
    const QString now = db::DateTimeText(f.now);
    // An active batch past its expiry day is expired, as the stock rows count it.
    const QString today = db::DateText(f.now.date());
    // The stored status may still say ACTIVE after the expiry day. With today at 10 March, an
    // ACTIVE batch that expired on 9 March is left out here and taken in by the EXPIRED branch.
    if (f.status == QStringLiteral("ACTIVE")) {
        sql += QStringLiteral(" AND b.Status = 'ACTIVE' AND (b.ExpiryDate IS NULL OR b.ExpiryDate >= ?)");
        params << today;
    } else if (f.status == QStringLiteral("EXPIRED")) {
        // NULL fails the comparison in SQL, so a batch without expiry comes in only when its
        // stored status is EXPIRED.
        sql += QStringLiteral(" AND (b.Status = 'EXPIRED' OR (b.Status = 'ACTIVE' AND b.ExpiryDate < ?))");
        params << today;
    } else if (f.status != QStringLiteral("ALL")) {
        sql += QStringLiteral(" AND b.Status = ?");
        params << f.status;
    }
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
    // The CASE puts batches without expiry first whichever way the database sorts NULL; BatchID
    // settles ties, the highest first.
    sql += QStringLiteral(" ORDER BY CASE WHEN b.ExpiryDate IS NULL THEN 0 ELSE 1 END, b.ExpiryDate, b.BatchID DESC");
    return {sql, params};
}

namespace {

// The on-hand quantity of each batch of the tenant, over all branches. Added up here: grouping
// the balances in the list's statement sorted or hashed every balance a second time.
std::optional<QHash<int, Currency>> OnHandByBatch(QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT BatchID, QuantityOnHand FROM tbl_StockBatchBalance "
                                               "WHERE TenantID = ?"),
                                {gTenantID}, error);
    if (!rs)
        return std::nullopt;
    QHash<int, Currency> onHand;
    // The record count is an upper bound, since a batch can have a balance in several branches: 5
    // in one and 7 in another end as one entry of 12.
    onHand.reserve(rs->RecordCount());
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        onHand[r.Int(QStringLiteral("BatchID"))] += r.Money(QStringLiteral("QuantityOnHand"));
    return onHand;
}

// A product's batch as the stock rows name it: batch codes compare case-blind, as the databases do.
using BatchKey = std::pair<int, QString>;

// What the stock rows of every branch hold of each product's batch.
std::optional<QHash<BatchKey, Currency>> StockRowsByBatch(QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT ProductID, BatchCode, QuantityOnHand FROM tbl_Stock WHERE TenantID = ? "
                                               "AND COALESCE(BatchCode, '') <> ''"),
                                {gTenantID}, error);
    if (!rs)
        return std::nullopt;
    QHash<BatchKey, Currency> rows;
    // Rows whose codes differ only in case share a key: 5 under ab-1 and 3 under AB-1 of one
    // product add up to 8. Lookups must upper-case the code as well.
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows[{r.Int(QStringLiteral("ProductID")), r.Text(QStringLiteral("BatchCode")).toUpper()}] +=
            r.Money(QStringLiteral("QuantityOnHand"));
    return rows;
}

} // namespace

std::optional<int> CountDifferences(QString* error)
{
    // Each step runs only if the one before succeeded, so a set `rs` proves that both hashes are
    // there to be dereferenced below.
    const auto onHand = OnHandByBatch(error);
    const auto stockRows = onHand ? StockRowsByBatch(error) : std::nullopt;
    const auto rs = stockRows ? gConn.Query(QStringLiteral("SELECT BatchID, ProductID, BatchCode FROM tbl_Batch "
                                                            "WHERE TenantID = ?"),
                                            {gTenantID}, error)
                              : std::nullopt;
    if (!rs)
        return std::nullopt;
    int differences = 0;
    // value() gives a zero quantity for an absent key, so a batch in neither hash counts as equal.
    // Stock rows whose code has no batch in tbl_Batch are not looked at.
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        if (onHand->value(r.Int(QStringLiteral("BatchID")))
            != stockRows->value({r.Int(QStringLiteral("ProductID")), r.Text(QStringLiteral("BatchCode")).toUpper()}))
            ++differences;
    return differences;
}

std::optional<mdlListRows::Table> ListBatches(const Filter& filter, QString* error)
{
    auto onHand = OnHandByBatch(error);
    auto stockRows = onHand ? StockRowsByBatch(error) : std::nullopt;
    if (!stockRows)
        return std::nullopt;
    const auto [sql, params] = Query(filter);
    const auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("ID"), false, 700},         {QStringLiteral("Batch Code"), false, 1500},
                     {QStringLiteral("Product"), false, 3500},   {QStringLiteral("Expiry Date"), false, 1200},
                     {QStringLiteral("Mfg Date"), false, 1200},  {QStringLiteral("Days Left"), true, 900},
                     {QStringLiteral("On Hand"), true, 1100},    {QStringLiteral("Stock Rows"), true, 1100},
                     {QStringLiteral("Unit Cost"), true, 1200},  {QStringLiteral("Status"), false, 900},
                     {QStringLiteral("Supplier"), false, 2000}};
    const QDate today = filter.now.date();
    // The hashes are moved out and shared, so the row function keeps alive what it reads, and
    // copying it does not copy them. `onHand` and `stockRows` must not be read below this point.
    const auto quantities = std::make_shared<const QHash<int, Currency>>(std::move(*onHand));
    const auto inRows = std::make_shared<const QHash<BatchKey, Currency>>(std::move(*stockRows));
    table.rows = db::RowsOf<mdlListRows::Row>(std::move(*rs), [today, quantities, inRows](const db::Recordset& r) {
        const QString expiry = mdlListRows::Date(r.Text(QStringLiteral("ExpiryDate")), {});
        mdlListRows::Colour colour = mdlListRows::Colour::Normal;
        QString daysLeft = QStringLiteral("-");
        QString status = r.Text(QStringLiteral("Status"));
        // The fixed positions below need a ten-character date, year first. A row without one keeps
        // the dash and the normal colour.
        if (expiry.size() == 10) {
            const QDate date(expiry.left(4).toInt(), expiry.mid(5, 2).toInt(), expiry.mid(8, 2).toInt());
            const qint64 days = today.daysTo(date);
            daysLeft = QString::number(days);
            // An expiry two days ago gives -2 and red, 0 to 29 days give orange, 30 stays normal.
            // A batch expiring today has 0 days left and still shows as active.
            colour = days < 0 ? mdlListRows::Colour::Red : days < 30 ? mdlListRows::Colour::Orange : colour;
            if (days < 0 && status.compare(QStringLiteral("ACTIVE"), Qt::CaseInsensitive) == 0)
                status = QStringLiteral("EXPIRED");
        }
        const int id = r.Int(QStringLiteral("BatchID"));
        const Currency registered = quantities->value(id);
        const Currency held =
            inRows->value({r.Int(QStringLiteral("ProductID")), r.Text(QStringLiteral("BatchCode")).toUpper()});
        // The cells follow the order of table.columns. A column added there needs its cell at the
        // same place here, and the index 7 below, Stock Rows counted from 0, may have to move.
        mdlListRows::Row row{{QString::number(id), r.Text(QStringLiteral("BatchCode")), r.Text(QStringLiteral("ProductName")),
                              expiry.isEmpty() ? QStringLiteral("-") : expiry,
                              mdlListRows::Date(r.Text(QStringLiteral("ManufacturedDate")), QStringLiteral("-")), daysLeft,
                              registered.ToString(2), held.ToString(2),
                              mdlListRows::Money(r.Money(QStringLiteral("UnitCost"))), status,
                              r.Text(QStringLiteral("PartyName"))},
                             colour,
                             id};
        // The register and the shelf apart: told on the row.
        if (registered != held)
            row.cellColours = {{7, mdlListRows::Colour::DarkRed}};
        return row;
    });
    return table;
}

} // namespace mdlBatchList
