#pragma once
// A till refund line keeps the unit its sale's line was sold in (a strip, a box) and that
// unit's factor, so its slip names them; a desk of an earlier release writes neither. The
// database copies them from the sale's line onto such a refund line as it is written; its
// quantity and amounts were in base units all along. Rows stored before stay.
namespace mdlRefundUnitRows {

// The trigger, where missing.
void EnsureTriggers();

} // namespace mdlRefundUnitRows
