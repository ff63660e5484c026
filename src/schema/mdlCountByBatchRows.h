#pragma once
// A count of a batch-kept product is by batch from this release on: its lines name their batch
// ('' for its plain rows) and each one's book quantity is what that batch's rows hold. A desk of
// an earlier release approving such a count gives every line of the product the whole
// product's book and puts the variances on its first row, so the database refuses it, naming
// the release it needs. A count loaded by such a desk (lines without a batch) is approved as it
// was, the product counted whole.
#include <QString>

namespace mdlCountByBatchRows {

// The refusal the older desk is shown.
QString Refusal();

// The refusing trigger, where missing.
void EnsureTriggers();

} // namespace mdlCountByBatchRows
