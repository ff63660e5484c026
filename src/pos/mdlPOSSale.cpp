#include "pos/mdlPOSSale.h"
#include "books/mdlCreditNotePosting.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchFEFO_V524.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryGL_V524.h"
#include "inventory/mdlInventoryPolicy.h"
#include "inventory/mdlStockMovement.h"
#include "inventory/mdlLoyalty_V546.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlPaymentMethod.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSPayment.h"
#include "pos/mdlPOSShift_V556.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include <QDateTime>
#include <QHash>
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
};

struct Sale {
    int id = 0;
    QString number;
    int terminalID = 0;
    int customerID = 0;
    POSSaleAdjustments adjustments;
    QList<POSPaymentLine> kept;
    Currency due;
    Currency cost; // what its issues took out of stock, as its lines book it
    QList<Row> rows; // its revenue entry, every head found before anything is written
    int costHead = 0;      // the cost of goods and the stock it leaves; 0: not set up, the cost is not booked
    int inventoryHead = 0;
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

int HeadNamed(const QString& name, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ? "
                                         "ORDER BY AccountHeadID LIMIT 1"),
                          {gTenantID, name}, error);
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("AccountHeadID")) : 0;
}

// The account a tender's money goes to: the method of the tender's name, else of its kind;
// 0 with the refusal when there is none or it has no account.
int TenderHead(const QString& tender, QString* refusal)
{
    const QStringList kinds = mdlPOSPayment::MethodKinds(tender);
    const std::optional<mdlPaymentMethod::PaymentMethod> method
        = mdlPaymentMethod::FindActiveMethod(tender, kinds, refusal);
    if (!method) {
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
QList<Row> SaleRows(const Sale& sale, QString* refusal)
{
    const POSSaleAdjustments& adj = sale.adjustments;
    const Currency net = mdlPOS::GetCartSubTotal() - mdlPOS::GetCartDiscountTotal() + adj.charges;
    const Currency tax = mdlPOS::GetCartTaxTotal();
    const Currency allowed = adj.invoiceDiscount + adj.redemption;
    const QString discount = QStringLiteral("Discount Allowed");
    QList<Row> rows;
    for (const POSPaymentLine& p : sale.kept)
        rows << Row{TenderHead(p.PaymentMethod, refusal), p.AmountPaid, {}};
    if (allowed > Currency())
        rows << Row{NeededHead(HeadNamed(discount, refusal), discount, refusal), allowed, {}};
    rows << Row{NeededHead(mdlCreditNotePosting::POSSalesHead(), QStringLiteral("Sales - POS Cash"), refusal), {}, net};
    if (tax > Currency())
        rows << Row{NeededHead(mdlCreditNotePosting::POSTaxHead(), QStringLiteral("Tax Payable - Sales"), refusal), {},
                    tax};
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
        rows.append({.accountHeadId = r.head, .debit = r.debit, .credit = r.credit, .refType = kSaleRef, .refId = sale.id,
                     .narration = narration});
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
    QVariantList params{gTenantID, gBranchID, sale->terminalID, sale->number, sale->customerID, now,
                        Money(mdlPOS::GetCartSubTotal()),
                        Money(mdlPOS::GetCartDiscountTotal() + adj.invoiceDiscount + adj.redemption),
                        Money(mdlPOS::GetCartTaxTotal()), Money(sale->due)};
    const QString shift = mdlPOSShift_V556::OpenShiftOf(sale->terminalID, &params);
    params << gUserID << now;
    sale->id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, CustomerID, "
                       "TransactionDate, Status, SubTotal, DiscountAmount, TaxAmount, TotalAmount, SyncedToServer, "
                       "IsRefund, ShiftID, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, 'COMPLETED', ?, ?, ?, ?, 1, 0, "
                       "COALESCE((%1), 0), ?, ?)")
            .arg(shift),
        params, QStringLiteral("TransactionID"), error));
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
    QHash<int, mdlPolicyEngine_V524::LineFacts> policy; // what the sales policies are checked against
};

ProductRules ReadProductRules()
{
    QList<int> ids;
    for (const POSCartLine& line : gPOSCart)
        if (!ids.contains(line.ProductID))
            ids << line.ProductID;
    QVariantList params;
    const QString columns = mdlInventoryPolicy::NegativeStockPolicyColumns(QStringLiteral("p.ProductID"), &params)
        + QStringLiteral(", ") + mdlPolicyEngine_V524::LineFactsColumns(gBranchID, &params);
    params << gTenantID;
    for (int id : ids)
        params << id;
    ProductRules rules;
    auto rs = gConn.Query(QStringLiteral("SELECT p.ProductID, COALESCE(p.IsBatchEnabled, 0) AS Batched, %1 "
                                               "FROM tbl_Product p WHERE p.TenantID = ? AND p.ProductID IN (%2)")
                                    .arg(columns, db::ValueMarks(ids.size())),
                                params);
    for (db::Recordset* r = rs ? &*rs : nullptr; r && !r->Eof(); r->MoveNext()) {
        const int id = r->Int(QStringLiteral("ProductID"));
        rules.stock.insert(id, {mdlInventoryPolicy::NegativeStockPolicyOf(*r), r->Int(QStringLiteral("Batched")) != 0});
        rules.policy.insert(id, mdlPolicyEngine_V524::LineFactsOf(*r));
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

// The batched lines' batches, in line order.
bool AllocateBatches(const Sale& sale, const QHash<int, ProductRule>& rules, QString* error)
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
            && !mdlBatchFEFO_V524::AllocateTillLine(sale.id, gBranchID, lineIDs.value(i + 1), l.ProductID,
                                                    Currency::FromUnits(l.Quantity)))
            return false;
    }
    return true;
}

