#pragma once
// A product's stock is counted in its base unit, and its unit (UnitOfMeasure) is the one every
// page names. The units screen of this release makes a base unit the product's unit; a desk of
// an earlier one saves the base unit alone, so the database brings the product's unit along
// as the unit is written, and a start brings stored products to their base units once.
#include <QString>
#include <optional>

namespace mdlBaseUnitRows {

// The triggers, where missing: whether they were made now (so every stored product is gone
// over); nothing without the units table.
std::optional<bool> EnsureTriggers();

// The products among `products` (a condition over tbl_Product aliased p) whose active base
// unit has another code take its code as their unit.
void KeepStoredUnits(const QString& products);

} // namespace mdlBaseUnitRows
