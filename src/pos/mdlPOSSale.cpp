#include "pos/mdlPOSSale.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlInventoryPolicy.h"
#include "inventory/mdlStockMovement.h"
#include "pricing/mdlLoyalty.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlPaymentMethod.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSPayment.h"
#include "mdlPOSShift.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <optional>

namespace mdlPOSSale {

namespace {

using mdlPOS::gPOSCart;

// How a completion ended: done, refused with its message already shown, or failed.
enum class Outcome { Done, Refused, Failed };

struct Row {
    int head = 0;
    Currency debit;
    Currency credit;
    int party = 0; // the customer owing a sale on account
};

struct Sale {
    int id = 0;
    QString number;
    POSTill till;
    int customerID = 0;
    int customerHead = 0; // the customer's own head, 0 when none: a sale on account is owed there
    POSSaleAdjustments adjustments;
    QList<POSPaymentLine> kept;
    Currency due;
    Currency cost; // what its issues took out of stock, as its lines book it
    QList<Row> rows; // its revenue entry, every head found before anything is written
    int reservedID = 0; // PostgreSQL: the id drawn for it before the transaction
    int costHead = 0;      // the cost of goods and the stock it leaves; 0: not set up, the cost is not booked
    int inventoryHead = 0;
    QStringList overSold; // lines the policy let go below the stock, on a row of their own
};

QVariant Money(const Currency& amount)
{
    return QVariant::fromValue(amount);
}

// "ProductID|Qty|Price" per paid line; free lines stay out of the check.
QStringList PolicyLines()
{
    QStringList lines;
    for (const POSCartLine& line : gPOSCart)
        lines << (line.DiscountPercent < 100
                      ? QStringLiteral("%1|%2|%3").arg(line.ProductID).arg(line.Quantity).arg(line.UnitPrice.ToString())
                      : QString());
    return lines;
}

const QString kDiscountHead = QStringLiteral("Discount Allowed");
const QString kSalesHead = QStringLiteral("Sales - POS Cash");
const QString kTaxHead = QStringLiteral("Tax Payable - Sales");

// The heads the revenue entry books to by name, found with the cart's products.
struct NamedHeads {
    int discount = 0;
    int sales = 0;
    int tax = 0;
};

// The account a tender's money goes to: the method of the tender's name, else of its kind (as
// the sale's read found it); 0 with the refusal when there is none or it has no account.
int TenderHead(const QString& tender, const std::optional<mdlPaymentMethod::PaymentMethod>& method, QString* refusal)
{
    if (!method) {
        const QStringList kinds = mdlPOSPayment::MethodKinds(tender);
        if (refusal->isEmpty())
            *refusal = QStringLiteral("No active payment method takes %1 payments: add one of type %2 under "
                                      "Accounts > Payment Methods.")
                           .arg(tender.trimmed().toUpper(), kinds.isEmpty() ? tender.trimmed().toUpper()
                                                                            : kinds.join(QStringLiteral(" or ")));
        return 0;
    }
    if (method->accountHeadId <= 0)
        *refusal = mdlPaymentMethod::LedgerMissingText(method->id);
    return method->accountHeadId;
}

// The head, or 0 with the refusal naming it.
int NeededHead(int head, const QString& name, QString* refusal)
{
    if (head <= 0 && refusal->isEmpty())
        *refusal = QStringLiteral("The account \"%1\" is missing: add it under Accounts > Account Heads.").arg(name);
    return head;
}

// Payments kept and discounts given on the debit side; net sales with the charges, and tax,
// on the credit side. Empty with the refusal when any head is missing: a sale is booked whole
// or not at all.
QList<Row> SaleRows(const Sale& sale, const NamedHeads& heads, const QList<std::optional<mdlPaymentMethod::PaymentMethod>>& methods,
                    QString* refusal)
{
    const POSSaleAdjustments& adj = sale.adjustments;
    const Currency net = mdlPOS::GetCartSubTotal() - mdlPOS::GetCartDiscountTotal() + adj.charges;
    const Currency tax = mdlPOS::GetCartTaxTotal();
    const Currency allowed = adj.invoiceDiscount + adj.redemption;
    QList<Row> rows;
    for (qsizetype i = 0; i < sale.kept.size(); ++i) {
        const QString& tender = sale.kept[i].PaymentMethod;
        const int head = TenderHead(tender, methods.value(i), refusal);
        // On account the customer owes it, on her own head when she has one.
        if (mdlPOSPayment::IsOnAccount(tender))
            rows << Row{sale.customerHead > 0 && head > 0 ? sale.customerHead : head, sale.kept[i].AmountPaid, {},
                        sale.customerID};
        else
            rows << Row{head, sale.kept[i].AmountPaid, {}};
    }
    if (allowed > Currency())
        rows << Row{NeededHead(heads.discount, kDiscountHead, refusal), allowed, {}};
    rows << Row{NeededHead(heads.sales, kSalesHead, refusal), {}, net};
    if (tax > Currency())
        rows << Row{NeededHead(heads.tax, kTaxHead, refusal), {}, tax};
    for (const Row& r : rows)
        if (r.head <= 0)
            return {};
    return rows;
}

// The revenue entry, then the goods at the value their issues took out of stock, as the
// lines booked them (when the cost heads are set up), in one statement.
bool PostSaleRows(const Sale& sale, const QDateTime& when)
{
    const QString narration = QStringLiteral("POS Sale ") + sale.number;
    QList<mdlLedger::DocumentRow> rows;
    for (const Row& r : sale.rows)
        rows.append({.accountHeadId = r.head, .partyId = r.party, .debit = r.debit, .credit = r.credit, .refType = kSaleRef,
                     .refId = sale.id, .narration = narration});
    if (sale.cost > Currency() && sale.costHead > 0 && sale.inventoryHead > 0)
        rows += {{.accountHeadId = sale.costHead, .debit = sale.cost, .refType = kSaleCostRef, .refId = sale.id,
                  .narration = narration},
                 {.accountHeadId = sale.inventoryHead, .credit = sale.cost, .refType = kSaleCostRef, .refId = sale.id,
                  .narration = narration}};
    return mdlLedger::PostLedgerRows(when, rows);
}

bool InsertHeader(Sale* sale, const QString& now, QString* error)
{
    const POSSaleAdjustments& adj = sale->adjustments;
    QVariantList params{gTenantID, gBranchID, sale->till.terminalID, sale->number, sale->customerID, now,
                        Money(mdlPOS::GetCartSubTotal()),
                        Money(mdlPOS::GetCartDiscountTotal() + adj.invoiceDiscount + adj.redemption),
                        Money(mdlPOS::GetCartTaxTotal()), Money(sale->due)};
    const QString shift = mdlPOSShift::OpenShiftOf(sale->till.terminalID, &params);
    params << gUserID << now;
    const QString insert =
        QStringLiteral("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, CustomerID, "
                       "TransactionDate, Status, SubTotal, DiscountAmount, TaxAmount, TotalAmount, SyncedToServer, "
                       "IsRefund, ShiftID, CreatedBy, CreatedDate%2) VALUES (?, ?, ?, ?, ?, ?, 'COMPLETED', ?, ?, ?, ?, 1, 0, "
                       "COALESCE((%1), 0), ?, ?%3)")
            .arg(shift);
    // With its id drawn beforehand the header needs no answer: it goes with the next statement.
    if (sale->reservedID > 0) {
        sale->id = sale->reservedID;
        return gConn.ExecuteDeferred(insert.arg(QStringLiteral(", TransactionID"), QStringLiteral(", ?")),
                                     params << sale->id, error);
    }
    sale->id = static_cast<int>(gConn.InsertReturningId(insert.arg(QString(), QString()), params,
                                                        QStringLiteral("TransactionID"), error));
    return sale->id > 0;
}

// The negative-stock policy and the batch flag of every product of the cart, read once
// before the sale locks anything.
struct ProductRule {
    std::optional<bool> allowsNegative;
    bool batched = false;
};

struct ProductRules {
    QHash<int, ProductRule> stock;
    QHash<int, mdlSellingPolicy::LineFacts> policy; // what the sales policies are checked against
    NamedHeads heads;
    QList<std::optional<mdlPaymentMethod::PaymentMethod>> methods; // of the kept payments, in their order
    bool ownRows = false; // the terminal and customer are the tenant's
    int reservedID = 0;
    bool read = false;
};

// The head of the name, the oldest when several share it.
QString HeadNamedColumn(const QString& name, const QString& as, QVariantList* params)
{
    *params << gTenantID << name;
    return QStringLiteral("(SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ? "
                          "ORDER BY AccountHeadID LIMIT 1) AS ")
        + as;
}

// The cart's products with the revenue entry's named heads, in one read (one row with no
// product when none is the tenant's); on PostgreSQL the sale's id is drawn with them.
ProductRules ReadProductRules(const QList<POSPaymentLine>& kept, const QList<db::RowId>& own)
{
    QList<int> ids;
    for (const POSCartLine& line : gPOSCart)
        if (!ids.contains(line.ProductID))
            ids << line.ProductID;
    // In the order the text holds them, one call after the other: the products' columns, the
    // heads, the payments' methods, the rows the sale names, the products' ids, their stock.
    QVariantList params;
    QString columns = mdlInventoryPolicy::NegativeStockPolicyColumns(QStringLiteral("p.ProductID"), &params);
    columns += QStringLiteral(", ") + mdlSellingPolicy::LineFactsColumns();
    QStringList heads;
    heads << HeadNamedColumn(kDiscountHead, QStringLiteral("DiscountHead"), &params);
    heads << HeadNamedColumn(kSalesHead, QStringLiteral("SalesHead"), &params);
    heads << HeadNamedColumn(kTaxHead, QStringLiteral("TaxHead"), &params);
    for (qsizetype i = 0; i < kept.size(); ++i)
        heads << mdlPaymentMethod::ActiveMethodColumns(kept[i].PaymentMethod, mdlPOSPayment::MethodKinds(kept[i].PaymentMethod),
                                                       QStringLiteral("Tender%1").arg(i), &params);
    const db::OwnRowsCount owned = db::OwnRowsCountSql(own, &params);
    heads << owned.sql + QStringLiteral(" AS OwnRows");
    QString once = heads.join(QStringLiteral(", "));
    const bool drawsID = gConn.GetBackend() == db::Backend::PostgreSQL;
    if (drawsID)
        once += QStringLiteral(", nextval(pg_get_serial_sequence('tbl_POSTransaction', 'transactionid')) AS SaleID");
    params << gTenantID;
    for (int id : ids)
        params << id;
    const QString stock = mdlSellingPolicy::LineFactsJoin(gBranchID, ids, &params);
    ProductRules rules;
    auto rs = gConn.Query(QStringLiteral("SELECT h.*, p.ProductID, COALESCE(p.IsBatchEnabled, 0) AS Batched, %2 FROM "
                                         "(SELECT %1) h LEFT JOIN tbl_Product p ON p.TenantID = ? AND p.ProductID IN (%3) %4")
                              .arg(once, columns, db::ValueMarks(ids.size()), stock),
                          params);
    rules.read = rs && !rs->Eof();
    if (rules.read) {
        rules.heads = {rs->Int(QStringLiteral("DiscountHead")), rs->Int(QStringLiteral("SalesHead")),
                       rs->Int(QStringLiteral("TaxHead"))};
        rules.reservedID = drawsID ? rs->Int(QStringLiteral("SaleID")) : 0;
        for (qsizetype i = 0; i < kept.size(); ++i)
            rules.methods << mdlPaymentMethod::ActiveMethodOf(*rs, QStringLiteral("Tender%1").arg(i));
        rules.ownRows = rs->Int(QStringLiteral("OwnRows")) == owned.expected;
    }
    for (db::Recordset* r = rs ? &*rs : nullptr; r && !r->Eof(); r->MoveNext()) {
        if (r->IsNull(QStringLiteral("ProductID")))
            continue;
        const int id = r->Int(QStringLiteral("ProductID"));
        rules.stock.insert(id, {mdlInventoryPolicy::NegativeStockPolicyOf(*r), r->Int(QStringLiteral("Batched")) != 0});
        rules.policy.insert(id, mdlSellingPolicy::LineFactsOf(*r));
    }
    return rules;
}

// Whether the line's issue may take stock below zero: when its policy lets it, or (as the
// stock is asked again, under the sale's lock) when the branch holds what it takes.
bool MayGoNegative(const QHash<int, ProductRule>& rules, const POSCartLine& line)
{
    const auto rule = rules.constFind(line.ProductID);
    if (rule != rules.cend() && (!rule->allowsNegative || *rule->allowsNegative))
        return true;
    return mdlInventoryPolicy::CanIssueQuantity(line.ProductID, gBranchID, Currency::FromUnits(line.Quantity));
}

// The batched lines' batches move off the register as their stock rows gave them, in line order.
bool RegisterBatches(const Sale& sale, const QHash<int, ProductRule>& rules, const mdlStockMovement::SetResult& issued,
                     QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT TransactionLineID, LineNumber FROM tbl_POSTransactionLine "
                                               "WHERE TransactionID = ? ORDER BY LineNumber"),
                                {sale.id}, error);
    if (!rs)
        return false;
    QHash<int, int> lineIDs;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        lineIDs.insert(r.Int(QStringLiteral("LineNumber")), r.Int(QStringLiteral("TransactionLineID")));
    for (int i = 0; i < gPOSCart.size(); ++i) {
        const POSCartLine& l = gPOSCart[i];
        if (rules.value(l.ProductID).batched
            && !mdlBatchDraws::Register(l.ProductID, gBranchID, issued.results[i].draws, -1, kSaleBatchRef, sale.id,
                                        lineIDs.value(i + 1), error))
            return false;
    }
    return true;
}

