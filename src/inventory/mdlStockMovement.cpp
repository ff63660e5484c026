#include "inventory/mdlStockMovement.h"
#include "core/db/SqlText.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include <QDateTime>
#include <QList>
#include <algorithm>
#include <functional>

namespace mdlStockMovement {

namespace {

constexpr int64_t kScale = 10000; // four places

struct StockRow {
    int stockId = 0; // 0: made by this set, inserted at its end
    int productId = 0;
    int branchId = 0;
    QString batchCode;
    Currency onHand;
    Currency reserved;
    Currency available;
    Currency cost;
    Currency value;
    QDate expiry;
    bool changed = false;
};

// A stock-ledger row of the set: one per movement, never changed; both column sets carry it.
struct LedgerRow {
    const Movement* movement = nullptr;
    QString direction;
    Currency quantity; // signed
    Currency cost;
    Currency amount;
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

QVariant Money(Currency amount)
{
    return QVariant::fromValue(amount);
}

// First expiry first: unexpired rows by expiry, then rows without one, then expired rows.
bool IsExpired(const StockRow& row)
{
    return row.expiry.isValid() && row.expiry < QDate::currentDate();
}

void SortForIssue(const QList<StockRow>& rows, QList<int>* order)
{
    const auto rank = [&](const StockRow& r) {
        return !r.expiry.isValid() ? 1 : IsExpired(r) ? 2 : 0;
    };
    std::stable_sort(order->begin(), order->end(), [&](int a, int b) {
        if (rank(rows[a]) != rank(rows[b]))
            return rank(rows[a]) < rank(rows[b]);
        return rank(rows[a]) == 0 && rows[a].expiry < rows[b].expiry;
    });
}

// Every stock row of the movements' places, in the one order of LockInOrder and locked so
// until the transaction ends: PostgreSQL by the row lock, SQLite by the write transaction.
std::optional<QList<StockRow>> LockRows(db::Connection& conn, int tenantId, const QList<Movement>& movements,
                                        QString* error)
{
    QVariantList params{tenantId};
    QList<std::pair<int, int>> places;
    for (const Movement& m : movements)
        if (!places.contains(std::pair(m.productId, m.branchId))) {
            places << std::pair(m.productId, m.branchId);
            params << m.productId << m.branchId;
        }
    static const QString select = QStringLiteral("SELECT StockID, ProductID, BranchID, BatchCode, QuantityOnHand, "
                                                 "QuantityReserved, QuantityAvailable, CostPrice, StockValue, "
                                                 "ExpiryDate FROM tbl_Stock WHERE TenantID = ? AND (ProductID, "
                                                 "BranchID) IN (VALUES %1) ORDER BY ProductID, BranchID, StockID");
    static const QString forUpdate = select + QStringLiteral(" FOR UPDATE");
    const QString sql = db::WithValueRows(conn.GetBackend() == db::Backend::PostgreSQL ? forUpdate : select,
                                          places.size(), 2);
    const std::optional<db::Recordset> rs = conn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    QList<StockRow> rows;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows << StockRow{r.Int(QStringLiteral("StockID")), r.Int(QStringLiteral("ProductID")),
                         r.Int(QStringLiteral("BranchID")), r.Text(QStringLiteral("BatchCode")),
                         r.Money(QStringLiteral("QuantityOnHand")), r.Money(QStringLiteral("QuantityReserved")),
                         r.Money(QStringLiteral("QuantityAvailable")), r.Money(QStringLiteral("CostPrice")),
                         r.Money(QStringLiteral("StockValue")), r.Date(QStringLiteral("ExpiryDate")), false};
    return rows;
}

// The movement's rows among those read, by StockID (made ones last): the batch's, or without
// a batch code all of the place's. Batch codes compare as the database does, case-blind.
QList<int> RowsFor(const QList<StockRow>& rows, const Movement& m)
{
    QList<int> found;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].productId == m.productId && rows[i].branchId == m.branchId
            && (m.batchCode.isEmpty() || rows[i].batchCode.compare(m.batchCode, Qt::CaseInsensitive) == 0))
            found << i;
    return found;
}

// The changed rows that were read, in one statement.
bool UpdateRows(db::Connection& conn, int tenantId, const QList<StockRow>& rows, QString* error)
{
    QVariantList params{db::NowText()};
    int count = 0;
    for (const StockRow& row : rows)
        if (row.changed && row.stockId > 0) {
            params << row.stockId << Money(row.onHand) << Money(row.available) << Money(row.cost) << Money(row.value);
            ++count;
        }
    if (count == 0)
        return true;
    params << tenantId;
    return conn.ExecuteDeferred(
        db::WithValueRows(QStringLiteral("UPDATE tbl_Stock SET QuantityOnHand = v.column2, QuantityAvailable = v.column3, "
                                         "CostPrice = v.column4, StockValue = v.column5, ModifiedDate = ? "
                                         "FROM (VALUES %1) AS v WHERE tbl_Stock.StockID = v.column1 "
                                         "AND tbl_Stock.TenantID = ?"),
                          count, 5),
        params, error);
}

// The rows the set made, in one statement.
bool InsertRows(db::Connection& conn, int tenantId, const QList<StockRow>& rows, QString* error)
{
    QVariantList params;
    int count = 0;
    const QString now = db::NowText();
    for (const StockRow& row : rows)
        if (row.stockId == 0) {
            params << tenantId << row.branchId << row.productId << row.batchCode
                   << (row.expiry.isValid() ? QVariant(db::DateText(row.expiry)) : QVariant()) << Money(row.onHand)
                   << Money(row.reserved) << Money(row.available) << Money(row.cost) << Money(row.value) << 1 << now;
            ++count;
        }
    if (count == 0)
        return true;
    return conn.ExecuteDeferred(
        db::WithValueRows(
            QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, ExpiryDate, QuantityOnHand, "
                           "QuantityReserved, QuantityAvailable, CostPrice, StockValue, IsActive, CreatedDate) VALUES %1"),
            count, 12),
        params, error);
}

