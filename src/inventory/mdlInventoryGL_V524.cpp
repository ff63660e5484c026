/*
 * Turns sales invoices, goods receipts, purchase returns, receipts and payments into ledger rows
 * for the current tenant. A posting checks that its document exists or is handed its amounts,
 * takes values from the stock ledger or the bill, resolves account heads by name and writes debits
 * and credits through mdlLedger. The entry points near the end run this inside Atomically, which
 * owns a transaction, or Checked, which relies on the caller's. Both compare the connection's
 * error count before and after, because a head lookup turns a failed query into 0 or a fallback
 * head. A lookup that finds no head may create the standard ones, unless a LookupOnly guard is
 * alive.
 */
#include "inventory/mdlInventoryGL_V524.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlPurchaseBill.h"
#include "ledger/mdlLedger.h"
#include "schema/mdlSeedInventoryAccounts.h"
#include "services/mdlAuditLog.h"
#include <algorithm>
#include <functional>

namespace mdlInventoryGL_V524 {

namespace {

// A count rather than a flag, so guards can nest: when an inner one ends, the outer one still
// holds.
int gLookupOnly = 0; // LookupOnly guards alive

// One step of a role lookup: a name or LIKE pattern, and the patterns of heads made for
// other roles that the pattern would reach as well.
struct LookupStep {
    // For an "=" lookup this is the exact name and `excluded` stays empty.
    QString pattern;
    QStringList excluded;
};

// The first active head of the tenant whose name matches (`op` is "=" or "LIKE").
int FindAccount(const char* op, const LookupStep& step)
{
    // A NULL IsActive counts as active. Only the operator is spliced into the text, since it
    // cannot be bound; names and patterns go in as parameters.
    QString sql = QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? "
                                 "AND COALESCE(IsActive, 1) = 1 AND AccountName %1 ?")
                      .arg(QLatin1String(op));
    // The values must follow the order of the placeholders: tenant, pattern, then one per
    // exclusion as the loop appends them.
    QVariantList params{gTenantID, step.pattern};
    for (const QString& other : step.excluded) {
        sql += QStringLiteral(" AND AccountName NOT LIKE ?");
        params << other;
    }
    // With several matches the lowest AccountHeadID wins, so repeated lookups settle on the same
    // head as long as the heads don't change.
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY AccountHeadID LIMIT 1"), params);
    // No match and a failed query both give 0 here; only the connection's error count tells them
    // apart, which is why Atomically and Checked watch it.
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("AccountHeadID")) : 0;
}

int FindAccountByName(const QString& name)
{
    return FindAccount("=", {name, {}});
}

// The role's names, then its patterns; when none finds a head, the standard heads are made
// and `afterEnsure` is looked up once more.
int ResolveRole(const QStringList& names, const QList<LookupStep>& patterns, const QString& afterEnsure)
{
    // Names are tried in order of preference and all of them before any pattern, so an exact name
    // wins over a pattern match with a lower id.
    for (const QString& name : names)
        if (const int head = FindAccountByName(name))
            return head;
    for (const LookupStep& step : patterns)
        if (const int head = FindAccount("LIKE", step))
            return head;
    // Under a LookupOnly guard a missing role stays 0 and the tenant's heads are left as they are.
    if (gLookupOnly > 0)
        return 0;
    // The result is not needed: if seeding fails, the lookup below finds nothing and the 0 makes
    // the posting refuse.
    EnsureInventoryAccounts();
    return FindAccountByName(afterEnsure);
}

// A party's own head, else the role's.
int OwnHeadOr(int head, int (*fallback)())
{
    // The fallback is called only when needed, so a party with its own head neither searches for
    // the role's head nor causes heads to be created.
    return head > 0 ? head : fallback();
}