// Every line's issue together, then the lines in one statement with the value each issue took
// out of stock as its cost, then the batches of batch-kept products as the issue drew them.
// What a permitted line took beyond the stock is kept for the cashier to be told.
// A line the stock refuses (its warning shown) stops the sale unless the policy lets stock go
// below zero.
Outcome InsertLines(Sale* sale, const QHash<int, ProductRule>& rules, QString* error)
{
    QList<mdlStockMovement::Movement> movements;
    const QString narration = QStringLiteral("POS Sale ") + sale->number;
    for (const POSCartLine& l : gPOSCart)
        movements.append({l.ProductID, gBranchID, Currency::FromUnits(l.Quantity), {}, kSaleRef, sale->id, sale->number,
                          {}, {}, narration, MayGoNegative(rules, l)});
    const mdlStockMovement::SetResult issued = mdlStockMovement::IssueAll(gConn, {gTenantID, gUserID}, movements);
    if (issued.outcome == mdlStockMovement::Outcome::Refused) {
        MsgBox(issued.message, MsgButtons::OK, MsgIcon::Exclamation);
        return Outcome::Refused;
    }
    if (issued.outcome != mdlStockMovement::Outcome::Done) {
        *error = issued.message;
        return Outcome::Failed;
    }
    QVariantList params;
    bool anyBatched = false;
    for (int i = 0; i < gPOSCart.size(); ++i) {
        const POSCartLine& l = gPOSCart[i];
        const Currency cost = issued.results[i].value;
        params << sale->id << i + 1 << l.ProductID << l.Quantity << Money(l.UnitPrice)
               << Money(Currency::FromDouble(l.DiscountPercent)) << Money(l.DiscountAmount)
               << Money(Currency::FromDouble(l.TaxRate)) << Money(l.TaxAmount) << Money(l.LineAmount) << Money(cost)
               << (l.Unit.IsBase() ? QVariant() : QVariant(l.Unit.code))
               << (l.Unit.IsBase() ? QVariant() : QVariant(l.Unit.factor));
        sale->cost += cost;
        anyBatched = anyBatched || rules.value(l.ProductID).batched;
        if (issued.results[i].overdrawn > Currency())
            sale->overSold << QStringLiteral("%1: %2 beyond the stock")
                                  .arg(l.ProductName, mdlStockMovement::QuantityText(issued.results[i].overdrawn));
    }
    // Nothing waits on the lines: they go with the next statement.
    if (!gConn.ExecuteDeferred(QStringLiteral("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, "
                                              "Quantity, UnitPrice, DiscountPercent, DiscountAmount, TaxRate, TaxAmount, "
                                              "LineAmount, CostAmount, UOMCode, UOMFactor) VALUES ")
                                   + db::ValueRows(gPOSCart.size(), 13),
                               params, error))
        return Outcome::Failed;
    return !anyBatched || RegisterBatches(*sale, rules, issued, error) ? Outcome::Done : Outcome::Failed;
}