bool WriteStockLedger(db::Connection& conn, const StockOwner& owner, const QList<LedgerRow>& rows, QString* error)
{
    if (rows.isEmpty())
        return true;
    const QString now = db::NowText();
    QVariantList params;
    for (const LedgerRow& row : rows) {
        const Movement& m = *row.movement;
        params << owner.tenantId << m.branchId << row.direction << m.code << m.docId << m.docNo << m.productId
               << Money(row.quantity) << Money(row.cost) << Money(row.amount) << now << m.narration << owner.userId << now
               << now << row.direction << Money(row.quantity) << m.narration << m.code << m.docId;
    }
    return conn.ExecuteDeferred(
        db::WithValueRows(
            QStringLiteral("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, ReferenceDocType, "
                           "ReferenceDocID, ReferenceDocNo, ProductID, QuantityMoved, CostPrice, Amount, "
                           "TransactionDate, Narration, CreatedBy, CreatedDate, MovementDate, MovementType, Quantity, "
                           "Notes, ReferenceType, ReferenceID) VALUES %1"),
            rows.size(), 20),
        params, error);
}

SetResult Failed(const QString& error)
{
    SetResult r;
    r.message = error;
    return r;
}

SetResult Refused(const QString& message, int movement = -1)
{
    SetResult r;
    r.outcome = Outcome::Refused;
    r.message = message;
    r.movement = movement;
    return r;
}

// A product or branch of another tenant, or of none, moves nothing: refused, or failed
// when it could not be read; one statement for the whole set, the document's named ids first,
// then each movement's product before its branch. An empty message when all are the owner's.
SetResult OwnerRefusal(db::Connection& conn, const StockOwner& owner, const QList<Movement>& movements,
                       const QList<db::RowId>& named = {})
{
    QList<db::RowId> rows = named;
    for (const Movement& m : movements)
        rows << db::RowId{db::TenantRow::Product, m.productId} << db::RowId{db::TenantRow::Branch, m.branchId};
    QString error;
    int refusedAt = -1;
    const QString refusal = db::ForeignRowRefusal(conn, owner.tenantId, rows, &error, &refusedAt);
    if (refusal.isEmpty())
        return {};
    if (!error.isEmpty())
        return Failed(error);
    if (refusedAt < named.size()) {
        SetResult refused = Refused(refusal);
        refused.named = refusedAt;
        return refused;
    }
    return Refused(refusal, (refusedAt - static_cast<int>(named.size())) / 2);
}

