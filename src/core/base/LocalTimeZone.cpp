#include "LocalTimeZone.h"
#include <QFileInfo>
#include <QtGlobal>
#include <ctime>

void KeepLocalTimeZoneLoaded()
{
    // The system's own zone, unchanged; a TZ someone set is left as it is.
    const char* systemZone = "/etc/localtime";
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QString::fromLatin1(systemZone))) {
        qputenv("TZ", QByteArray(":") + systemZone);
        tzset();
    }
}
