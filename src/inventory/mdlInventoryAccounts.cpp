#include "mdlInventoryAccounts.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "mdlInventory.h"
#include "mdlPurchaseBill.h"
#include "ledger/mdlLedger.h"
#include "schema/mdlSeedInventoryAccounts.h"
#include "services/mdlAuditLog.h"
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace mdlInventoryAccounts {

namespace {

int gLookupOnly = 0; // LookupOnly guards alive

// One step of a role lookup: a LIKE pattern, and the patterns of heads made for other roles
// that the pattern would reach as well.
struct LookupStep {
    QString pattern;
    QStringList excluded;
};

// A role's names, then its patterns; when none finds a head, the standard heads are made and
// the names and patterns are tried once more. A profit-and-loss role takes only heads of income
// or expense groups, whatever other heads share the name.
struct RoleSpec {
    QStringList names;
    QList<LookupStep> patterns;
    bool profitAndLoss = false;
};

constexpr Role kRoles[] = {Role::Sales,           Role::COGS,       Role::Inventory,  Role::SalesTax,
                           Role::PurchaseTax,     Role::Payables,   Role::Receivables, Role::Cash,
                           Role::DiscountAllowed, Role::StockAdjustment, Role::LandedCost, Role::PriceDifference,
                           Role::GoodsInTransit};

RoleSpec SpecOf(Role role)
{
    switch (role) {
    case Role::Sales:
        return {{QStringLiteral("Sales of Goods"), QStringLiteral("Sales Revenue")},
                {{QStringLiteral("Sales%"), {QStringLiteral("%Return%"), QStringLiteral("%Discount%")}}}};
    case Role::COGS:
        return {{QStringLiteral("Cost of Goods Sold")}, {{QStringLiteral("Cost%Goods%"), {}}}};
    case Role::Inventory:
        return {{QStringLiteral("Inventory")},
                {{QStringLiteral("Inventory%"), {}}, {QStringLiteral("Stock%"), {QStringLiteral("%Adjustment%")}}}};
    case Role::SalesTax:
        return {{QStringLiteral("Tax Payable - Sales"), QStringLiteral("Tax Payable")},
                {{QStringLiteral("Tax%Payable%"), {}}}};
    case Role::PurchaseTax:
        return {{QStringLiteral("Tax Receivable - Purchase")}, {{QStringLiteral("Tax%Receivable%"), {}}}};
    case Role::Payables:
        return {{QStringLiteral("Accounts Payable")}, {{QStringLiteral("Account%Payable%"), {}}}};
    case Role::Receivables:
        return {{QStringLiteral("Accounts Receivable")}, {{QStringLiteral("Account%Receivable%"), {}}}};
    case Role::Cash:
        return {{QStringLiteral("Cash in Hand")}, {{QStringLiteral("Cash%"), {}}}};
    case Role::DiscountAllowed:
        return {{QStringLiteral("Discount Allowed")}, {{QStringLiteral("Discount%Allowed%"), {}}}};
    case Role::StockAdjustment:
        return {{QStringLiteral("Stock Adjustments")}, {}, true};
    case Role::LandedCost:
        return {{QStringLiteral("Landed Costs Payable")}, {}};
    case Role::PriceDifference:
        return {{QStringLiteral("Purchase Price Difference")}, {}};
    case Role::GoodsInTransit:
        return {{QStringLiteral("Goods in Transit")}, {}};
    }
    return {};
}

// A LIKE pattern as the databases apply it to a name: % any run, _ one character, case-blind.
bool Like(const QString& name, const QString& pattern)
{
    QString expression;
    for (const QChar c : pattern)
        expression += c == QLatin1Char('%')   ? QStringLiteral(".*")
                    : c == QLatin1Char('_') ? QStringLiteral(".")
                                            : QRegularExpression::escape(QString(c));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression), QRegularExpression::CaseInsensitiveOption)
        .match(name)
        .hasMatch();
}

struct ActiveHead {
    int id = 0;
    QString name;
    bool inProfitAndLoss = false;
};

// The role's head among the active heads read (lowest id first), as the names then the
// patterns find it; 0 when none does.
int HeadAmong(const QList<ActiveHead>& heads, const RoleSpec& spec)
{
    for (const QString& name : spec.names)
        for (const ActiveHead& head : heads)
            if (head.name.compare(name, Qt::CaseInsensitive) == 0 && (!spec.profitAndLoss || head.inProfitAndLoss))
                return head.id;
    for (const LookupStep& step : spec.patterns)
        for (const ActiveHead& head : heads)
            if (Like(head.name, step.pattern)
                && std::none_of(step.excluded.begin(), step.excluded.end(),
                                [&](const QString& other) { return Like(head.name, other); }))
                return head.id;
    return 0;
}

