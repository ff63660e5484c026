/*
 * Declares the layouts of the settings, menu and notification tables as data and has the schema
 * builder ensure them. Tables() is the single source: EnsureMenuSettingsTables passes it on whole,
 * and mdlLookupIndexes searches the same list for index definitions. A column or index is
 * therefore changed here and nowhere else.
 */
#include "mdlMenuSettingsTables.h"
#include "core/db/SchemaBuilder.h"

namespace mdlMenuSettingsTables {

// Builds a fresh list at each call, so a caller that keeps a pointer into it must hold the list
// itself.
QList<db::TableDef> Tables()
{
    using namespace db;
    // Each entry gives the table's name, its columns and, for two tables, its indexes. Defaults
    // are SQL text, so a word needs its own quotes, as in "'TENANT'", while a number does not.
    // Rows of different tables are tied by keys such as MenuKey, SettingKey and ActionKey rather
    // than by a declared reference, so renaming a stored key leaves the rows that name it behind.
    // The index names are looked up by mdlLookupIndexes and must match its list letter for letter.
    return {
        {"tbl_SystemSettings",
         {Key("SettingID"), Int("TenantID"), Int("BranchID"), Text("SettingKey", 100),
          Memo("SettingValue"), Bit("IsEncrypted", "0")}},
        {"tbl_SettingDefinition",
         {Key("SettingDefID"), Text("SettingKey", 100), Text("SettingLabel", 200), Text("Category", 50),
          Text("InputType", 20), Text("ComboOptions", 500), Text("DefaultValue", 500),
          Bit("IsUserLevel", "0"), Int("SortOrder", "0")}},
        {"tbl_UserSetting",
         {Key("UserSettingID"), Int("TenantID"), Int("UserID"), Text("SettingKey", 100),
          Text("SettingValue", 500)}},
        {"tbl_SystemMenu",
         {Key("MenuID"), Int("ParentMenuID"), Int("ModuleID"), Text("MenuKey", 100),
          Text("MenuCaption", 200), Text("FormName", 100), Text("ActionKey", 100), Int("MenuOrder", "0"),
          Text("MenuIcon", 100), Bit("IsVisible", "1"), Bit("IsActive", "1"),
          Text("MenuScope", 20, "'TENANT'"), Bit("ShowInToolbar", "0"), Int("ToolbarOrder", "0"),
          Int("ToolbarIcon", "1")},
         {{.name = "IX_SystemMenu_Parent_Order", .columns = {"ParentMenuID", "MenuOrder", "IsActive"},
           .include = {"ModuleID", "FormName", "MenuCaption"}}}},
        {"tbl_UserMenuConfig",
         {Key("ConfigID"), Int("TenantID"), Int("UserID"), Text("MenuKey", 100), Bit("ShowInMenu", "1"),
          Bit("ShowInToolbar", "0"), Int("ToolbarOrder", "0"), Bit("IsPinned", "0")},
         {{.name = "IX_UserMenuConfig_T_U", .columns = {"TenantID", "UserID"},
           .include = {"MenuKey", "ShowInMenu"}}}},
        {"tbl_NotificationAction",
         {Key("ActionID"), Text("ActionKey", 100), Text("ActionName", 200), Int("ModuleID"),
          Bit("IsActive", "1")}},
        {"tbl_NotificationSettings",
         {Key("NotificationID"), Int("TenantID"), Int("BranchID"), Text("ActionKey", 100),
          Bit("SmsEnabled", "0"), Bit("WhatsappEnabled", "0"), Bit("EmailEnabled", "0"),
          Bit("NotifyOwner", "0"), Bit("NotifyAgent", "0"), Bit("NotifyParty", "0"),
          Bit("NotifyStaff", "0")}},
        {"tbl_NotificationTemplate",
         {Key("TemplateID"), Int("TenantID"), Text("ActionKey", 100), Text("TemplateType", 20),
          Text("Subject", 500), Memo("MessageBody"), Bit("IsActive", "1")}},
        {"tbl_NotificationGateway",
         {Key("GatewayID"), Int("TenantID"), Int("BranchID"), Text("GatewayType", 20),
          Text("ProviderName", 50), Text("ApiUrl", 500), Text("ApiKey", 500), Text("ApiSecret", 500),
          Text("SenderID", 100), Text("SmtpHost", 200), Int("SmtpPort", "587"), Text("SmtpUser", 200),
          Text("SmtpPass", 200), Bit("SmtpSSL", "0"), Bit("IsActive", "1")}},
        {"tbl_NotificationLog",
         {Key("LogID"), Int("TenantID"), Int("BranchID"), Text("ActionKey", 100), Int("RefID"),
          Text("Channel", 20), Text("RecipientName", 200), Text("RecipientAddress", 200),
          Memo("MessageSent"), DateTime("SentAt", kDefaultNow), Text("Status", 20),
          Text("ErrorMsg", 500)}},
    };
}

// The result is the schema builder's own and is passed back untouched, so the caller has to look
// at it to learn of a failure.
bool EnsureMenuSettingsTables()
{
    return db::EnsureTables(Tables());
}

} // namespace mdlMenuSettingsTables