// What one movement does to the rows read: its result, or its refusal's message.
using Step = std::function<std::optional<QString>(const Movement&, QList<StockRow>*, Result*, LedgerRow*)>;

// The first plain row among `own`, -1 when it has none.
int PlainRowFor(const QList<StockRow>& rows, const QList<int>& own)
{
    for (int i : own)
        if (rows[i].batchCode.isEmpty())
            return i;
    return -1;
}

// The receipt into the batch's row, or without a batch code the place's first plain row (a
// batch's row moves only with its register), or a row made.
std::optional<QString> ReceiveOne(const Movement& m, QList<StockRow>* rows, Result* result, LedgerRow* ledger)
{
    result->value = m.value ? m.value->ToColumn2() : MovementValue(m.quantity, m.unitCost);
    result->unitCost = m.value ? RowAverage(result->value, m.quantity) : m.unitCost;
    QList<int> own = RowsFor(*rows, m);
    if (m.batchCode.isEmpty()) {
        const int plain = PlainRowFor(*rows, own);
        own = plain < 0 ? QList<int>{} : QList<int>{plain};
    }
    if (own.isEmpty()) {
        *rows << StockRow{0, m.productId, m.branchId, m.batchCode, m.quantity, {}, m.quantity, result->unitCost,
                          result->value, m.expiryDate, true};
    } else {
        StockRow& row = (*rows)[own.first()];
        const Currency newQuantity = row.onHand + m.quantity;
        if (!Fits(newQuantity, std::max(row.cost, result->unitCost)))
            return kTooLarge;
        row.value += result->value;
        // At or below zero there is no average to take: the row carries the receipt's cost.
        row.cost = newQuantity > Currency() ? RowAverage(row.value, newQuantity) : result->unitCost;
        row.onHand = newQuantity;
        row.available = newQuantity - row.reserved;
        row.changed = true;
    }
    *ledger = {&m, QStringLiteral("IN"), m.quantity, result->unitCost, result->value};
    return std::nullopt;
}

// The cost a row made for an over-issue carries: that of the place's first row.
Currency CostOfFirst(const QList<StockRow>& rows, const QList<int>& own)
{
    return own.isEmpty() ? Currency() : rows[own.first()].cost;
}

// The issue from the batch's row, or from the place's rows first expiry first. Without a batch
// code an expired row gives nothing: it leaves only by its batch (a write-off names it); a
// permitted negative goes on the place's plain row, or on one made for it.
std::optional<QString> IssueOne(const Movement& m, QList<StockRow>* rows, Result* result, LedgerRow* ledger)
{
    QList<int> own = RowsFor(*rows, m);
    if (own.isEmpty() && !m.allowNegative)
        return QStringLiteral("No stock available for this product");
    SortForIssue(*rows, &own);
    const QList<int> placeRows = own;
    if (m.batchCode.isEmpty()) {
        QList<int> unexpired;
        for (int i : own)
            if (!IsExpired((*rows)[i]))
                unexpired << i;
        own = unexpired;
    }
    Currency available;
    for (int i : own)
        available += (*rows)[i].available;
    if (!m.allowNegative && available < m.quantity)
        return QStringLiteral("Insufficient stock. Available: %1, Requested: %2")
            .arg(QuantityText(available), QuantityText(m.quantity));
    // The rows give in turn what they have. What none has goes negative on a plain row of its own
    // (the batch's row when a batch is named), so no batch is counted below what it holds.
    Currency remaining = m.quantity;
    QList<Currency> taken(own.size());
    for (int i = 0; i < own.size() && remaining > Currency(); ++i) {
        const Currency take = std::min(remaining, std::max((*rows)[own[i]].available, Currency()));
        taken[i] = take;
        remaining -= take;
    }
    if (remaining > Currency()) {
        result->overdrawn = remaining;
        const int plain = m.batchCode.isEmpty() ? PlainRowFor(*rows, own) : own.value(0, -1);
        if (plain < 0) {
            rows->append(StockRow{0, m.productId, m.branchId, {}, {}, {}, {}, CostOfFirst(*rows, placeRows), {}, {}, true});
            own << static_cast<int>(rows->size() - 1);
            taken << remaining;
        } else {
            taken[static_cast<int>(own.indexOf(plain))] += remaining;
        }
    }
    for (int i = 0; i < own.size(); ++i) {
        if (taken[i].IsZero())
            continue;
        StockRow& row = (*rows)[own[i]];
        // What empties a row takes its whole value, so no cent is left behind on nothing.
        const Currency value = row.onHand == taken[i] ? row.value : MovementValue(taken[i], row.cost);
        row.onHand -= taken[i];
        row.available -= taken[i];
        row.value -= value;
        row.changed = true;
        result->value += value;
        result->draws.append({row.batchCode, row.expiry, taken[i], value});
    }
    result->unitCost = RowAverage(result->value, m.quantity);
    *ledger = {&m, QStringLiteral("OUT"), -m.quantity, result->unitCost, -result->value};
    return std::nullopt;
}

