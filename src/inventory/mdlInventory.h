#pragma once
// The stock core of the signed-in tenant: receipts and issues of a product in a branch
// with their stock-ledger rows, branch-to-branch transfers and signed adjustments with
// their general-ledger journal. Each call is one transaction (joining the caller's): a
// refusal or a failure leaves nothing written. A branch id of 0 means the login branch.
// Refusals show a warning, failures "<Function> Error: ..."; both return false.
#include "core/db/Currency.h"
#include "inventory/mdlStockMovement.h"
#include <QDate>
#include <QString>

namespace db {
class Recordset;
}

namespace mdlInventory {

// The manager's right that approves what a clerk counted, opened with or sent: a count, an
// opening stock and a transfer (a direct one too).
inline const QString kApproveRight = QStringLiteral("STOCKTAKE_APPROVE");

// Locks the stock rows of every place a document moves, in the one order of
// mdlStockMovement::LockInOrder, before anything else it shares; branch 0 is the login branch.
bool LockStock(const QList<mdlStockMovement::StockPlace>& places, QString* error);
// The same for a document's lines: the product of each row ("ProductID") in the branch.
bool LockStockOf(const db::Recordset& lines, int branchID, QString* error);

// What the branch can issue: without a batch code the sum over the product's rows in the
// branch. 0 without rows and on any error (no message).
Currency GetAvailableQuantity(int productID, int branchID, const QString& batchCode = {});

// Where the tenant's stock of the product (of the batch, when one is named) is available, for
// a refusal of the branch to name: "Held at <branch>: <quantity>, <other>: <quantity>." with
// each other branch holding some, or "Held at <branch>: 0; no other branch holds it.". Empty
// when the read failed.
QString WhereHeld(int productID, int branchID, const QString& batchCode = {});

bool StockIn(int productID, Currency quantity, Currency unitCost, const QString& movementCode, int documentID,
             const QString& documentNo, int branchID, const QString& batchCode = {}, const QDate& expiryDate = {},
             const QString& narration = {});

// `issued`, when given, gets the result: the value it took out of stock and the rows
// it drew.
bool StockOut(int productID, Currency quantity, const QString& movementCode, int documentID, const QString& documentNo,
              int branchID, const QString& batchCode = {}, const QString& narration = {}, bool allowNegative = false,
              mdlStockMovement::Result* issued = nullptr);

// Goods back into stock at the value, to the cent, that their issue took out (a credit
// note's, a refund's, a void's), so the average stays what it was.
bool ReturnToStock(int productID, Currency quantity, Currency value, const QString& movementCode, int documentID,
                   const QString& documentNo, int branchID, const QString& narration);

// The signed value the stock ledger rows of a document moved (negative for issues), for one
// product or, with 0, all; 0 when there are none or the read failed.
Currency MovedValue(const QString& movementCode, int documentID, int productID = 0);

// Both legs under one STOCKTRANSFER number, or nothing. The destination receives each batch
// drawn into its row of that batch, at the value it had at the source, the batch register
// with it. Needs STOCK_TRANSFER ("No permission to transfer stock") and the approver's right.
bool TransferStock(int productID, Currency quantity, int sourceBranchID, int destinationBranchID,
                   const QString& narration);
// Empty when the login may transfer at once (the approver's right); otherwise the refusal,
// naming who may.
QString DirectTransferRefusal();

// Positive adds at the branch's average cost (the product's cost without a row);
// negative removes, beyond stock if need be. With a reason the value the stock moved is
// journalled between the inventory head and the profit-and-loss "Stock Adjustments".
bool AdjustStock(int productID, Currency signedQuantity, const QString& reason, int branchID);

// A gain (positive) debits the inventory head and credits "Stock Adjustments" of the profit and
// loss (never a head of that name in an asset group), a loss the
// other way, to the cent, on the document's date. Nothing to post, or a head missing, is success.
bool PostAdjustmentJournal(Currency signedValue, const QString& narration, const QString& refType, int refId,
                           const QDate& date, QString* error);

} // namespace mdlInventory
