#pragma once
// Batches of a product (one row per tenant, product and batch code), their on-hand
// quantity per branch and the log of their movements. Quantities are four-place fixed
// point, in the same type as money.
#include "core/db/Currency.h"
#include <QDate>
#include <QString>
#include <optional>

namespace mdlBatchBalances {

// A typed expiry: blank is none (an invalid date), dd/mm/yyyy or yyyy-mm-dd a date;
// nothing for any other text.
std::optional<QDate> ParseExpiry(const QString& text);

// The tenant's batch of the product with exactly this code, made when missing (an
// existing batch keeps its expiry, cost and receipt link). An invalid expiry date is
// stored as none. 0 for a blank code or when a statement failed.
int FindOrCreateBatch(int tenantID, int productID, const QString& batchCode, const QDate& expiryDate, int grnID,
                      int grnLineID, int supplierID, Currency unitCost);

struct BatchMovement {
    int tenantID = 0;
    int branchID = 0;
    int productID = 0;
    int batchID = 0;
    Currency quantity; // signed: positive in, negative out
    QString movementType;  // GRN_IN, OUT, IN, SHORT_PICK
    QString referenceType; // GRN, SALES_INVOICE, MANUAL_OPENING
    int referenceID = 0;
    int referenceLineID = 0;
    QString notes;
};

// Adds the quantity to the batch's balance in the branch (made by its first movement)
// and logs the movement, both or neither. Nothing for a quantity or batch of 0. False
// when a statement failed.
bool RecordBatchMovement(const BatchMovement& movement);

// The log row alone (a shortfall has no batch and moves no balance).
bool LogBatchMovement(const BatchMovement& movement);

} // namespace mdlBatchBalances
