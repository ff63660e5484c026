#pragma once
// Sales rows as the tests of several areas make them: a stocked product and a line as the
// entry screen computes it.
#include "sales/mdlSalesDocument.h"

namespace SalesRows {

// A product of the tenant selling at `price` with `onHand` in stock in `branch` at `cost`.
int AddStockedProduct(int tenant, int branch, const char* code, const char* price, const char* onHand,
                      const char* cost, const char* taxRate);
// A line as Add Line makes it ("FREE" as the discount makes a typed free line).
mdlSalesDocument::SalesLine ComputedLine(int product, const char* qty, const char* price, const char* disc,
                                         const char* tax);
// What a receipt against the invoice raises its paid amount by, as the receipt's posting does.
bool RaisePaid(int invoiceId, const Currency& paid);

} // namespace SalesRows
