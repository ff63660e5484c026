#include "widgets/WebEngineStart.h"
#include <QtGlobal>
#include <gtest/gtest.h>
#include <unistd.h>

// The engine's sandbox cannot start as root and takes the program with it at the first
// print; as root the program starts it without, and never overrides the user's choice.
TEST(WebEngineStartTest, AsRootTheSandboxIsLeftOutUnlessTheUserChose)
{
    const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    WebEngineStart::AllowRunningAsRoot();
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), geteuid() == 0 ? QByteArray("1") : QByteArray());
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "0");
    WebEngineStart::AllowRunningAsRoot();
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), "0");
    if (saved.isNull())
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    else
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
}
