/*
 * Describes five administrative and log tables as plain data. Each entry pairs a table name with
 * its columns in order, built by the db helpers, and Tables() returns a fresh list on each call.
 * Nothing here touches a database, so editing a column changes only the description that callers
 * receive.
 */
#include "mdlAdminLogTables.h"

namespace mdlAdminLogTables {

QList<db::TableDef> Tables()
{
    using namespace db;
    // The optional second argument of Int, Bit and DateTime is a default written as text: a custom
    // field stored without FieldOrder, IsRequired or IsActive comes out as 0, not required and
    // active. Columns given without one, such as ExpiresAt and UsedAt, state no default here.
    return {
        {"tbl_TenantSettings",
         {Key("SettingID"), Int("TenantID"), Text("SettingKey", 100), Memo("SettingValue"),
          Text("SettingCategory", 50), Text("Description", 500), Bit("IsActive", "1"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"), DateTime("UpdatedDate")}},
        {"tbl_CustomFieldDef",
         {Key("FieldDefID"), Int("TenantID"), Text("FormName", 100), Text("FieldName", 100),
          Text("FieldLabel", 200), Text("FieldType", 50), Int("FieldOrder", "0"), Bit("IsRequired", "0"),
          Text("DefaultValue", 500), Memo("OptionsList"), Bit("IsActive", "1"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"), DateTime("UpdatedDate")}},
        // No TenantID: the trail outlives the tenants it describes.
        {"tbl_SystemAuditLog",
         {Key("LogID"), Text("ActionType", 50), Text("TargetType", 50), Int("TargetID"),
          Text("TargetName", 200), Int("ActorUserID"), Text("ActorType", 20), Memo("Description"),
          Int("AffectedRows"), DateTime("LogDate", kDefaultNow), Text("IPAddress", 50)}},
        // ResetCode holds the salted hash of the code, so it is as wide as a password hash.
        {"tbl_PasswordResetToken",
         {Key("TokenID"), Int("TenantID"), Text("UserType", 20), Int("UserID"), Text("Username", 150),
          Text("ResetCode", 200), Text("DeliveryChannel", 20), DateTime("ExpiresAt"), DateTime("UsedAt"),
          Bit("IsUsed", "0"), DateTime("CreatedAt", kDefaultNow), Text("IPAddress", 50), Int("FailedAttempts", "0")}},
        {"tbl_DataExportLog",
         {Key("ExportID"), Int("TenantID"), Int("ExportedBy"), Text("ExportType", 50),
          Text("ExportFormat", 20), Text("FileName", 500), Int("RowsExported"), BigInt("FileSize"),
          DateTime("ExportDate", kDefaultNow), Text("IPAddress", 50)}},
    };
}

} // namespace mdlAdminLogTables
