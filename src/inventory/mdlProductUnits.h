#pragma once
// The units a product is counted in besides its base unit: a code, a name, how many base
// units one holds, and which unit is the base, the purchase default and the sale default.
#include "core/db/Recordset.h"
#include <QString>
#include <optional>

namespace mdlProductUnits {

// UOMCode, UOMName, ConversionFactor, IsBase, IsPurchaseDefault, IsSaleDefault, Barcode of
// the product's active units, the base unit first, then by factor. Nothing on an error.
std::optional<db::Recordset> GetProductUOMs(int tenantID, int productID);

// Adds the unit or changes the product's unit of that code (making it active again), in
// one transaction. A flag that is set is taken away from the product's other units. The
// product is marked as counted in several units; a base unit becomes the product's unit
// (its UnitOfMeasure and unit master), the unit its stock is counted and shown in. The ProductUOMID, or 0 with nothing
// written for a blank code, a factor not above 0, a product not of the tenant, or an
// error (no message: the caller shows its own).
int SaveProductUOM(int tenantID, int productID, const QString& uomCode, const QString& uomName,
                   double conversionFactor, bool isBase, bool isPurchaseDefault, bool isSaleDefault,
                   const QString& barcode);

} // namespace mdlProductUnits
