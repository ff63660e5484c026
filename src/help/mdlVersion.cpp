/*
 * Joins the app version and the seed version into one caption; GetVersionCaption reads the seed
 * and leaves the wording to VersionCaption.
 */
#include "mdlVersion.h"
#include "core/base/Session.h"
#include "core/mdlSystemKeys.h"
#include "core/base/Versions.h"

namespace mdlVersion {

QString GetVersionCaption()
{
    return VersionCaption(mdlSystemKeys::ReadSystemKey(QStringLiteral("APP_SEED_VERSION")));
}

QString VersionCaption(const QString& seed)
{
    return QStringLiteral("App ") + kAppVersion + QStringLiteral("   -   Seed ") + (seed.isEmpty() ? QStringLiteral("-") : seed);
}

} // namespace mdlVersion
