/*
 * Runs start-up work and judges it by the error count of the shared gConn, as a step itself
 * returns nothing.
 */
#include "mdlStartupStep.h"
#include "core/base/AppPaths.h"
#include "core/db/mdlDB.h"

namespace mdlStartupStep {

bool RunStep(const QString& name, const std::function<void()>& step)
{
    // Only the difference counts, so errors of earlier steps are not blamed on this one: 4 before
    // and 6 after means 2 failures.
    const int before = gConn.ErrorCount();
    step();
    const int failures = gConn.ErrorCount() - before;
    if (failures == 0)
        return true;
    AppPaths::AppendLog(kLogFile, QStringLiteral("%1: %2 statement(s) failed; last error: %3")
                                      .arg(name)
                                      .arg(failures)
                                      .arg(gConn.LastError()));
    return false;
}

bool UpdateWhereNeeded(const QString& table, const QString& set, const QString& condition)
{
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, condition));
    if (!rs)
        return false;
    // No matching row means nothing to do, which is a success.
    return rs->Eof() || gConn.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, set, condition));
}

} // namespace mdlStartupStep