// The set's movements in their order over the rows read once, then the writes: a statement
// each for the changed rows, the made rows and the ledger rows. Inside a caller's transaction
// no savepoint is taken: every refusal comes before the first write, and a failed statement
// fails the caller's transaction as any other does.
SetResult MoveAll(db::Connection& conn, const StockOwner& owner, const QList<Movement>& movements, const Step& step,
                  const QList<db::RowId>& named = {})
{
    if (movements.isEmpty()) {
        SetResult done;
        done.outcome = Outcome::Done;
        return done;
    }
    if (SetResult refused = OwnerRefusal(conn, owner, movements, named); !refused.message.isEmpty())
        return refused;
    QString error;
    std::optional<db::Transaction> tx;
    if (conn.TransactionDepth() == 0)
        tx.emplace(conn);
    std::optional<QList<StockRow>> rows =
        !tx || tx->Active() ? LockRows(conn, owner.tenantId, movements, &error) : std::nullopt;
    if (!rows)
        return Failed(error.isEmpty() ? conn.LastError() : error);
    SetResult set;
    QList<LedgerRow> ledger(movements.size());
    set.results.resize(movements.size());
    for (int i = 0; i < movements.size(); ++i) {
        if (const std::optional<QString> refusal = step(movements[i], &*rows, &set.results[i], &ledger[i]))
            return Refused(*refusal, i);
        set.results[i].outcome = Outcome::Done;
    }
    if (!UpdateRows(conn, owner.tenantId, *rows, &error) || !InsertRows(conn, owner.tenantId, *rows, &error)
        || !WriteStockLedger(conn, owner, ledger, &error) || (tx && !tx->Commit()))
        return Failed(error.isEmpty() ? conn.LastError() : error);
    set.outcome = Outcome::Done;
    return set;
}

Result Single(const SetResult& set)
{
    if (set.outcome == Outcome::Done)
        return set.results.first();
    Result r;
    r.outcome = set.outcome;
    r.message = set.message;
    return r;
}

} // namespace

Currency MovementValue(Currency quantity, Currency unitCost)
{
    return Times(quantity, unitCost).ToColumn2();
}

Currency RowAverage(Currency value, Currency quantity)
{
    return value.MulDiv(kScale, quantity.Raw());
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
    // The lock is taken as the sorted rows come out, so in this order; nothing reads the rows, so
    // it goes with the statement that follows.
    return conn.ExecuteDeferred(QStringLiteral("SELECT StockID FROM tbl_Stock WHERE TenantID = ? "
                                               "AND (ProductID, BranchID) IN (%1) ORDER BY ProductID, BranchID, StockID "
                                               "FOR UPDATE")
                                    .arg(pairs),
                                params, error);
}

namespace {

// Today as a stored date, made again only when the day turns: reading the local date asks the
// time zone each time, which cost more than the availability read it serves.
const QString& TodayText()
{
    thread_local qint64 validUntil = 0;
    thread_local QString text;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now >= validUntil) {
        const QDate today = QDate::currentDate();
        text = db::DateText(today);
        validUntil = QDateTime(today.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    }
    return text;
}

} // namespace

