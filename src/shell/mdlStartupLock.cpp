#include "mdlStartupLock.h"
#include "core/db/mdlDB.h"

namespace mdlStartupLock {

namespace {
constexpr qint64 kAdvisoryKey = 0x564F524E; // "VORN"
constexpr int kWaitMs = 300000;
} // namespace

StartupLock::StartupLock()
{
    if (gConn.GetBackend() == db::Backend::PostgreSQL) {
        m_acquired = gConn.Execute(QStringLiteral("SELECT pg_advisory_lock(?)"), {kAdvisoryKey});
        return;
    }
    m_file = std::make_unique<QLockFile>(gConn.Settings().path + QStringLiteral(".init.lock"));
    m_file->setStaleLockTime(kWaitMs);
    m_acquired = m_file->tryLock(kWaitMs);
}

StartupLock::~StartupLock()
{
    if (!m_acquired)
        return;
    if (m_file)
        m_file->unlock();
    else
        gConn.Execute(QStringLiteral("SELECT pg_advisory_unlock(?)"), {kAdvisoryKey});
}

} // namespace mdlStartupLock
