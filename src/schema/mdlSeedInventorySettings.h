#pragma once
// Setting definitions of the inventory, sales, purchase and point-of-sale areas.
namespace mdlSeedInventorySettings {

bool SeedV523SettingDefinitions();

} // namespace mdlSeedInventorySettings
