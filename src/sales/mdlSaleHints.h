#pragma once
// What the sale screens show beside the entry: the last price a product was sold at (to the
// customer, when one is chosen), counting the tenant's tax invoices (a null type is one) that
// are not VOID or CANCELLED, drafts included; what a customer owes; and when an invoice falls
// due. All read only and answer empty or 0 on any failure.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QDate>
#include <QString>
#include <optional>

namespace mdlSaleHints {

// "Last sale to this customer: 2025-03-01  Qty 2 @ 1,250.00  (SI-2025-00007)", or with
// "Last sale:" when no customer is given (0 or below); empty when there is none.
QString GetLastSaleHint(int productId, int customerId);
// The same in a caller's read: a join that adds the newest sale's columns (none when there
// is none), its values appended to `params`, and the hint they give.
QString LastSaleJoin(int productId, int customerId, QVariantList* params);
QString LastSaleHintOf(const db::Recordset& row, int customerId);

// What the customer owes: the balance of the ledger rows that name it (openings, invoices,
// receipts on account, credit notes); for a party without a head of its own, the stored
// balances of its invoices (total less paid where none is stored). Nothing when it could not be
// read: a figure not read is never shown as a zero.
std::optional<Currency> GetCustomerOutstanding(int customerId);

// The invoice date plus the days of the tenant's sales payment terms ("Net 30"; 30 when they
// name none).
QDate DueDate(const QDate& invoiceDate);

} // namespace mdlSaleHints
