#pragma once
// Menu tree of the inventory, sales, purchase and point-of-sale areas.
namespace mdlSeedInventoryMenus {

// Adds each root and entry whose menu key is missing (anywhere in the tree), when
// its module and its parent exist; an existing row is never touched.
bool SeedV523Menus();

} // namespace mdlSeedInventoryMenus
