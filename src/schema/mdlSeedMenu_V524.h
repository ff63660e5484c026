#pragma once
// Inventory menu entries of version 5.24, inserted or corrected on every start.
namespace mdlSeedMenu_V524 {
void SeedMenusV524();
}
