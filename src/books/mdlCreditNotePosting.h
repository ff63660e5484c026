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
inline const QString kPOSRefundRef = QStringLiteral("POS_REFUND");
inline const QString kPOSRefundCostRef = QStringLiteral("POS_REFUND_COGS");

// Sales head debited, customer head credited with the whole Total (tax included).
// True when it posted; false when it posted nothing (not found, void or cancelled,
// already posted, no positive total, no customer or no head, or a failure).
bool PostCreditNoteToGL(int creditNoteId);

// Sales head debited, cash head credited with TotalAmount; then, when the lines cost
// something at the products' current purchase prices and inventory and cost-of-goods
// heads exist, inventory debited and cost of goods credited with that cost.
bool PostPOSRefundToGL(int transactionId);

// Quantity times the product's current purchase price over a POS transaction's lines
// (not the cost at the time of the sale), each line rounded to four decimals; nothing
// when the lines cannot be read. A POS sale's cost of goods and its refund's reversal
// are both valued so.
std::optional<Currency> POSLinesCost(int transactionId, QString* error);
// The first active head of the tenant named for the cost of goods; 0 when none (none is made).
int CostOfGoodsHead();

// Post every unposted credit note or refund of the current tenant; the number posted.
int BackfillCreditNoteGL();
int BackfillPOSRefundGL();

// SQL over a document table's own columns (unqualified): Status is neither void nor
// cancelled; 1 for a POS refund, else 0 (always 0 while the refund flag is not in the schema).
QString LiveStatusCondition();
QString RefundFlagExpression();

} // namespace mdlCreditNotePosting
