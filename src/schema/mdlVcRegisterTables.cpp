/*
 * Describes the register's tables as plain data: a TableDef is filled by position with the table
 * name, its columns and, where there are any, its indexes. Nothing here runs against a database;
 * the caller of Tables() receives a new list by value and does the work. Tables() takes the
 * longest definition from Member() and spells out the others in place. Rows refer to one another
 * through Int columns such as FamilyID and MemberID, with no foreign key written here, so code
 * that moves or removes a row has to mind the rows that point at it.
 */
#include "mdlVcRegisterTables.h"

namespace mdlVcRegisterTables {

namespace {

// Unlike the tables listed in Tables(), this one has no TenantID. A member's tenant is reached
// through FamilyID and the TenantID of that row in tbl_VC_Family, so a query on members alone is
// not limited to one tenant.
db::TableDef Member()
{
    using namespace db;
    // Some facts are held twice and must be written together: IsHead here and HeadMemberID in
    // tbl_VC_Family both name the head. The Foreign columns have room for one stay, while
    // tbl_VC_ForeignWork can hold many rows for the same MemberID. In the indexes the column order
    // counts: IX_VCMember_Family serves a search by FamilyID, with or without IsActive, but not
    // one by IsActive alone.
    return {"tbl_VC_Member",
            {Key("MemberID"), Int("FamilyID"), Text("FullName", 200), Text("NickName", 100), Text("Gender", 10),
             DateTime("DOB"), Text("NIC", 50), Text("BirthCertNo", 50), Text("RelationToHead", 50),
             Bit("IsHead", "0"), Text("Occupation", 100), Text("PhoneNo", 50), Memo("Notes"),
             Bit("IsActive", "1"), DateTime("DeceasedDate"), Text("RemoveReason", 500), Int("CreatedBy"),
             DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"), DateTime("UpdatedDate"),
             Int("SpouseMemberID"), Text("MaritalStatus", 20),
             // welfare flags
             Bit("IsWidow", "0"), Bit("IsWidower", "0"), Bit("IsOrphan", "0"), Bit("IsDisabled", "0"),
             Bit("IsElderly", "0"), Bit("IsChronicallyIll", "0"), Bit("IsSoleEarner", "0"),
             Bit("IsBelowPoverty", "0"),
             // current work abroad
             Bit("IsForeignWorker", "0"), Int("ForeignCountryID"), Text("ForeignOccupation", 200),
             Date("ForeignDepartureDate"), Date("ForeignReturnDate"),
             Int("FatherMemberID"), Int("MotherMemberID"), Text("PhotoPath", 1000)},
            {{.name = "IX_VCMember_Family", .columns = {"FamilyID", "IsActive"}},
             {.name = "IX_VCMember_NIC", .columns = {"NIC"}},
             {.name = "IX_VCMember_Foreign", .columns = {"IsForeignWorker", "ForeignCountryID"}},
             {.name = "IX_VCMember_Welfare", .columns = {"IsWidow", "IsOrphan", "IsDisabled", "IsElderly"}}}};
}

} // namespace

// Builds the list afresh on each call. Assets and life events store FamilyID beside MemberID, so
// changing a member's FamilyID leaves those rows with the family they were written with unless
// they are updated too.
QList<db::TableDef> Tables()
{
    using namespace db;
    // Defaults are SQL text, not C++ values: a string carries its own quotes, as in 'ACTIVE' for
    // Status, while numbers and bits are bare. A column without a default is null when an insert
    // leaves it out, so readers must expect null in UpdatedBy or CancelledDate.
    return {
        {"tbl_VC_Area",
         {Key("AreaID"), Int("TenantID"), Text("AreaName", 200), Text("AreaCode", 50), Int("OfficerUserID"),
          Text("Remarks", 500), Bit("IsActive", "1"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Int("UpdatedBy"), DateTime("UpdatedDate")}},
        {"tbl_VC_Street",
         {Key("StreetID"), Int("TenantID"), Int("AreaID"), Text("StreetName", 200), Text("Remarks", 500),
          Bit("IsActive", "1"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"),
          DateTime("UpdatedDate")},
         {{.name = "IX_VCStreet_Area", .columns = {"AreaID", "IsActive"}}}},
        // TokenNo is unique per tenant.
        {"tbl_VC_Family",
         {Key("FamilyID"), Int("TenantID"), Int("BranchID"), Text("TokenNo", 50), Text("FamilyName", 200),
          Int("AreaID"), Int("StreetID"), Text("AddressLine", 500), Text("ContactNo", 50),
          Text("AltContactNo", 50), Int("HeadMemberID"), Text("Status", 30, "'ACTIVE'"),
          Text("StatusReason", 500), Int("ParentTokenID"), DateTime("RegisteredDate"),
          Money("MonthlyCharge", "0"), Bit("IsExempt", "0"), Text("ExemptReason", 500), Memo("Notes"),
          Bit("IsCancelled", "0"), Int("CancelledBy"), DateTime("CancelledDate"), Text("CancelReason", 500),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"), DateTime("UpdatedDate")},
         {{.name = "IX_VCFamily_Tenant_Token", .columns = {"TenantID", "TokenNo"}},
          {.name = "IX_VCFamily_Area", .columns = {"AreaID", "StreetID"}},
          {.name = "IX_VCFamily_Status", .columns = {"TenantID", "Status", "IsCancelled"}},
          // Two workstations registering at once never share a token.
          {.name = "UX_VCFamily_Tenant_Token", .columns = {"TenantID", "TokenNo"}, .unique = true}}},
        Member(),
        {"tbl_VC_MemberTransfer",
         {Key("TransferID"), Int("TenantID"), Int("MemberID"), Int("FromFamilyID"), Int("ToFamilyID"),
          DateTime("TransferDate"), Text("Reason", 500), Int("ApprovedBy"), DateTime("CreatedDate", kDefaultNow)},
         {{.name = "IX_VCMemberTransfer_Member", .columns = {"MemberID", "TransferDate"}}}},
        {"tbl_VC_MemberAsset",
         {Key("AssetID"), Int("TenantID"), Int("MemberID"), Int("FamilyID"), Text("AssetCategory", 20),
          Text("AssetName", 200), Money("AssetValue", "0"), DateTime("AcquiredDate"), Memo("Notes"),
          Bit("IsActive", "1"), DateTime("DisposedDate"), Text("DisposedReason", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"), DateTime("UpdatedDate")},
         {{.name = "IX_VCMemberAsset_Member", .columns = {"MemberID", "IsActive"}},
          {.name = "IX_VCMemberAsset_Family", .columns = {"FamilyID", "AssetCategory"}},
          {.name = "IX_VCMemberAsset_Category", .columns = {"TenantID", "AssetCategory", "IsActive"}}}},
        {"tbl_VC_LifeEvent",
         {Key("EventID"), Int("TenantID"), Int("MemberID"), Int("FamilyID"), Text("EventType", 30),
          Date("EventDate"), Text("EventPlace", 300), Text("Cause", 500), Int("RelatedMemberID"),
          Text("WitnessNames", 500), Text("ReasonCategory", 100), Memo("Notes"), Bit("IsPrivate", "0"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {{.name = "IX_VCLifeEvent_Member", .columns = {"TenantID", "MemberID", "EventType"}}}},
        {"tbl_VC_ForeignWork",
         {Key("ForeignWorkID"), Int("TenantID"), Int("MemberID"), Int("CountryID"), Text("Occupation", 200),
          Text("Employer", 300), Date("DepartureDate"), Date("ReturnDate"), Bit("IsActive", "1"), Memo("Notes"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)}},
        {"tbl_VC_BulkImportLog",
         {Key("ImportID"), Int("TenantID"), Text("ImportType", 50), Text("FileName", 500), Int("RowsTotal", "0"),
          Int("RowsOK", "0"), Int("RowsFailed", "0"), Memo("ErrorLog"), Int("ImportedBy"),
          DateTime("ImportedDate", kDefaultNow)}},
    };
}

} // namespace mdlVcRegisterTables
