#pragma once
// The one writer of a supplier bill's paid amount. What paid a bill is read from the
// payments themselves: the live payments naming its goods receipt (the receipt screen's,
// of type GRN or PURCHASE_ORDER) and the shares of live supplier payments that name the
// bill (`tbl_SupplierBillPayment`). Its paid amount, balance and payment state are set from
// them in one statement, joining the caller's transaction, so a second run counts nothing twice.
#include <QList>
#include <QString>

namespace mdlSupplierBillPaid {

// The bills of the tenant's goods receipt note.
bool RestateNote(int grnID, QString* error);
// The tenant's bills of these ids.
bool RestateBills(const QList<int>& invoiceIDs, QString* error);

} // namespace mdlSupplierBillPaid