bool InsertPayments(const Sale& sale, const QString& now, QString* error)
{
    if (sale.kept.isEmpty())
        return true;
    QVariantList params;
    for (const POSPaymentLine& p : sale.kept)
        params << sale.id << p.PaymentMethod.trimmed().toUpper() << Money(p.AmountPaid) << p.ReferenceNumber
               << QStringLiteral("APPROVED") << p.AuthCode << p.CardLast4.left(4) << now;
    return gConn.ExecuteDeferred(QStringLiteral("INSERT INTO tbl_POSPayment (TransactionID, PaymentMethod, AmountPaid, "
                                                "ReferenceNumber, PaymentStatus, AuthCode, CardLast4, CreatedDate) VALUES ")
                                     + db::ValueRows(sale.kept.size(), 8),
                                 params, error);
}

// The points of the redemption, taken against what the sale came to before it; they must
// still be worth what the customer was told.
bool SpendRedemption(const Sale& sale, QString* error)
{
    const POSSaleAdjustments& adj = sale.adjustments;
    if (adj.redeemPoints <= 0 && adj.redemption <= Currency())
        return true;
    const QString docNo = QStringLiteral("POS#%1").arg(sale.id);
    const Currency value = sale.customerID > 0 && adj.redeemPoints > 0
        ? mdlLoyalty::RedeemLoyaltyPoints(gConn, sale.customerID, adj.redeemPoints, adj.redeemMode,
                                               sale.due + adj.redemption, QStringLiteral("POS_SALE"), sale.id, docNo)
        : Currency();
    if (value == adj.redemption)
        return true;
    *error = QStringLiteral("The loyalty redemption is no longer available. Redeem again.");
    return false;
}

