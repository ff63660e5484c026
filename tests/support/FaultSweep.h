#pragma once
// A call made to fail at each of its statements in turn: a failed run must leave the
// database as it was.
#include <QString>
#include <functional>
#include <initializer_list>

// The rows of the queries as one text, to compare before and after a call.
QString SnapshotOf(std::initializer_list<const char*> queries);

// Runs `call` with its 1st, 2nd, ... statement failing until a run succeeds; each failed
// run must leave `snapshot` as it was. Returns the number of the first failing statement
// the call came through.
int FailEachStatementInTurn(const std::function<bool()>& call, const std::function<QString()>& snapshot,
                            int limit = 40);
