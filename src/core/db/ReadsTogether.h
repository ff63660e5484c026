#pragma once
// Independent read-only statements of one screen run at the same time on PostgreSQL, each
// group on a connection of its own, so the screen waits for the slowest rather than for
// their sum. They run one after another on the given connection instead on SQLite (one file,
// one process), inside a transaction (the others would not see its changes), and for a group
// whose own connection cannot be opened.
#include "mdlDB.h"
#include <functional>
#include <vector>

namespace db {

// A group of reads; it must use only the connection it is handed.
using Reads = std::function<void(Connection& conn)>;

// Runs every group to its end; the first on `conn`, on the calling thread.
void RunReadsTogether(Connection& conn, const std::vector<Reads>& groups);

} // namespace db
