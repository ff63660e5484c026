/*
 * Finds or makes batches, keeps their quantity per branch and logs each movement. Callers first
 * turn a batch code into an id with FindOrCreateBatch, then pass that id to RecordBatchMovement,
 * which changes the balance and writes the log row in one transaction. LogBatchMovement is also
 * open to callers that have changed the balance themselves or have no batch to change.
 */
#include "mdlBatchBalances.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlBatchBalances {

std::optional<QDate> ParseExpiry(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDate();
    // "5/3/2026" is read as 5 March. "31/2/2026" fits neither format as a real date, so the result
    // is nothing, which callers can tell from the invalid date of a blank text.
    for (const QString& format : {QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

namespace {

// Where a batch without expiry ranks among the others.
const QDate kNoExpiry(2099, 12, 31);

} // namespace

// Trimming only tests for a blank code; the code is searched and stored exactly as given. " A1"
// and "A1" would be two batches, so callers trim typed codes first.
int FindOrCreateBatch(int tenantID, int productID, const QString& batchCode, const QDate& expiryDate, int grnID,
                      int grnLineID, int supplierID, Currency unitCost)
{
    if (batchCode.trimmed().isEmpty())
        return 0;
    const auto found = gConn.Query(QStringLiteral("SELECT BatchID FROM tbl_Batch WHERE TenantID = ? AND ProductID = ? "
                                                  "AND BatchCode = ? ORDER BY BatchID LIMIT 1"),
                                   {tenantID, productID, batchCode});
    if (!found)
        return 0;
    if (!found->Eof())
        return found->Int(QStringLiteral("BatchID"));
    // A missing expiry is stored as NULL, but FefoDate gets the far date, so the batch still
    // passes the "not expired" comparison in mdlBatchFEFO and sorts behind batches with an earlier
    // expiry.
    const QVariant expiry = expiryDate.isValid() ? QVariant(db::DateText(expiryDate)) : QVariant();
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate, GRNID, GRNLineID, "
                       "SupplierID, UnitCost, Status, CreatedBy, FefoDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'ACTIVE', ?, ?)"),
        {tenantID, productID, batchCode, expiry, grnID, grnLineID, supplierID, QVariant::fromValue(unitCost), gUserID,
         db::DateText(expiryDate.isValid() ? expiryDate : kNoExpiry)},
        QStringLiteral("BatchID")));
}

// A line id of 0 and empty notes are stored as NULL, while a batch id of 0 is written as it is.
bool LogBatchMovement(const BatchMovement& m)
{
    return gConn.Execute(
        QStringLiteral("INSERT INTO tbl_BatchMovement (TenantID, BranchID, BatchID, ProductID, MovementDate, "
                       "MovementType, Quantity, ReferenceType, ReferenceID, ReferenceLineID, Notes, CreatedBy, "
                       "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {m.tenantID, m.branchID, m.batchID, m.productID, db::NowText(), m.movementType, QVariant::fromValue(m.quantity),
         m.referenceType, m.referenceID, m.referenceLineID ? QVariant(m.referenceLineID) : QVariant(),
         m.notes.isEmpty() ? QVariant() : QVariant(m.notes), gUserID, db::NowText()});
}

bool RecordBatchMovement(const BatchMovement& m)
{
    // Counts as success, so callers need not filter out empty movements.
    if (m.quantity.IsZero() || m.batchID == 0)
        return true;
    db::Transaction tx(gConn);
    const auto balance = gConn.Query(QStringLiteral("SELECT BalanceID FROM tbl_StockBatchBalance WHERE TenantID = ? "
                                                    "AND BranchID = ? AND ProductID = ? AND BatchID = ? "
                                                    "ORDER BY BalanceID LIMIT 1"),
                                     {m.tenantID, m.branchID, m.productID, m.batchID});
    if (!tx.Active() || !balance)
        return false;
    // Added in the statement itself, so movements of two clients never overwrite each other.
    const bool moved = balance->Eof()
        ? gConn.Execute(QStringLiteral("INSERT INTO tbl_StockBatchBalance (TenantID, BranchID, ProductID, BatchID, "
                                       "QuantityOnHand, QuantityReserved, LastMovementDate) VALUES (?, ?, ?, ?, ?, 0, ?)"),
                        {m.tenantID, m.branchID, m.productID, m.batchID, QVariant::fromValue(m.quantity), db::NowText()})
        : gConn.Execute(QStringLiteral("UPDATE tbl_StockBatchBalance SET QuantityOnHand = COALESCE(QuantityOnHand, 0) + ?, "
                                       "LastMovementDate = ? WHERE BalanceID = ? AND TenantID = ?"),
                        {QVariant::fromValue(m.quantity), db::NowText(), balance->Int(QStringLiteral("BalanceID")),
                         m.tenantID});
    // The commit is reached only when both balance and log were written. No floor is applied: -5
    // on a balance of 3 leaves -2, so a caller that must not overdraw has to check first.
    return moved && LogBatchMovement(m) && tx.Commit();
}

} // namespace mdlBatchBalances
