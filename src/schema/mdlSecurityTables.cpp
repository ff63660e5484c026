#include "mdlSecurityTables.h"
#include "core/db/SchemaBuilder.h"

namespace mdlSecurityTables {

QList<db::TableDef> Tables()
{
    using namespace db;
    return {
        // MustChangePassword is 1 while the row holds the password it was seeded with.
        {"tbl_SuperAdmin",
         {Key("AdminID"), Text("Username", 100), Text("Password", 200), Bit("IsActive", "1"),
          Bit("MustChangePassword")}},
        // Wrong passwords per sign-in name, shared by every workstation of the database.
        // TenantCode is '' for the system administrator.
        {"tbl_SignInThrottle",
         {Key("ThrottleID"), Text("LoginScope", 20), Text("TenantCode", 50), Text("LoginName", 200),
          Int("FailedCount", "0"), DateTime("LastFailed")},
         {{.name = "UX_SignInThrottle_Name", .columns = {"LoginScope", "TenantCode", "LoginName"}, .unique = true}}},
        {"tbl_Tenant",
         {Key("TenantID"), Text("TenantName", 200), Text("TenantCode", 50), Text("Phone", 50),
          Text("Email", 100), Bit("IsActive"), Bit("IsSelfSignup", "0"), Text("OwnerName", 200),
          Int("CountryID"), Text("BaseCurrency", 10), DateTime("SignupDate"),
          Bit("FirstLoginCompleted", "0"), Int("FiscalYearStartMonth", "4"),
          Text("BaseCurrencyCode", 10, "'LKR'")},
         {{.name = "IX_Tenant_Code_Active", .columns = {"TenantCode", "IsActive"}, .include = {"TenantID"}}}},
        {"tbl_SystemModule",
         {Key("ModuleID"), Text("ModuleKey", 100), Text("ModuleName", 200), Memo("ModuleDescription"),
          Bit("IsCoreModule", "0"), Bit("IsActive", "1")},
         {{.name = "IX_SystemModule_Key", .columns = {"ModuleKey"}, .include = {"ModuleID", "IsActive"}}}},
        {"tbl_Branch",
         {Key("BranchID"), Int("TenantID"), Text("BranchName", 200), Text("Address", 300),
          Text("Phone", 50), Bit("IsActive")},
         {{.name = "IX_Branch_Tenant_Active", .columns = {"TenantID", "IsActive"}, .include = {"BranchName"}}}},
        {"tbl_Role", {Key("RoleID"), Int("TenantID"), Text("RoleName", 100)}},
        // Password is wide enough for the salted hash text.
        {"tbl_User",
         {Key("UserID"), Int("TenantID"), Text("Username", 50), Text("Password", 200),
          Bit("IsAllBranchAccess"), Int("RoleID"), Bit("IsActive", "1"), Text("Email", 150),
          Text("FullName", 200), Text("Phone", 50),
          // 1 while the row holds the first password its business was given, changed at the first sign-in.
          Bit("MustChangePassword"),
          // The user's own staff party: the salesman his sales documents carry.
          Int("StaffPartyID")}},
        {"tbl_UserBranch", {Key("ID"), Int("UserID"), Int("BranchID")}},
        {"tbl_Permission",
         {Key("PermissionID"), Int("TenantID"), Int("RoleID"), Text("ModuleName", 100),
          Bit("CanView"), Bit("CanAdd"), Bit("CanEdit"), Bit("CanDelete")}},
        {"tbl_ActionKey",
         {Key("ActionID"), Text("ActionKey", 100), Text("ActionName", 200), Text("ModuleKey", 100),
          Bit("IsActive", "1"), Int("ModuleID"), Memo("ActionDescription")}},
        {"tbl_ActionPermission",
         {Key("ActionPermissionID"), Int("TenantID"), Int("RoleID"), Text("ActionKey", 100),
          Bit("IsAllowed", "0")},
         {{.name = "IX_ActionPermission_T_R", .columns = {"TenantID", "RoleID", "IsAllowed"},
           .include = {"ActionKey"}}}},
    };
}

bool EnsureSecurityTables()
{
    return db::EnsureTables(Tables());
}

} // namespace mdlSecurityTables