bool AddToDrawerBalance(const Sale& sale, QString* error)
{
    const Currency cash = mdlPOSPayment::CashOf(sale.kept);
    return cash <= Currency()
        || gConn.ExecuteDeferred(QStringLiteral("UPDATE tbl_POSTerminal SET CurrentBalance = COALESCE(CurrentBalance, 0) "
                                                "+ ? WHERE TerminalID = ? AND TenantID = ?"),
                                 {Money(cash), sale.till.terminalID, gTenantID}, error);
}

// The cart's stock rows locked in the one order, sent with the number series' draw that
// follows: the server takes the stock first, then the series.
bool LockCartStock(QString* error)
{
    QList<mdlStockMovement::StockPlace> places;
    for (const POSCartLine& line : gPOSCart)
        places << mdlStockMovement::StockPlace{line.ProductID, gBranchID};
    return mdlStockMovement::LockInOrder(gConn, gTenantID, places, error);
}

// The till's row locked first, so a Z run on another workstation either waits for this sale or
// has closed what the screen opened on: then the sale is refused, its reason shown.
Outcome ClaimTill(const POSTill& till, QString* error)
{
    if (!till.openDay && till.shiftID <= 0)
        return Outcome::Done;
    if (!mdlPOSShift::LockTerminal(till.terminalID, error))
        return Outcome::Failed;
    QVariantList params;
    const QString shift = mdlPOSShift::OpenShiftOf(till.terminalID, &params);
    params << till.terminalID << gTenantID;
    auto rs = gConn.Query(QStringLiteral("SELECT UPPER(COALESCE(Status, 'CLOSED')) AS Status, (%1) AS OpenShift "
                                         "FROM tbl_POSTerminal WHERE TerminalID = ? AND TenantID = ?")
                              .arg(shift),
                          params, error);
    if (!rs)
        return Outcome::Failed;
    QString refusal;
    if (!rs->Eof() && till.shiftID > 0 && rs->Int(QStringLiteral("OpenShift")) != till.shiftID)
        refusal = QStringLiteral("The shift of this terminal was closed after the sale screen opened, so the sale was "
                                 "not saved. Close the sale screen and open a new shift.");
    else if (rs->Eof() || (till.openDay && rs->Text(QStringLiteral("Status")) != QLatin1String("OPEN")))
        refusal = QStringLiteral("This terminal was closed on another workstation after the sale screen opened, so the "
                                 "sale was not saved. Close the sale screen and open the terminal again.");
    if (refusal.isEmpty())
        return Outcome::Done;
    MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
    return Outcome::Refused;
}

