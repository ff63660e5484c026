#pragma once
// Order and captions of the existing inventory, sales, purchase and point-of-sale
// menu entries, the dispatcher keywords of four inventory manager screens, and the
// staff screens of the customer and supplier statement and customer payment entries.
// Only entries that exist are changed (every row of the key); none is added.
namespace mdlMenuOrder {

void ReorderMenusV548();
void FixInventoryMenuForms();

} // namespace mdlMenuOrder
