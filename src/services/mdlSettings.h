#pragma once
// The settings store: text values under upper-case keys at global (tenant 0),
// tenant, branch and user level, with definition defaults. Nothing is cached.
// Values are returned as stored; a secret kept protected is unprotected by its user.
#include <QString>

namespace mdlSettings {

// The getters never fail towards the caller: nothing found or any error gives "".

// The current tenant's value at the branch (0: tenant level); no row: the definition default.
QString GetSetting(const QString& key, int branchId);
QString GetSettingDefault(const QString& key);
// The user's own value within the current tenant; no fallback.
QString GetUserSetting(int userId, const QString& key);
// The first non-empty of user, branch, tenant and definition default; ids of 0 or
// less skip their level. Global rows take no part.
QString GetEffectiveSetting(const QString& key, int userId, int branchId);
// The printer of a paper size for the current user and branch.
QString GetPrinterNameSetting(const QString& printSize);
// The global value (tenant 0, no branch); no definition default.
QString GetGlobalSetting(const QString& key);
// The tenant-level value of the given tenant; no definition default.
QString GetTenantSetting(const QString& key, int tenantId);

// Update the row found or insert one; key and value stored unchanged. Errors are shown.
void SaveSettingValue(const QString& key, const QString& value, int branchId);
void SaveGlobalSettingValue(const QString& key, const QString& value);

} // namespace mdlSettings
