#include "notify/mdlOffThread.h"
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

// A send's wait must leave the calling thread's events running (the windows paint).
TEST(OffThread, TheCallingThreadKeepsHandlingEventsWhileTheWorkWaits)
{
    std::atomic<bool> handled{false};
    QTimer::singleShot(0, [&] { handled = true; });
    const bool sawEvent = mdlOffThread::Call([&] {
        QElapsedTimer waited;
        waited.start();
        while (!handled && waited.elapsed() < 5000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return handled.load();
    });
    EXPECT_TRUE(sawEvent);
}
