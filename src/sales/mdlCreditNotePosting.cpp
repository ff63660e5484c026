#include "mdlCreditNotePosting.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlParty.h"
#include "services/mdlAuditLog.h"
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace mdlCreditNotePosting {

namespace {

using namespace mdlInventoryAccounts;

enum class Outcome { Posted, PassedOver, Failed };

// One kind of document this module posts.
struct PostingKind {
    QString table;
    QString idColumn;
    QString refType;        // the rows that mark the document as posted
    QString failAction;     // audit action of a failure
    QString routine;        // prefix of the failure's description
    QString extraCondition; // SQL over the table's own columns (no alias)
};

PostingKind CreditNoteKind()
{
    return {QStringLiteral("tbl_CreditNote"), QStringLiteral("CreditNoteID"), kCreditNoteRef,
            QStringLiteral("CN_GL_FAIL"),     QStringLiteral("PostCreditNoteToGL"), QStringLiteral("1 = 1")};
}

PostingKind RefundKind()
{
    return {QStringLiteral("tbl_POSTransaction"), QStringLiteral("TransactionID"), kPOSRefundRef,
            QStringLiteral("POSREF_GL_FAIL"),     QStringLiteral("PostPOSRefundToGL"),
            RefundFlagExpression() + QStringLiteral(" = 1")};
}

// A flag column a later schema step adds; read as 0 while it is missing.
QString OptionalFlag(const QString& table, const QString& column)
{
    return db::ColumnExists(table, column) ? QStringLiteral("COALESCE(%1, 0)").arg(column) : QStringLiteral("0");
}

QDateTime EntryDate(const db::Recordset& rs, const QString& field)
{
    return rs.IsNull(field) ? QDateTime::currentDateTime() : rs.DateTime(field);
}

// Locks the document's row (a second workstation's back-fill waits here, then finds the
// rows this one wrote). False when a statement failed; `open` tells whether the document
// is there, live and still unposted.
bool Claim(const PostingKind& kind, int id, bool* open, QString* error)
{
    int claimed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE %1 SET TenantID = TenantID WHERE %2 = ? AND TenantID = ? AND %3 AND %4")
                           .arg(kind.table, kind.idColumn, LiveStatusCondition(), kind.extraCondition),
                       {id, gTenantID}, error, &claimed))
        return false;
    if (claimed == 0)
        return true;
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? AND RefID = ?"),
                          {gTenantID, kind.refType, id}, error);
    if (!rs || rs->Eof())
        return false;
    *open = rs->Value(0).toInt() == 0;
    return true;
}

// The claim and `post` in one transaction: all rows or none. A failure anywhere (also a
// look-up that swallowed its error) undoes everything and is written to the audit log.
Outcome PostOnce(PostingKind (*kindOf)(), int id, const std::function<Outcome(QString*)>& post)
{
    const int errorsBefore = gConn.ErrorCount();
    const PostingKind kind = kindOf();
    QString error;
    Outcome outcome = Outcome::Failed;
    {
        db::Transaction tx(gConn);
        if (tx.Active()) {
            bool open = false;
            if (Claim(kind, id, &open, &error))
                outcome = open ? post(&error) : Outcome::PassedOver;
            if (outcome != Outcome::Failed && gConn.ErrorCount() != errorsBefore)
                outcome = Outcome::Failed;
            if (outcome != Outcome::Failed && !tx.Commit())
                outcome = Outcome::Failed;
        }
    }
    if (outcome == Outcome::Failed)
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Ledger"), kind.failAction, id, gUserID,
                                   kind.routine + QStringLiteral(": ") + (error.isEmpty() ? gConn.LastError() : error));
    return outcome;
}

// The debit row first, then the credit row.
bool PostPair(const QDateTime& date, int debitHead, int creditHead, const Currency& amount, const QString& refType,
              int refId, const QString& narration)
{
    return mdlLedger::PostLedger(date, debitHead, amount, {}, refType, refId, narration)
        && mdlLedger::PostLedger(date, creditHead, {}, amount, refType, refId, narration);
}

struct HeadShare {
    int head = 0;
    Currency amount; // above 0: debited back; below 0: credited back
};

// The note's own tax and the head it goes back to (0 when the tenant has none).
struct TaxShare {
    int head = 0;
    Currency amount;
};