// The tenant's active heads that any of the roles' names or patterns reach, lowest id first,
// and with a party above 0 the party's own head, in one read.
std::optional<QList<ActiveHead>> ReadHeads(const QList<RoleSpec>& specs, int partyId, int* partyHead)
{
    QStringList names;
    QStringList patterns;
    bool profitAndLoss = false;
    for (const RoleSpec& spec : specs) {
        names << spec.names;
        for (const LookupStep& step : spec.patterns)
            patterns << step.pattern;
        profitAndLoss = profitAndLoss || spec.profitAndLoss;
    }
    names.removeDuplicates();
    patterns.removeDuplicates();
    QString reach = QStringLiteral("h.AccountName IN (%1)").arg(db::ValueMarks(names.size()));
    for (qsizetype i = 0; i < patterns.size(); ++i)
        reach += QStringLiteral(" OR h.AccountName LIKE ?");
    QVariantList params{gTenantID};
    for (const QString& name : names + patterns)
        params << name;
    // Only a profit-and-loss role reads the heads' groups: a sale's cost heads need no join.
    const QString groups = profitAndLoss ? QStringLiteral(" LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                                                          "AND g.TenantID = h.TenantID")
                                         : QString();
    QString sql = QStringLiteral("SELECT h.AccountHeadID, h.AccountName, 0 AS OfParty, %2 AS InProfitAndLoss "
                                 "FROM tbl_AccountHead h%3 WHERE h.TenantID = ? AND COALESCE(h.IsActive, 1) = 1 AND (%1)")
                      .arg(reach, profitAndLoss ? mdlSeedInventoryAccounts::kInProfitAndLossSql : QStringLiteral("0"), groups);
    if (partyId > 0) {
        sql += QStringLiteral(" UNION ALL SELECT AccountHeadID, NULL, 1, 0 FROM tbl_Party WHERE PartyID = ? AND TenantID = ?");
        params << partyId << gTenantID;
    }
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY 1"), params);
    if (!rs)
        return std::nullopt;
    QList<ActiveHead> heads;
    for (; !rs->Eof(); rs->MoveNext()) {
        if (rs->Int(QStringLiteral("OfParty")) == 1) {
            if (partyHead)
                *partyHead = std::max(rs->Int(QStringLiteral("AccountHeadID")), 0);
            continue;
        }
        heads << ActiveHead{rs->Int(QStringLiteral("AccountHeadID")), rs->Text(QStringLiteral("AccountName")),
                            rs->Int(QStringLiteral("InProfitAndLoss")) == 1};
    }
    return heads;
}

// The profit-and-loss head of the stock adjustments, made where only a head of its name
// elsewhere stood in the way of the ensure pass.
int StockAdjustmentAfterEnsure()
{
    return mdlSeedInventoryAccounts::SeedStockAdjustmentHead(gTenantID)
        ? mdlSeedInventoryAccounts::StockAdjustmentHeadId(gTenantID)
        : 0;
}

int ResolveRole(Role role)
{
    return ResolveRoles({role}).at(role);
}

// The party's own head, else the role's: one read.
int PartyHead(int partyId, Role fallback)
{
    int own = 0;
    const int head = ResolveRoles({fallback}, partyId, &own).at(fallback);
    return own > 0 ? own : head;
}

QDateTime OrNow(const QDateTime& date)
{
    return date.isValid() ? date : QDateTime::currentDateTime();
}

// What the invoice's issues took out of stock, as its stock-ledger rows hold it.
std::optional<Currency> InvoiceCost(int invoiceId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(-s.Amount), 0) AS Cost FROM tbl_StockLedger s "
                                         "WHERE s.TenantID = ? AND s.ReferenceDocType = 'SALESINVOICE' "
                                         "AND s.ReferenceDocID = ?"),
                          {gTenantID, invoiceId}, error);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : rs->Money(QStringLiteral("Cost")).ToColumn2();
}

std::optional<Currency> GrnValue(int grnId, QString* error)
{
    const std::optional<mdlPurchaseBill::Bill> bill = mdlPurchaseBill::GrnBill(grnId, error);
    return bill ? std::optional<Currency>(bill->Total()) : std::nullopt;
}

