/*
 * Chooses the release to name by first comparing the stored schema version with this program's.
 */
#include "mdlDatabaseRelease.h"
#include "core/base/Versions.h"
#include "core/mdlSystemKeys.h"

namespace mdlDatabaseRelease {

QString OpeningRelease()
{
    // On a mismatch the stored release speaks for another schema, so it is not read.
    if (mdlSystemKeys::ReadSystemKey(QStringLiteral("SCHEMA_VERSION")) != kSchemaVersion)
        return kAppVersion;
    const QString release = mdlSystemKeys::ReadSystemKey(kReleaseKey);
    return release.isEmpty() ? kAppVersion : release;
}

} // namespace mdlDatabaseRelease