// An unknown party, or one of another tenant, ends at the role's head. So does a failed query, but
// that also raises the error count and so fails a posting under Atomically or Checked.
int PartyHead(int partyId, int (*fallback)())
{
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                          {partyId, gTenantID});
    return OwnHeadOr(rs && !rs->Eof() ? rs->Int(QStringLiteral("AccountHeadID")) : 0, fallback);
}

QDateTime OrNow(const QDateTime& date)
{
    return date.isValid() ? date : QDateTime::currentDateTime();
}

// What the invoice's issues took out of stock, as its stock-ledger rows hold it.
std::optional<Currency> InvoiceCost(int invoiceId, QString* error)
{
    // Issues stand in the stock ledger as negative amounts, so the sign is turned to get a
    // positive cost: rows of -120.00 and -30.00 give 150.00. An invoice without rows costs 0.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(-s.Amount), 0) AS Cost FROM tbl_StockLedger s "
                                         "WHERE s.TenantID = ? AND s.ReferenceDocType = 'SALESINVOICE' "
                                         "AND s.ReferenceDocID = ?"),
                          {gTenantID, invoiceId}, error);
    // Nothing means the read failed, which callers must keep apart from a cost of 0.
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : rs->Money(QStringLiteral("Cost")).ToColumn2();
}

// An empty result means the bill could not be read; a receipt worth nothing gives 0 instead.
std::optional<Currency> GrnValue(int grnId, QString* error)
{
    const std::optional<mdlPurchaseBill::Bill> bill = mdlPurchaseBill::GrnBill(grnId, error);
    return bill ? std::optional<Currency>(bill->Total()) : std::nullopt;
}

// The document's row of the current tenant; false with `error` filled when it is not there.
std::optional<db::Recordset> ReadDocument(const QString& sql, int id, const QString& what, QString* error)
{
    // The id is bound before the tenant, so each statement passed in must have its key placeholder
    // first and TenantID second.
    auto rs = gConn.Query(sql, {id, gTenantID}, error);
    if (rs && rs->Eof()) {
        *error = QStringLiteral("%1 %2 not found").arg(what).arg(id);
        return std::nullopt;
    }
    return rs;
}

// Cash received or paid against a document of the current tenant; heads resolved only for
// an amount worth posting.
bool PostCash(const QString& table, const QString& idColumn, const QString& what, int id, const Currency& amount,
              int (*debitHead)(int), int (*creditHead)(int), int partyId, const QString& refType,
              const QString& number, QString* error)
{
    // Zero and negative amounts are an error here, whereas an invoice without cost or a receipt
    // without value counts as done with no rows.
    if (amount <= Currency()) {
        *error = QStringLiteral("%1 amount must be above 0").arg(what);
        return false;
    }
    // Table and column names cannot be bound, so they are spliced in; callers pass fixed literals.
    // The query only proves that the document belongs to the tenant.
    if (!ReadDocument(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ? AND TenantID = ?").arg(table, idColumn), id,
                      what, error))
        return false;
    // Both head functions get the party, so one call form serves money in and money out. The rows
    // carry the current time, not a date from the document.
    return PostPair(QDateTime::currentDateTime(), debitHead(partyId), creditHead(partyId), amount, refType, id,
                    what + QLatin1Char(' ') + number, error);
}

// Ignores its argument; it exists to give the cash head the same signature as the party lookups
// PostCash takes.
int CashHead(int)
{
    return GetCashAccountID();
}

