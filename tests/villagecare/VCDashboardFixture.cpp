/*
 * Writes campaigns, donations, relief, pledges, charges and receipts straight into their tables,
 * so a test can set amounts, statuses and dates that no service has checked. The helpers bind
 * amounts as Currency values built from text and turn missing links or dates into NULL. Those that
 * insert return the new row's key, which a test passes on to the next helper, such as a family id
 * to a donation. Where a tenant id can be given, 0 stands for the signed-in tenant.
 */
#include "VCDashboardFixture.h"
#include "core/db/Currency.h"
#include "widgets/Workspace.h"

namespace {

QVariant Amount(const char* text)
{
    return QVariant::fromValue(Currency::FromString(QString::fromLatin1(text)));
}

// Tests for null, not for empty: a default `{}` argument is stored as NULL, while an empty but
// non-null string stays an empty string in the column.
QVariant TextOrNull(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

QVariant IdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

void VCDashboardTest::SetUp()
{
    // The base goes first because AddArea stores its row under the `tenant` the base fixtures
    // provide.
    VCRegisterTest::SetUp();
    area = AddArea(QStringLiteral("NORTH"));
}

void VCDashboardTest::TearDown()
{
    CloseWorkspaceForm();
    VCRegisterTest::TearDown();
}

int VCDashboardTest::Campaign(const QString& name, const QString& status, const char* target, const QString& endDate,
                              int tenantId)
{
    return Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, Status, EndDate) "
                  "VALUES (?, ?, ?, ?, ?)",
                  {tenantId ? tenantId : tenant, name, Amount(target), status, TextOrNull(endDate)}, "CampaignID");
}

int VCDashboardTest::Donate(const Gift& gift, int tenantId)
{
    // The donor's name, phone and e-mail are stored even when `anonymous` is set, so a test can
    // check that a reader hides them by the flag alone.
    return Insert("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorFamilyID, DonorName, DonorPhone, DonorEmail, "
                  "IsAnonymous, DonationAmount, DonationDate, Notes, IsCancelled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {tenantId ? tenantId : tenant, IdOrNull(gift.campaignId), IdOrNull(gift.familyId), TextOrNull(gift.name),
                   TextOrNull(gift.phone), TextOrNull(gift.email), gift.anonymous ? 1 : 0, Amount(gift.amount), gift.date,
                   QStringLiteral("NOTE"), gift.cancelled ? 1 : 0},
                  "DonationID");
}

int VCDashboardTest::ReliefCampaign(const QString& name, const QString& status)
{
    return Insert("INSERT INTO tbl_VC_ReliefCampaign (TenantID, ReliefName, Status) VALUES (?, ?, ?)",
                  {tenant, name, status}, "ReliefCampaignID");
}

int VCDashboardTest::Relief(int familyId, const char* amount, const QString& date, const QString& status, bool paid,
                            int campaignId, int tenantId)
{
    // The payment and the distribution share this owner, so a row made for another tenant never
    // links to a payment of the signed-in one.
    const int owner = tenantId ? tenantId : tenant;
    int paymentId = 0;
    // The payment has to exist before the distribution that stores its id. Unpaid relief leaves
    // the id at 0, which IdOrNull writes as NULL. Numbers come from `payments`, so the first is
    // PAY-1.
    if (paid)
        paymentId = Insert("INSERT INTO tbl_Payment (TenantID, PaymentNo, PaymentDate, TotalAmount) VALUES (?, ?, ?, ?)",
                           {owner, QStringLiteral("PAY-%1").arg(++payments), date, Amount(amount)}, "PaymentID");
    return Insert("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, DistributionDate, "
                  "AmountOrUnits, Status, PaymentID, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, 'GIVEN')",
                  {owner, IdOrNull(campaignId), familyId, date, Amount(amount), status, IdOrNull(paymentId)},
                  "DistributionID");
}

int VCDashboardTest::Pledge(const char* amount, const char* received, const QString& status)
{
    return Insert("INSERT INTO tbl_VC_Pledge (TenantID, PledgeAmount, AmountReceived, Status) VALUES (?, ?, ?, ?)",
                  {tenant, Amount(amount), Amount(received), status}, "PledgeID");
}

int VCDashboardTest::ChargeDue(int familyId, const char* due, const char* paid, const QString& dueDate,
                               const QString& status, bool waived)
{
    // A period of its own per charge, as the unique index wants.
    static int period = 0;
    // The counter is static and runs on across the tests of one process. Period 11 gives 2000
    // month 12 and period 12 gives 2001 month 1. The period has no relation to `dueDate`.
    ++period;
    return Insert("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, DueDate, AmountDue, "
                  "AmountPaid, Status, IsWaived) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {tenant, familyId, 2000 + period / 12, period % 12 + 1, TextOrNull(dueDate), Amount(due), Amount(paid),
                   status, waived ? 1 : 0},
                  "ScheduleID");
}

int VCDashboardTest::CollectionReceipt(int familyId, const char* amount, const QString& date, bool cancelled)
{
    // The family is linked through ReferenceID together with the VC_COLLECTION type. All these
    // receipts carry the same number, so tell them apart by the returned id.
    return Insert("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, ReceiptDate, ReferenceType, ReferenceID, TotalAmount, "
                  "IsCancelled) VALUES (?, 'RCT', ?, 'VC_COLLECTION', ?, ?, ?)",
                  {tenant, date, familyId, Amount(amount), cancelled ? 1 : 0}, "ReceiptID");
}

int VCDashboardTest::Family(const QString& token, const QString& status, bool cancelled, const QString& contact)
{
    // AddFamily picks a status from `cancelled`, and the update then replaces it with `status`. A
    // cancelled family with the default status therefore ends as ACTIVE with IsCancelled 1.
    const int id = AddFamily(token, area, 0, cancelled);
    Exec("UPDATE tbl_VC_Family SET Status = ?, ContactNo = ? WHERE FamilyID = ?", {status, TextOrNull(contact), id});
    return id;
}
