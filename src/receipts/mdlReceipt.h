#pragma once
// Receipts: money received from a party, one line per payment method, posted to the
// ledger as a debit to each method's account and a credit to the party's (RECEIPT).
// Other areas (collections, donations) record their receipts through these.
#include "receipts/mdlMoneyDoc.h"

namespace mdlReceipt {

using mdlMoneyDoc::Document;
using mdlMoneyDoc::Header;
using mdlMoneyDoc::ListFilter;
using mdlMoneyDoc::ListRow;

// Numbers a new receipt from the RECEIPT series; see mdlMoneyDoc::Save.
inline int SaveReceipt(const Header& header, const mdlPaymentLine::PaymentLines& lines)
{
    return mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Receipt, header, lines);
}

inline bool LoadReceiptByID(int receiptId, Document* receipt)
{
    return mdlMoneyDoc::Load(mdlMoneyDoc::Kind::Receipt, receiptId, receipt);
}

inline bool LoadReceiptList(const ListFilter& filter, QList<ListRow>* rows)
{
    return mdlMoneyDoc::LoadList(mdlMoneyDoc::Kind::Receipt, filter, rows);
}

// Needs RECEIPT_CANCEL and asks "Cancel Receipt?".
inline bool CancelReceipt(int receiptId)
{
    return mdlMoneyDoc::Cancel(mdlMoneyDoc::Kind::Receipt, receiptId);
}

} // namespace mdlReceipt