// What a note linked to an invoice takes back of each head the invoice's own rows posted
// to besides the customer's and the tax head (sales, discount): the note's total less its own
// tax, in proportion; the note that credits the invoice's last quantities takes what is left
// of each, and the largest head takes the cent that keeps the entry balanced. The tax head
// takes back the note's own tax. Empty when the invoice posted no such rows (the plain rows
// are posted then); nothing when a read failed.
std::optional<QList<HeadShare>> InvoiceShares(int noteId, int invoiceId, int customerHead, const TaxShare& tax,
                                              const Currency& total, QString* error)
{
    auto sold = gConn.Query(QStringLiteral("SELECT AccountHeadID, SUM(Credit) - SUM(Debit) AS Amount FROM tbl_Ledger "
                                           "WHERE TenantID = ? AND RefType = 'SALESINVOICE' AND RefID = ? "
                                           "AND AccountHeadID NOT IN (?, ?) GROUP BY AccountHeadID ORDER BY AccountHeadID"),
                            {gTenantID, invoiceId, customerHead, tax.head}, error);
    const QString earlierNotes = QStringLiteral("SELECT CreditNoteID FROM tbl_CreditNote WHERE TenantID = ? AND InvoiceID = ? "
                                                "AND CreditNoteID <> ? AND ") + LiveStatusCondition();
    auto before = gConn.Query(QStringLiteral("SELECT AccountHeadID, SUM(Debit) - SUM(Credit) AS Amount FROM tbl_Ledger "
                                             "WHERE TenantID = ? AND RefType = ? AND RefID IN (%1) GROUP BY AccountHeadID")
                                  .arg(earlierNotes),
                              {gTenantID, kCreditNoteRef, gTenantID, invoiceId, noteId}, error);
    auto left = gConn.Query(QStringLiteral("SELECT (SELECT COALESCE(SUM(Quantity), 0) FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?) "
                                           "- (SELECT COALESCE(SUM(cl.Quantity), 0) FROM tbl_CreditNoteLine cl "
                                           "JOIN tbl_CreditNote cn ON cn.CreditNoteID = cl.CreditNoteID WHERE cn.TenantID = ? "
                                           "AND cn.InvoiceID = ? AND UPPER(COALESCE(cn.Status, '')) NOT IN ('VOID', 'CANCELLED')) "
                                           "AS QuantityLeft, (SELECT COUNT(*) FROM (%1) n WHERE NOT EXISTS (SELECT 1 FROM tbl_Ledger l "
                                           "WHERE l.TenantID = ? AND l.RefType = ? AND l.RefID = n.CreditNoteID)) AS Unposted")
                                .arg(earlierNotes),
                            {invoiceId, gTenantID, invoiceId, gTenantID, invoiceId, noteId, gTenantID, kCreditNoteRef},
                            error);
    if (!sold || !before || !left || left->Eof())
        return std::nullopt;
    QHash<int, Currency> taken;
    for (; !before->Eof(); before->MoveNext())
        taken.insert(before->Int(QStringLiteral("AccountHeadID")), before->Money(QStringLiteral("Amount")));
    // The last only once every other note of the invoice is posted (a back-fill may come later).
    const bool last = left->Money(QStringLiteral("QuantityLeft")) <= Currency() && left->Int(QStringLiteral("Unposted")) == 0;
    QList<HeadShare> posted;
    Currency invoiced;
    for (; !sold->Eof(); sold->MoveNext()) {
        posted.append({sold->Int(QStringLiteral("AccountHeadID")), sold->Money(QStringLiteral("Amount"))});
        invoiced += posted.last().amount;
    }
    if (posted.isEmpty() || invoiced <= Currency())
        return QList<HeadShare>();
    const Currency goods = total - tax.amount;
    std::stable_sort(posted.begin(), posted.end(),
                     [](const HeadShare& a, const HeadShare& b) { return std::abs(a.amount.Raw()) > std::abs(b.amount.Raw()); });
    QList<HeadShare> shares;
    Currency others;
    for (int i = 1; i < posted.size(); ++i) {
        const HeadShare& p = posted[i];
        const Currency share = last ? p.amount - taken.value(p.head)
                                    : p.amount.MulDiv(goods.Raw(), invoiced.Raw()).Round(2);
        shares.append({p.head, share});
        others += share;
    }
    shares.prepend({posted.first().head, goods - others});
    shares.append({tax.head, tax.amount});
    return shares;
}

