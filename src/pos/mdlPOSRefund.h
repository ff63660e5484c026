#pragma once
// Goods taken back at the counter, paid out of the drawer of the terminal's open shift.
// Linked to a sale's receipt (never beyond what is left unrefunded of a line, valued at
// what was paid for it: line amount / quantity) or blind, where the tenant allows it. One
// transaction: the refund, its lines, the stock coming back and the ledger reversal.
#include "core/db/Currency.h"
#include <QList>
#include <QString>

namespace mdlPOSRefund {

struct ReceiptLine {
    int lineID = 0;
    int productID = 0;
    QString code;
    QString name;
    Currency soldQuantity;
    Currency lineAmount; // what was paid for the whole line
    Currency left;       // sold less already refunded
    Currency UnitPaid() const;
};

// The value of part of a sold line, in proportion to what was paid for the line.
Currency LineValue(const Currency& lineAmount, const Currency& soldQuantity, const Currency& quantity);

// The tenant's live sale of that number with its lines; false with `error`: "Enter receipt
// number.", "Receipt not found or already voided." or the database's text.
bool LoadReceipt(const QString& receiptNo, int* transactionID, QList<ReceiptLine>* lines, QString* error);

struct RefundLine {
    int lineID = 0;    // linked: the sale's line
    int productID = 0; // blind: the product
    Currency quantity;
    Currency unitPrice; // blind only; a linked line is valued at what was paid
};

// The new TransactionID, or 0 with `error`: "No permission", "Nothing to refund.", "Enter
// refund reason.", "No shift open. Open shift first.", "Blind refunds are not allowed.",
// "Refund quantity and price must be above 0.", "Receipt not found or already voided.",
// "Refund is more than is left of the sale: <code>", "CreateRefundTransaction error: ...".
int CreateRefundTransaction(int terminalID, int linkedSaleID, const QList<RefundLine>& lines, const QString& reason,
                            QString* error);

} // namespace mdlPOSRefund
