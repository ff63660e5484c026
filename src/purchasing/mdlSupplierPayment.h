#pragma once
// A supplier payment that names what it pays: on the payment entry its reference type
// SUPPLIER_BILL takes the numbers of the supplier's bills (their supplier invoice numbers or
// the supplier's own bill numbers). The payment is shared over the named bills in the order
// typed, each up to what it still owes, and what is left stays on the supplier's account; a
// payment of reference type GENERAL is on account as a whole. The payment, its shares and
// each bill's paid amount and state are saved in one transaction (mdlSupplierBillPaid).
#include "core/db/Currency.h"
#include "receipts/mdlMoneyDoc.h"
#include <QString>
#include <QStringList>

namespace mdlSupplierPayment {

inline const QString kReferenceType = QStringLiteral("SUPPLIER_BILL");

// Saves a new payment of `header` (the supplier in `partyId`) for the bills named in
// `billNumbers`: its id, or 0 with `message` set (empty when the money document's save
// showed why). Refused: no bill named, a number that is not a bill of the supplier, a bill
// with nothing left to pay, a stored payment (it pays its bills when it is made).
int SavePaymentForBills(const mdlMoneyDoc::Header& header, const mdlPaymentLine::PaymentLines& lines,
                        const QString& billNumbers, QString& message);

// What the clerk is asked before a payment of `total` above what the named bills owe;
// empty when it is not above (or a number does not name a bill of the supplier).
QString ExcessQuestion(int supplierID, Currency total, const QString& billNumbers);

// The numbers of the bills a stored payment paid, as the reference box shows them.
QString BillsPaidBy(int paymentID);

} // namespace mdlSupplierPayment
