#pragma once
// What the sale screens show beside the entry: the last price a product was sold at (to the
// customer, when one is chosen) and what a customer still owes. Both count the tenant's tax
// invoices (a null type is one) that are not VOID or CANCELLED, drafts included; both read
// only and answer empty or 0 on any failure.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QString>

namespace mdlSaleHints {

// "Last sale to this customer: 2025-03-01  Qty 2 @ 1,250.00  (SI-2025-00007)", or with
// "Last sale:" when no customer is given (0 or below); empty when there is none.
QString GetLastSaleHint(int productId, int customerId);
// The same in a caller's read: a join that adds the newest sale's columns (none when there
// is none), its values appended to `params`, and the hint they give.
QString LastSaleJoin(int productId, int customerId, QVariantList* params);
QString LastSaleHintOf(const db::Recordset& row, int customerId);

// The stored balances of the customer's invoices (total less paid where none is stored).
Currency GetCustomerOutstanding(int customerId);

} // namespace mdlSaleHints
