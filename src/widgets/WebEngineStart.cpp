/*
 * Acts through one environment variable, which the web engine reads as it starts.
 */
#include "WebEngineStart.h"
#include <QtGlobal>
#include <unistd.h>

namespace WebEngineStart {

void AllowRunningAsRoot()
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace WebEngineStart
