/*
 * Describes the tables for prices, variants, serials, reorder suggestions and free issues, and
 * seeds price groups and payment methods for each tenant. EnsurePricingSchema creates tables and
 * indexes, and the seeding functions are called separately. SeedDefaultPaymentMethods fills a
 * tenant that has no methods, and GiveSeededPaymentMethods adds the kinds a tenant lacks. After
 * adding rows both go on to LinkPaymentMethodAccounts, which sets an account head only where a
 * method has none, so a later run can link what an earlier one could not.
 */
#include "mdlPricingTables.h"
#include "SeedTable.h"
#include "LaterSchema.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "mdlSeedInventory.h"
#include <QSet>

namespace mdlPricingTables {

namespace {

using LaterSchema::PlainIndex;

// The last purchase price of a product is the line of its newest order.
QList<std::pair<const char*, db::Index>> LookupIndexes()
{
    // ProductID leads the first index to find a product's lines, and PurchaseOrderID beside it
    // leads on to their orders. The second keeps a tenant's orders in date order, with the id to
    // settle equal dates.
    return {
        {"tbl_PurchaseOrderLine", PlainIndex("IX_POLine_Product", {"ProductID", "PurchaseOrderID"})},
        {"tbl_PurchaseOrder", PlainIndex("IX_PurchaseOrder_Tenant_Date", {"TenantID", "PODate", "PurchaseOrderID"})},
        // The customer price group list filters and shows its parties by name from this index alone.
        {"tbl_Party", LaterSchema::CoveringIndex("IX_Party_Tenant_NameList", {"TenantID", "PartyName", "PartyID"},
                                                 {"IsActive", "IsCustomer", "PartyType", "Phone", "PriceGroupID"})},
    };
}

// `type` is the kind that linking and the check for missing kinds go by; `name` is only the text
// stored with it. Types must be upper case, because they are compared with UPPER(MethodType).
struct MethodRow {
    const char* name;
    const char* type;
};

// A kind added here also needs a place in kBankKinds or a link call of its own in
// LinkPaymentMethodAccounts, or its methods stay without an account head.
constexpr MethodRow kMethods[] = {{"Cash", "CASH"},
                                  {"Cheque", "CHEQUE"},
                                  {"Card", "CARD"},
                                  {"Bank Transfer", "BANK"},
                                  {"Online Payment", "ONLINE"},
                                  {"On Account", "CREDIT"}};

// Money taken by these kinds reaches the bank; cash stays in the cash head.
constexpr const char* kBankKinds[] = {"BANK", "CHEQUE", "CARD", "ONLINE", "EWALLET"};

struct PriceGroupRow {
    const char* code;
    const char* name;
    int priority;
};

constexpr PriceGroupRow kPriceGroups[] = {{"RETAIL", "Retail Price", 1},
                                          {"WHOLESALE", "Wholesale Price", 2},
                                          {"DISCOUNT", "Discount Price", 3},
                                          {"OFFER", "Special Offer Price", 4}};

// The tenant's first active head of that name or code outside the income, expense and
// liability groups ("Bank Charges" is no bank); 0 when there is none.
std::optional<int> LowestHead(int tenantId, const QString& namePattern, const QString& codePattern)
{
    // A head whose group is missing counts as ASSET and stays eligible, and one with no active
    // flag counts as active. The patterns go to LIKE as given: "%Bank%" finds the word anywhere,
    // while a pattern without percent signs has to match the whole text.
    return mdlSeedInventory::FirstInt(
        QStringLiteral("SELECT h.AccountHeadID FROM tbl_AccountHead h LEFT JOIN tbl_AccountGroup g "
                       "ON g.AccountGroupID = h.AccountGroupID AND g.TenantID = h.TenantID WHERE h.TenantID = ? "
                       "AND COALESCE(h.IsActive, 1) = 1 AND COALESCE(g.GroupType, 'ASSET') = 'ASSET' "
                       "AND (h.AccountName LIKE ? OR h.AccountCode LIKE ?) ORDER BY h.AccountHeadID LIMIT 1"),
        {tenantId, namePattern, codePattern});
}

} // namespace

QList<db::TableDef> Tables()
{
    using namespace db;
    // Some index columns carry a sort direction in their text, as in "ChangeDate DESC", so these
    // entries cannot be taken as bare column names. Special prices and discount percentages mostly
    // have no default, so a row that sets only one of them leaves the other NULL.
    return {
        {"tbl_PriceChangeHistory",
         {Key("ChangeID"), Int("TenantID").NotNull(), Int("ProductID").NotNull(), DateTime("ChangeDate", kDefaultNow),
          Text("ChangeType", 30), Text("FieldName", 50), Text("OldValue", 100), Text("NewValue", 100),
          Text("ReferenceType", 30), Int("ReferenceID"), Text("Notes", 500), Int("CreatedBy")},
         {PlainIndex("IX_PriceChange_Product", {"TenantID", "ProductID", "ChangeDate DESC"})}},
        {"tbl_ProductVariant",
         {Key("VariantID"), Int("TenantID").NotNull(), Int("ProductID").NotNull(), Text("VariantCode", 50).NotNull(),
          Text("VariantName", 200), Text("AttrSize", 50), Text("AttrColor", 50), Text("AttrOther", 200),
          Text("Barcode", 50), Money("PriceOverride"), Money("CostOverride"), Bit("IsActive", "1"),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_Variant_Product", {"TenantID", "ProductID", "IsActive"})}},
        {"tbl_CustomerPricing",
         {Key("PricingID"), Int("TenantID").NotNull(), Int("CustomerID").NotNull(), Int("ProductID").NotNull(),
          Money("SpecialPrice"), Dec("DiscountPct", 5, 2), DateTime("StartDate"), DateTime("EndDate"),
          Bit("IsActive", "1"), Text("Notes", 200), DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_CustomerPricing_Lookup", {"TenantID", "CustomerID", "ProductID", "IsActive"})}},
        {"tbl_QuantityBreak",
         {Key("BreakID"), Int("TenantID").NotNull(), Int("ProductID").NotNull(), Dec("MinQuantity", 18, 4).NotNull(),
          Dec("DiscountPct", 5, 2), Money("SpecialPrice"), Bit("IsActive", "1"), DateTime("CreatedDate", kDefaultNow),
          Dec("MaxQuantity", 18, 4)},
         {PlainIndex("IX_QtyBreak_Product", {"TenantID", "ProductID", "MinQuantity", "IsActive"})}},
        {"tbl_ReorderSuggestion",
         {Key("SuggestionID"), Int("TenantID").NotNull(), Int("BranchID").NotNull(), Int("ProductID").NotNull(),
          Dec("CurrentStock", 18, 4, "0"), Dec("ReorderLevel", 18, 4, "0"), Dec("SuggestedQty", 18, 4, "0"),
          Int("PreferredSupplierID"), Money("LastPurchasePrice", "0"), DateTime("GeneratedDate", kDefaultNow),
          Text("Status", 20, "'OPEN'"), Int("POID")},
         {PlainIndex("IX_ReorderSuggest", {"TenantID", "Status", "GeneratedDate DESC"})}},
        {"tbl_Serial",
         {Key("SerialID"), Int("TenantID").NotNull(), Int("ProductID").NotNull(), Text("SerialNumber", 100).NotNull(),
          Int("BatchID"), Text("Status", 20, "'AVAILABLE'"), Int("GRNID"), Int("GRNLineID"), Int("SalesInvoiceID"),
          Int("SalesLineID"), Int("WarrantyMonths", "0"), DateTime("WarrantyExpiry"), Text("Notes", 200),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_Serial_Lookup", {"TenantID", "ProductID", "Status", "SerialNumber"})}},
        {"tbl_PriceGroup",
         {Key("GroupID"), Int("TenantID").NotNull(), Text("GroupCode", 50).NotNull(), Text("GroupName", 200).NotNull(),
          Text("Description", 500), Dec("DefaultDiscountPct", 5, 2, "0"), Int("Priority", "0"), Bit("IsActive", "1"),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_PriceGroup_Tenant", {"TenantID", "IsActive"})}},
        {"tbl_PriceGroupRule",
         {Key("RuleID"), Int("TenantID").NotNull(), Int("GroupID").NotNull(), Int("ProductID").NotNull(),
          Money("SpecialPrice"), Dec("DiscountPct", 5, 2), Money("DiscountAmount"), Bit("IsActive", "1"),
          DateTime("CreatedDate", kDefaultNow), Dec("MinQuantity", 18, 4, "0"), DateTime("ValidFrom"),
          DateTime("ValidTo")},
         {PlainIndex("IX_PriceGroupRule_Lookup", {"TenantID", "GroupID", "ProductID", "IsActive"})}},
        {"tbl_PriceCode",
         {Key("PriceCodeID"), Int("TenantID"), Text("Code", 20), Text("Description", 200), Money("Price", "0"),
          DateTime("ValidFrom"), DateTime("ValidTo"), Bit("IsActive", "1"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_PriceCode_Tenant_Code", {"TenantID", "Code"})}},
        {"tbl_ProductSubstitute",
         {Key("SubstituteID"), Int("TenantID"), Int("ProductID").NotNull(), Int("SubstituteProductID").NotNull(),
          Int("Priority", "1"), Text("Notes", 200), Bit("IsActive", "1"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_ProductSub_Product", {"TenantID", "ProductID"})}},
        {"tbl_ProductFreeIssue",
         {Key("FreeIssueID"), Int("TenantID").NotNull(), Int("ProductID").NotNull(), Dec("BuyQty", 18, 4).NotNull(),
          Dec("FreeQty", 18, 4).NotNull(), Text("Mode", 10, "'RATIO'"), Int("FreeProductID"), DateTime("ValidFrom"),
          DateTime("ValidTo"), Bit("IsActive", "1"), Text("Notes", 200), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)},
         {PlainIndex("IX_FreeIssue_Product", {"TenantID", "ProductID", "IsActive"})}},
    };
}

bool EnsurePricingSchema()
{
    return LaterSchema::Ensure(Tables(), LookupIndexes());
}

// Fills only a tenant that has no price group at all. One group of any code is enough to skip it,
// so standard groups a tenant removed do not come back while another remains.
bool SeedStandardPriceGroups(int tenantId)
{
    if (tenantId <= 0)
        return true;
    // The four inserts belong together: if only some were stored, the next run would count more
    // than 0 groups and never add the rest. A failed insert therefore returns without reaching
    // Commit.
    db::Transaction tx(gConn);
    const std::optional<int> count =
        mdlSeedInventory::FirstInt(QStringLiteral("SELECT COUNT(*) FROM tbl_PriceGroup WHERE TenantID = ?"), {tenantId});
    // Either a transaction that did not start or a count that could not be read ends the seeding
    // before anything is written.
    if (!tx.Active() || !count)
        return false;
    if (*count > 0)
        return true;
    for (const PriceGroupRow& g : kPriceGroups)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName, "
                                          "DefaultDiscountPct, Priority, IsActive) VALUES (?, ?, ?, 0, ?, 1)"),
                           {tenantId, QString::fromLatin1(g.code), QString::fromLatin1(g.name), g.priority}))
            return false;
    return tx.Commit();
}

bool SeedStandardPriceGroupsAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant(SeedStandardPriceGroups);
}

// A tenant with at least one method is left as it is, without linking. Filling the gaps in an
// existing set is the work of GiveSeededPaymentMethods.
bool SeedDefaultPaymentMethods(int tenantId)
{
    if (tenantId <= 0)
        return true;
    const std::optional<int> count =
        mdlSeedInventory::FirstInt(QStringLiteral("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = ?"), {tenantId});
    if (!count)
        return false;
    if (*count > 0)
        return true;
    QList<QVariantList> rows;
    for (const MethodRow& m : kMethods)
        rows << QVariantList{QString::fromLatin1(m.name), QString::fromLatin1(m.type), 1};
    // The rows are stored without an account head, so linking has to follow. It is skipped when
    // the insert reports a negative result, and that makes the whole call fail.
    return SeedTable::InsertMissing(QStringLiteral("tbl_PaymentMethod"),
                                    {QStringLiteral("MethodName"), QStringLiteral("MethodType"),
                                     QStringLiteral("IsActive")},
                                    1, rows, {{QStringLiteral("TenantID"), tenantId}})
            >= 0
        && LinkPaymentMethodAccounts(tenantId);
}

// Can be repeated: a method that already has an account head is not touched, whether it was chosen
// by hand or set by an earlier run.
bool LinkPaymentMethodAccounts(int tenantId)
{
    if (tenantId <= 0)
        return true;
    // All three heads are looked up before the first update, so a failed lookup changes no method.
    const std::optional<int> cash = LowestHead(tenantId, QStringLiteral("%Cash%"), QStringLiteral("%CASH%"));
    const std::optional<int> bank = LowestHead(tenantId, QStringLiteral("%Bank%"), QStringLiteral("%BANK%"));
    // A sale on account is owed to the receivables head.
    const std::optional<int> receivable
        = LowestHead(tenantId, QStringLiteral("Accounts Receivable"), QStringLiteral("1201"));
    if (!cash || !bank || !receivable)
        return false;
    // A head of 0 means the tenant has none that fits. That counts as success and leaves the
    // methods unlinked for a later run.
    const auto link = [tenantId](int head, const QStringList& kinds) {
        // There must be one mark for each kind: one for cash, five for the bank kinds. The head
        // and the tenant are bound first, then the kinds, which have to be upper case because only
        // the column goes through UPPER.
        return head <= 0
            || gConn.Execute(QStringLiteral("UPDATE tbl_PaymentMethod SET AccountHeadID = ? WHERE TenantID = ? "
                                            "AND COALESCE(AccountHeadID, 0) = 0 AND UPPER(MethodType) IN (")
                                 + db::ValueMarks(kinds.size()) + QLatin1Char(')'),
                             QVariantList{head, tenantId} + QVariantList(kinds.begin(), kinds.end()));
    };
    // The bank kinds also cover EWALLET, which kMethods does not seed, so a method of that kind
    // from elsewhere is linked too.
    QStringList bankKinds;
    for (const char* kind : kBankKinds)
        bankKinds << QString::fromLatin1(kind);
    // Without a bank head the bank kinds fall back to the cash head: with cash 12 and bank 0 they
    // are linked to 12. They then stay there even if a bank head is made later, since their
    // account is no longer empty. The first failed update stops those after it.
    return link(*cash, {QStringLiteral("CASH")}) && link(*bank > 0 ? *bank : *cash, bankKinds)
        && link(*receivable, {QStringLiteral("CREDIT")});
}

// Returns how many kinds were added, or -1 on failure. A tenant holding only CASH and CARD gets
// cheque, bank transfer, online payment and on account, which gives 4.
int GiveSeededPaymentMethods(int tenantId)
{
    if (tenantId <= 0)
        return 0;
    // Upper case on this side lets a stored "cash" count as CASH, so that kind is not added a
    // second time.
    auto rs = gConn.Query(QStringLiteral("SELECT DISTINCT UPPER(MethodType) FROM tbl_PaymentMethod WHERE TenantID = ?"),
                          {tenantId});
    if (!rs)
        return -1;
    QSet<QString> kinds;
    for (; !rs->Eof(); rs->MoveNext())
        kinds.insert(rs->Value(0).toString());
    // A tenant with no methods gets the full set through the other function and returns 0, so the
    // result counts only kinds added to a set that was already there.
    if (kinds.isEmpty())
        return SeedDefaultPaymentMethods(tenantId) ? 0 : -1;
    int given = 0;
    for (const MethodRow& m : kMethods) {
        if (kinds.contains(QString::fromLatin1(m.type)))
            continue;
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, IsActive) "
                                          "VALUES (?, ?, ?, 1)"),
                           {tenantId, QString::fromLatin1(m.name), QString::fromLatin1(m.type)}))
            return -1;
        ++given;
    }
    // Linking is needed only after an insert. If it fails the result is -1, although the new
    // methods were already written by the statements above.
    return given == 0 || LinkPaymentMethodAccounts(tenantId) ? given : -1;
}

// The second call matters for tenants that already have methods, because SeedDefaultPaymentMethods
// returns for them before its own linking. For a tenant seeded just now it finds only methods that
// still lack an account.
bool SeedDefaultPaymentMethodsAllTenants()
{
    // A tenant whose methods came without accounts gets them too.
    return mdlSeedInventory::ForEachActiveTenant(
        [](int tenantId) { return SeedDefaultPaymentMethods(tenantId) && LinkPaymentMethodAccounts(tenantId); });
}

} // namespace mdlPricingTables
