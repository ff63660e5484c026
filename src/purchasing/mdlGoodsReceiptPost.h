#pragma once
// Posting a goods receipt note of the signed-in tenant, its automatic supplier invoice
// and the amounts its supplier payment starts from.
#include "core/db/Currency.h"
#include <QString>

namespace mdlGoodsReceiptPost {

// Posts the note in one transaction: every accepted line into stock of the note's own
// branch (batch-tracked products received without a code under "<GRNNo>-L<line id>"),
// the order lines' received quantities, the batches, the status POSTED, the audit row,
// the ledger pair, the draft supplier invoice and the product price updates. Any failed
// part leaves nothing; a posted note is refused. Needs GRN_POST. False with `message`
// filled (empty for a note that does not exist).
bool PostGRN(int grnID, QString* message);

// A DRAFT, UNPAID invoice "SI-" + the note's number worth the note's value, unless an
// invoice of the tenant already names the note. Inside the caller's transaction; false
// with `error` when a statement failed.
bool CreateSupplierInvoiceFromGRN(int grnID, const QString& grnNo, QString* error);

// Accepted quantity times the order price over the note's lines.
Currency PaymentDue(int grnID);
// The non-cancelled payments recorded against the note (types GRN and PURCHASE_ORDER).
Currency AlreadyPaid(int grnID);

} // namespace mdlGoodsReceiptPost
