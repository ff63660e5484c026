#include "mdlVcCollectionTables.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlVcCollectionTables {

QList<db::TableDef> Tables()
{
    using namespace db;
    return {
        {"tbl_VC_CollectionConfig",
         {Key("ConfigID"), Int("TenantID"), Money("DefaultMonthlyCharge", "0"), Int("IncomeAccountID"),
          Int("SystemPartyID"), Int("DueDay", "10"), Int("GracePeriodDays", "5"), Money("LateFeeAmount", "0"),
          Bit("AllowPartial", "1"), Bit("IsActive", "1"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Int("UpdatedBy"), DateTime("UpdatedDate")}},
        // One row per family and period: two workstations generating at once never charge a month twice.
        {"tbl_VC_ChargeSchedule",
         {Key("ScheduleID"), Int("TenantID"), Int("FamilyID"), Int("PeriodYear"), Int("PeriodMonth"),
          DateTime("DueDate"), Money("AmountDue", "0"), Money("AmountPaid", "0"), Text("Status", 20, "'PENDING'"),
          Bit("IsWaived", "0"), Text("WaiverReason", 500), Int("GeneratedBy"), DateTime("GeneratedDate"),
          DateTime("ClosedDate"), DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"), DateTime("UpdatedDate")},
         {{.name = "IX_VCSchedule_Family_Period", .columns = {"FamilyID", "PeriodYear", "PeriodMonth"}},
          {.name = "IX_VCSchedule_Status", .columns = {"TenantID", "Status", "DueDate"}},
          {.name = "IX_VCSchedule_Period", .columns = {"TenantID", "PeriodYear", "PeriodMonth"}},
          // The open charges alone, covering their balance and ageing: the dashboard reads neither a
          // charge row nor a paid charge, and PostgreSQL tests no status (a case-blind comparison).
          // Its filter is the dashboard's own, word for word, so both databases choose it; the last
          // two columns let SQLite, which tests the filter again, read the index alone.
          {.name = "IX_VCSchedule_OpenDue",
           .columns = {"TenantID", "DueDate", "AmountDue", "AmountPaid", "Status", "IsWaived"},
           .where = "Status IN ('PENDING', 'PARTIAL') AND COALESCE(IsWaived, 0) = 0"},
          {.name = "UX_VCSchedule_Tenant_Family_Period",
           .columns = {"TenantID", "FamilyID", "PeriodYear", "PeriodMonth"},
           .unique = true}}},
        {"tbl_VC_CollectionPayment",
         {Key("CollectionPaymentID"), Int("TenantID"), Int("ScheduleID"), Int("ReceiptID"),
          Money("AmountApplied", "0"), DateTime("AppliedDate"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)},
         {{.name = "IX_VCCollPay_Schedule", .columns = {"ScheduleID"}},
          {.name = "IX_VCCollPay_Receipt", .columns = {"ReceiptID"}}}},
        // What a collection paid beyond the open charges, held for the family's later charges.
        {"tbl_VC_FamilyAdvance",
         {Key("AdvanceID"), Int("TenantID"), Int("FamilyID"), Int("ReceiptID"), DateTime("AdvanceDate"),
          Money("Amount", "0"), Money("AmountApplied", "0"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {{.name = "IX_VCAdvance_Tenant_Family", .columns = {"TenantID", "FamilyID"}},
          {.name = "IX_VCAdvance_Receipt", .columns = {"ReceiptID"}}}},
        {"tbl_VC_DonationCampaign",
         {Key("CampaignID"), Int("TenantID"), Int("BranchID"), Text("CampaignName", 200).NotNull(),
          Text("CampaignCode", 50), Text("CampaignType", 30), Money("TargetAmount", "0"), DateTime("StartDate"),
          DateTime("EndDate"), Text("Status", 20, "'DRAFT'"), Int("IncomeAccountID"), Int("SystemPartyID"),
          Bit("AllowAnonymous", "1"), Memo("Notes"), DateTime("ClosedDate"), Int("ClosedBy"),
          Text("CloseReason", 500), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"),
          DateTime("UpdatedDate")},
         {{.name = "IX_VCDonCamp_Status", .columns = {"TenantID", "Status"}}}},
        {"tbl_VC_Pledge",
         {Key("PledgeID"), Int("TenantID"), Int("CampaignID"), Int("DonorFamilyID"), Text("DonorName", 200),
          Text("DonorPhone", 50), Text("DonorEmail", 200), Money("PledgeAmount", "0"),
          Money("AmountReceived", "0"), DateTime("PledgeDate"), DateTime("ExpectedDate"),
          Text("Status", 20, "'OUTSTANDING'"), Text("Notes", 500), Text("CancelReason", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"), DateTime("UpdatedDate")},
         {{.name = "IX_VCPledge_Campaign", .columns = {"CampaignID", "Status"}},
          // Covers the campaign totals, so the campaign list never reads the pledge rows.
          {.name = "IX_VCPledge_Tenant_Campaign", .columns = {"TenantID", "CampaignID", "Status", "PledgeAmount"}}}},
        {"tbl_VC_Donation",
         {Key("DonationID"), Int("TenantID"), Int("CampaignID"), Int("PledgeID"), Int("DonorFamilyID"),
          Text("DonorName", 200), Text("DonorPhone", 50), Text("DonorEmail", 200), Bit("IsAnonymous", "0"),
          Money("DonationAmount", "0"), DateTime("DonationDate"), Int("ReceiptID"), Text("Notes", 500),
          Bit("IsCancelled", "0"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {{.name = "IX_VCDonation_Campaign", .columns = {"CampaignID", "DonationDate"}},
          {.name = "IX_VCDonation_Family", .columns = {"DonorFamilyID"}},
          {.name = "IX_VCDonation_Receipt", .columns = {"ReceiptID"}},
          // Covers the campaign totals, so the campaign list never reads the donation rows.
          {.name = "IX_VCDonation_Tenant_Campaign",
           .columns = {"TenantID", "CampaignID", "IsCancelled", "DonationAmount"}},
          // The month's and year's sums and the newest gifts; the donor counts and totals.
          {.name = "IX_VCDonation_Tenant_Date", .columns = {"TenantID", "DonationDate", "IsCancelled", "DonationAmount"}},
          {.name = "IX_VCDonation_Tenant_Donor",
           .columns = {"TenantID", "DonorFamilyID", "IsAnonymous", "DonorName", "DonorPhone", "IsCancelled",
                       "DonationAmount", "DonationDate"}}}},
        {"tbl_VC_ReliefCampaign",
         {Key("ReliefCampaignID"), Int("TenantID"), Int("BranchID"), Text("ReliefName", 200).NotNull(),
          Text("ReliefCode", 50), Text("ReliefType", 30), Money("BudgetAmount", "0"), DateTime("StartDate"),
          DateTime("EndDate"), Text("Status", 20, "'DRAFT'"), Int("ExpenseAccountID"), Int("SystemPartyID"),
          Text("DistributionType", 20, "'CASH'"), Money("MaxPerFamily", "0"), Bit("RequireEligibility", "1"),
          Memo("Notes"), DateTime("ClosedDate"), Int("ClosedBy"), Text("CloseReason", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"), DateTime("UpdatedDate")},
         {{.name = "IX_VCReliefCamp_Status", .columns = {"TenantID", "Status"}}}},
        // AmountOrUnits is cash for a cash distribution and a count of units for goods.
        {"tbl_VC_ReliefDistribution",
         {Key("DistributionID"), Int("TenantID"), Int("ReliefCampaignID"), Int("FamilyID"),
          DateTime("DistributionDate"), Money("AmountOrUnits", "0"), Text("GoodsDescription", 500),
          Text("ReceivedBy", 200), Int("ReceivedByMemberID"), Text("Status", 20, "'DISBURSED'"), Int("PaymentID"),
          Text("Remarks", 500), Text("CancelReason", 500), Int("CancelledBy"), DateTime("CancelledDate"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {{.name = "IX_VCDist_Campaign_Family", .columns = {"ReliefCampaignID", "FamilyID"}},
          {.name = "IX_VCDist_Payment", .columns = {"PaymentID"}},
          // Covers the relief totals, so the campaign report reads no distribution row.
          {.name = "IX_VCDist_Tenant_Totals",
           .columns = {"TenantID", "Status", "ReliefCampaignID", "FamilyID", "PaymentID", "AmountOrUnits"}},
          // A family's relief and the newest distributions, for the dashboards.
          {.name = "IX_VCDist_Tenant_Family",
           .columns = {"TenantID", "FamilyID", "Status", "DistributionDate", "AmountOrUnits"}},
          {.name = "IX_VCDist_Tenant_Date", .columns = {"TenantID", "DistributionDate"}}}},
    };
}

void EnsureDashboardIndexes()
{
    static const QStringList names{QStringLiteral("IX_VCSchedule_OpenDue"), QStringLiteral("IX_VCDonation_Tenant_Date"),
                                   QStringLiteral("IX_VCDonation_Tenant_Donor"), QStringLiteral("IX_VCDist_Tenant_Family"),
                                   QStringLiteral("IX_VCDist_Tenant_Date")};
    for (const db::TableDef& table : Tables())
        for (const db::Index& index : table.indexes)
            if (names.contains(index.name) && db::TableExists(table.name) && !db::IndexExists(index.name))
                db::CreateIndexIfMissing(table.name, index);
}

} // namespace mdlVcCollectionTables
