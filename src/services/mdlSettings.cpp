#include "mdlSettings.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlSettings {

namespace {

// Value of the first row, NULL as ""; "" as well when there is no row or on error.
// `found` tells a missing row from an empty value.
QString FirstValue(const QString& sql, const QVariantList& params, bool* found = nullptr)
{
    const auto rs = gConn.Query(sql, params);
    const bool hasRow = rs && !rs->Eof();
    if (found)
        *found = hasRow;
    return hasRow ? rs->Text(QStringLiteral("SettingValue")) : QString();
}

// The row of a tenant (0: global), a branch (0: no branch) and a key.
QString SystemRowSql(const QString& columns, int branchId)
{
    return QStringLiteral("SELECT %1 FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = ? AND %2 "
                          "ORDER BY SettingID LIMIT 1")
        .arg(columns, branchId != 0 ? QStringLiteral("BranchID = ?") : QStringLiteral("BranchID IS NULL"));
}

QVariantList SystemRowParams(int tenantId, const QString& key, int branchId)
{
    QVariantList params{tenantId, key};
    if (branchId != 0)
        params << branchId;
    return params;
}

QString SystemValue(int tenantId, const QString& key, int branchId, bool* found = nullptr)
{
    return FirstValue(SystemRowSql(QStringLiteral("SettingValue"), branchId),
                      SystemRowParams(tenantId, key, branchId), found);
}

// Updates the first row of (tenant, branch, key) or inserts one; shows `label` + error on failure.
void Save(int tenantId, const QString& key, const QString& value, int branchId, const QString& label)
{
    QString error;
    const auto rs = gConn.Query(SystemRowSql(QStringLiteral("SettingID"), branchId),
                                SystemRowParams(tenantId, key, branchId), &error);
    bool ok = rs.has_value();
    if (ok && !rs->Eof()) {
        ok = gConn.Execute(QStringLiteral("UPDATE tbl_SystemSettings SET SettingValue = ? WHERE SettingID = ?"),
                           {value, rs->Int64(QStringLiteral("SettingID"))}, &error);
    } else if (ok) {
        ok = gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) "
                                          "VALUES (?, ?, ?, ?)"),
                           {tenantId, branchId != 0 ? QVariant(branchId) : QVariant(), key, value},
                           &error);
    }
    if (!ok)
        MsgBox(label + error);
}

} // namespace

QString GetSetting(const QString& key, int branchId)
{
    bool found = false;
    const QString value = SystemValue(gTenantID, key, branchId, &found);
    return found ? value : GetSettingDefault(key);
}

QString GetSettingDefault(const QString& key)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT DefaultValue FROM tbl_SettingDefinition WHERE SettingKey = ? "
                                               "ORDER BY SettingDefID LIMIT 1"),
                                {key});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("DefaultValue")) : QString();
}

QString GetUserSetting(int userId, const QString& key)
{
    return FirstValue(QStringLiteral("SELECT SettingValue FROM tbl_UserSetting WHERE TenantID = ? AND UserID = ? "
                                     "AND SettingKey = ? ORDER BY UserSettingID LIMIT 1"),
                      {gTenantID, userId, key});
}

QString GetEffectiveSetting(const QString& key, int userId, int branchId)
{
    QString value;
    if (userId > 0)
        value = GetUserSetting(userId, key);
    if (value.isEmpty() && branchId > 0)
        value = SystemValue(gTenantID, key, branchId);
    if (value.isEmpty())
        value = SystemValue(gTenantID, key, 0);
    if (value.isEmpty())
        value = GetSettingDefault(key);
    return value;
}

QString GetPrinterNameSetting(const QString& printSize)
{
    return GetEffectiveSetting(QStringLiteral("PRINTER_NAME_") + printSize.toUpper(), gUserID, gBranchID);
}

QString GetGlobalSetting(const QString& key)
{
    return SystemValue(0, key, 0);
}

QString GetTenantSetting(const QString& key, int tenantId)
{
    return SystemValue(tenantId, key, 0);
}

void SaveSettingValue(const QString& key, const QString& value, int branchId)
{
    Save(gTenantID, key, value, branchId, QStringLiteral("SaveSettingValue Error: "));
}

void SaveGlobalSettingValue(const QString& key, const QString& value)
{
    Save(0, key, value, 0, QStringLiteral("SaveGlobalSettingValue Error: "));
}

} // namespace mdlSettings