// Each share debited (or, below 0, credited) back to its head, then `amount` credited to `creditHead`.
bool PostShares(const QDateTime& date, const QList<HeadShare>& shares, int creditHead, const Currency& amount,
                const QString& refType, int id, const QString& narration)
{
    for (const HeadShare& share : shares)
        if (!share.amount.IsZero()
            && !mdlLedger::PostLedger(date, share.head, std::max(share.amount, Currency()),
                                      std::max(-share.amount, Currency()), refType, id, narration))
            return false;
    return mdlLedger::PostLedger(date, creditHead, {}, amount, refType, id, narration);
}

// The value the note's goods re-entered stock at, back from cost of goods into inventory, to
// the cent; nothing for a note that returned no goods.
bool PostReturnedCost(int id, const QDateTime& date, const QString& number, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(Amount) AS Amount FROM tbl_StockLedger WHERE TenantID = ? "
                                         "AND ReferenceDocType = ? AND ReferenceDocID = ? AND TransactionType = 'IN'"),
                          {gTenantID, kCreditNoteStockRef, id}, error);
    if (!rs)
        return false;
    const Currency cost = rs->Eof() ? Currency() : rs->Money(QStringLiteral("Amount")).ToColumn2();
    if (cost <= Currency())
        return true;
    const int inventoryHead = GetInventoryAccountID();
    const int costHead = GetCOGSAccountID();
    if (inventoryHead <= 0 || costHead <= 0) {
        *error = QStringLiteral("no inventory or cost of goods head for Credit Note ") + number;
        return false;
    }
    return PostPair(date, inventoryHead, costHead, cost, kCreditNoteCostRef, id,
                    QStringLiteral("COGS reversal for Credit Note ") + number);
}

Outcome PostCreditNoteRows(int id, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT CustomerID, InvoiceID, CreditDate, CreditNoteNo, Total, TaxAmount, "
                                         "%1 AS IsGoodwill "
                                         "FROM tbl_CreditNote WHERE CreditNoteID = ? AND TenantID = ?")
                              .arg(OptionalFlag(QStringLiteral("tbl_CreditNote"), QStringLiteral("IsGoodwill"))),
                          {id, gTenantID}, error);
    if (!rs || rs->Eof())
        return Outcome::Failed;
    const Currency amount = rs->Money(QStringLiteral("Total"));
    const int customer = rs->Int(QStringLiteral("CustomerID"));
    if (amount <= Currency() || customer <= 0)
        return Outcome::PassedOver;
    const int customerHead = GetCustomerAccountID(customer);
    const int salesHead = GetSalesAccountID();
    if (customerHead <= 0 || salesHead <= 0)
        return Outcome::PassedOver;
    const bool goodwill = rs->Int(QStringLiteral("IsGoodwill")) != 0;
    const QString narration = (goodwill ? QStringLiteral("Goodwill Credit Memo ") : QStringLiteral("Credit Note "))
        + rs->Text(QStringLiteral("CreditNoteNo"));
    const QDateTime date = EntryDate(*rs, QStringLiteral("CreditDate"));
    const int invoice = goodwill ? 0 : rs->Int(QStringLiteral("InvoiceID"));
    const TaxShare tax{GetSalesTaxAccountID(), std::clamp(rs->Money(QStringLiteral("TaxAmount")), Currency(), amount)};
    if (tax.amount > Currency() && tax.head <= 0) {
        *error = QStringLiteral("no sales tax head for ") + narration;
        return Outcome::Failed;
    }
    std::optional<QList<HeadShare>> shares = QList<HeadShare>();
    if (invoice > 0)
        shares = InvoiceShares(id, invoice, customerHead, tax, amount, error);
    if (!shares)
        return Outcome::Failed;
    // A goodwill memo, or a note whose invoice posted nothing to take back: the sales head.
    if (shares->isEmpty())
        shares->append({{salesHead, amount - tax.amount}, {tax.head, tax.amount}});
    if (!PostShares(date, *shares, customerHead, amount, kCreditNoteRef, id, narration))
        return Outcome::Failed;
    // Readers of a party's rows by PartyID see the credit note on the customer's side.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Ledger SET PartyID = ? WHERE TenantID = ? AND RefType = ? "
                                      "AND RefID = ? AND AccountHeadID = ?"),
                       {customer, gTenantID, kCreditNoteRef, id, customerHead}, error))
        return Outcome::Failed;
    return PostReturnedCost(id, date, rs->Text(QStringLiteral("CreditNoteNo")), error) ? Outcome::Posted
                                                                                        : Outcome::Failed;
}

