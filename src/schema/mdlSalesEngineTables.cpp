/*
 * Declares the sales engines' tables and lookup indexes and fills in a tenant's loyalty defaults.
 * EnsureSalesEngineSchema passes the declarations to LaterSchema::Ensure, which has to come before
 * any seeding because the seeds count rows in those tables. SeedLoyaltyDefaults treats tiers and
 * configuration separately but commits them together, and SeedLoyaltyDefaultsAllTenants repeats it
 * for the active tenants. Small helpers build the special indexes and the columns two policy
 * tables share.
 */
#include "mdlSalesEngineTables.h"
#include "LaterSchema.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "mdlSeedInventory.h"

namespace mdlSalesEngineTables {

namespace {

using LaterSchema::PlainIndex;

// The customer aging reads every invoice that still owes: those alone, under the aging's own
// condition (so the planner knows it serves), and on PostgreSQL from the index alone.
db::Index OwingInvoiceIndex()
{
    db::Index index = PlainIndex("IX_SalesInvoice_Owing_Customer", {"TenantID", "CustomerID"});
    index.include = {"InvoiceDate", "DueDate", "Total", "AmountPaid"};
    // COALESCE reads a missing type as TAX and a missing payment status as UNPAID, so a posted
    // invoice with both NULL is in the index. A query has to state the same condition to be served
    // by it; changing one without the other loses the index without any error.
    index.where = QStringLiteral("Status = 'POSTED' AND COALESCE(InvoiceType, 'TAX') IN ('TAX', 'PROFORMA') "
                                 "AND COALESCE(PaymentStatus, 'UNPAID') <> 'PAID'");
    return index;
}

// The tier evaluation sums a customer's invoices of the last twelve months, and the sales
// reports read a period of the tenant's invoices; an older invoice layout without those
// columns goes without the indexes.
QList<std::pair<const char*, db::Index>> LookupIndexes()
{
    // The product lists (master, margin, price settings, loyalty) search and show their
    // products by name from this index alone: a keystroke reads no table row it does not list.
    QList<std::pair<const char*, db::Index>> indexes{
        {"tbl_Product",
         LaterSchema::CoveringIndex(
             "IX_Product_Tenant_NameList", {"TenantID", "ProductName", "ProductID"},
             {"ProductCode", "Category", "IsActive", "SalesPrice", "PurchasePrice", "MarginMode", "MarginValue",
              "MarginBasis", "AutoUpdateSellingPrice", "AutoUpdateCost", "AutoUpdateAvgCost", "EarnsLoyaltyPoints",
              "LoyaltyMultiplier"})}};
    const QString invoices = QStringLiteral("tbl_SalesInvoice");
    // An index over a missing column would fail and turn the result of the whole Ensure call to
    // false. The product index is returned either way.
    if (!db::ColumnExists(invoices, QStringLiteral("CustomerID")) || !db::ColumnExists(invoices, QStringLiteral("InvoiceDate")))
        return indexes;
    // The first index serves one customer's invoices over a span of dates. It cannot narrow a
    // period across all customers, since CustomerID stands before InvoiceDate, hence the second
    // without the customer.
    return indexes
        + QList<std::pair<const char*, db::Index>>{
            {"tbl_SalesInvoice", PlainIndex("IX_SalesInvoice_Tenant_Customer_Date", {"TenantID", "CustomerID", "InvoiceDate"})},
            {"tbl_SalesInvoice", PlainIndex("IX_SalesInvoice_Tenant_Date", {"TenantID", "InvoiceDate"})},
            {"tbl_SalesInvoice", OwingInvoiceIndex()}};
}

db::Index ExpiryIndex()
{
    db::Index index = PlainIndex("IX_LoyaltyTxn_Expired", {"TenantID", "RefDocID"});
    // Only a query that itself asks for TxnType = 'EXPIRE' can use this partial index.
    index.where = QStringLiteral("TxnType = 'EXPIRE'");
    return index;
}

db::Index UniqueIndex(const QString& name, const QStringList& columns)
{
    // Unique indexes let NULLs repeat, so columns given here should be NOT NULL, as those of the
    // three tables using it are.
    db::Index index = PlainIndex(name, columns);
    index.unique = true;
    return index;
}

QList<db::Column> PolicyValueColumns()
{
    using namespace db;
    // Both the tenant-wide and the per-product policy table take these columns, so a column added
    // here reaches both. PolicyKey is NOT NULL because it closes the unique index of each.
    return {Text("PolicyKey", 50).NotNull(), Bit("IsAllowed"), DateTime("ValidFrom"), DateTime("ValidTo"),
            Text("Notes", 500), Int("UpdatedBy"), DateTime("UpdatedDate", kDefaultNow),
            Bit("AllowNegativeStock", "1")};
}

// One standard tier as it is seeded. The multiplier is text so that a value such as 1.25 reaches
// its decimal column without passing through binary floating point.
struct TierRow {
    const char* name;
    int level;
    int minSpend;
    const char* multiplier;
    int expiryMonths;
    int graceMonths;
};

// Level and minimum spend rise together: 120000 a year passes Silver's 50000 but not Gold's
// 200000. New rows need no other change, as the seed loops over the whole array.
constexpr TierRow kTiers[] = {{"Bronze", 1, 0, "1", 6, 3},
                              {"Silver", 2, 50000, "1.25", 12, 3},
                              {"Gold", 3, 200000, "1.5", 24, 3},
                              {"Platinum", 4, 500000, "2", 999, 6}};

std::optional<int> RowCount(const char* table, int tenantId)
{
    // The optional keeps a failed count apart from a count of 0, which would start the seeding. A
    // table name cannot be a bound parameter, so it is put into the text; the callers pass fixed
    // names.
    return mdlSeedInventory::FirstInt(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TenantID = ?").arg(QLatin1String(table)),
                                      {tenantId});
}

} // namespace

QList<db::TableDef> Tables()
{
    using namespace db;
    // Each entry gives the table, its columns and its indexes. Defaults are SQL text, so a string
    // default carries its own quotes ("'FIXED'") and a number does not ("0"). The unique indexes
    // allow one policy row per tenant and key, one per tenant, product and key, and one loyalty
    // configuration per tenant; the other tables accept rows with equal names.
    return {
        {"tbl_GlobalPolicy",
         QList<Column>{Key("PolicyID"), Int("TenantID").NotNull()} + PolicyValueColumns(),
         {UniqueIndex("IX_GlobalPolicy_Lookup", {"TenantID", "PolicyKey"})}},
        {"tbl_ProductPolicy",
         QList<Column>{Key("ProductPolicyID"), Int("TenantID").NotNull(), Int("ProductID").NotNull()}
             + PolicyValueColumns(),
         {UniqueIndex("IX_ProductPolicy_Lookup", {"TenantID", "ProductID", "PolicyKey"})}},
        {"tbl_PolicyOverride",
         {Key("OverrideID"), Int("TenantID").NotNull(), Text("PolicyKey", 50).NotNull(), Int("ProductID"),
          Text("RefType", 50), Int("RefID"), Text("Violation", 500), Text("Reason", 500), Int("OverriddenBy"),
          DateTime("OverriddenDate", kDefaultNow)},
         {PlainIndex("IX_PolicyOverride_Ref", {"TenantID", "RefType", "RefID"})}},
        {"tbl_ChargeRule",
         {Key("ChargeRuleID"), Int("TenantID").NotNull(), Text("ChargeName", 100).NotNull(),
          Text("ChargeType", 20, "'FIXED'"), Dec("ChargeValue", 18, 4, "0"), Text("AppliesTo", 20, "'BOTH'"),
          Dec("MinInvoiceTotal", 18, 4, "0"), Bit("IsAutomatic", "1"), Bit("IsActive", "1"), Text("Notes", 200),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_ChargeRule_Tenant", {"TenantID", "ChargeName"})}},
        {"tbl_InvoiceDiscountRule",
         {Key("RuleID"), Int("TenantID").NotNull(), Text("RuleName", 100).NotNull(), Dec("MinQty", 18, 4, "0"),
          Int("MinItems", "0"), Dec("MinTotal", 18, 4, "0"), Text("DiscountType", 20, "'PERCENT'"),
          Dec("DiscountValue", 18, 4, "0"), Text("AppliesTo", 20, "'BOTH'"), DateTime("ValidFrom"),
          DateTime("ValidTo"), Int("Priority", "1"), Bit("IsActive", "1"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_InvoiceDiscountRule_Tenant", {"TenantID", "Priority"})}},
        {"tbl_ItemOffer",
         {Key("OfferID"), Int("TenantID").NotNull(), Text("OfferName", 100).NotNull(),
          Text("ScopeType", 20, "'PRODUCT'"), Text("ScopeValue", 100), Dec("MinQty", 18, 4, "0"),
          Dec("MinLineTotal", 18, 4, "0"), Text("DiscountType", 20, "'PERCENT'"), Dec("DiscountValue", 18, 4, "0"),
          DateTime("ValidFrom"), DateTime("ValidTo"), Int("Priority", "1"), Bit("IsActive", "1"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_ItemOffer_Scope", {"TenantID", "ScopeType", "ScopeValue"})}},
        {"tbl_LoyaltyTier",
         {Key("TierID"), Int("TenantID").NotNull(), Text("TierName", 50).NotNull(), Int("TierLevel", "1"),
          Money("MinAnnualSpend", "0"), Dec("EarnMultiplier", 8, 4, "1"), Int("ExpiryMonths", "12"),
          Int("GraceMonths", "3"), Bit("IsActive", "1"), DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_LoyaltyTier_Tenant", {"TenantID", "TierLevel"})}},
        {"tbl_LoyaltyConfig",
         {Key("ConfigID"), Int("TenantID").NotNull(), Bit("IsEnabled", "1"), Money("SpendPerPoint", "100"),
          Money("PointValueCurrency", "1"), Money("MinInvoiceForEarn", "0"), Int("MinPointsForRedeem", "100"),
          Int("MaxRedeemPctPerInvoice", "50"), DateTime("UpdatedDate", kDefaultNow)},
         {UniqueIndex("UX_LoyaltyConfig_Tenant", {"TenantID"})}},
        // The expiry run reads a tenant's earnings by type and date and the rows that expired
        // them by reference; a customer's history is read in order. The reference index holds
        // only expiries: over all rows, its mostly empty reference looks unselective to the
        // planner, which then scans the table once per earning.
        {"tbl_LoyaltyTransaction",
         {Key("TxnID"), Int("TenantID").NotNull(), Int("CustomerID").NotNull(), Text("TxnType", 20).NotNull(),
          Int("Points").NotNull(), Text("RefDocType", 30), Int("RefDocID"), Text("RefDocNo", 50),
          DateTime("ExpiresOn"), Text("Notes", 500), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_LoyaltyTxn_Customer", {"TenantID", "CustomerID", "TxnID"}),
          PlainIndex("IX_LoyaltyTxn_Type_Expiry", {"TenantID", "TxnType", "ExpiresOn"}),
          ExpiryIndex()}},
    };
}

bool EnsureSalesEngineSchema()
{
    // Both lists are built before Ensure starts, so the column checks in LookupIndexes see the
    // database as it stood before this call.
    return LaterSchema::Ensure(Tables(), LookupIndexes());
}

bool SeedLoyaltyDefaults(int tenantId)
{
    // No tenant means nothing to do, which counts as success.
    if (tenantId <= 0)
        return true;
    // The counts and the inserts share one transaction, and every early return below skips Commit,
    // so tiers are not committed when the configuration fails.
    db::Transaction tx(gConn);
    const std::optional<int> tiers = RowCount("tbl_LoyaltyTier", tenantId);
    const std::optional<int> configs = RowCount("tbl_LoyaltyConfig", tenantId);
    if (!tx.Active() || !tiers || !configs)
        return false;
    // Only a tenant with no tier at all is seeded: one that deleted Bronze keeps its three, while
    // one that deleted all four gets them back. IsActive and CreatedDate are left to the column
    // defaults.
    if (*tiers == 0)
        for (const TierRow& t : kTiers)
            if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_LoyaltyTier (TenantID, TierName, TierLevel, "
                                              "MinAnnualSpend, EarnMultiplier, ExpiryMonths, GraceMonths) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {tenantId, QString::fromLatin1(t.name), t.level, t.minSpend,
                                QString::fromLatin1(t.multiplier), t.expiryMonths, t.graceMonths}))
                return false;
    // The configuration is judged apart from the tiers, so a tenant with its own tiers still gets
    // it. The values repeat the column defaults in Tables(), so a change to the standard has to be
    // made in both places.
    if (*configs == 0
        && !gConn.Execute(QStringLiteral("INSERT INTO tbl_LoyaltyConfig (TenantID, IsEnabled, SpendPerPoint, "
                                         "PointValueCurrency, MinInvoiceForEarn, MinPointsForRedeem, "
                                         "MaxRedeemPctPerInvoice) VALUES (?, 1, 100, 1, 0, 100, 50)"),
                          {tenantId}))
        return false;
    return tx.Commit();
}

bool SeedLoyaltyDefaultsAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant(SeedLoyaltyDefaults);
}

} // namespace mdlSalesEngineTables
