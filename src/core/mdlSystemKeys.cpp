/*
 * Reads and replaces the settings rows of TenantID 0 through gConn. Where a key has several rows,
 * the read takes the lowest SettingID.
 */
#include "mdlSystemKeys.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlSystemKeys {

QString SystemKeySql()
{
    return QStringLiteral("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = ? AND TenantID = 0 "
                          "ORDER BY SettingID LIMIT 1");
}

QString ReadSystemKey(const QString& key)
{
    // Checked before the query, so a database without the table gives an empty text and no failed
    // statement.
    if (!gConn.IsOpen() || !db::TableExists(QStringLiteral("tbl_SystemSettings")))
        return {};
    auto rs = gConn.Query(SystemKeySql(), {key});
    return (rs && !rs->Eof()) ? rs->Text(QStringLiteral("SettingValue")) : QString();
}

bool WriteSystemKey(const QString& key, const QString& value)
{
    db::Transaction tx(gConn);
    // The chain stops at the first failure, and Commit is reached only after both statements
    // succeeded.
    const bool ok = tx.Active()
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemSettings WHERE SettingKey = ? AND TenantID = 0"), {key})
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) "
                                        "VALUES (0, NULL, ?, ?)"),
                         {key, value});
    return ok && tx.Commit();
}

} // namespace mdlSystemKeys
