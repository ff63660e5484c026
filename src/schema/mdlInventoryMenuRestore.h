#pragma once
// Inventory menu entries of version 5.24, inserted or put back under the inventory
// branch with their captions, forms, rights and orders on every start; an entry that
// already reads so is left as it is. What it did goes to menu_seed_v524_log.txt in the
// data folder, made anew each time.
namespace mdlInventoryMenuRestore {
void SeedMenusV524();
}
