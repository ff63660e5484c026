/*
 * Applies opening stock lines to stock and books the value they add. ApplyLine is for a product's
 * first count and CorrectLine for a recount; both pass their result to MoveBatch, which carries
 * the same quantity change over to the batch balance. The caller sums the changes in value and
 * hands the total to Post as one journal entry. Nothing here opens a transaction, so the caller
 * must hold one for a failure to undo earlier steps. BatchRefusal and PastExpiryNotice check what
 * the user entered.
 */
#include "inventory/mdlOpeningStockJournal.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchBalances.h"
#include "inventory/mdlInventoryAccounts.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"

namespace mdlOpeningStockJournal {

bool Post(const Entry& entry, QString* error)
{
    // A batch that leaves the stock value unchanged needs no journal, and this counts as success
    // so that the caller can go on to commit.
    if (entry.value.IsZero())
        return true;
    const int inventory = mdlInventoryAccounts::GetInventoryAccountID();
    const int equity = mdlLedgerLookup::GetOpeningEquityHead();
    // Both accounts must exist before any row is written, since each entry needs its two sides.
    if (inventory <= 0 || equity <= 0) {
        *error = inventory <= 0 ? QStringLiteral("no Inventory account head")
                                : QStringLiteral("the account \"Opening Balance Equity\" could not be made");
        return false;
    }
    // The sign picks the sides and the amounts stay positive: a value of 500 debits inventory and
    // credits equity with 500, while -200 credits inventory and debits equity with 200.
    const bool added = entry.value > Currency();
    const Currency amount = added ? entry.value : -entry.value;
    const mdlLedger::DocumentRow row{.ledgerDate = entry.day, .refType = kRefType, .refNo = entry.refNo,
                                     .refId = entry.refId, .narration = entry.narration};
    mdlLedger::DocumentRow stock = row;
    stock.accountHeadId = inventory;
    mdlLedger::DocumentRow offset = row;
    offset.accountHeadId = equity;
    (added ? stock.debit : stock.credit) = amount;
    (added ? offset.credit : offset.debit) = amount;
    return mdlLedger::PostDocumentRows({stock, offset}, error);
}

namespace {

// A batch-tracked line's batch registered with its expiry and its balance moved by the change.
void MoveBatch(const mdlStockMovement::Movement& movement, const QString& refType, int refId,
               mdlStockMovement::Result* result)
{
    // Stock moves first; a failed movement or a line without a batch code leaves the batch
    // balances alone.
    if (result->outcome != mdlStockMovement::Outcome::Done || movement.batchCode.isEmpty())
        return;
    const int batch = mdlBatchBalances::FindOrCreateBatch(gTenantID, movement.productId, movement.batchCode,
                                                          movement.expiryDate, 0, 0, 0, movement.unitCost);
    if (batch <= 0
        || !mdlBatchBalances::RecordBatchMovement({gTenantID, movement.branchId, movement.productId, batch,
                                                   result->quantityChange, QStringLiteral("IN"), refType, refId, 0,
                                                   movement.narration})) {
        // The stock movement itself worked, so its result must be turned into a failure here.
        // Otherwise the caller would commit stock that disagrees with the batch balance.
        result->outcome = mdlStockMovement::Outcome::Failed;
        result->message = gConn.LastError();
    }
}

} // namespace

// The counted quantity replaces the product's plain stock instead of being added to it. The
// result's quantityChange, not the count, is what goes to the batch.
mdlStockMovement::Result ApplyLine(const mdlStockMovement::Movement& movement, const QString& refType, int refId)
{
    mdlStockMovement::Result result =
        mdlStockMovement::ReplacePlainStock(gConn, {gTenantID, gUserID}, movement, QStringLiteral("OPENING"));
    MoveBatch(movement, refType, refId, &result);
    return result;
}

mdlStockMovement::Result CorrectLine(mdlStockMovement::Movement movement, const Currency& previousCount,
                                     const QString& refType, int refId)
{
    const Currency difference = movement.quantity - previousCount;
    // The same count again writes no movement, and the batch balance is not touched either.
    if (difference.IsZero())
        return {.outcome = mdlStockMovement::Outcome::Done};
    const bool more = difference > Currency();
    // Receive and Issue are given a positive quantity, and the direction lies in which one is
    // called: from 10 to 12 receives 2, from 10 to 7 issues 3.
    movement.quantity = more ? difference : -difference;
    const mdlStockMovement::StockOwner owner{gTenantID, gUserID};
    mdlStockMovement::Result result = more ? mdlStockMovement::Receive(gConn, owner, movement)
                                           : mdlStockMovement::Issue(gConn, owner, movement);
    // The sign is put back for the caller's total, so an issue worth 30 counts as -30. A failed
    // movement gets these values too, but its outcome stays and MoveBatch then does nothing.
    result.change = more ? result.value : -result.value;
    result.quantityChange = difference;
    MoveBatch(movement, refType, refId, &result);
    return result;
}

QString BatchRefusal(int productId, const QString& batchCode, const QDate& expiry)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(IsBatchTracked, 0) AS Tracked, "
                                         "COALESCE(RequiresExpiryDate, 0) AS NeedsExpiry FROM tbl_Product "
                                         "WHERE ProductID = ? AND TenantID = ?"),
                          {productId, gTenantID}, &error);
    if (!rs)
        return error;
    // An unknown product passes here because this checks batch details alone; SaveDraft refuses
    // such a product through its tenant check.
    if (rs->Eof() || !rs->Bool(QStringLiteral("Tracked")))
        return {};
    if (batchCode.trimmed().isEmpty())
        return QStringLiteral("Enter a batch code for a batch-tracked product.");
    // Expiry is asked for on batch-tracked products alone, as others have returned above.
    if (rs->Bool(QStringLiteral("NeedsExpiry")) && !expiry.isValid())
        return QStringLiteral("Enter the expiry date of the batch.");
    return {};
}

// A notice for the user, not a refusal. Goods are good through their expiry day: with expiry 31
// May nothing is returned on 31 May, and the text appears from 1 June.
QString PastExpiryNotice(const QString& batchCode, const QDate& expiry, const QDate& today)
{
    if (!expiry.isValid() || expiry >= today)
        return {};
    const QString batch = batchCode.trimmed().isEmpty() ? QStringLiteral("This stock")
                                                        : QStringLiteral("Batch ") + batchCode.trimmed();
    return QStringLiteral("%1 expired on %2: it is counted in stock, but the till and invoices will not sell it. "
                          "Write it off when it leaves the shelf.")
        .arg(batch, expiry.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace mdlOpeningStockJournal
