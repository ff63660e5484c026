#pragma once
// The settings store: text values under upper-case keys at global (tenant 0),
// tenant, branch and user level, with definition defaults. Nothing is cached.
// Values are returned as stored; a secret kept protected is unprotected by its user.
#include <QList>
#include <QString>
#include <QVariantList>

namespace mdlSettings {

// The getters never fail towards the caller: nothing found or any error gives "".

// The current tenant's value at the branch (0: tenant level); no row: the definition default.
QString GetSetting(const QString& key, int branchId);
QString GetSettingDefault(const QString& key);
// The user's own value within the current tenant; no fallback.
QString GetUserSetting(int userId, const QString& key);
// The same as a column of a caller's read; its values appended to `params`.
QString UserSettingColumn(int userId, const QString& key, QVariantList* params);
// The first non-empty of user, branch, tenant and definition default; ids of 0 or
// less skip their level. Global rows take no part.
QString GetEffectiveSetting(const QString& key, int userId, int branchId);
// The printer of a paper size for the current user and branch.
QString GetPrinterNameSetting(const QString& printSize);
// The global value (tenant 0, no branch); no definition default.
QString GetGlobalSetting(const QString& key);
// The tenant-level value of the given tenant; no definition default.
QString GetTenantSetting(const QString& key, int tenantId);
// The same as a column of a caller's read; its values appended to `params`.
QString TenantSettingColumn(const QString& key, int tenantId, QVariantList* params);
// The current tenant's first non-empty value of branch (0: skipped), tenant and definition
// default, as GetEffectiveSetting without a user, as a column of a caller's read; its values
// appended to `params`.
QString EffectiveSettingColumn(const QString& key, int branchId, QVariantList* params);

// Update the row found or insert one; key and value stored unchanged. A secret (its
// definition's input type is PASSWORD, or its row is flagged IsEncrypted) is stored
// protected, never in clear. True when stored; on failure the error is given back in
// `error` when the caller passes one, and shown otherwise. Needs SETTINGS_EDIT, else
// "Edit Permission Denied"; a branch other than 0 must be the tenant's ("Branch not found"). A
// setting defined as naming an account head (input type ACCOUNT) takes only a head the tenant
// has, or nothing; the refusal names the head.
bool SaveSettingValue(const QString& key, const QString& value, int branchId, QString* error = nullptr);
// SaveSettingValue of the tenant-wide row of a setting that a screen of its own keeps under
// `right` (the society's zakat rates) in place of SETTINGS_EDIT; without it the refusal
// names `right` and who holds it.
bool SaveTenantSettingUnder(const QString& key, const QString& value, const QString& right, QString* error);
// The global value needs the SUPER scope; elsewhere "Edit Permission Denied".
bool SaveGlobalSettingValue(const QString& key, const QString& value, QString* error = nullptr);

// A row of the settings form.
struct SettingRow {
    QString key;
    QString label;
    QString category;
    QString inputType; // upper-cased; TEXT when not given
    QString value;     // empty for a secret: its stored text never leaves the store
    bool secret = false;
    bool hasValue = false; // the value (or the secret) is not empty
};

// Tenant view: every definition with the current tenant's tenant-level value, else its
// default, by sort order. Global view: the global rows by key. A non-empty `search`
// keeps rows whose label, category or key (global view: key or value) contains it.
bool LoadSettingRows(bool globalView, const QString& search, QList<SettingRow>* rows, QString* error);
// One definition with the current tenant's value; false when the key has no definition.
bool ReadTenantSetting(const QString& key, SettingRow* row);

} // namespace mdlSettings