QString UnexpiredRow(const QString& alias, QVariantList* params)
{
    *params << TodayText();
    return QStringLiteral("(%1ExpiryDate IS NULL OR %1ExpiryDate >= ?)").arg(alias);
}

std::optional<Currency> Available(db::Connection& conn, int tenantId, int productId, int branchId,
                                  const QString& batchCode)
{
    // Both texts made once: the read runs for every line a sale takes.
    static const QString ofPlace = QStringLiteral("SELECT SUM(QuantityAvailable) FROM tbl_Stock WHERE TenantID = ? "
                                                  "AND BranchID = ? AND ProductID = ? AND ");
    static const QString ofBatch = ofPlace + QStringLiteral("BatchCode = ?");
    static const QString ofUnexpired = [] {
        QVariantList dateOfTheText; // each read appends its own
        return ofPlace + UnexpiredRow({}, &dateOfTheText);
    }();
    QVariantList params{tenantId, branchId, productId};
    if (batchCode.isEmpty())
        UnexpiredRow({}, &params);
    else
        params << batchCode;
    const std::optional<db::Recordset> rs = conn.Query(batchCode.isEmpty() ? ofUnexpired : ofBatch, params);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : Currency::FromVariant(rs->Value(0));
}

SetResult ReceiveAll(db::Connection& conn, const StockOwner& owner, const QList<Movement>& movements)
{
    for (int i = 0; i < movements.size(); ++i)
        if (!Fits(movements[i].quantity, movements[i].unitCost))
            return Refused(kTooLarge, i);
    return MoveAll(conn, owner, movements, ReceiveOne);
}

SetResult IssueAll(db::Connection& conn, const StockOwner& owner, const QList<Movement>& movements,
                   const QList<db::RowId>& named)
{
    return MoveAll(conn, owner, movements, IssueOne, named);
}

Result Receive(db::Connection& conn, const StockOwner& owner, const Movement& m)
{
    return Single(ReceiveAll(conn, owner, {m}));
}

Result Issue(db::Connection& conn, const StockOwner& owner, const Movement& m)
{
    return Single(IssueAll(conn, owner, {m}));
}

Result ReplacePlainStock(db::Connection& conn, const StockOwner& owner, const Movement& m, const QString& direction)
{
    if (const SetResult refused = OwnerRefusal(conn, owner, {m}); !refused.message.isEmpty())
        return Single(refused);
    if (!Fits(m.quantity, m.unitCost))
        return Single(Refused(kTooLarge));
    QString error;
    db::Transaction tx(conn);
    const QString plain = QStringLiteral("TenantID = ? AND BranchID = ? AND ProductID = ? "
                                         "AND COALESCE(BatchCode, '') = COALESCE(?, '') AND COALESCE(SerialNumber, '') = ''");
    const QVariantList params{owner.tenantId, m.branchId, m.productId, m.batchCode};
    QString read = QStringLiteral("SELECT QuantityOnHand, StockValue FROM tbl_Stock WHERE ") + plain;
    if (conn.GetBackend() == db::Backend::PostgreSQL)
        read += QStringLiteral(" FOR UPDATE");
    const std::optional<db::Recordset> rs = tx.Active() ? conn.Query(read, params, &error) : std::nullopt;
    if (!rs)
        return Single(Failed(error.isEmpty() ? conn.LastError() : error));
    Currency replacedQuantity;
    Currency replacedValue;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        replacedQuantity += r.Money(QStringLiteral("QuantityOnHand"));
        replacedValue += r.Money(QStringLiteral("StockValue"));
    }
    Result result;
    result.unitCost = m.unitCost;
    result.value = MovementValue(m.quantity, m.unitCost);
    const StockRow made{0, m.productId, m.branchId, m.batchCode, m.quantity, {}, m.quantity, m.unitCost, result.value,
                        m.expiryDate, true};
    result.change = result.value - replacedValue;
    result.quantityChange = m.quantity - replacedQuantity;
    const LedgerRow change{&m, direction, result.quantityChange, m.unitCost, result.change};
    if (!conn.Execute(QStringLiteral("DELETE FROM tbl_Stock WHERE ") + plain, params, &error)
        || !InsertRows(conn, owner.tenantId, {made}, &error) || !WriteStockLedger(conn, owner, {change}, &error)
        || !tx.Commit())
        return Single(Failed(error.isEmpty() ? conn.LastError() : error));
    result.outcome = Outcome::Done;
    return result;
}

