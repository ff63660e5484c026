#pragma once
// A document's transaction that the server ended as a deadlock or a serialization failure runs
// again, a few times, before the user is told; what a failed attempt said is not shown.
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"

namespace db {

constexpr int kConflictAttempts = 4;

// A short pause, longer after each attempt and unequal between workstations, so the two
// transactions that met do not meet again.
void PauseBeforeRetry(int attempt);

// Runs `body`, which begins and ends the outermost transaction itself, again while it failed
// for a conflict and committed nothing. Inside a caller's transaction it runs once: that
// transaction is what ended, and only its owner can run it again.
template <class Body>
auto RetryOnConflict(Connection& conn, Body&& body) -> decltype(body())
{
    if (conn.TransactionDepth() > 0)
        return body();
    for (int attempt = 1;; ++attempt) {
        const int conflicts = conn.ConflictCount();
        const int commits = conn.CommitCount();
        MsgBoxHold hold;
        auto result = body();
        if (attempt == kConflictAttempts || conn.ConflictCount() == conflicts || conn.CommitCount() != commits
            || conn.TransactionDepth() > 0)
            return result;
        hold.Drop();
        PauseBeforeRetry(attempt);
    }
}

} // namespace db
