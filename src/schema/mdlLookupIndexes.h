#pragma once
// Secondary indexes that the menu tree, the toolbar, the permission checks and the
// sign-in read by. The base tables declare them; databases built by older releases
// may lack them.
namespace mdlLookupIndexes {

// Creates the missing ones, at most once a calendar day; the day's stamp is written
// only when every creation succeeded. A table that does not exist is passed over.
void EnsurePerformanceIndexes();

} // namespace mdlLookupIndexes