bool ApplyVariances(db::Connection& conn, const StockOwner& owner, const VarianceSet& set, int* applied, QString* error)
{
    // Each non-zero variance with the row it goes on: the first active row of its product in the
    // branch (and warehouse), of its batch when it names one ('' the plain rows).
    QString target = QStringLiteral("SELECT MIN(s.StockID) FROM tbl_Stock s WHERE s.TenantID = ? AND s.BranchID = ? "
                                    "AND COALESCE(s.IsActive, 1) = 1 AND s.ProductID = v.ProductID "
                                    "AND (v.BatchCode IS NULL OR UPPER(COALESCE(s.BatchCode, '')) = UPPER(v.BatchCode))");
    QVariantList params{owner.tenantId, set.branchId};
    if (set.warehouseId > 0) {
        target += QStringLiteral(" AND s.WarehouseID = ?");
        params << set.warehouseId;
    }
    const QString targets = QStringLiteral("(SELECT v.ProductID, v.Variance, (%1) AS StockID FROM (%2) v "
                                           "WHERE v.Variance <> 0)")
                                .arg(target, set.sql);
    params += set.params;
    // A target row's variance, found by its product (and batch) through the lines' own index.
    const QString rowVariance = QStringLiteral("(SELECT SUM(v.Variance) FROM (%1) v WHERE v.ProductID = tbl_Stock.ProductID "
                                               "AND (v.BatchCode IS NULL OR UPPER(v.BatchCode) = "
                                               "UPPER(COALESCE(tbl_Stock.BatchCode, ''))))")
                                    .arg(set.sql);
    const QString targetRows = QStringLiteral("SELECT t.StockID FROM %1 t").arg(targets);
    const QString now = db::NowText();
    db::Transaction tx(conn);
    int counted = 0;
    // The rows in the one order of LockInOrder before the update takes them in its own.
    const bool locked = conn.GetBackend() != db::Backend::PostgreSQL
        || conn.Query(QStringLiteral("SELECT StockID FROM tbl_Stock WHERE TenantID = ? AND StockID IN (%1) "
                                     "ORDER BY ProductID, BranchID, StockID FOR UPDATE")
                          .arg(targetRows),
                      QVariantList{owner.tenantId} + params, error)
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
                                       "SELECT ?, ?, 'ADJUSTMENT', ?, ?, t.ProductID, t.Variance, COALESCE(s.CostPrice, 0), "
                                       "CASE WHEN s.StockID IS NULL THEN 0 ELSE %2 END, ?, ?, ?, ?, ?, "
                                       "'ADJUSTMENT', t.Variance, ?, ?, ? FROM %1 t LEFT JOIN tbl_Stock s "
                                       "ON s.StockID = t.StockID AND s.TenantID = ?")
                            .arg(targets, change.arg(QStringLiteral("t.Variance"), QStringLiteral("s"))),
                        QVariantList{owner.tenantId, set.branchId, set.code, set.docId, now, set.narration, owner.userId,
                                     now, now, set.narration, set.code, set.docId}
                            + params + QVariantList{owner.tenantId},
                        error, &counted)
        && conn.Execute(QStringLiteral("UPDATE tbl_Stock SET StockValue = COALESCE(StockValue, 0) + %3, "
                                       "QuantityOnHand = COALESCE(QuantityOnHand, 0) + %1, "
                                       "QuantityAvailable = COALESCE(QuantityAvailable, 0) + %1, "
                                       "ModifiedDate = ? WHERE TenantID = ? AND StockID IN (%2)")
                            .arg(rowVariance, targetRows, change.arg(rowVariance, QStringLiteral("tbl_Stock"))),
                        set.params + set.params + set.params + set.params + QVariantList{now, owner.tenantId} + params,
                        error)
        && tx.Commit();
    if (done && applied)
        *applied = counted;
    if (!done && error && error->isEmpty())
        *error = conn.LastError();
    return done;
}

} // namespace mdlStockMovement
