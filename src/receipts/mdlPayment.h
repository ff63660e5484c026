#pragma once
// Payments: money paid out to a party, one line per payment method, posted to the
// ledger as a debit to the party's account and a credit to each method's (PAYMENT).
// Other areas (relief distribution) record their payments through these.
#include "receipts/mdlMoneyDoc.h"

namespace mdlPayment {

using mdlMoneyDoc::Document;
using mdlMoneyDoc::Header;
using mdlMoneyDoc::ListFilter;
using mdlMoneyDoc::ListRow;

// Numbers a new payment from the PAYMENT series; see mdlMoneyDoc::Save.
inline int SavePayment(const Header& header, const mdlPaymentLine::PaymentLines& lines)
{
    return mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Payment, header, lines);
}

inline bool LoadPaymentByID(int paymentId, Document* payment)
{
    return mdlMoneyDoc::Load(mdlMoneyDoc::Kind::Payment, paymentId, payment);
}

inline bool LoadPaymentList(const ListFilter& filter, QList<ListRow>* rows)
{
    return mdlMoneyDoc::LoadList(mdlMoneyDoc::Kind::Payment, filter, rows);
}

// Needs PAYMENT_CANCEL and asks "Cancel this payment?".
inline bool CancelPayment(int paymentId)
{
    return mdlMoneyDoc::Cancel(mdlMoneyDoc::Kind::Payment, paymentId);
}

} // namespace mdlPayment
