/*
 * Works out cost, price and margin as plain sums without rounding, each building on the one
 * before: fare 1,000, tax 200 and commission 50 cost 1,150; fee 100 and discount 30 sell at 1,220;
 * agent commission 20 leaves 50.
 */
#include "mdlTicketAmounts.h"

namespace mdlTicketAmounts {

Currency CalcSupplierAmount(Currency marketFare, Currency taxAmount, Currency stdCommissionAmt,
                            Currency memoExpense)
{
    return marketFare + taxAmount - stdCommissionAmt + memoExpense;
}

Currency CalcSellingPrice(Currency supplierAmount, Currency serviceFeeAmt, Currency extraEarningAmt,
                          Currency ccChargesAmt, Currency discount)
{
    return supplierAmount + serviceFeeAmt + extraEarningAmt + ccChargesAmt - discount;
}

Currency CalcLineProfit(Currency sellingPrice, Currency supplierAmount, Currency agentCommission)
{
    return sellingPrice - supplierAmount - agentCommission;
}

} // namespace mdlTicketAmounts