// Every line's issue together, then the lines in one statement with the value each issue took
// out of stock as its cost, then the batches of batch-kept products taken first expiry first.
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
               << Money(Currency::FromDouble(l.TaxRate)) << Money(l.TaxAmount) << Money(l.LineAmount) << Money(cost);
        sale->cost += cost;
        anyBatched = anyBatched || rules.value(l.ProductID).batched;
    }
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, Quantity, "
                                      "UnitPrice, DiscountPercent, DiscountAmount, TaxRate, TaxAmount, LineAmount, "
                                      "CostAmount) VALUES ")
                           + db::ValueRows(gPOSCart.size(), 11),
                       params, error))
        return Outcome::Failed;
    return !anyBatched || AllocateBatches(*sale, rules, error) ? Outcome::Done : Outcome::Failed;
}

bool InsertPayments(const Sale& sale, const QString& now, QString* error)
{
    if (sale.kept.isEmpty())
        return true;
    QVariantList params;
    for (const POSPaymentLine& p : sale.kept)
        params << sale.id << p.PaymentMethod.trimmed().toUpper() << Money(p.AmountPaid) << p.ReferenceNumber
               << QStringLiteral("APPROVED") << p.AuthCode << p.CardLast4.left(4) << now;
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_POSPayment (TransactionID, PaymentMethod, AmountPaid, "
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
        ? mdlLoyalty_V546::RedeemLoyaltyPoints(gConn, sale.customerID, adj.redeemPoints, adj.redeemMode,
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
        || gConn.Execute(QStringLiteral("UPDATE tbl_POSTerminal SET CurrentBalance = COALESCE(CurrentBalance, 0) + ? "
                                        "WHERE TerminalID = ? AND TenantID = ?"),
                         {Money(cash), sale.terminalID, gTenantID}, error);
}

// `errorsBefore`: the connection's count before the checks, so a check that swallowed a
// failed read stops the sale too.
Outcome Complete(Sale* sale, const mdlPolicyEngine_V524::Decision& decision, const QHash<int, ProductRule>& rules,
                 int errorsBefore, QString* error)
{
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Outcome::Failed;
    // The stock first, then the branch's number series, held from here to the commit only: every
    // till of the branch draws from it, and none is to wait behind a sale that waits for stock.
    QList<mdlStockMovement::StockPlace> places;
    for (const POSCartLine& line : gPOSCart)
        places.append({line.ProductID, gBranchID});
    if (!mdlInventory::LockStock(places, error))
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
    if (!InsertPayments(*sale, now, error) || !SpendRedemption(*sale, error) || !mdlPolicyEngine_V524::LogPolicyOverrides(decision, QStringLiteral("POS_SALE"), sale->id)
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
// for any priced line sold below its price (free lines carry no price). Empty: allowed.
QString SaleRefusal()
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_ADD"))
        || !mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_PAYMENT")))
        return QStringLiteral("No permission");
    for (const POSCartLine& line : gPOSCart)
        if (line.DiscountPercent > 0 && line.UnitPrice > Currency()
            && !mdlPermission::IsActionAllowed(QStringLiteral("POSSALE_DISCOUNT")))
            return QStringLiteral("No permission to apply discount");
    return {};
}

} // namespace

Currency AmountDue(const POSSaleAdjustments& adjustments)
{
    return mdlPOS::GetCartTotal() + adjustments.charges - adjustments.invoiceDiscount - adjustments.redemption;
}

int CompleteTransaction(int terminalID, int customerID, const QList<POSPaymentLine>& payments,
                        const POSSaleAdjustments& adjustments, const mdlPolicyEngine_V524::OverridePrompt& overridePrompt,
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
    QString refusal = db::ForeignRowRefusal({{db::TenantRow::PosTerminal, terminalID}});
    if (refusal.isEmpty() && customerID != 0)
        refusal = db::ForeignRowRefusal(db::TenantRow::Party, customerID, QStringLiteral("Customer not found"));
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return 0;
    }
    Sale sale;
    sale.terminalID = terminalID;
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
    sale.rows = SaleRows(sale, &error);
    if (sale.rows.isEmpty()) {
        MsgBox(QStringLiteral("The sale cannot be booked, so it was not saved. ") + error, MsgButtons::OK,
               MsgIcon::Exclamation);
        return 0;
    }
    const int errorsBefore = gConn.ErrorCount();
    const ProductRules products = ReadProductRules();
    // Read before the sale locks its stock, as every other head.
    sale.costHead = mdlInventoryGL_V524::GetCOGSAccountID();
    sale.inventoryHead = mdlInventoryGL_V524::GetInventoryAccountID();
    const mdlPolicyEngine_V524::Decision decision =
        mdlPolicyEngine_V524::ValidateAndPromptIfNeeded(PolicyLines(), gBranchID, overridePrompt, products.policy);
    if (!decision.mayProceed)
        return 0;
    // A check that swallowed a failed read stops every attempt.
    const int checkErrors = gConn.ErrorCount() - errorsBefore;
    const Outcome outcome = db::RetryOnConflict(gConn, [&] {
        sale.id = 0;
        sale.cost = Currency();
        error.clear();
        return Complete(&sale, decision, products.stock, gConn.ErrorCount() - checkErrors, &error);
    });
    if (outcome == Outcome::Failed)
        MsgBox(QStringLiteral("CompleteTransaction Error: ") + (error.isEmpty() ? gConn.LastError() : error));
    if (outcome != Outcome::Done)
        return 0;
    if (change)
        *change = settlement.change;
    mdlPOS::ClearCart();
    return sale.id;
}

} // namespace mdlPOSSale
