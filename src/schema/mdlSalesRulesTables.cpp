/*
 * Declares the tables for sales policy, commission and item charges, adds two indexes to the
 * invoice lines, and seeds one policy row and one default commission row per tenant.
 * EnsureSalesRulesSchema has to run before the seeds, which count existing rows and insert only
 * when there are none. The versions for all tenants pass the single-tenant seed to
 * ForEachActiveTenant.
 */
#include "mdlSalesRulesTables.h"
#include "LaterSchema.h"
#include "core/db/mdlDB.h"
#include "mdlSeedInventory.h"

namespace mdlSalesRulesTables {

using LaterSchema::PlainIndex;

QList<db::TableDef> Tables()
{
    using namespace db;
    return {
        {"tbl_SalesPolicy",
         {Key("PolicyID"), Int("TenantID").NotNull(), Bit("CustomerMandatory", "0"), Bit("SalesmanMandatory", "0"),
          Text("CommissionScope", 20, "'INVOICE'"), Text("SalesmanScope", 20, "'INVOICE'"),
          Bit("POSCustomerMandatory", "0"), Bit("POSSalesmanMandatory", "0"), DateTime("ModifiedDate", kDefaultNow)},
         {PlainIndex("IX_SalesPolicy_Tenant", {"TenantID"})}},
        {"tbl_CommissionRule",
         {Key("RuleID"), Int("TenantID").NotNull(), Text("RuleName", 150).NotNull(),
          Text("ScopeType", 30, "'DEFAULT'"), Int("SalesmanPartyID"), Int("ProductID"), Text("CategoryName", 100),
          Dec("MinQty", 18, 4, "0"), Dec("MinAmount", 18, 2, "0"), Dec("CommissionPercent", 18, 4, "0"),
          Int("Priority", "100"), Bit("IsActive", "1"), DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_CommissionRule_Tenant", {"TenantID", "ScopeType"})}},
        {"tbl_ItemCharge",
         {Key("ItemChargeID"), Int("TenantID").NotNull(), Text("ChargeName", 100).NotNull(),
          Text("ScopeType", 20, "'PRODUCT'"), Text("ScopeValue", 100), Text("ChargeType", 20, "'FIXED'"),
          Dec("ChargeValue", 18, 4, "0"), Text("AppliesTo", 20, "'BOTH'"), DateTime("ValidFrom"), DateTime("ValidTo"),
          Bit("ExemptWholesale", "0"), Int("Priority", "1"), Bit("IsActive", "1"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_ItemCharge_Tenant", {"TenantID", "Priority"})}},
        {"tbl_CommissionConfig",
         {Key("ConfigID"), Int("TenantID").NotNull(), Int("SalesmanPartyID"), Dec("CommissionPercent", 18, 4, "0"),
          Bit("IsDefault", "0"), Bit("IsActive", "1"), DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_CommissionConfig_Tenant", {"TenantID"})}},
    };
}

// InvoiceID follows ProductID in the second index, so a product's lines lie in invoice order and
// its latest invoice is at the end of its range.
bool EnsureSalesRulesSchema()
{
    // A document's lines are read, posted and counted by their invoice; the entry's last-sale
    // hint reads a product's lines. Without these each reads every line of every invoice.
    return LaterSchema::Ensure(Tables(),
                               {{"tbl_SalesInvoiceLine", PlainIndex("IX_SalesInvoiceLine_Invoice", {"InvoiceID"})},
                                {"tbl_SalesInvoiceLine", PlainIndex("IX_SalesInvoiceLine_Product", {"ProductID", "InvoiceID"})}});
}

bool SeedSalesPolicy(int tenantId)
{
    if (tenantId <= 0)
        return true;
    const std::optional<int> rows =
        mdlSeedInventory::FirstInt(QStringLiteral("SELECT COUNT(*) FROM tbl_SalesPolicy WHERE TenantID = ?"), {tenantId});
    // An unreadable count is a failure, not a zero; otherwise a tenant that has a policy could be
    // given a second one.
    if (!rows)
        return false;
    // An existing row ends the expression before the insert, so a tenant's own choices are never
    // overwritten. The seeded policy makes neither customer nor salesman mandatory, in line with
    // the column defaults.
    return *rows > 0
        || gConn.Execute(QStringLiteral("INSERT INTO tbl_SalesPolicy (TenantID, CustomerMandatory, SalesmanMandatory, "
                                        "CommissionScope, SalesmanScope, POSCustomerMandatory, POSSalesmanMandatory, "
                                        "ModifiedDate) VALUES (?, 0, 0, 'INVOICE', 'INVOICE', 0, 0, ?)"),
                         {tenantId, db::NowText()});
}

bool SeedCommissionConfig(int tenantId)
{
    if (tenantId <= 0)
        return true;
    // Only default rows count: a tenant with three salesman rows and no default still gets one.
    const std::optional<int> rows = mdlSeedInventory::FirstInt(
        QStringLiteral("SELECT COUNT(*) FROM tbl_CommissionConfig WHERE TenantID = ? AND IsDefault = 1"), {tenantId});
    if (!rows)
        return false;
    // IsDefault must be written as 1 because the column defaults to 0; without it the count above
    // would stay 0 and each run would add another row. The row names no salesman and grants 0
    // percent.
    return *rows > 0
        || gConn.Execute(QStringLiteral("INSERT INTO tbl_CommissionConfig (TenantID, SalesmanPartyID, CommissionPercent, "
                                        "IsDefault, IsActive, CreatedDate) VALUES (?, NULL, 0, 1, 1, ?)"),
                         {tenantId, db::NowText()});
}

bool SeedSalesPolicyAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant(SeedSalesPolicy);
}

bool SeedCommissionConfigAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant(SeedCommissionConfig);
}

} // namespace mdlSalesRulesTables
