#pragma once
// A purchase order's mark follows what its lines received, whoever posted the receipt: PARTIAL
// while a line still waits for goods, RECEIVED once none does, so a finished order is offered
// for no further receipt or landed cost.
#include <QString>

namespace mdlOrderMarks {

// UPDATE of the orders meeting `orders` (a condition over tbl_PurchaseOrder) that a receipt
// has reached and whose mark differs; an order set aside (draft, cancelled, closed) keeps it.
QString MarkSql(const QString& orders);

// Marks the stored orders among `orders` (a condition over tbl_PurchaseOrder) whose mark is
// behind their lines. Writes nothing where none is.
void MarkStoredOrders(const QString& orders);

} // namespace mdlOrderMarks
