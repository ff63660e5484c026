/*
 * Builds the register rows directly in the tables and reads single values back, as the base of the
 * other Village Care fixtures. Ids returned by one helper feed the next: an area for a street or
 * family, a family for its members and charges. Answer and PrintedBy stand in for the user and the
 * printer, recording the questions asked and the documents printed.
 */
#include "VCRegisterFixture.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintEngine.h"

void VCRegisterTest::SetUp()
{
    AdminFormTest::SetUp();
    otherTenant = AddTenant("OTHER");
}

// `head` must point to a variable, as the new account head's id is written through it and then
// read back for the payment method.
int VCRegisterTest::AddCashMethod(int* head)
{
    *head = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, 'Cash in Hand', 1)",
                   {tenant}, "AccountHeadID");
    return Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                  "VALUES (?, 'CASH', 'CASH', ?, 1)",
                  {tenant, *head}, "PaymentMethodID");
}

int VCRegisterTest::AddArea(const QString& name, int tenantId, bool active)
{
    return Insert("INSERT INTO tbl_VC_Area (TenantID, AreaName, IsActive) VALUES (?, ?, ?)",
                  {tenantId ? tenantId : tenant, name, active ? 1 : 0}, "AreaID");
}

int VCRegisterTest::AddStreet(int areaId, const QString& name, int tenantId)
{
    return Insert("INSERT INTO tbl_VC_Street (TenantID, AreaID, StreetName, IsActive) VALUES (?, ?, ?, 1)",
                  {tenantId ? tenantId : tenant, areaId, name}, "StreetID");
}

// A cancelled family gets both marks, status DISSOLVED and IsCancelled 1. The name derives from
// the token: T1 becomes "FAMILY T1". The branch stays the signed-in one even when another tenant
// is given.
int VCRegisterTest::AddFamily(const QString& token, int areaId, int tenantId, bool cancelled)
{
    return Insert("INSERT INTO tbl_VC_Family (TenantID, BranchID, TokenNo, FamilyName, AreaID, AddressLine, Status, "
                  "IsCancelled) VALUES (?, ?, ?, ?, ?, 'MAIN ROAD', ?, ?)",
                  {tenantId ? tenantId : tenant, branch, token, QStringLiteral("FAMILY ") + token, areaId,
                   cancelled ? QStringLiteral("DISSOLVED") : QStringLiteral("ACTIVE"), cancelled ? 1 : 0},
                  "FamilyID");
}

int VCRegisterTest::AddMember(int familyId, const QString& name, const QString& nic, bool head, bool active)
{
    const int id = Insert("INSERT INTO tbl_VC_Member (FamilyID, FullName, NIC, IsHead, IsActive) VALUES (?, ?, ?, ?, ?)",
                          {familyId, name, nic, head ? 1 : 0, active ? 1 : 0}, "MemberID");
    // The member needs the family's id and the family needs the head's, so the link back can only
    // be set once the member exists. Adding a second head moves HeadMemberID to the new member but
    // leaves IsHead set on the earlier one.
    if (head)
        Exec("UPDATE tbl_VC_Family SET HeadMemberID = ? WHERE FamilyID = ?", {id, familyId});
    return id;
}

// The month is the family's charge count plus one, so its third charge falls in March. The count
// takes in charges of every year, so keep to twelve per family.
void VCRegisterTest::AddCharge(int familyId, const QString& status)
{
    // One charge per month of 2026, as the generation leaves them.
    Exec("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, Status) VALUES (?, ?, 2026, "
         "(SELECT COUNT(*) + 1 FROM tbl_VC_ChargeSchedule WHERE FamilyID = ?), ?)",
         {tenant, familyId, familyId, status});
}

QString VCRegisterTest::Field(const char* table, const char* keyColumn, int id, const char* column)
{
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(QLatin1String(column), QLatin1String(table), QLatin1String(keyColumn)),
                          {id});
    if (!rs || rs->Eof())
        return QStringLiteral("<none>");
    return rs->Value(0).isNull() ? QStringLiteral("<null>") : rs->Value(0).toString();
}

int VCRegisterTest::AuditRows(const QString& table, const QString& action)
{
    // Counts across all tenants, as there is no tenant condition.
    return Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = ? AND Action = ?", {table, action});
}

mdlVCFamily::AskYesNo VCRegisterTest::Answer(bool answer)
{
    // The callback holds `this`, so it must not be called after the fixture is gone.
    return [this, answer](const QString& title, const QString& text) {
        asked << title + QStringLiteral(": ") + text;
        return answer;
    };
}

QStringList VCRegisterTest::PrintedBy(const char* docType, const std::function<void()>& action) const
{
    // Gives the tenant an active default template for the document type, so that printing finds a
    // page to fill.
    Exec("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, HTMLContent, IsDefault, IsActive) "
         "VALUES (?, ?, ?, 'A4', '<p>slip</p>', 1, 1)",
         {tenant, QString::fromLatin1(docType), QString::fromLatin1(docType)});
    QStringList printed;
    const mdlPrintEngine::JobReceiver previous =
        mdlPrintEngine::SetJobReceiver([&printed](const mdlPrintEngine::PrintJob& job) { printed << job.docType; });
    action();
    // The receiver refers to the local `printed`, so the previous one has to be back in place
    // before this method returns.
    mdlPrintEngine::SetJobReceiver(previous);
    return printed;
}
