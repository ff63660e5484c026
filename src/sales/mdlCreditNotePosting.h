#pragma once
// Ledger postings of customer credit notes and of POS refunds, for the sales and POS
// documents that save them, and the back-fills of the ones still unposted.
// A document is posted once, in one transaction (all its rows or none), and only while
// no ledger row of its kind exists; void or cancelled documents are never posted. A
// failure is written to the audit log (CN_GL_FAIL, POSREF_GL_FAIL); nothing is raised.
#include "core/db/Currency.h"
#include <QString>
#include <optional>

namespace mdlCreditNotePosting {

inline const QString kCreditNoteRef = QStringLiteral("CREDIT_NOTE");
// The cost of goods a credit note puts back into stock, and its stock movements' reference.
inline const QString kCreditNoteCostRef = QStringLiteral("CREDIT_NOTE_COGS");
inline const QString kCreditNoteStockRef = QStringLiteral("CREDITNOTE");
inline const QString kPOSRefundRef = QStringLiteral("POS_REFUND");
inline const QString kPOSRefundCostRef = QStringLiteral("POS_REFUND_COGS");

// The customer head credited with the whole Total; debited back, the sales tax head with the
// note's own TaxAmount (its lines' tax), and a note of an invoice takes its share of what the
// invoice posted to each other head (sales, discount) in proportion to the Total less that
// tax, the note that credits the invoice's last quantities what is left of each; a goodwill
// memo (or a note whose invoice posted nothing) debits the sales head with the rest. Goods the note returned to stock put their cost back: inventory debited and cost of
// goods credited with the value the stock took them in at (kCreditNoteCostRef). True when it
// posted; false when it posted nothing (not found, void or cancelled, already posted, no
// positive total, no customer or no head, or a failure).
bool PostCreditNoteToGL(int creditNoteId);

// The reverse of what the sale posted, in proportion to what is refunded: the POS sales
// head debited with the net, the sales tax head with the tax (the refund's TaxAmount); each
// payment row of the refund credited to its method's head (on account to the customer's),
// the rest of TotalAmount to the cash head, and its DiscountAmount (the points and invoice
// discount the sale gave) to "Discount Allowed"; then inventory debited and cost of goods credited
// with the lines' cost (POSLinesCost), when it is above 0 and both heads exist.
bool PostPOSRefundToGL(int transactionId);

// The heads a POS sale credits and its refund debits back: "Sales - POS Cash" and
// "Tax Payable - Sales"; 0 when missing.
int POSSalesHead();
int POSTaxHead();

// The cost of goods of a POS sale or refund: the sum of its lines' CostAmount, each in
// cents. A line without one is valued at the product's purchase price of the moment
// (mdlInventoryAccounts::LineCost) and keeps it, so the sale and its refunds read the cost
// the sale booked. Nothing when the lines cannot be read or written.
std::optional<Currency> POSLinesCost(int transactionId, QString* error);

// Post every unposted credit note or refund of the current tenant; the number posted.
int BackfillCreditNoteGL();
int BackfillPOSRefundGL();

// SQL over a document table's own columns (unqualified): Status is neither void nor
// cancelled; 1 for a POS refund, else 0 (always 0 while the refund flag is not in the schema).
QString LiveStatusCondition();
QString RefundFlagExpression();

} // namespace mdlCreditNotePosting
