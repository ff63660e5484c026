#include "mdlPortalTables.h"

namespace mdlPortalTables {

QList<db::TableDef> Tables()
{
    using namespace db;
    return {
        {"tbl_PartyUser",
         {Key("PartyUserID"), Int("TenantID"), Int("PartyID"), Text("Username", 200),
          Text("PasswordHash", 500), Int("PartyRoleID"), Bit("IsActive", "1"), DateTime("LastLogin"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          // A Village Care family's own login: no party, the family's rows alone.
          Int("VCFamilyID")},
         // One user name per tenant, whatever its case, even when two logins are made at once.
         {{.name = "UX_PartyUser_Tenant_Username", .columns = {"TenantID", "Username"}, .unique = true}}},
        {"tbl_PartyRole",
         {Key("PartyRoleID"), Int("TenantID"), Text("RoleName", 100), Bit("IsDefault", "0"),
          Bit("IsActive", "1")}},
        {"tbl_PartyPermission",
         {Key("PermissionID"), Int("TenantID"), Int("PartyRoleID"), Text("ActionKey", 100),
          Bit("IsAllowed", "1")}},
        {"tbl_PartyRequest",
         {Key("RequestID"), Int("TenantID"), Int("PartyID"), Text("ModuleKey", 50), Text("RequestType", 50),
          Text("Subject", 300), Memo("Description"), Text("Priority", 20, "'NORMAL'"),
          Text("Status", 30, "'PENDING'"), Int("AssignedTo"), DateTime("CreatedDate", kDefaultNow),
          DateTime("ResolvedDate"), Int("ResolvedBy"), Memo("ResolutionNotes")}},
        {"tbl_PartyRequestDetail",
         {Key("DetailID"), Int("RequestID"), Text("ItemDescription", 300), Dec("Quantity", 18, 2, "1"),
          Dec("UnitPrice", 18, 2, "0"), Dec("TotalPrice", 18, 2, "0"), Text("Notes", 500)}},
        {"tbl_PartyRequestNote",
         {Key("NoteID"), Int("RequestID"), Int("PartyID"), Int("UserID"), Memo("NoteText"),
          Text("NoteType", 20), DateTime("CreatedDate", kDefaultNow)}},
        // Portal payments: requests awaiting the staff's verification, with the party and the day paid.
        {"tbl_PaymentTransaction",
         {Key("TransactionID"), Int("TenantID"), Int("PartyID"), Dec("Amount", 18, 2), Text("Currency", 10),
          Text("PaymentMethod", 50), Text("GatewayName", 50), Text("Status", 20), Text("ReferenceNo", 200),
          Text("Notes", 500), Date("PaymentDate"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {{.name = "IX_PaymentTransaction_Tenant_Status", .columns = {"TenantID", "GatewayName", "Status"}}}},
        {"tbl_Commission",
         {Key("CommissionID"), Int("TenantID"), Int("BranchID"), Int("PartyID"), Text("SourceType", 50),
          Int("SourceID"), Dec("BaseAmount", 18, 2, "0"), Dec("CommissionPercent", 18, 2, "0"),
          Dec("CommissionAmount", 18, 2, "0"), Text("Status", 20, "'PENDING'"), DateTime("EarnedDate"),
          DateTime("PaidDate"), Int("PaidViaPaymentID"), Text("Notes", 500), Text("SourceRefNo", 50),
          Int("PaidBy")},
         // A document's commissions are found by their source at every commit, and the commission
         // report reads a line's status from the index alone. The id comes before the type: the
         // type is a case-blind text on PostgreSQL, slow to compare at every step down the tree.
         {{.name = "IX_Commission_Tenant_SourceID", .columns = {"TenantID", "SourceID", "SourceType", "Status"}}}},
    };
}

} // namespace mdlPortalTables
