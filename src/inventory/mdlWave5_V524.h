#pragma once
// Services over the variant, quantity-break and reorder-suggestion tables, for the
// current tenant.
#include "core/base/WorkProgress.h"
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <optional>

namespace mdlWave5_V524 {

// The product's active variants (VariantID, VariantCode, VariantName, AttrSize, AttrColor,
// AttrOther, Barcode, PO and CO: the price and cost overrides, 0 when empty), by size, colour
// and code; nothing on an error.
std::optional<db::Recordset> GetProductVariants(int productId);

// The discount percentage of the active break with the highest threshold the quantity
// reaches, with its special price (0 when empty) in `specialPrice`; 0 and 0 when none
// applies or on an error.
Currency GetQuantityBreak(int productId, const Currency& quantity, Currency* specialPrice);

// Replaces the tenant's open suggestions with one per branch and active product whose
// on-hand is at or below its reorder level (above 0), for the quantity that brings it to its
// maximum stock (twice the level when it has none); a quantity of 0 or less is not
// suggested. One transaction, one generation per tenant at a time, in steps of products that
// `progress` hears of. The number of open suggestions afterwards, or -1 on an error or when
// `progress` answered false (the previous ones then stay).
int GenerateReorderSuggestions(const WorkProgress& progress = {});

} // namespace mdlWave5_V524