bool PostInvoiceCostRows(int invoiceId, const QDateTime& entryDate, const QString& invoiceNo, QString* error)
{
    if (!ReadDocument(QStringLiteral("SELECT InvoiceID FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                      invoiceId, QStringLiteral("Sales invoice"), error))
        return false;
    const std::optional<Currency> cost = InvoiceCost(invoiceId, error);
    if (!cost)
        return false;
    // Nothing left stock, or as much came back as went out: success without rows, and no head is
    // looked up or created.
    if (*cost <= Currency())
        return true;
    return PostPair(entryDate, GetCOGSAccountID(), GetInventoryAccountID(), *cost, kCogsRef, invoiceId,
                    QStringLiteral("COGS for Sales Invoice ") + invoiceNo, error);
}

// The goods into inventory at the value the receipt put into stock, the order's tax onto
// purchase tax, the supplier owed what it bills; what stock took in above the bill is the
// landed cost, owed on its own head. A receipt that moved no stock: at its net cost.
bool PostGrnAmounts(const GrnAmounts& grn, QString* error)
{
    const mdlPurchaseBill::Bill& bill = grn.bill;
    if (bill.Total() <= Currency())
        return true;
    // Example: net 1000, tax 170, bill total 1170, stocked 1050. Inventory is debited 1050 and tax
    // 170, the supplier is credited 1170 and the landed cost head 50, so both sides come to 1220.
    // With nothing stocked, goods equal the net and no landed row arises.
    const Currency goods = grn.stocked.IsZero() ? bill.net : grn.stocked;
    // Negative when stock took in less than the bill's net; the landed head is then debited, which
    // keeps the rows balanced.
    const Currency landed = goods - bill.net;
    const QDateTime when = OrNow(grn.receiptDate);
    const QString narration = QStringLiteral("Goods Received Note ") + grn.grnNo;
    const int inventory = GetInventoryAccountID();
    // Tax and landed cost heads are resolved only when their row will be written, so a receipt
    // without them neither needs nor creates such a head.
    const int tax = bill.tax.IsZero() ? 0 : GetPurchaseTaxAccountID();
    // A filled supplierHead means the caller has already looked up the party: a positive value is
    // used as it is, 0 leads to the payables head. Left empty, the party is queried here.
    const int supplier = grn.supplierHead ? OwnHeadOr(*grn.supplierHead, GetPayablesAccountID)
                                          : GetSupplierAccountID(grn.supplierId);
    const int landedHead = landed.IsZero() ? 0 : GetLandedCostAccountID();
    // All heads are checked before the first row is written. A 0 for tax or landed cost is an
    // error only when that amount is not zero.
    if (inventory <= 0 || supplier <= 0 || (!bill.tax.IsZero() && tax <= 0) || (!landed.IsZero() && landedHead <= 0)) {
        *error = QStringLiteral("no account head for \"%1\"").arg(narration);
        return false;
    }
    const auto row = [&](int head, const Currency& debit, const Currency& credit) {
        return mdlLedger::DocumentRow{.accountHeadId = head, .debit = debit, .credit = credit, .refType = kGrnRef,
                                      .refId = grn.grnId, .narration = narration};
    };
    QList<mdlLedger::DocumentRow> rows{row(inventory, goods, {})};
    if (!bill.tax.IsZero())
        rows << row(tax, bill.tax, {});
    rows << row(supplier, {}, bill.Total());
    // One of the two maxima is zero, so the amount lands on a single side: 50 gives a credit of
    // 50, -20 a debit of 20.
    if (!landed.IsZero())
        rows << row(landedHead, std::max(-landed, Currency()), std::max(landed, Currency()));
    // On failure `error` is not filled here; Checked or Atomically then takes the connection's
    // last message.
    return mdlLedger::PostLedgerRows(when, rows);
}

// Builds from the stored receipt the same GrnAmounts a caller of PostGRNAmountsToGL supplies. No
// supplier head is set, so PostGrnAmounts looks up the party's.
bool PostGrnRows(int grnId, QString* error)
{
    auto rs = ReadDocument(QStringLiteral("SELECT SupplierID, ReceiptDate, GRNNo FROM tbl_GoodsReceiptNote "
                                          "WHERE GRNID = ? AND TenantID = ?"),
                           grnId, QStringLiteral("Goods receipt"), error);
    if (!rs)
        return false;
    const std::optional<mdlPurchaseBill::Bill> bill = mdlPurchaseBill::GrnBill(grnId, error);
    if (!bill)
        return false;
    // The total is tested first, so a receipt worth nothing succeeds without its stock movements
    // being read.
    return bill->Total() <= Currency()
        || PostGrnAmounts({grnId, rs->Text(QStringLiteral("GRNNo")), rs->DateTime(QStringLiteral("ReceiptDate")),
                           rs->Int(QStringLiteral("SupplierID")), *bill, mdlInventory::MovedValue(kGrnRef, grnId)},
                          error);
}

bool PostReturnRows(int purchaseReturnId, QString* error)
{
    auto rs = ReadDocument(QStringLiteral("SELECT SupplierID, ReturnDate, ReturnNo, Total FROM tbl_PurchaseReturn "
                                          "WHERE PurchaseReturnID = ? AND TenantID = ?"),
                           purchaseReturnId, QStringLiteral("Purchase return"), error);
    if (!rs)
        return false;
    const Currency total = rs->Money(QStringLiteral("Total"));
    if (total <= Currency())
        return true;
    // The goods leave inventory at the value stock gave them up at; the supplier is charged the
    // return's total, the difference going to the price-difference head.
    const Currency issued = -mdlInventory::MovedValue(kPurchaseReturnRef, purchaseReturnId);
    // If the return moved no stock, its total stands in for the goods and there is no difference.
    const Currency goods = issued.IsZero() ? total : issued;
    // Example: a total of 500 for goods that left stock at 460 debits the supplier 500 and credits
    // inventory 460 and the difference head 40. At 530 the difference is -30 and becomes a debit
    // of 30.
    const Currency difference = total - goods;
    const QDateTime when = OrNow(rs->DateTime(QStringLiteral("ReturnDate")));
    const QString narration = QStringLiteral("Purchase Return ") + rs->Text(QStringLiteral("ReturnNo"));
    const int supplier = GetSupplierAccountID(rs->Int(QStringLiteral("SupplierID")));
    const int inventory = GetInventoryAccountID();
    const int differenceHead = difference.IsZero() ? 0 : GetPriceDifferenceAccountID();
    if (supplier <= 0 || inventory <= 0 || (!difference.IsZero() && differenceHead <= 0)) {
        *error = QStringLiteral("no account head for \"%1\"").arg(narration);
        return false;
    }
    // The chain stops at the first row that fails; rows already written are undone only because
    // the caller runs this under Atomically.
    return mdlLedger::PostLedger(when, supplier, total, {}, kPurchaseReturnRef, purchaseReturnId, narration)
        && mdlLedger::PostLedger(when, inventory, {}, goods, kPurchaseReturnRef, purchaseReturnId, narration)
        && (difference.IsZero()
            || mdlLedger::PostLedger(when, differenceHead, std::max(-difference, Currency()),
                                     std::max(difference, Currency()), kPurchaseReturnRef, purchaseReturnId,
                                     narration));
}

// The posting and the look-ups it makes in one transaction; a look-up that swallowed its error
// fails it too, so a row never lands on a head a failed step stood in for.
bool Atomically(QString* error, const std::function<bool()>& post)
{
    // Counted before the transaction opens, so an error while opening it is noticed too. `error`
    // must point to a string, since it is read on failure.
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    // The order matters: the error count has to be compared after the posting and before the
    // commit, while the rows can still be withdrawn.
    if (tx.Active() && post() && gConn.ErrorCount() == errorsBefore && tx.Commit())
        return true;
    // A message the posting set itself is more precise and is kept.
    if (error->isEmpty())
        *error = gConn.LastError();
    return false;
}

// The same inside the caller's transaction, which a false fails.
bool Checked(QString* error, const std::function<bool()>& post)
{
    // Rows may already be written when this returns false, so the caller must not commit its
    // transaction then.
    const int errorsBefore = gConn.ErrorCount();
    if (post() && gConn.ErrorCount() == errorsBefore)
        return true;
    if (error->isEmpty())
        *error = gConn.LastError();
    return false;
}

} // namespace

bool EnsureInventoryAccounts()
{
    // Without a tenant there is nothing to seed, and this case writes no audit entry.
    if (gTenantID <= 0)
        return false;
    if (mdlSeedInventoryAccounts::SeedPostingAccounts(gTenantID))
        return true;
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_AccountHead"), QStringLiteral("ENSURE_INV"), 0, gUserID,
                               QStringLiteral("EnsureInventoryAccounts: ") + gConn.LastError());
    return false;
}

// Acts on the whole program, not just the scope that made it: any role lookup made while the
// object lives returns 0 for a missing head.
LookupOnly::LookupOnly()
{
    ++gLookupOnly;
}

LookupOnly::~LookupOnly()
{
    --gLookupOnly;
}

int GetSalesAccountID()
{
    // "Sales%" would also reach heads such as "Sales Returns" or "Sales Discount", which are not
    // revenue, so both are shut out.
    return ResolveRole({QStringLiteral("Sales of Goods"), QStringLiteral("Sales Revenue")},
                       {{QStringLiteral("Sales%"), {QStringLiteral("%Return%"), QStringLiteral("%Discount%")}}},
                       QStringLiteral("Sales of Goods"));
}

int GetCOGSAccountID()
{
    return ResolveRole({QStringLiteral("Cost of Goods Sold")}, {{QStringLiteral("Cost%Goods%"), {}}},
                       QStringLiteral("Cost of Goods Sold"));
}

int GetInventoryAccountID()
{
    // "Stock%" is the last resort and must skip "Stock Adjustments", the head of another role.
    return ResolveRole({QStringLiteral("Inventory")},
                       {{QStringLiteral("Inventory%"), {}}, {QStringLiteral("Stock%"), {QStringLiteral("%Adjustment%")}}},
                       QStringLiteral("Inventory"));
}

int GetSalesTaxAccountID()
{
    // The head kept for sales tax is preferred over the general one; after seeding only the
    // general name is looked up.
    return ResolveRole({QStringLiteral("Tax Payable - Sales"), QStringLiteral("Tax Payable")},
                       {{QStringLiteral("Tax%Payable%"), {}}}, QStringLiteral("Tax Payable"));
}

int GetPurchaseTaxAccountID()
{
    return ResolveRole({QStringLiteral("Tax Receivable - Purchase")}, {{QStringLiteral("Tax%Receivable%"), {}}},
                       QStringLiteral("Tax Receivable - Purchase"));
}

int GetPayablesAccountID()
{
    return ResolveRole({QStringLiteral("Accounts Payable")}, {{QStringLiteral("Account%Payable%"), {}}},
                       QStringLiteral("Accounts Payable"));
}

int GetReceivablesAccountID()
{
    return ResolveRole({QStringLiteral("Accounts Receivable")}, {{QStringLiteral("Account%Receivable%"), {}}},
                       QStringLiteral("Accounts Receivable"));
}

int GetDiscountAllowedAccountID()
{
    return ResolveRole({QStringLiteral("Discount Allowed")}, {{QStringLiteral("Discount%Allowed%"), {}}},
                       QStringLiteral("Discount Allowed"));
}

int GetStockAdjustmentAccountID()
{
    // No patterns, as for the landed cost and price difference roles: a head with a merely similar
    // name is not taken, and the standard one is made instead.
    return ResolveRole({QStringLiteral("Stock Adjustments")}, {}, QStringLiteral("Stock Adjustments"));
}

int GetLandedCostAccountID()
{
    return ResolveRole({QStringLiteral("Landed Costs Payable")}, {}, QStringLiteral("Landed Costs Payable"));
}

int GetPriceDifferenceAccountID()
{
    return ResolveRole({QStringLiteral("Purchase Price Difference")}, {}, QStringLiteral("Purchase Price Difference"));
}

int GetCashAccountID()
{
    return ResolveRole({QStringLiteral("Cash in Hand")}, {{QStringLiteral("Cash%"), {}}}, QStringLiteral("Cash in Hand"));
}

int GetCustomerAccountID(int partyId)
{
    return PartyHead(partyId, GetReceivablesAccountID);
}

int GetSupplierAccountID(int partyId)
{
    return PartyHead(partyId, GetPayablesAccountID);
}

Currency LineCost(const Currency& unitCost, const Currency& quantity)
{
    // Raw() counts ten-thousandths, hence the divisor. A quantity of 2.5 is 25000 raw, so a unit
    // cost of 12.40 gives 12.40 * 25000 / 10000 = 31.00.
    return unitCost.MulDiv(quantity.Raw(), 10000).ToColumn2();
}

Currency GetInvoiceCostTotal(int invoiceId)
{
    // A failed read also shows as 0 here, so the posting calls InvoiceCost directly to tell the
    // two apart.
    return InvoiceCost(invoiceId, nullptr).value_or(Currency());
}

Currency GetGrnValue(int grnId)
{
    return GrnValue(grnId, nullptr).value_or(Currency());
}

bool PostPair(const QDateTime& date, int debitHead, int creditHead, const Currency& amount, const QString& refType,
              int refId, const QString& narration, QString* error)
{
    if (debitHead <= 0 || creditHead <= 0) {
        *error = QStringLiteral("no account head for \"%1\"").arg(narration);
        return false;
    }
    // Callers under Atomically already hold a transaction, so this one has to work nested; called
    // alone, it keeps a debit from standing without its credit.
    db::Transaction tx(gConn);
    // Taken once, so both rows bear the same time even when the date was invalid and the clock is
    // used.
    const QDateTime when = OrNow(date);
    if (tx.Active() && mdlLedger::PostLedger(when, debitHead, amount, {}, refType, refId, narration)
        && mdlLedger::PostLedger(when, creditHead, {}, amount, refType, refId, narration) && tx.Commit())
        return true;
    *error = gConn.LastError();
    return false;
}

// Does not look for cost rows posted earlier; whether the invoice still needs them is for the
// caller to decide.
bool PostInvoiceCOGS(int invoiceId, const QDateTime& entryDate, const QString& invoiceNo, QString* error)
{
    return Atomically(error, [&] { return PostInvoiceCostRows(invoiceId, entryDate, invoiceNo, error); });
}

bool PostGRNToGL(int grnId, QString* error)
{
    return Atomically(error, [&] { return PostGrnRows(grnId, error); });
}

bool PostGRNAmountsToGL(const GrnAmounts& grn, QString* error)
{
    // Checked rather than Atomically: the caller already has a transaction open and the amounts in
    // hand.
    return Checked(error, [&] { return PostGrnAmounts(grn, error); });
}

bool PostPurchaseReturnToGL(int purchaseReturnId, QString* error)
{
    return Atomically(error, [&] { return PostReturnRows(purchaseReturnId, error); });
}

bool PostReceiptToGL(int receiptId, int customerPartyId, const Currency& amount, const QString& receiptNo,
                     QString* error)
{
    return Atomically(error, [&] {
        // Money in: cash is debited and the customer's head credited.
        return PostCash(QStringLiteral("tbl_Receipt"), QStringLiteral("ReceiptID"), QStringLiteral("Receipt"),
                        receiptId, amount, CashHead, GetCustomerAccountID, customerPartyId, kReceiptRef, receiptNo,
                        error);
    });
}

bool PostPaymentToGL(int paymentId, int supplierPartyId, const Currency& amount, const QString& paymentNo,
                     QString* error)
{
    return Atomically(error, [&] {
        // Money out mirrors the receipt: the supplier's head is debited and cash credited.
        return PostCash(QStringLiteral("tbl_Payment"), QStringLiteral("PaymentID"), QStringLiteral("Payment"),
                        paymentId, amount, GetSupplierAccountID, CashHead, supplierPartyId, kPaymentRef, paymentNo,
                        error);
    });
}

} // namespace mdlInventoryGL_V524
