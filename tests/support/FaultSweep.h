#pragma once
// Runs a call with its 1st, 2nd, ... statement failing until a run goes through; after
// each failed run `snapshot` must read as before the first. Returns the number of the
// failing statement the call came through with.
#include <QString>
#include <functional>

int FailEachStatementInTurn(const std::function<QString()>& snapshot, const std::function<bool()>& call,
                            int limit = 40);
