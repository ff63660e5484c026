/*
 * Describes the tables for assets, recurring journals, budgets and profit sharing as plain data,
 * without touching a database. Tables() lists them literally except for the budget line, whose
 * twelve month columns BudgetLine() generates in a loop. Parent and detail tables are linked by id
 * columns of the same name, such as BudgetID or RecurringID.
 */
#include "mdlAssetTables.h"

namespace mdlAssetTables {

namespace {

// Builds the one definition that is not a plain literal. The columns keep the order in which they
// are appended: ids first, then the months, then the total.
db::TableDef BudgetLine()
{
    using namespace db;
    TableDef t{"tbl_BudgetLine", {Key("BudgetLineID"), Int("BudgetID"), Int("TenantID"), Int("AccountHeadID")}};
    // The month is padded to two digits, so 3 gives Amount03 and 12 gives Amount12. Code that
    // builds these names has to pad in the same way.
    for (int month = 1; month <= 12; ++month)
        t.columns << Dec(QStringLiteral("Amount%1").arg(month, 2, 10, QLatin1Char('0')), 18, 2, "0");
    // A stored column of its own with default 0; nothing in this definition ties it to the sum of
    // the twelve months.
    t.columns << Dec("AnnualTotal", 18, 2, "0");
    return t;
}

} // namespace

QList<db::TableDef> Tables()
{
    using namespace db;
    // Text defaults carry their own single quotes because a default is SQL text, as in 'ACTIVE',
    // while numbers stand bare. The two detail tables, for recurring journals and profit
    // distributions, have no TenantID, so their tenant is found only through RecurringID or
    // DistributionID. SharePercent stands both on the partner and on the distribution detail,
    // which lets a distribution hold its own percentage.
    return {
        {"tbl_FixedAsset",
         {Key("AssetID"), Int("TenantID"), Int("BranchID"), Text("AssetCode", 50), Text("AssetName", 200),
          Text("AssetCategory", 100), Date("PurchaseDate"), Dec("PurchaseCost", 18, 2, "0"),
          Dec("SalvageValue", 18, 2, "0"), Int("UsefulLifeYears", "5"),
          Text("DepreciationMethod", 20, "'STRAIGHT'"), Dec("DepreciationRate", 10, 4, "0"),
          Dec("AccumulatedDepreciation", 18, 2, "0"), Int("AssetAccountHeadID"),
          Int("DepExpenseAccountHeadID"), Int("AccumDepAccountHeadID"), Date("DisposedDate"),
          Dec("DisposedAmount", 18, 2), Text("Status", 20, "'ACTIVE'"), Text("Remarks", 500),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)}},
        {"tbl_DepreciationSchedule",
         {Key("ScheduleID"), Int("TenantID"), Int("AssetID"), Int("PeriodMonth"), Int("PeriodYear"),
          Dec("DepreciationAmount", 18, 2, "0"), Dec("AccumDepBefore", 18, 2, "0"),
          Dec("AccumDepAfter", 18, 2, "0"), Dec("NetBookValue", 18, 2, "0"), Int("LedgerEntryID"),
          Int("PostedBy"), DateTime("PostedDate", kDefaultNow)}},
        {"tbl_RecurringJournal",
         {Key("RecurringID"), Int("TenantID"), Int("BranchID"), Text("TemplateName", 200),
          Text("Frequency", 20, "'MONTHLY'"), Date("NextDueDate"), Date("EndDate"), Date("LastPostedDate"),
          Int("PostedCount", "0"), Bit("IsActive", "1"), Text("Narration", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)}},
        {"tbl_RecurringJournalDetail",
         {Key("DetailID"), Int("RecurringID"), Int("AccountHeadID"), Dec("Debit", 18, 2, "0"),
          Dec("Credit", 18, 2, "0"), Text("LineNarration", 500)}},
        {"tbl_Budget",
         {Key("BudgetID"), Int("TenantID"), Text("BudgetName", 200), Text("FiscalYear", 20), Date("StartDate"),
          Date("EndDate"), Text("Status", 20, "'DRAFT'"), Text("Notes", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)}},
        BudgetLine(),
        {"tbl_ProfitPartner",
         {Key("PartnerID"), Int("TenantID"), Text("PartnerName", 200), Dec("SharePercent", 10, 4, "0"),
          Int("PartyID"), Text("Notes", 500), Bit("IsActive", "1"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)}},
        {"tbl_ProfitDistribution",
         {Key("DistributionID"), Int("TenantID"), Date("PeriodFrom"), Date("PeriodTo"),
          Dec("TotalProfit", 18, 2, "0"), DateTime("DistributedDate", kDefaultNow),
          Text("Status", 20, "'PENDING'"), Text("Notes", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)}},
        {"tbl_ProfitDistributionDetail",
         {Key("DetailID"), Int("DistributionID"), Int("PartnerID"), Dec("SharePercent", 10, 4, "0"),
          Dec("ShareAmount", 18, 2, "0"), DateTime("PaidDate"), Text("PaidStatus", 20, "'PENDING'")}},
    };
}

} // namespace mdlAssetTables