// `errorsBefore`: the connection's count before the checks, so a check that swallowed a
// failed read stops the sale too.
Outcome Complete(Sale* sale, const mdlSellingPolicy::Decision& decision, const QHash<int, ProductRule>& rules,
                 int errorsBefore, QString* error)
{
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Outcome::Failed;
    if (const Outcome till = ClaimTill(sale->till, error); till != Outcome::Done)
        return till;
    // Then the stock, then the branch's number series, held from here to the commit only: every
    // till of the branch draws from it, and none is to wait behind a sale that waits for stock.
    if (!LockCartStock(error))
        return Outcome::Failed;
    sale->number = mdlNumberSeries::GetNextNumber(kSaleRef, 0, error);
    if (sale->number.isEmpty())
        return Outcome::Failed;
    const QDateTime when = QDateTime::currentDateTime();
    const QString now = db::DateTimeText(when);
    if (!InsertHeader(sale, now, error))
        return Outcome::Failed;
    const Outcome lines = InsertLines(sale, rules, error);
    if (lines != Outcome::Done)
        return lines;
    if (!InsertPayments(*sale, now, error) || !SpendRedemption(*sale, error) || !mdlSellingPolicy::LogPolicyOverrides(decision, QStringLiteral("POS_SALE"), sale->id)
        || !PostSaleRows(*sale, when) || !AddToDrawerBalance(*sale, error)
        || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_POSTransaction"),
                                       QStringLiteral("INSERT"), 0, sale->id,
                                       QStringLiteral("POS Sale: ") + sale->number + QStringLiteral(" Total: ")
                                           + mdlPOS::GetCartTotal().ToString(),
                                       error))
        return Outcome::Failed;
    // A look-up that swallowed its error must not let the sale stand on what it missed.
    if (gConn.ErrorCount() != errorsBefore || !tx.Commit())
        return Outcome::Failed;
    return Outcome::Done;
}

