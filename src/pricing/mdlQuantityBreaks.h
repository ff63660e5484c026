#pragma once
// The quantity breaks of a product: a discount or a special price from a quantity on, for the
// current tenant.
#include "core/db/Currency.h"

namespace mdlQuantityBreaks {

// The discount percentage of the active break with the highest threshold the quantity
// reaches, with its special price (0 when empty) in `specialPrice`; 0 and 0 when none
// applies or on an error.
Currency GetQuantityBreak(int productId, const Currency& quantity, Currency* specialPrice);

} // namespace mdlQuantityBreaks