// The document's row of the current tenant; false with `error` filled when it is not there.
std::optional<db::Recordset> ReadDocument(const QString& sql, int id, const QString& what, QString* error)
{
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
    if (amount <= Currency()) {
        *error = QStringLiteral("%1 amount must be above 0").arg(what);
        return false;
    }
    if (!ReadDocument(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ? AND TenantID = ?").arg(table, idColumn), id,
                      what, error))
        return false;
    return PostPair(QDateTime::currentDateTime(), debitHead(partyId), creditHead(partyId), amount, refType, id,
                    what + QLatin1Char(' ') + number, error);
}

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
    if (*cost <= Currency())
        return true;
    const std::optional<QList<mdlLedger::DocumentRow>> rows =
        InvoiceCOGSRows(invoiceId, invoiceNo, *cost, ResolveRoles({Role::COGS, Role::Inventory}), error);
    if (rows && mdlLedger::PostLedgerRows(OrNow(entryDate), *rows))
        return true;
    if (error->isEmpty())
        *error = gConn.LastError();
    return false;
}

// The goods into inventory at the value the receipt put into stock, the order's tax onto
// purchase tax, the supplier owed what it bills; what stock took in above the bill is the
// landed cost, owed on its own head. A receipt that moved no stock: at its net cost.
bool PostGrnAmounts(const GrnAmounts& grn, QString* error)
{
    const mdlPurchaseBill::Bill& bill = grn.bill;
    if (bill.Total() <= Currency())
        return true;
    const Currency goods = grn.stocked.IsZero() ? bill.net : grn.stocked;
    const Currency landed = goods - bill.net;
    const QString narration = QStringLiteral("Goods Received Note ") + grn.grnNo;
    QList<Role> roles{Role::Inventory, Role::Payables};
    if (!bill.tax.IsZero())
        roles << Role::PurchaseTax;
    if (!landed.IsZero())
        roles << Role::LandedCost;
    int supplierHead = 0;
    std::map<Role, int> heads = ResolveRoles(roles, grn.supplierId, &supplierHead);
    const int inventory = heads[Role::Inventory];
    const int tax = heads[Role::PurchaseTax];
    const int supplier = supplierHead > 0 ? supplierHead : heads[Role::Payables];
    const int landedHead = heads[Role::LandedCost];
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
    if (!landed.IsZero())
        rows << row(landedHead, std::max(-landed, Currency()), std::max(landed, Currency()));
    return mdlLedger::PostLedgerRows(OrNow(grn.receiptDate), rows);
}

bool PostGrnRows(int grnId, QString* error)
{
    auto rs = ReadDocument(QStringLiteral("SELECT SupplierID, ReceiptDate, GRNNo FROM tbl_GoodsReceiptNote "
                                          "WHERE GRNID = ? AND TenantID = ?"),
                           grnId, QStringLiteral("Goods receipt"), error);
    if (!rs)
        return false;
    const std::optional<mdlPurchaseBill::Bill> bill = mdlPurchaseBill::GrnBill(grnId, error);
    return bill
        && (bill->Total() <= Currency()
            || PostGrnAmounts({grnId, rs->Text(QStringLiteral("GRNNo")), rs->DateTime(QStringLiteral("ReceiptDate")),
                               rs->Int(QStringLiteral("SupplierID")), *bill, mdlInventory::MovedValue(kGrnRef, grnId)},
                              error));
}

bool PostReturnRows(int purchaseReturnId, QString* error)
{
    auto rs = ReadDocument(QStringLiteral("SELECT SupplierID, ReturnDate, ReturnNo, Total, COALESCE(TaxAmount, 0) "
                                          "AS TaxAmount FROM tbl_PurchaseReturn WHERE PurchaseReturnID = ? AND TenantID = ?"),
                           purchaseReturnId, QStringLiteral("Purchase return"), error);
    if (!rs)
        return false;
    const Currency total = rs->Money(QStringLiteral("Total"));
    if (total <= Currency())
        return true;
    // The goods leave inventory at the value stock gave them up at and their tax goes back off
    // purchase tax; the supplier is charged the return's total, the difference going to the
    // price-difference head.
    const Currency tax = std::clamp(rs->Money(QStringLiteral("TaxAmount")), Currency(), total);
    const Currency issued = -mdlInventory::MovedValue(kPurchaseReturnRef, purchaseReturnId);
    const Currency goods = issued.IsZero() ? total - tax : issued;
    const Currency difference = total - tax - goods;
    const QDateTime when = OrNow(rs->DateTime(QStringLiteral("ReturnDate")));
    const QString narration = QStringLiteral("Purchase Return ") + rs->Text(QStringLiteral("ReturnNo"));
    const int supplier = GetSupplierAccountID(rs->Int(QStringLiteral("SupplierID")));
    const int inventory = GetInventoryAccountID();
    // The head the receipts' tax went to, made as they make it when missing.
    const int taxHead = tax.IsZero() ? 0 : ResolveRoles({Role::PurchaseTax})[Role::PurchaseTax];
    const int differenceHead = difference.IsZero() ? 0 : GetPriceDifferenceAccountID();
    if (supplier <= 0 || inventory <= 0 || (!tax.IsZero() && taxHead <= 0)
        || (!difference.IsZero() && differenceHead <= 0)) {
        *error = QStringLiteral("no account head for \"%1\"").arg(narration);
        return false;
    }
    return mdlLedger::PostLedger(when, supplier, total, {}, kPurchaseReturnRef, purchaseReturnId, narration)
        && mdlLedger::PostLedger(when, inventory, {}, goods, kPurchaseReturnRef, purchaseReturnId, narration)
        && (tax.IsZero()
            || mdlLedger::PostLedger(when, taxHead, {}, tax, kPurchaseReturnRef, purchaseReturnId, narration))
        && (difference.IsZero()
            || mdlLedger::PostLedger(when, differenceHead, std::max(-difference, Currency()),
                                     std::max(difference, Currency()), kPurchaseReturnRef, purchaseReturnId,
                                     narration));
}