// Each tender's share back to the head the sale took it on: a card's or wallet's to its method's
// head, on account to the customer's, cash (what no payment row names: a refund of before kept
// only a card's row) out of the drawer, and what the sale gave in points and invoice discount
// (the refund's DiscountAmount) back to "Discount Allowed".
std::optional<QList<mdlLedger::DocumentRow>> RefundCredits(int id, int customerID, const Currency& paid,
                                                           const Currency& allowed, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT p.PaymentMethod, p.AmountPaid, m.AccountHeadID FROM tbl_POSPayment p "
                                         "LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = p.PaymentMethodID "
                                         "AND m.TenantID = ? WHERE p.TransactionID = ? AND UPPER(p.PaymentMethod) <> 'CASH' "
                                         "ORDER BY p.PaymentID"),
                          {gTenantID, id}, error);
    if (!rs)
        return std::nullopt;
    QList<mdlLedger::DocumentRow> credits;
    Currency cash = paid;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency amount = rs->Money(QStringLiteral("AmountPaid"));
        // A method without a head: as before, out of the cash head.
        int head = rs->Int(QStringLiteral("AccountHeadID")) > 0 ? rs->Int(QStringLiteral("AccountHeadID")) : GetCashAccountID();
        int party = 0;
        if (rs->Text(QStringLiteral("PaymentMethod")).trimmed().toUpper() == QLatin1String("CREDIT") && customerID > 0) {
            const int own = mdlLedgerLookup::GetPartyAccountHeadID(customerID);
            head = own > 0 ? own : head;
            party = customerID;
        }
        credits.append({.accountHeadId = head, .partyId = party, .credit = amount});
        cash -= amount;
    }
    if (cash > Currency())
        credits.append({.accountHeadId = GetCashAccountID(), .credit = cash});
    if (allowed > Currency())
        credits.append({.accountHeadId = mdlParty::GetAccountHeadIDByName(QStringLiteral("Discount Allowed")),
                        .credit = allowed});
    return credits;
}

Outcome PostRefundRows(int id, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT TransactionDate, TransactionNo, TaxAmount, TotalAmount, DiscountAmount, "
                                         "CustomerID FROM tbl_POSTransaction WHERE TransactionID = ? AND TenantID = ?"),
                          {id, gTenantID}, error);
    if (!rs || rs->Eof())
        return Outcome::Failed;
    const Currency paid = rs->Money(QStringLiteral("TotalAmount"));
    const Currency allowed = std::max(rs->Money(QStringLiteral("DiscountAmount")), Currency());
    const Currency amount = paid + allowed;
    const Currency tax = std::clamp(rs->Money(QStringLiteral("TaxAmount")), Currency(), amount);
    if (amount <= Currency())
        return Outcome::PassedOver;
    const int salesHead = POSSalesHead();
    const int taxHead = tax > Currency() ? POSTaxHead() : -1;
    const std::optional<QList<mdlLedger::DocumentRow>> credits =
        RefundCredits(id, rs->Int(QStringLiteral("CustomerID")), paid, allowed, error);
    if (!credits)
        return Outcome::Failed;
    if (salesHead <= 0 || taxHead == 0)
        return Outcome::PassedOver;
    for (const mdlLedger::DocumentRow& c : *credits)
        if (c.accountHeadId <= 0)
            return Outcome::PassedOver;
    const QDateTime date = EntryDate(*rs, QStringLiteral("TransactionDate"));
    const QString number = rs->Text(QStringLiteral("TransactionNo"));
    const QString narration = QStringLiteral("POS Refund ") + number;
    QList<mdlLedger::DocumentRow> rows{{.accountHeadId = salesHead, .debit = amount - tax}};
    if (tax > Currency())
        rows.append({.accountHeadId = taxHead, .debit = tax});
    rows += *credits;
    for (mdlLedger::DocumentRow& r : rows) {
        r.refType = kPOSRefundRef;
        r.refId = id;
        r.narration = narration;
    }
    if (!mdlLedger::PostLedgerRows(date, rows))
        return Outcome::Failed;

    const std::optional<Currency> cost = POSLinesCost(id, error);
    if (!cost)
        return Outcome::Failed;
    if (*cost <= Currency())
        return Outcome::Posted;
    const int inventoryHead = GetInventoryAccountID();
    const int costHead = GetCOGSAccountID();
    if (inventoryHead <= 0 || costHead <= 0)
        return Outcome::Posted;
    return PostPair(date, inventoryHead, costHead, *cost, kPOSRefundCostRef, id,
                    QStringLiteral("COGS reversal for ") + number)
        ? Outcome::Posted
        : Outcome::Failed;
}