// The rights the till asks for a sale: selling and taking payment, and the discount right
// (or a manager's approval of the line's discount) for any priced line sold below its price
// (free lines carry no price). Empty: allowed.
QString SaleRefusal()
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_ADD"))
        || !mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_PAYMENT")))
        return QStringLiteral("No permission");
    for (const POSCartLine& line : gPOSCart)
        if (line.DiscountPercent > 0 && line.UnitPrice > Currency() && line.DiscountApprovedBy <= 0
            && !mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_DISCOUNT")))
            return QStringLiteral("No permission to apply discount");
    return {};
}

} // namespace

Currency AmountDue(const POSSaleAdjustments& adjustments)
{
    return mdlPOS::GetCartTotal() + adjustments.charges - adjustments.invoiceDiscount - adjustments.redemption;
}

int CompleteTransaction(const POSTill& till, int customerID, const QList<POSPaymentLine>& payments,
                        const POSSaleAdjustments& adjustments, const mdlSellingPolicy::OverridePrompt& overridePrompt,
                        Currency* change)
{
    if (gPOSCart.isEmpty()) {
        MsgBox(QStringLiteral("Cart is empty"), MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    if (const QString denied = SaleRefusal(); !denied.isEmpty()) {
        MsgBox(denied, MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    QList<db::RowId> own{{db::TenantRow::PosTerminal, till.terminalID}};
    if (customerID != 0)
        own.append({db::TenantRow::Party, customerID});
    Sale sale;
    sale.till = till;
    sale.customerID = customerID;
    sale.adjustments = adjustments;
    sale.due = AmountDue(adjustments);
    mdlPOSPayment::Settlement settlement;
    QString error;
    if (!mdlPOSPayment::Settle(sale.due, payments, &settlement, &error)) {
        MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    sale.kept = settlement.kept;
    if (customerID <= 0 && std::any_of(sale.kept.cbegin(), sale.kept.cend(),
                                       [](const POSPaymentLine& p) { return mdlPOSPayment::IsOnAccount(p.PaymentMethod); })) {
        MsgBox(QStringLiteral("A sale on account needs its customer: choose one with the Customer... button."),
               MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    const int errorsBefore = gConn.ErrorCount();
    const ProductRules products = ReadProductRules(sale.kept, own);
    if (!products.read) {
        MsgBox(QStringLiteral("CompleteTransaction Error: ") + gConn.LastError());
        return 0;
    }
    if (!products.ownRows) {
        // The terminal and the customer were counted with the sale's read; the guard words the
        // refusal, the customer's as the till's.
        QString readError;
        int refusedAt = -1;
        QString refusal = db::ForeignRowRefusal(own, &readError, &refusedAt);
        if (!refusal.isEmpty() && readError.isEmpty() && refusedAt == 1)
            refusal = QStringLiteral("Customer not found");
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
            return 0;
        }
    }
    sale.reservedID = products.reservedID;
    sale.customerHead = customerID > 0 ? mdlLedgerLookup::GetPartyAccountHeadID(customerID) : 0;
    sale.rows = SaleRows(sale, products.heads, products.methods, &error);
    if (sale.rows.isEmpty()) {
        MsgBox(QStringLiteral("The sale cannot be booked, so it was not saved. ") + error, MsgButtons::OK,
               MsgIcon::Exclamation);
        return 0;
    }
    // Read before the sale locks its stock, as every other head.
    using mdlInventoryAccounts::Role;
    const std::map<Role, int> costHeads = mdlInventoryAccounts::ResolveRoles({Role::COGS, Role::Inventory});
    sale.costHead = costHeads.at(Role::COGS);
    sale.inventoryHead = costHeads.at(Role::Inventory);
    const mdlSellingPolicy::Decision decision =
        mdlSellingPolicy::ValidateAndPromptIfNeeded(PolicyLines(), gBranchID, overridePrompt, products.policy);
    if (!decision.mayProceed)
        return 0;
    // A check that swallowed a failed read stops every attempt.
    const int checkErrors = gConn.ErrorCount() - errorsBefore;
    const Outcome outcome = db::RetryOnConflict(gConn, [&] {
        sale.id = 0;
        sale.cost = Currency();
        sale.overSold.clear();
        error.clear();
        return Complete(&sale, decision, products.stock, gConn.ErrorCount() - checkErrors, &error);
    });
    if (outcome == Outcome::Failed)
        MsgBox(QStringLiteral("CompleteTransaction Error: ") + (error.isEmpty() ? gConn.LastError() : error));
    if (outcome != Outcome::Done)
        return 0;
    if (!sale.overSold.isEmpty())
        MsgBox(QStringLiteral("Sold below zero stock, kept on a stock row of its own until goods arrive:\r\n")
                   + sale.overSold.join(QStringLiteral("\r\n")),
               MsgButtons::OK, MsgIcon::Information);
    if (change)
        *change = settlement.change;
    mdlPOS::ClearCart();
    return sale.id;
}

} // namespace mdlPOSSale
