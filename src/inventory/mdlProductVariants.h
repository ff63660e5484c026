#pragma once
// The variants of a product (size, colour, other), for the current tenant.
#include "core/db/Recordset.h"
#include <optional>

namespace mdlProductVariants {

// The product's active variants (VariantID, VariantCode, VariantName, AttrSize, AttrColor,
// AttrOther, Barcode, PO and CO: the price and cost overrides, 0 when empty), by size, colour
// and code; nothing on an error.
std::optional<db::Recordset> GetProductVariants(int productId);

} // namespace mdlProductVariants
