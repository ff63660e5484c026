#include "inventory/mdlStockMovement.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include <QList>
#include <algorithm>

namespace mdlStockMovement {

namespace {

constexpr int64_t kScale = 10000; // four places

struct StockRow {
    int stockId = 0;
    Currency onHand;
    Currency reserved;
    Currency available;
    Currency cost;
    Currency value;
    QDate expiry;
};

Currency Times(Currency quantity, Currency cost)
{
    return cost.MulDiv(quantity.Raw(), kScale);
}

// A receipt whose quantity or value a stock row cannot hold is refused, never stored as 0
// or wrapped around: on hand, the receipt's value and the row's value afterwards.
bool Fits(Currency onHand, Currency cost)
{
    const std::optional<Currency> value = cost.CheckedMulDiv(onHand.Raw(), kScale);
    return onHand.FitsMoney() && value.has_value();
}

const QString kTooLarge = QStringLiteral("The quantity or stock value is too large.");

// Half to even at four places.
Currency Per(Currency value, Currency quantity)
{
    return value.MulDiv(kScale, quantity.Raw());
}

// First expiry first: unexpired rows by expiry, then rows without one, then expired rows.
void SortForIssue(QList<StockRow>* rows)
{
    const QDate today = QDate::currentDate();
    const auto rank = [&](const StockRow& r) {
        return !r.expiry.isValid() ? 1 : r.expiry < today ? 2 : 0;
    };
    std::stable_sort(rows->begin(), rows->end(), [&](const StockRow& a, const StockRow& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return rank(a) == 0 && a.expiry < b.expiry;
    });
}

// The movement's rows, locked until the transaction ends: PostgreSQL by the row lock,
// SQLite by the write transaction the connection begins.
std::optional<QList<StockRow>> LockRows(db::Connection& conn, int tenantId, const Movement& m, QString* error)
{
    QString sql = QStringLiteral("SELECT StockID, QuantityOnHand, QuantityReserved, QuantityAvailable, CostPrice, "
                                 "StockValue, ExpiryDate FROM tbl_Stock WHERE TenantID = ? AND BranchID = ? AND ProductID = ?");
    QVariantList params{tenantId, m.branchId, m.productId};
    if (!m.batchCode.isEmpty()) {
        sql += QStringLiteral(" AND BatchCode = ?");
        params << m.batchCode;
    }
    sql += QStringLiteral(" ORDER BY StockID");
    if (conn.GetBackend() == db::Backend::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    const std::optional<db::Recordset> rs = conn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    QList<StockRow> rows;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows << StockRow{r.Int(QStringLiteral("StockID")), r.Money(QStringLiteral("QuantityOnHand")),
                         r.Money(QStringLiteral("QuantityReserved")), r.Money(QStringLiteral("QuantityAvailable")),
                         r.Money(QStringLiteral("CostPrice")), r.Money(QStringLiteral("StockValue")),
                         r.Date(QStringLiteral("ExpiryDate"))};
    return rows;
}

bool UpdateRow(db::Connection& conn, int tenantId, const StockRow& row, QString* error)
{
    return conn.Execute(QStringLiteral("UPDATE tbl_Stock SET QuantityOnHand = ?, QuantityAvailable = ?, CostPrice = ?, "
                                       "StockValue = ?, ModifiedDate = ? WHERE StockID = ? AND TenantID = ?"),
                        {QVariant::fromValue(row.onHand), QVariant::fromValue(row.available), QVariant::fromValue(row.cost),
                         QVariant::fromValue(row.value), db::NowText(), row.stockId, tenantId},
                        error);
}

bool InsertRow(db::Connection& conn, int tenantId, const Movement& m, Currency cost, Currency value, QString* error)
{
    return conn.Execute(
        QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, ExpiryDate, QuantityOnHand, "
                       "QuantityReserved, QuantityAvailable, CostPrice, StockValue, IsActive, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 1, ?)"),
        {tenantId, m.branchId, m.productId, m.batchCode,
         m.expiryDate.isValid() ? QVariant(db::DateText(m.expiryDate)) : QVariant(), QVariant::fromValue(m.quantity),
         QVariant::fromValue(m.quantity), QVariant::fromValue(cost), QVariant::fromValue(value), db::NowText()},
        error);
}

// One row per movement, never changed; both column sets carry it.
bool WriteStockLedger(db::Connection& conn, const StockOwner& owner, const Movement& m, const QString& direction,
                      Currency signedQuantity, Currency cost, Currency amount, QString* error)
{
    const QString now = db::NowText();
    return conn.Execute(
        QStringLiteral("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, ReferenceDocType, "
                       "ReferenceDocID, ReferenceDocNo, ProductID, QuantityMoved, CostPrice, Amount, TransactionDate, "
                       "Narration, CreatedBy, CreatedDate, MovementDate, MovementType, Quantity, Notes, ReferenceType, "
                       "ReferenceID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {owner.tenantId, m.branchId, direction, m.code, m.docId, m.docNo, m.productId,
         QVariant::fromValue(signedQuantity), QVariant::fromValue(cost), QVariant::fromValue(amount), now, m.narration,
         owner.userId, now, now, direction, QVariant::fromValue(signedQuantity), m.narration, m.code, m.docId},
        error);
}

Result Failed(const QString& error)
{
    Result r;
    r.message = error;
    return r;
}

Result Refused(const QString& message)
{
    Result r;
    r.outcome = Outcome::Refused;
    r.message = message;
    return r;
}

// A product or branch of another tenant, or of none, moves nothing: refused, or failed
// when it could not be read. An empty message when both are the owner's.
Result OwnerRefusal(db::Connection& conn, const StockOwner& owner, const Movement& m)
{
    QString error;
    const QString refusal = db::ForeignRowRefusal(
        conn, owner.tenantId, {{db::TenantRow::Product, m.productId}, {db::TenantRow::Branch, m.branchId}}, &error);
    if (refusal.isEmpty())
        return {};
    return error.isEmpty() ? Refused(refusal) : Failed(error);
}

} // namespace

Currency MovementValue(Currency quantity, Currency unitCost)
{
    return Times(quantity, unitCost).ToColumn2();
}

QString QuantityText(Currency quantity)
{
    QString text = quantity.ToString(4);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

bool LockInOrder(db::Connection& conn, int tenantId, QList<StockPlace> places, QString* error)
{
    if (conn.GetBackend() != db::Backend::PostgreSQL || places.isEmpty())
        return true;
    const auto before = [](const StockPlace& a, const StockPlace& b) {
        return std::pair(a.productId, a.branchId) < std::pair(b.productId, b.branchId);
    };
    std::sort(places.begin(), places.end(), before);
    QString pairs;
    QVariantList params{tenantId};
    for (const StockPlace& place : places) {
        pairs += pairs.isEmpty() ? QStringLiteral("(?, ?)") : QStringLiteral(", (?, ?)");
        params << place.productId << place.branchId;
    }
    // The lock is taken as the sorted rows come out, so in this order.
    return conn.Query(QStringLiteral("SELECT StockID FROM tbl_Stock WHERE TenantID = ? AND (ProductID, BranchID) IN (%1) "
                                     "ORDER BY ProductID, BranchID, StockID FOR UPDATE")
                          .arg(pairs),
                      params, error)
        .has_value();
}

std::optional<Currency> Available(db::Connection& conn, int tenantId, int productId, int branchId,
                                  const QString& batchCode)
{
    QString sql = QStringLiteral("SELECT SUM(QuantityAvailable) FROM tbl_Stock WHERE TenantID = ? AND BranchID = ? "
                                 "AND ProductID = ?");
    QVariantList params{tenantId, branchId, productId};
    if (!batchCode.isEmpty()) {
        sql += QStringLiteral(" AND BatchCode = ?");
        params << batchCode;
    }
    const std::optional<db::Recordset> rs = conn.Query(sql, params);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : Currency::FromVariant(rs->Value(0));
}

Result Receive(db::Connection& conn, const StockOwner& owner, const Movement& m)
{
    if (const Result refused = OwnerRefusal(conn, owner, m); !refused.message.isEmpty())
        return refused;
    if (!Fits(m.quantity, m.unitCost))
        return Refused(kTooLarge);
    QString error;
    db::Transaction tx(conn);
    const std::optional<QList<StockRow>> rows = LockRows(conn, owner.tenantId, m, &error);
    if (!tx.Active() || !rows)
        return Failed(error.isEmpty() ? conn.LastError() : error);
    Result result;
    result.value = m.value ? m.value->ToColumn2() : MovementValue(m.quantity, m.unitCost);
    result.unitCost = m.value ? Per(result.value, m.quantity) : m.unitCost;
    if (rows->isEmpty()) {
        if (!InsertRow(conn, owner.tenantId, m, result.unitCost, result.value, &error))
            return Failed(error);
    } else {
        StockRow row = rows->first();
        const Currency newQuantity = row.onHand + m.quantity;
        if (!Fits(newQuantity, std::max(row.cost, result.unitCost)))
            return Refused(kTooLarge);
        row.value += result.value;
        // At or below zero there is no average to take: the row carries the receipt's cost.
        row.cost = newQuantity > Currency() ? Per(row.value, newQuantity) : result.unitCost;
        row.onHand = newQuantity;
        row.available = newQuantity - row.reserved;
        if (!UpdateRow(conn, owner.tenantId, row, &error))
            return Failed(error);
    }
    if (!WriteStockLedger(conn, owner, m, QStringLiteral("IN"), m.quantity, result.unitCost, result.value, &error)
        || !tx.Commit())
        return Failed(error.isEmpty() ? conn.LastError() : error);
    result.outcome = Outcome::Done;
    return result;
}

Result Issue(db::Connection& conn, const StockOwner& owner, const Movement& m)
{
    if (const Result refused = OwnerRefusal(conn, owner, m); !refused.message.isEmpty())
        return refused;
    QString error;
    db::Transaction tx(conn);
    std::optional<QList<StockRow>> rows = LockRows(conn, owner.tenantId, m, &error);
    if (!tx.Active() || !rows)
        return Failed(error.isEmpty() ? conn.LastError() : error);
    if (rows->isEmpty() && !m.allowNegative)
        return Refused(QStringLiteral("No stock available for this product"));
    SortForIssue(&*rows);
    Currency available;
    for (const StockRow& row : *rows)
        available += row.available;
    if (!m.allowNegative && available < m.quantity)
        return Refused(QStringLiteral("Insufficient stock. Available: %1, Requested: %2")
                           .arg(QuantityText(available), QuantityText(m.quantity)));
    // The rows give in turn what they have; what none has goes negative on the first.
    Currency remaining = m.quantity;
    QList<Currency> taken(rows->size());
    for (int i = 0; i < rows->size() && remaining > Currency(); ++i) {
        const Currency take = std::min(remaining, std::max((*rows)[i].available, Currency()));
        taken[i] = take;
        remaining -= take;
    }
    if (!rows->isEmpty())
        taken[0] += remaining;
    Result result;
    for (int i = 0; i < rows->size(); ++i) {
        if (taken[i].IsZero())
            continue;
        StockRow row = (*rows)[i];
        // What empties a row takes its whole value, so no cent is left behind on nothing.
        const Currency value = row.onHand == taken[i] ? row.value : MovementValue(taken[i], row.cost);
        row.onHand -= taken[i];
        row.available -= taken[i];
        row.value -= value;
        result.value += value;
        if (!UpdateRow(conn, owner.tenantId, row, &error))
            return Failed(error);
    }
    result.unitCost = Per(result.value, m.quantity);
    if (!WriteStockLedger(conn, owner, m, QStringLiteral("OUT"), -m.quantity, result.unitCost, -result.value, &error)
        || !tx.Commit())
        return Failed(error.isEmpty() ? conn.LastError() : error);
    result.outcome = Outcome::Done;
    return result;
}

Result ReplacePlainStock(db::Connection& conn, const StockOwner& owner, const Movement& m, const QString& direction)
{
    if (const Result refused = OwnerRefusal(conn, owner, m); !refused.message.isEmpty())
        return refused;
    if (!Fits(m.quantity, m.unitCost))
        return Refused(kTooLarge);
    QString error;
    db::Transaction tx(conn);
    const QString plain = QStringLiteral("TenantID = ? AND BranchID = ? AND ProductID = ? AND COALESCE(BatchCode, '') = '' "
                                         "AND COALESCE(SerialNumber, '') = ''");
    const QVariantList params{owner.tenantId, m.branchId, m.productId};
    QString read = QStringLiteral("SELECT QuantityOnHand, StockValue FROM tbl_Stock WHERE ") + plain;
    if (conn.GetBackend() == db::Backend::PostgreSQL)
        read += QStringLiteral(" FOR UPDATE");
    const std::optional<db::Recordset> rs = tx.Active() ? conn.Query(read, params, &error) : std::nullopt;
    if (!rs)
        return Failed(error.isEmpty() ? conn.LastError() : error);
    Currency replacedQuantity;
    Currency replacedValue;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        replacedQuantity += r.Money(QStringLiteral("QuantityOnHand"));
        replacedValue += r.Money(QStringLiteral("StockValue"));
    }
    Movement row = m;
    row.batchCode.clear();
    Result result;
    result.unitCost = m.unitCost;
    result.value = MovementValue(m.quantity, m.unitCost);
    if (!conn.Execute(QStringLiteral("DELETE FROM tbl_Stock WHERE ") + plain, params, &error)
        || !InsertRow(conn, owner.tenantId, row, m.unitCost, result.value, &error)
        || !WriteStockLedger(conn, owner, m, direction, m.quantity - replacedQuantity, m.unitCost,
                             result.value - replacedValue, &error)
        || !tx.Commit())
        return Failed(error.isEmpty() ? conn.LastError() : error);
    result.outcome = Outcome::Done;
    return result;
}

bool ApplyVariances(db::Connection& conn, const StockOwner& owner, const VarianceSet& set, int* applied, QString* error)
{
    const QString variance = QStringLiteral("(SELECT SUM(v.Variance) FROM (%1) v WHERE v.ProductID = tbl_Stock.ProductID)")
                                 .arg(set.sql);
    QString targets = QStringLiteral("SELECT MIN(s.StockID) FROM tbl_Stock s WHERE s.TenantID = ? AND s.BranchID = ? "
                                     "AND COALESCE(s.IsActive, 1) = 1 AND s.ProductID IN (SELECT v.ProductID FROM (%1) v "
                                     "WHERE v.Variance <> 0)")
                          .arg(set.sql);
    QVariantList targetParams = QVariantList{owner.tenantId, set.branchId} + set.params;
    if (set.warehouseId > 0) {
        targets += QStringLiteral(" AND s.WarehouseID = ?");
        targetParams << set.warehouseId;
    }
    targets += QStringLiteral(" GROUP BY s.ProductID");
    const QString now = db::NowText();
    db::Transaction tx(conn);
    int counted = 0;
    // The rows in the one order of LockInOrder before the update takes them in its own.
    const bool locked = conn.GetBackend() != db::Backend::PostgreSQL
        || conn.Query(QStringLiteral("SELECT StockID FROM tbl_Stock WHERE TenantID = ? AND StockID IN (%1) "
                                     "ORDER BY ProductID, BranchID, StockID FOR UPDATE")
                          .arg(targets),
                      QVariantList{owner.tenantId} + targetParams, error)
               .has_value();
    // The value a variance moves, from the target row before it changes: quantity times the
    // row's average to the cent, or the row's whole value when the count leaves nothing.
    const QString change = QStringLiteral("CASE WHEN COALESCE(%2.QuantityOnHand, 0) + %1 = 0 THEN -COALESCE(%2.StockValue, 0) "
                                          "ELSE ROUND(ROUND(%1 * COALESCE(%2.CostPrice, 0), 4), 2) END");
    const bool done = tx.Active() && locked
        && conn.Execute(QStringLiteral("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, ReferenceDocType, "
                                       "ReferenceDocID, ProductID, QuantityMoved, CostPrice, Amount, TransactionDate, "
                                       "Narration, CreatedBy, CreatedDate, MovementDate, MovementType, Quantity, Notes, "
                                       "ReferenceType, ReferenceID) "
                                       "SELECT ?, ?, 'ADJUSTMENT', ?, ?, v.ProductID, v.Variance, COALESCE(s.CostPrice, 0), "
                                       "CASE WHEN s.StockID IS NULL THEN 0 ELSE %3 END, ?, ?, ?, ?, ?, "
                                       "'ADJUSTMENT', v.Variance, ?, ?, ? FROM (%1) v LEFT JOIN tbl_Stock s "
                                       "ON s.ProductID = v.ProductID AND s.TenantID = ? AND s.StockID IN (%2) "
                                       "WHERE v.Variance <> 0")
                            .arg(set.sql, targets, change.arg(QStringLiteral("v.Variance"), QStringLiteral("s"))),
                        QVariantList{owner.tenantId, set.branchId, set.code, set.docId, now, set.narration, owner.userId,
                                     now, now, set.narration, set.code, set.docId}
                            + set.params + QVariantList{owner.tenantId} + targetParams,
                        error, &counted)
        && conn.Execute(QStringLiteral("UPDATE tbl_Stock SET StockValue = COALESCE(StockValue, 0) + %3, "
                                       "QuantityOnHand = COALESCE(QuantityOnHand, 0) + %1, "
                                       "QuantityAvailable = COALESCE(QuantityAvailable, 0) + %1, "
                                       "ModifiedDate = ? WHERE TenantID = ? AND StockID IN (%2)")
                            .arg(variance, targets, change.arg(variance, QStringLiteral("tbl_Stock"))),
                        set.params + set.params + set.params + set.params + QVariantList{now, owner.tenantId}
                            + targetParams,
                        error)
        && tx.Commit();
    if (done && applied)
        *applied = counted;
    if (!done && error && error->isEmpty())
        *error = conn.LastError();
    return done;
}

} // namespace mdlStockMovement
