#pragma once
// What a receipt paid of the documents of an area above receipts (ticket invoices ...) is
// taken back when a cheque of the receipt is returned: the area registers, from its own
// .cpp, how it takes its part back, and the cheque return calls every registered one
// inside its own transaction, so receipts never include the area.
#include "core/db/Currency.h"
#include <QString>
#include <functional>

namespace mdlReceiptTakeBack {

// Called after the cheque is marked returned: what of the receipt stays is
// StayedSql's reading. False with `error` set when a statement failed.
using TakeBack = std::function<bool(int receiptId, QString* error)>;

// What of the receipt `receipt` (an alias of tbl_Receipt in the caller's query) stays
// with the business: its total less its cheques that were returned.
QString StayedSql(const QString& receipt);

// Every registered area's take-back, in the order they were registered; the first
// failure stops them.
bool TakeBackAll(int receiptId, QString* error);

struct Registrar {
    explicit Registrar(TakeBack takeBack);
};

} // namespace mdlReceiptTakeBack
