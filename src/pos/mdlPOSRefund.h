#pragma once
// Goods taken back at the counter, paid out of the drawer of the terminal's open shift.
// Linked to a sale's receipt (never beyond what is left unrefunded of a line) or blind,
// where the tenant allows it. A linked refund reverses its share of what the sale did:
// of the line's amount, tax and booked cost in proportion to the quantity, to the cent,
// the refund that empties the line taking what is left of each; the goods go back into
// stock at the cost the sale's issue took them out at. One transaction: the refund, its
// lines, the stock coming back and the ledger reversal.
#include "core/db/Currency.h"
#include "core/db/SoldUnit.h"
#include "pos/mdlPOSApproval.h"
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace mdlPOSRefund {

struct ReceiptLine {
    int lineID = 0;
    int productID = 0;
    QString code;
    QString name;
    Currency soldQuantity;
    Currency lineAmount; // what was paid for the whole line, tax included
    Currency lineTax;
    Currency lineCost;   // the cost of goods the sale booked for the line
    Currency stockCost;  // per unit, as the sale's issue took the goods out of stock
    Currency left;       // sold less already refunded
    Currency refundedAmount, refundedTax, refundedCost; // what earlier refunds took of the line
    SoldUnit unit;       // the unit the line was sold in (a strip, a box), which the refund shows it in
    Currency UnitPaid() const;
    // What refunding `quantity` more (at most what is left) gives back of the line's amount.
    Currency ValueOf(const Currency& quantity) const;
};

// The tenant's live sale of that number with its lines; false with `error`: "Enter receipt
// number.", "Receipt not found or already voided." or the database's text.
bool LoadReceipt(const QString& receiptNo, int* transactionID, QList<ReceiptLine>* lines, QString* error);

struct RefundLine {
    int lineID = 0;    // linked: the sale's line
    int productID = 0; // blind: the product
    Currency quantity;
    Currency unitPrice; // blind only; a linked line is valued at what was paid
};

// What a refund of `lines` would give back, nothing written: the goods' value and each tender's
// share ("CASH" out of the drawer, a card or other method back to itself), as
// CreateRefundTransaction would pay it; nothing with `error` where it would refuse.
struct Planned {
    Currency goods;
    QList<QPair<QString, Currency>> tenders;
};
std::optional<Planned> PlanRefund(int linkedSaleID, const QList<RefundLine>& lines, bool cashBack, QString* error);

// A manager's approval of a refund, checked by the refund itself.
using RefundApproval = mdlPOSApproval::Approval;

// The new TransactionID, or 0 with `error`: "No permission", "Nothing to refund.", "Enter
// refund reason.", "No shift open. Open shift first.", "Blind refunds are not allowed.",
// "Refund quantity and price must be above 0.", "Receipt not found or already voided.",
// "Refund is more than is left of the sale: <code>", a blind refund or one beyond the cash the
// shift's drawer holds without a manager's approval (`approval->needed` set), the approval
// refused, "CreateRefundTransaction error: ...". A refund of a sale paid by card goes back to
// the card's method (a payment row of the refund, booked on its head, not out of the drawer)
// while the card has that much left of what it paid; `cashBack` pays it out of the drawer
// instead, on a manager's approval.
int CreateRefundTransaction(int terminalID, int linkedSaleID, const QList<RefundLine>& lines, const QString& reason,
                            QString* error, RefundApproval* approval = nullptr, bool cashBack = false);

} // namespace mdlPOSRefund