// Every candidate read before the first posting; each is claimed again when posted.
int Backfill(const PostingKind& kind, const std::function<bool(int)>& post)
{
    auto rs = gConn.Query(QStringLiteral("SELECT d.%2 FROM %1 d WHERE d.TenantID = ? AND %3 AND %4 AND NOT EXISTS "
                                         "(SELECT 1 FROM tbl_Ledger l WHERE l.TenantID = d.TenantID "
                                         "AND l.RefType = ? AND l.RefID = d.%2) ORDER BY d.%2")
                              .arg(kind.table, kind.idColumn, LiveStatusCondition(), kind.extraCondition),
                          {gTenantID, kind.refType});
    int posted = 0;
    for (; rs && !rs->Eof(); rs->MoveNext())
        if (post(rs->Int(kind.idColumn)))
            ++posted;
    return posted;
}

} // namespace

std::optional<Currency> POSLinesCost(int id, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT l.TransactionLineID, l.Quantity, l.CostAmount, p.PurchasePrice "
                                         "FROM tbl_POSTransactionLine l "
                                         "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = ? "
                                         "WHERE l.TransactionID = ? ORDER BY l.TransactionLineID"),
                          {gTenantID, id}, error);
    if (!rs)
        return std::nullopt;
    Currency cost;
    for (; !rs->Eof(); rs->MoveNext()) {
        if (!rs->IsNull(QStringLiteral("CostAmount"))) {
            cost += rs->Money(QStringLiteral("CostAmount")).ToColumn2();
            continue;
        }
        const Currency line = LineCost(rs->Money(QStringLiteral("PurchasePrice")), rs->Money(QStringLiteral("Quantity")));
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_POSTransactionLine SET CostAmount = ? WHERE TransactionLineID = ?"),
                           {QVariant::fromValue(line), rs->Int(QStringLiteral("TransactionLineID"))}, error))
            return std::nullopt;
        cost += line;
    }
    return cost;
}

int POSSalesHead()
{
    return mdlParty::GetAccountHeadIDByName(QStringLiteral("Sales - POS Cash"));
}

int POSTaxHead()
{
    return mdlParty::GetAccountHeadIDByName(QStringLiteral("Tax Payable - Sales"));
}

QString LiveStatusCondition()
{
    return QStringLiteral("UPPER(COALESCE(Status, '')) NOT IN ('VOID', 'CANCELLED')");
}

QString RefundFlagExpression()
{
    return OptionalFlag(QStringLiteral("tbl_POSTransaction"), QStringLiteral("IsRefund"));
}

bool PostCreditNoteToGL(int creditNoteId)
{
    return PostOnce(CreditNoteKind, creditNoteId, [creditNoteId](QString* error) {
               return PostCreditNoteRows(creditNoteId, error);
           })
        == Outcome::Posted;
}

bool PostPOSRefundToGL(int transactionId)
{
    return PostOnce(RefundKind, transactionId, [transactionId](QString* error) {
               return PostRefundRows(transactionId, error);
           })
        == Outcome::Posted;
}

int BackfillCreditNoteGL()
{
    return Backfill(CreditNoteKind(), PostCreditNoteToGL);
}

int BackfillPOSRefundGL()
{
    return Backfill(RefundKind(), PostPOSRefundToGL);
}

} // namespace mdlCreditNotePosting
