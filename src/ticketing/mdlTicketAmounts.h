#pragma once
// The amounts of an air-ticket line. The ticket line save stores them and the entry form
// shows them live, both through these functions, so the two always agree.
#include "core/db/Currency.h"

namespace mdlTicketAmounts {

// What the line costs: owed to the supplier. The airline's commission lowers it, a
// debit memo raises it.
Currency CalcSupplierAmount(Currency marketFare, Currency taxAmount, Currency stdCommissionAmt,
                            Currency memoExpense);
// What the customer is charged for the line.
Currency CalcSellingPrice(Currency supplierAmount, Currency serviceFeeAmt, Currency extraEarningAmt,
                          Currency ccChargesAmt, Currency discount);
// The agency's margin; the agent's commission comes out of it. May be negative.
Currency CalcLineProfit(Currency sellingPrice, Currency supplierAmount, Currency agentCommission);

} // namespace mdlTicketAmounts
