#pragma once
// Order and captions of the existing inventory, sales, purchase and point-of-sale
// menu entries, and the dispatcher keywords of four inventory manager screens.
// Only entries that exist are changed (every row of the key); none is added.
namespace mdlMenuReorder_V548 {

void ReorderMenusV548();
void FixInventoryMenuForms();

} // namespace mdlMenuReorder_V548
