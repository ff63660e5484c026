#include "mdlStartupStep.h"
#include "core/base/AppPaths.h"
#include "core/db/mdlDB.h"

namespace mdlStartupStep {

bool RunStep(const QString& name, const std::function<void()>& step)
{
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

} // namespace mdlStartupStep
