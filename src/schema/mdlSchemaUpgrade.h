#pragma once
// Brings the tables of the later business areas (portal, administration logs,
// vouchers, assets, travel invoicing, Village Care) to the current layout, then
// adds the later columns of the inventory tables.
namespace mdlSchemaUpgrade {
void UpgradeSchema();
}
