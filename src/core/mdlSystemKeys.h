#pragma once
// System-wide keys of tbl_SystemSettings (TenantID 0, BranchID NULL): versions and run-once markers.
#include <QString>

namespace mdlSystemKeys {
// The statement of a key's value (SettingValue), the key its one parameter: for a read that
// asks it among other columns.
QString SystemKeySql();
// Empty when the table, the row or the value is missing, or on any error. Shows nothing.
QString ReadSystemKey(const QString& key);
// Replaces every row of the key with one new row, atomically. False on failure.
bool WriteSystemKey(const QString& key, const QString& value);
}
