#pragma once
// From this release a ticket line's fare, tax and cost are 0 or more, so every line of a
// posted invoice has its cost in the books. A desk of an earlier release writes a line at a
// fare below zero (posted without its cost row); the database refuses such a line, naming
// the release it needs. Lines stored before stay as they were booked.
#include <QString>

namespace mdlTicketLineRefusals {

// The refusal the older desk is shown.
QString LineRefusal();

// The refusing triggers (a line written, a line's fare, tax or cost changed),
// where missing.
void EnsureTriggers();

} // namespace mdlTicketLineRefusals
