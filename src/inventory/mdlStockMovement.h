#pragma once
// One stock movement on a given connection: the stock row(s) of a product in a branch
// and the movement's stock-ledger row, written together in one transaction (joining the
// caller's). Quantities are four-place fixed point, held in the same type as money.
// The session-level calls of mdlInventory stand on these; worker connections use them
// directly.
#include "core/db/Currency.h"
#include "core/db/TenantRows.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
}

namespace mdlStockMovement {

struct StockOwner {
    int tenantId = 0;
    int userId = 0;
};

struct Movement {
    int productId = 0;
    int branchId = 0;     // resolved: never 0 here
    Currency quantity;    // above 0
    Currency unitCost;    // receipts only
    QString code;         // GRN, SALESINVOICE, TRANSFER, ...
    int docId = 0;
    QString docNo;
    QString batchCode;    // empty: the batch takes no part
    QDate expiryDate;     // receipts that create a row only; invalid: none
    QString narration;
    bool allowNegative = false; // issues only
    // Receipts whose value is known to the cent (a return at the value its issue took out):
    // that value, the unit cost following from it. Unset: quantity times unit cost.
    std::optional<Currency> value;
};

enum class Outcome { Done, Refused, Failed };

// What an issue took from one stock row: its batch (empty for a plain row), expiry, quantity
// and value to the cent.
struct Draw {
    QString batchCode;
    QDate expiryDate;
    Currency quantity;
    Currency value;
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString message; // the refusal, or the database error
    Currency unitCost; // the movement's own cost per unit, as its ledger row carries it
    Currency value;    // in whole cents, as taken from or added to stock
    Currency change;   // replacements: the value set less the value replaced
    Currency quantityChange; // replacements: the quantity set less the quantity replaced
    QList<Draw> draws;       // issues: the rows taken from, in the order taken
    Currency overdrawn;      // issues: what no row held, taken below zero on a plain row of its own
};

// Stock values move in whole cents. A receipt adds its quantity times its own cost (or its
// known value), rounded to the cent half away from zero; an issue takes its quantity times
// the row's moving average the same way, or the row's whole value when it empties the row.
// A row's value is the sum of what moved in and out, its average that value over its
// quantity at four places. So the stock ledger's amounts, the rows' values and the ledger's
// two-place rows are the same figures.
Currency MovementValue(Currency quantity, Currency unitCost);
// A row's average cost: its value over its quantity at four places, half to even.
Currency RowAverage(Currency value, Currency quantity);

// The stock rows of one product in one branch.
struct StockPlace {
    int productId = 0;
    int branchId = 0;
};

// The one order in which every document takes its stock rows: by product, then branch, then
// row. A document locks all its places through this first, before any other row it shares
// with other workstations (a number series above all), so two documents never wait on each
// other crosswise, whatever their lines' order and in both branches of a transfer. The
// movements that follow find their rows held already. PostgreSQL by row locks until the
// transaction ends (the lock travels with the statement that follows); on SQLite the write
// transaction holds everything and nothing is read.
bool LockInOrder(db::Connection& conn, int tenantId, QList<StockPlace> places, QString* error);

// A document's movements of one direction together: each as its one-at-a-time call below
// would make it, in the given order (two of one place find the rows as the earlier left them),
// and all or none. The products and branches are checked in one statement, every stock row of
// their places is read, and locked in the order of LockInOrder, in one, then the changed rows,
// the rows made and the stock-ledger rows are written in a statement each; one transaction,
// or the caller's (whose failure it then is). A refusal of any movement writes nothing.
struct SetResult {
    Outcome outcome = Outcome::Failed;
    QString message;       // the refusal, or the database error
    int movement = -1;     // the movement refused, when one was
    int named = -1;        // the document's other id refused, when one was
    QList<Result> results; // done: one per movement, in their order
};
SetResult ReceiveAll(db::Connection& conn, const StockOwner& owner, const QList<Movement>& movements);
// `named`: the document's other ids (its customer), checked with the movements' in the same
// statement and before them.
SetResult IssueAll(db::Connection& conn, const StockOwner& owner, const QList<Movement>& movements,
                   const QList<db::RowId>& named = {});

// Receipts, issues and replacements refuse a product or branch that is not the owner's
// tenant's ("Product not found", "Branch not found"), writing nothing.

// Receives into the batch's row (without a batch code: the product's first plain row in the
// branch, never a batch's, whose register would not move), creating it when missing; the row's cost becomes the moving average. The ledger
// row carries the receipt's own cost and value.
Result Receive(db::Connection& conn, const StockOwner& owner, const Movement& movement);

// Issues from the batch's row, or without a batch code from the product's unexpired rows in
// the branch in turn, first expiry first: rows by expiry date, then rows without one, each
// by StockID (where only expired rows stand, a permitted negative goes on a plain row made for it). Refused, with the message to show, when no row
// exists or less is available than asked, unless negative stock is allowed.
Result Issue(db::Connection& conn, const StockOwner& owner, const Movement& movement);

// Sets the product's row of the movement's batch in the branch (no batch code: its plain row;
// no serial number) to the quantity at the cost, with the movement's expiry, replacing
// whatever rows of that batch were there; the ledger row of
// type `direction` carries the change (new minus replaced quantity and value), so the
// ledger still sums to the stock.
Result ReplacePlainStock(db::Connection& conn, const StockOwner& owner, const Movement& movement,
                         const QString& direction);

// Counted variances of many products at once, set-based. `sql` is a SELECT of
// (ProductID, BatchCode, Variance) rows, one per product and batch, bound with `params`.
// Each non-zero variance goes onto the product's first active row in the branch (of the
// warehouse when one is given) of its batch, case-blind ('' a plain row; NULL any row),
// on hand and available alike, its value moving at the row's
// average to the cent (the row's whole value when nothing is left), and writes a ledger
// row of type ADJUSTMENT with that value; a product without such a row only gets its
// ledger row, worth nothing. One transaction (joining the caller's).
struct VarianceSet {
    int branchId = 0;
    int warehouseId = 0; // 0: any
    QString sql;
    QVariantList params;
    QString code; // the reference document type
    int docId = 0;
    QString narration;
};
bool ApplyVariances(db::Connection& conn, const StockOwner& owner, const VarianceSet& set, int* applied,
                    QString* error);

// The condition a stock row (columns prefixed by `alias`, "s." or empty) meets while it may be
// sold: no expiry, or one not yet past. Today's date is appended to `params`.
QString UnexpiredRow(const QString& alias, QVariantList* params);

// The quantity the branch can issue: the batch's row, or without a batch code the sum of
// the product's unexpired rows. 0 without rows; nothing when the query failed.
std::optional<Currency> Available(db::Connection& conn, int tenantId, int productId, int branchId,
                                  const QString& batchCode = {});

// 5, 2.5, -0.25: a quantity as the messages show it.
QString QuantityText(Currency quantity);

} // namespace mdlStockMovement
