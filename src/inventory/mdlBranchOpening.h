#pragma once
// Opening stock of one product branch by branch: the product's figures in each active
// branch, and the setting of a branch's opening, which replaces the product's plain
// stock rows there (rows of a batch or serial number stay) through the stock core, with
// an OPENING stock-ledger row of the change and the change's value journalled on the
// opening's day (mdlOpeningStockJournal). Setting needs STOCK_ADJUST.
#include "core/db/Currency.h"
#include "inventory/mdlListRows.h"
#include <optional>

namespace mdlBranchOpening {

// One row per active branch (NULL counts active): Branch, Current OnHand, Avg Cost,
// Stock Value over the product's active rows there; a row's id is the branch's.
std::optional<mdlListRows::Table> ListBranches(int productID, QString* error);

// The product's on-hand quantity over every row in the branch; nothing on error.
std::optional<Currency> ExistingQuantity(int productID, int branchID, QString* error);

// The question asked before an opening replaces stock that is there.
QString ReplaceQuestion(Currency existing);

struct Opening {
    int productID = 0;
    int branchID = 0;
    Currency quantity;
    Currency unitCost;
    QDate day;         // invalid: the tenant's cut-over day
    QString batchCode; // a batch-tracked product's: its rows of that batch are replaced
    QDate expiry;
};

// Sets the opening on its day, stock, batch and journal in one transaction. False with
// `message`: "No permission", "Pick a branch first (double-click a row).", "Quantity cannot be
// negative.", a batch's refusal, or "Apply error: " and the reason (a closed month too).
bool SetOpening(const Opening& opening, QString* message);

} // namespace mdlBranchOpening