// The posting and the look-ups it makes in one transaction; a look-up that swallowed its error
// fails it too, so a row never lands on a head a failed step stood in for.
bool Atomically(QString* error, const std::function<bool()>& post)
{
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    if (tx.Active() && post() && gConn.ErrorCount() == errorsBefore && tx.Commit())
        return true;
    if (error->isEmpty())
        *error = gConn.LastError();
    return false;
}

// The same inside the caller's transaction, which a false fails.
bool Checked(QString* error, const std::function<bool()>& post)
{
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
    if (gTenantID <= 0)
        return false;
    // Read anew at every call: another workstation may have renamed or removed a head. A role a
    // head of the tenant stands for keeps it: no name of that role is made beside it, so no later
    // document posts elsewhere than the first.
    QList<RoleSpec> specs;
    for (const Role role : kRoles)
        specs << SpecOf(role);
    const std::optional<QList<ActiveHead>> heads = ReadHeads(specs, 0, nullptr);
    QStringList kept;
    for (const RoleSpec& spec : specs)
        if (heads && !spec.profitAndLoss && HeadAmong(*heads, spec) > 0)
            kept << spec.names;
    const std::optional<bool> present =
        heads ? mdlSeedInventoryAccounts::HasPostingAccounts(gTenantID, kept) : std::nullopt;
    if (present && (*present || mdlSeedInventoryAccounts::SeedPostingAccounts(gTenantID, kept)))
        return true;
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_AccountHead"), QStringLiteral("ENSURE_INV"), 0, gUserID,
                               QStringLiteral("EnsureInventoryAccounts: ") + gConn.LastError());
    return false;
}

LookupOnly::LookupOnly()
{
    ++gLookupOnly;
}

LookupOnly::~LookupOnly()
{
    --gLookupOnly;
}

std::map<Role, int> ResolveRoles(const QList<Role>& roles, int partyId, int* partyHead)
{
    if (partyHead)
        *partyHead = 0;
    QList<RoleSpec> specs;
    for (Role role : roles)
        specs << SpecOf(role);
    std::optional<QList<ActiveHead>> heads = ReadHeads(specs, partyId, partyHead);
    const auto resolve = [&] {
        std::map<Role, int> found;
        bool missing = false;
        for (qsizetype i = 0; i < roles.size(); ++i) {
            found[roles[i]] = heads ? HeadAmong(*heads, specs[i]) : 0;
            // A party's own head leaves its fallback unneeded: nothing is made for it.
            const bool standsIn = (roles[i] == Role::Receivables || roles[i] == Role::Payables) && partyHead
                && *partyHead > 0;
            missing = missing || (found[roles[i]] == 0 && !standsIn);
        }
        return std::pair{found, missing};
    };
    auto [found, missing] = resolve();
    if (!missing || gLookupOnly > 0)
        return found;
    // Every role is read again once the standard heads are made, so the first document posts to the
    // heads every later one does.
    EnsureInventoryAccounts();
    heads = ReadHeads(specs, partyId, partyHead);
    found = resolve().first;
    for (qsizetype i = 0; i < roles.size(); ++i)
        if (found[roles[i]] == 0 && specs[i].profitAndLoss)
            found[roles[i]] = StockAdjustmentAfterEnsure();
    return found;
}

