#include "mdlSeedGlobalSettings.h"
#include "SeedTable.h"
#include "core/base/Versions.h"
#include "core/db/mdlDB.h"

namespace mdlSeedGlobalSettings {

namespace {

// Tenants' rows of the same keys are theirs and do not count.
bool AddGlobalRows(const QList<QVariantList>& rows)
{
    return SeedTable::InsertMissing(QStringLiteral("tbl_SystemSettings"), {"SettingKey", "SettingValue"}, 1, rows,
                                    {{QStringLiteral("TenantID"), 0}})
        >= 0;
}

} // namespace

bool SeedGlobalSettings()
{
    bool ok = AddGlobalRows({{"BASE_CURRENCY_GLOBAL", "USD"}, {"SIGNUP_ENABLED", "1"}});
    auto appName = gConn.Query(
        QStringLiteral("SELECT 1 FROM tbl_SystemSettings WHERE TenantID = 0 AND SettingKey = ? LIMIT 1"), {"APP_NAME"});
    if (!appName)
        return false;
    if (!appName->Eof())
        return ok;
    // The support contacts and the designer page are the installation's own; they stay
    // empty until the administrator fills them in (printing then uses its built-in page).
    return AddGlobalRows({
               {"APP_NAME", "VORN"},
               {"APP_VERSION", kAppVersion},
               {"APP_FOOTER", "Powered by Meltrove Technology"},
               {"SUPPORT_EMAIL", ""},
               {"SUPPORT_PHONE", ""},
               {"MAINTENANCE_MODE", "0"},
               {"TEMPLATE_DESIGNER_URL", ""},
           })
        && ok;
}

bool SeedGlobalDefaultCurrency()
{
    return AddGlobalRows({{"DEFAULT_CURRENCY", "LKR"}});
}

bool SeedUpdateAddresses()
{
    return AddGlobalRows({{"UPDATE_MANIFEST_URL", ""}, {"UPDATE_DOWNLOAD_PAGE_URL", ""}, {"SUPPORT_PAGE_URL", ""}});
}

bool KeepProgramVersion()
{
    return AddGlobalRows({{"APP_VERSION", kAppVersion}})
        && gConn.Execute(QStringLiteral("UPDATE tbl_SystemSettings SET SettingValue = ? WHERE TenantID = 0 "
                                        "AND BranchID IS NULL AND SettingKey = 'APP_VERSION'"),
                         {kAppVersion});
}

} // namespace mdlSeedGlobalSettings
