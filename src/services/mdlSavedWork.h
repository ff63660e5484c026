#pragma once
// How much the program has kept in the database since it started: screens tell typed work that
// has been saved since from work that has not by whether this moved.

namespace mdlSavedWork {

// Outermost commits and statements outside transactions on the session's connection.
int SavedChanges();

} // namespace mdlSavedWork
