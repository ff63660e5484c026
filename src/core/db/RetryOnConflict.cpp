/*
 * Blocks the calling thread for 10 to 39 ms times the attempt: attempt 3 waits 30 to 117 ms.
 */
#include "core/db/RetryOnConflict.h"
#include <QRandomGenerator>
#include <QThread>

namespace db {

void PauseBeforeRetry(int attempt)
{
    QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(10, 40) * attempt));
}

} // namespace db
