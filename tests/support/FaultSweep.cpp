#include "FaultSweep.h"
#include "core/db/mdlDB.h"
#include <gtest/gtest.h>

int FailEachStatementInTurn(const std::function<QString()>& snapshot, const std::function<bool()>& call, int limit)
{
    const QString before = snapshot();
    for (int failing = 1;; ++failing) {
        gConn.FailNthStatement(failing);
        const bool done = call();
        gConn.FailNthStatement(0);
        if (done)
            return failing;
        EXPECT_EQ(snapshot(), before) << failing;
        if (failing >= limit) {
            ADD_FAILURE() << "still failing at statement " << failing;
            return failing;
        }
    }
}
