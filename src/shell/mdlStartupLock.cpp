/*
 * Lets one workstation at a time through start-up, with a PostgreSQL advisory lock on the shared
 * connection or, for other backends, a lock file beside the database. The constructor returns even
 * when the wait ran out, so the caller must ask Acquired. gConn must have its settings before the
 * lock is made and, for PostgreSQL, stay the same open session until the destructor, because the
 * lock belongs to that session.
 */
#include "mdlStartupLock.h"
#include "core/db/mdlDB.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace mdlStartupLock {

namespace {
constexpr qint64 kAdvisoryKey = 0x564F524E; // "VORN"
constexpr int kWaitMs = 300000;
constexpr int kPollMs = 250;

bool TryAdvisoryLock()
{
    auto rs = gConn.Query(QStringLiteral("SELECT CASE WHEN pg_try_advisory_lock(?) THEN 1 ELSE 0 END"), {kAdvisoryKey});
    return rs && !rs->Eof() && rs->Value(0).toInt() == 1;
}
} // namespace

StartupLock::StartupLock(const std::function<void()>& waiting)
{
    if (gConn.GetBackend() == db::Backend::PostgreSQL) {
        m_acquired = TryAdvisoryLock();
        if (!m_acquired && waiting)
            waiting();
        // Polled, so the window stays painted and the wait ends however the server's lock limit is set.
        for (QDeadlineTimer deadline(kWaitMs); !m_acquired && !deadline.hasExpired();) {
            QCoreApplication::processEvents();
            QThread::msleep(kPollMs);
            m_acquired = TryAdvisoryLock();
        }
        return;
    }
    m_file = std::make_unique<QLockFile>(gConn.Settings().path + QStringLiteral(".init.lock"));
    // Qt's default of 30 seconds could take a slow start-up pass for an abandoned one; here a lock
    // file counts as stale by age after five minutes.
    m_file->setStaleLockTime(kWaitMs);
    m_acquired = m_file->tryLock(0);
    if (!m_acquired && waiting)
        waiting();
    for (QDeadlineTimer deadline(kWaitMs); !m_acquired && !deadline.hasExpired();) {
        QCoreApplication::processEvents();
        // tryLock itself waits up to the poll time, so this loop needs no sleep of its own.
        m_acquired = m_file->tryLock(kPollMs);
    }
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
