/*
 * Reads a single family or a single member into a caller's structure, by id and within the current
 * tenant. Each loader runs one parameterised query on the shared connection, with the tenant id as
 * the second parameter, and copies the row field by field. A failed query and a query without a
 * row both end in false, so the error text is what separates the two.
 */
#include "mdlVCFamilyRecord.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlVCFamilyRecord {

bool LoadFamily(int familyID, FamilyRecord* record, QString* error)
{
    // Cleared first because false alone is ambiguous: text left over from an earlier call would
    // make a missing family look like a failed read.
    error->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT FamilyID, TokenNo, FamilyName, AreaID, StreetID, AddressLine, ContactNo, "
                                         "AltContactNo, MonthlyCharge, IsExempt, ExemptReason, RegisteredDate, Notes, "
                                         "Status, IsCancelled FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                          {familyID, gTenantID}, error);
    // Both exits come before the first write to the record, so on false the caller's values stay
    // as they were.
    if (!rs || rs->Eof())
        return false;
    mdlVCFamily::Family& f = record->family;
    f.familyID = familyID;
    f.familyName = rs->Text(QStringLiteral("FamilyName"));
    f.areaID = rs->Int(QStringLiteral("AreaID"));
    f.streetID = rs->Int(QStringLiteral("StreetID"));
    f.addressLine = rs->Text(QStringLiteral("AddressLine"));
    f.contactNo = rs->Text(QStringLiteral("ContactNo"));
    f.altContactNo = rs->Text(QStringLiteral("AltContactNo"));
    f.monthlyCharge = rs->Money(QStringLiteral("MonthlyCharge"));
    f.isExempt = rs->Int(QStringLiteral("IsExempt")) != 0;
    f.exemptReason = rs->Text(QStringLiteral("ExemptReason"));
    f.registeredDate = rs->Date(QStringLiteral("RegisteredDate"));
    f.notes = rs->Text(QStringLiteral("Notes"));
    record->tokenNo = rs->Text(QStringLiteral("TokenNo"));
    record->status = rs->Text(QStringLiteral("Status"), QStringLiteral("ACTIVE"));
    record->isCancelled = rs->Int(QStringLiteral("IsCancelled")) != 0;
    return true;
}

bool LoadMember(int memberID, mdlVCMember::Member* member, QString* error)
{
    error->clear();
    // The tenant is checked on the family's row, hence the join: the id of a member in another
    // tenant's family gives no row and reads as not found.
    auto rs = gConn.Query(QStringLiteral("SELECT m.MemberID, m.FamilyID, m.FullName, m.NickName, m.Gender, m.DOB, "
                                         "m.RelationToHead, m.NIC, m.BirthCertNo, m.Occupation, m.PhoneNo, m.Notes, "
                                         "m.IsHead FROM tbl_VC_Member m JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID "
                                         "WHERE m.MemberID = ? AND f.TenantID = ?"),
                          {memberID, gTenantID}, error);
    if (!rs || rs->Eof())
        return false;
    member->memberID = memberID;
    member->familyID = rs->Int(QStringLiteral("FamilyID"));
    member->fullName = rs->Text(QStringLiteral("FullName"));
    member->nickName = rs->Text(QStringLiteral("NickName"));
    member->gender = rs->Text(QStringLiteral("Gender"));
    member->dob = rs->Date(QStringLiteral("DOB"));
    member->relationToHead = rs->Text(QStringLiteral("RelationToHead"));
    member->nic = rs->Text(QStringLiteral("NIC"));
    member->birthCertNo = rs->Text(QStringLiteral("BirthCertNo"));
    member->occupation = rs->Text(QStringLiteral("Occupation"));
    member->phoneNo = rs->Text(QStringLiteral("PhoneNo"));
    member->notes = rs->Text(QStringLiteral("Notes"));
    member->isHead = rs->Int(QStringLiteral("IsHead")) != 0;
    return true;
}

} // namespace mdlVCFamilyRecord
