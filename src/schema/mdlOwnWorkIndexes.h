#pragma once
// Indexes the landing dashboard of a role outside the books reads its user's own work by: who
// entered a document and when, and the statuses that wait on another's step, so its counts read
// the month's rows and the waiting ones, never the years behind them.
namespace mdlOwnWorkIndexes {

// Creates the missing ones where their table holds their columns, each on its own; run once per
// version. True when every creation succeeded.
bool EnsureOwnWorkIndexes();

} // namespace mdlOwnWorkIndexes
