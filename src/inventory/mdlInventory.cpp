/*
 * Moves stock for the signed-in tenant and keeps the general ledger in step with it. The public
 * calls turn a branch id of 0 into the login branch, fill a Movement and hand it to
 * mdlStockMovement, whose Result ends in Report, the one place that turns an outcome into a
 * message and a bool. Transfers and adjustments take several steps, so they run in a transaction
 * that locks the stock rows first, then draws a number, then moves the goods, and commits last.
 * The tenant, user and login branch come from session globals, so a login has to exist before a
 * call.
 */
#include "inventory/mdlInventory.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/mdlDB.h"
#include "mdlInventoryAccounts.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlStockMovement.h"
#include "ledger/mdlLedger.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include <QDateTime>

namespace mdlInventory {

namespace {

using mdlStockMovement::Movement;
using mdlStockMovement::Outcome;
using mdlStockMovement::Result;

int Branch(int branchID)
{
    return branchID == 0 ? gBranchID : branchID;
}

// Read from the session at each call rather than kept, so a movement is booked to whoever is
// signed in at that moment.
mdlStockMovement::StockOwner Owner()
{
    return {gTenantID, gUserID};
}

// Shows what a movement has to say; true when it was done.
bool Report(const Result& result, const QString& function)
{
    if (result.outcome == Outcome::Refused)
        MsgBox(result.message, MsgButtons::OK, MsgIcon::Exclamation);
    else if (result.outcome == Outcome::Failed)
        MsgBox(function + QStringLiteral(" Error: ") + result.message);
    return result.outcome == Outcome::Done;
}

// Sets the message alone and leaves the outcome at Result's default. The callers return this as
// their error result, so that default must never be Done.
Result Failure(const QString& error)
{
    Result r;
    r.message = error;
    return r;
}

// The cost a positive adjustment enters at: the branch's first row, else the product's.
std::optional<Currency> AdjustmentCost(int productID, int branchID, QString* error)
{
    // A batch-held product can have several rows in a branch; ordering by StockID makes the choice
    // of row repeatable. An empty optional means a read failed, while a product that is not found
    // gives a cost of 0, so callers must test the optional and not the amount.
    auto row = gConn.Query(QStringLiteral("SELECT CostPrice FROM tbl_Stock WHERE TenantID = ? AND BranchID = ? "
                                          "AND ProductID = ? ORDER BY StockID LIMIT 1"),
                           {gTenantID, branchID, productID}, error);
    if (!row)
        return std::nullopt;
    if (!row->Eof())
        return row->Money(QStringLiteral("CostPrice"));
    auto product = gConn.Query(QStringLiteral("SELECT CostPrice FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                               {productID, gTenantID}, error);
    if (!product)
        return std::nullopt;
    return product->Eof() ? Currency() : product->Money(QStringLiteral("CostPrice"));
}

Result Transfer(int productID, Currency quantity, int source, int destination, const QString& narration)
{
    QString error;
    db::Transaction tx(gConn);
    // Both places go into one call so that LockInOrder can sort them: two transfers running in
    // opposite directions between the same branches then take their locks in the same order and do
    // not wait on each other. The locks are taken inside the transaction so that they last until
    // it ends.
    if (!tx.Active() || !LockStock({{productID, source}, {productID, destination}}, &error))
        return Failure(error);
    const QString number = mdlNumberSeries::GetNextNumber(QStringLiteral("STOCKTRANSFER"), 0, &error);
    if (number.isEmpty())
        return Failure(error);
    Movement out{productID, source, quantity, {}, QStringLiteral("TRANSFER"), 0, number, {}, {},
                 QStringLiteral("Transfer to Branch %1: %2").arg(destination).arg(narration), false};
    const Result issued = mdlStockMovement::Issue(gConn, Owner(), out);
    if (issued.outcome != Outcome::Done)
        return issued;
    // The draws name what the issue really took, batch by batch. The same list feeds the register
    // and the receipt below, so both legs agree even when one quantity was drawn from several
    // batches.
    if (!mdlBatchDraws::Register(productID, source, issued.draws, -1, out.code, 0, 0, &error))
        return Failure(error);
    // Quantity and unit cost stay empty here because the draws supply them. Code and number repeat
    // those of the issue, which ties the two legs together.
    Result received = mdlBatchDraws::Receive(
        Movement{productID, destination, {}, {}, out.code, 0, number, {}, {},
                 QStringLiteral("Transfer from Branch %1: %2").arg(source).arg(narration), false},
        issued.draws, 0);
    if (received.outcome == Outcome::Done && !tx.Commit())
        return Failure(gConn.LastError());
    return received;
}

Result Adjust(int productID, Currency signedQuantity, const QString& reason, int branchID)
{
    QString error;
    db::Transaction tx(gConn);
    // Locked before AdjustmentCost reads the row, so the cost is taken from stock this transaction
    // already holds.
    if (!tx.Active() || !LockStock({{productID, branchID}}, &error))
        return Failure(error);
    const QString number = mdlNumberSeries::GetNextNumber(QStringLiteral("STOCKADJUSTMENT"), 0, &error);
    if (number.isEmpty())
        return Failure(error);
    Movement m{productID, branchID, signedQuantity, {}, QStringLiteral("ADJUSTMENT"), 0, number, {}, {}, reason, true};
    Result result;
    if (signedQuantity > Currency()) {
        const std::optional<Currency> cost = AdjustmentCost(productID, branchID, &error);
        if (!cost)
            return Failure(error);
        m.unitCost = *cost;
        result = mdlStockMovement::Receive(gConn, Owner(), m);
    } else {
        // A Movement carries its quantity unsigned and the choice of Receive or Issue gives the
        // direction. An adjustment of -3 becomes an Issue of 3.
        m.quantity = -signedQuantity;
        result = mdlStockMovement::Issue(gConn, Owner(), m);
    }
    if (result.outcome != Outcome::Done)
        return result;
    // Puts the direction back on the value for the journal: an issue of 3 worth 30.00 is posted as
    // -30.00, a loss.
    const Currency signedValue = signedQuantity > Currency() ? result.value : -result.value;
    if (!reason.isEmpty()
        && !PostAdjustmentJournal(signedValue, number + QStringLiteral(" - ") + reason, QStringLiteral("STOCKADJ"), 0,
                                  QDate::currentDate(), &error))
        return Failure(error);
    if (!tx.Commit())
        return Failure(gConn.LastError());
    return result;
}

} // namespace

// Writes its two legs without opening a transaction, so the caller needs one around it, as Adjust
// has, for a failed second leg to take the first with it. The error pointer must not be null.
bool PostAdjustmentJournal(Currency signedValue, const QString& narration, const QString& refType, int refId,
                           const QDate& date, QString* error)
{
    const Currency value = signedValue.ToColumn2();
    if (value.IsZero())
        return true;
    // The look-ups return 0 both for a missing head and for a failed read. Comparing the error
    // count tells them apart; without it a failed read would pass as a missing head and the stock
    // would move with no journal.
    const int errorsBefore = gConn.ErrorCount();
    const int stockHead = mdlInventoryAccounts::GetInventoryAccountID();
    const int adjustHead = mdlInventoryAccounts::GetStockAdjustmentAccountID();
    if (gConn.ErrorCount() != errorsBefore) {
        *error = gConn.LastError();
        return false;
    }
    if (stockHead <= 0 || adjustHead <= 0)
        return true;
    // With a value of -12.50, gain is false and amount 12.50: the adjustment head is debited and
    // the inventory head credited. Both legs use the unsigned amount.
    const bool gain = value > Currency();
    const Currency amount = gain ? value : -value;
    const QDateTime day(date, QTime(0, 0));
    if (mdlLedger::PostLedger(day, gain ? stockHead : adjustHead, amount, {}, refType, refId, narration)
        && mdlLedger::PostLedger(day, gain ? adjustHead : stockHead, {}, amount, refType, refId, narration))
        return true;
    *error = gConn.LastError();
    return false;
}

// Sums signed ledger amounts, so an issue of 30.00 and a receipt of 10.00 under the same code and
// document give -20.00.
Currency MovedValue(const QString& movementCode, int documentID, int productID)
{
    QString sql = QStringLiteral("SELECT COALESCE(SUM(Amount), 0) AS Amount FROM tbl_StockLedger WHERE TenantID = ? "
                                 "AND ReferenceDocType = ? AND ReferenceDocID = ?");
    QVariantList params{gTenantID, movementCode, documentID};
    if (productID > 0) {
        sql += QStringLiteral(" AND ProductID = ?");
        params << productID;
    }
    auto rs = gConn.Query(sql, params);
    return rs && !rs->Eof() ? rs->Money(QStringLiteral("Amount")) : Currency();
}

bool LockStock(const QList<mdlStockMovement::StockPlace>& places, QString* error)
{
    // Branch 0 is resolved before the ordering, so that 0 and the login branch's own id count as
    // the same place.
    QList<mdlStockMovement::StockPlace> resolved = places;
    for (mdlStockMovement::StockPlace& place : resolved)
        place.branchId = Branch(place.branchId);
    return mdlStockMovement::LockInOrder(gConn, gTenantID, resolved, error);
}

bool LockStockOf(const db::Recordset& lines, int branchID, QString* error)
{
    // A product on several lines is added once per line; nothing is merged here.
    QList<mdlStockMovement::StockPlace> places;
    for (db::Recordset line = lines; !line.Eof(); line.MoveNext())
        places.append({line.Int(QStringLiteral("ProductID")), branchID});
    return LockStock(places, error);
}

Currency GetAvailableQuantity(int productID, int branchID, const QString& batchCode)
{
    return mdlStockMovement::Available(gConn, gTenantID, productID, Branch(branchID), batchCode).value_or(Currency());
}

QString WhereHeld(int productID, int branchID, const QString& batchCode)
{
    // The values must follow the order of the question marks: tenant and product, the batch if
    // there is one, then the tenant again for the outer WHERE.
    QVariantList params{gTenantID, productID};
    QString batch;
    if (!batchCode.isEmpty()) {
        batch = QStringLiteral(" AND UPPER(s.BatchCode) = UPPER(?)");
        params << batchCode;
    }
    params << gTenantID;
    QString error;
    // The LEFT JOIN keeps branches without stock, so the asked branch can be shown with 0. The %1
    // takes only the fixed batch condition; the batch code itself is bound.
    auto rs = gConn.Query(QStringLiteral("SELECT b.BranchID, b.BranchName, COALESCE(h.Held, 0) AS Held FROM tbl_Branch b "
                                         "LEFT JOIN (SELECT s.BranchID, SUM(s.QuantityAvailable) AS Held FROM tbl_Stock s "
                                         "WHERE s.TenantID = ? AND s.ProductID = ? AND COALESCE(s.IsActive, 1) = 1%1 "
                                         "GROUP BY s.BranchID) h ON h.BranchID = b.BranchID WHERE b.TenantID = ? "
                                         "ORDER BY b.BranchName, b.BranchID")
                              .arg(batch),
                          params, &error);
    if (!rs)
        return {};
    QString here;
    QStringList held;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString shown = rs->Text(QStringLiteral("BranchName")) + QStringLiteral(": ")
            + mdlStockMovement::QuantityText(rs->Money(QStringLiteral("Held")));
        // The asked branch is kept aside to come first whatever its quantity, the others only when
        // above 0. With A holding 5, B 0 and C 2, asking for A names A and C.
        if (rs->Int(QStringLiteral("BranchID")) == Branch(branchID))
            here = shown;
        else if (rs->Money(QStringLiteral("Held")) > Currency())
            held << shown;
    }
    return QStringLiteral("Held at ") + here
        + (held.isEmpty() ? QStringLiteral("; no other branch holds it.") : QStringLiteral(", ") + held.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

bool StockIn(int productID, Currency quantity, Currency unitCost, const QString& movementCode, int documentID,
             const QString& documentNo, int branchID, const QString& batchCode, const QDate& expiryDate,
             const QString& narration)
{
    // A quantity of zero or less returns false without a message, unlike a refusal.
    if (quantity <= Currency())
        return false;
    const Movement m{productID, Branch(branchID), quantity, unitCost, movementCode, documentID, documentNo,
                     batchCode, expiryDate, narration, false};
    return Report(mdlStockMovement::Receive(gConn, Owner(), m), QStringLiteral("StockIn"));
}

bool ReturnToStock(int productID, Currency quantity, Currency value, const QString& movementCode, int documentID,
                   const QString& documentNo, int branchID, const QString& narration)
{
    if (quantity <= Currency())
        return false;
    Movement m{productID, Branch(branchID), quantity, {}, movementCode, documentID, documentNo, {}, {}, narration, false};
    // The total value is given in place of a unit cost, since a cost per unit multiplied back
    // could miss the original amount by a cent.
    m.value = value;
    return Report(mdlStockMovement::Receive(gConn, Owner(), m), QStringLiteral("StockIn"));
}

bool StockOut(int productID, Currency quantity, const QString& movementCode, int documentID, const QString& documentNo,
              int branchID, const QString& batchCode, const QString& narration, bool allowNegative,
              Result* issued)
{
    if (quantity <= Currency())
        return false;
    const Movement m{productID, Branch(branchID), quantity, {}, movementCode, documentID, documentNo,
                     batchCode, {}, narration, allowNegative};
    const Result result = mdlStockMovement::Issue(gConn, Owner(), m);
    // Filled before Report, so the caller also gets the result of a refused or failed issue. The
    // early return above leaves it untouched.
    if (issued)
        *issued = result;
    return Report(result, QStringLiteral("StockOut"));
}

bool TransferStock(int productID, Currency quantity, int sourceBranchID, int destinationBranchID,
                   const QString& narration)
{
    // Two separate rights are needed, STOCK_TRANSFER here and the approver's right below, both
    // checked before any stock is locked.
    if (!mdlPermission::CheckAction(QStringLiteral("STOCK_TRANSFER"), QStringLiteral("No permission to transfer stock")))
        return false;
    if (const QString refusal = DirectTransferRefusal(); !refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    if (quantity <= Currency())
        return false;
    // Transfer may be run again after a conflict, so it shows nothing itself; Report stays outside
    // and speaks once, for the final result. The branches are resolved here because Transfer
    // writes their ids into the narrations.
    const Result result = db::RetryOnConflict(gConn, [&] {
        return Transfer(productID, quantity, Branch(sourceBranchID), Branch(destinationBranchID), narration);
    });
    return Report(result, QStringLiteral("TransferStock"));
}

QString DirectTransferRefusal()
{
    // Moved at once, with no approval step: the approver's right.
    return mdlPermission::IsActionAllowed(kApproveRight)
        ? QString()
        : mdlPermission::MissingRightAndWhoMay(QStringLiteral("Transferring stock at once"), kApproveRight);
}

bool AdjustStock(int productID, Currency signedQuantity, const QString& reason, int branchID)
{
    // Only zero is turned away, as the sign carries the direction.
    if (signedQuantity.IsZero())
        return false;
    const Result result =
        db::RetryOnConflict(gConn, [&] { return Adjust(productID, signedQuantity, reason, Branch(branchID)); });
    return Report(result, QStringLiteral("AdjustStock"));
}

} // namespace mdlInventory