int GetSalesAccountID()
{
    return ResolveRole(Role::Sales);
}

int GetCOGSAccountID()
{
    return ResolveRole(Role::COGS);
}

int GetInventoryAccountID()
{
    return ResolveRole(Role::Inventory);
}

int GetSalesTaxAccountID()
{
    return ResolveRole(Role::SalesTax);
}

int GetPurchaseTaxAccountID()
{
    return ResolveRole(Role::PurchaseTax);
}

int GetPayablesAccountID()
{
    return ResolveRole(Role::Payables);
}

int GetReceivablesAccountID()
{
    return ResolveRole(Role::Receivables);
}

int GetDiscountAllowedAccountID()
{
    return ResolveRole(Role::DiscountAllowed);
}

int GetStockAdjustmentAccountID()
{
    return ResolveRole(Role::StockAdjustment);
}

int GetGoodsInTransitAccountID()
{
    return ResolveRole(Role::GoodsInTransit);
}

int GetLandedCostAccountID()
{
    return ResolveRole(Role::LandedCost);
}

int GetPriceDifferenceAccountID()
{
    return ResolveRole(Role::PriceDifference);
}

int GetCashAccountID()
{
    return ResolveRole(Role::Cash);
}

int GetCustomerAccountID(int partyId)
{
    return PartyHead(partyId, Role::Receivables);
}

int GetSupplierAccountID(int partyId)
{
    return PartyHead(partyId, Role::Payables);
}

Currency LineCost(const Currency& unitCost, const Currency& quantity)
{
    return unitCost.MulDiv(quantity.Raw(), 10000).ToColumn2();
}

Currency GetInvoiceCostTotal(int invoiceId)
{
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
    db::Transaction tx(gConn);
    const QDateTime when = OrNow(date);
    if (tx.Active() && mdlLedger::PostLedger(when, debitHead, amount, {}, refType, refId, narration)
        && mdlLedger::PostLedger(when, creditHead, {}, amount, refType, refId, narration) && tx.Commit())
        return true;
    *error = gConn.LastError();
    return false;
}

bool PostInvoiceCOGS(int invoiceId, const QDateTime& entryDate, const QString& invoiceNo, QString* error)
{
    return Atomically(error, [&] { return PostInvoiceCostRows(invoiceId, entryDate, invoiceNo, error); });
}

std::optional<QList<mdlLedger::DocumentRow>> InvoiceCOGSRows(int invoiceId, const QString& invoiceNo,
                                                             const Currency& cost, const std::map<Role, int>& heads,
                                                             QString* error)
{
    const Currency cents = cost.ToColumn2();
    if (cents <= Currency())
        return QList<mdlLedger::DocumentRow>();
    const QString narration = QStringLiteral("COGS for Sales Invoice ") + invoiceNo;
    const int cogsHead = heads.count(Role::COGS) ? heads.at(Role::COGS) : 0;
    const int inventoryHead = heads.count(Role::Inventory) ? heads.at(Role::Inventory) : 0;
    if (cogsHead <= 0 || inventoryHead <= 0) {
        *error = QStringLiteral("no account head for \"%1\"").arg(narration);
        return std::nullopt;
    }
    return QList<mdlLedger::DocumentRow>{
        {.accountHeadId = cogsHead, .debit = cents, .refType = kCogsRef, .refId = invoiceId, .narration = narration},
        {.accountHeadId = inventoryHead, .credit = cents, .refType = kCogsRef, .refId = invoiceId, .narration = narration}};
}

bool PostGRNToGL(int grnId, QString* error)
{
    return Atomically(error, [&] { return PostGrnRows(grnId, error); });
}

bool PostGRNAmountsToGL(const GrnAmounts& grn, QString* error)
{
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
        return PostCash(QStringLiteral("tbl_Receipt"), QStringLiteral("ReceiptID"), QStringLiteral("Receipt"),
                        receiptId, amount, CashHead, GetCustomerAccountID, customerPartyId, kReceiptRef, receiptNo,
                        error);
    });
}

bool PostPaymentToGL(int paymentId, int supplierPartyId, const Currency& amount, const QString& paymentNo,
                     QString* error)
{
    return Atomically(error, [&] {
        return PostCash(QStringLiteral("tbl_Payment"), QStringLiteral("PaymentID"), QStringLiteral("Payment"),
                        paymentId, amount, GetSupplierAccountID, CashHead, supplierPartyId, kPaymentRef, paymentNo,
                        error);
    });
}

} // namespace mdlInventoryAccounts
