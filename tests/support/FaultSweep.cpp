/*
 * Proves that a call is all or nothing by failing each of its statements in turn and comparing
 * snapshots.
 */
#include "FaultSweep.h"
#include "core/db/mdlDB.h"
#include <QStringList>
#include <gtest/gtest.h>

QString SnapshotOf(std::initializer_list<const char*> queries)
{
    QStringList parts;
    for (const char* sql : queries) {
        auto rs = OpenRS(QString::fromLatin1(sql));
        for (; rs && !rs->Eof(); rs->MoveNext())
            for (int i = 0; i < rs->FieldCount(); ++i)
                parts << rs->Value(i).toString();
        parts << QStringLiteral("|");
    }
    return parts.join(QLatin1Char(' '));
}

int FailEachStatementInTurn(const std::function<bool()>& call, const std::function<QString()>& snapshot, int limit)
{
    const QString before = snapshot();
    // A call with three statements fails at 1, 2 and 3, then succeeds, giving 4.
    for (int failing = 1;; ++failing) {
        gConn.FailNthStatement(failing);
        const bool done = call();
        // Disarmed before the snapshot, whose own queries could otherwise hit the fault.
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
