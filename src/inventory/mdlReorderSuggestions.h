#pragma once
// The reorder suggestions of the current tenant: what to buy for the products at or below
// their reorder level.
#include "core/base/WorkProgress.h"

namespace mdlReorderSuggestions {

// Replaces the tenant's open suggestions with one per branch and active product whose
// on-hand is at or below its reorder level (above 0), for the quantity that brings it to its
// maximum stock (twice the level when it has none); a quantity of 0 or less is not
// suggested. One transaction, one generation per tenant at a time, in steps of products that
// `progress` hears of. The number of open suggestions afterwards, or -1 on an error or when
// `progress` answered false (the previous ones then stay).
int GenerateReorderSuggestions(const WorkProgress& progress = {});

} // namespace mdlReorderSuggestions
