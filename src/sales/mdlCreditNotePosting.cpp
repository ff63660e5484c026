#include "mdlCreditNotePosting.h"
#include "mdlCreditedLines.h"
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

// The heads a note posts to: the customer's credited with its total; the sales head debited
// with what its lines were sold at, the tax head with their tax and the discount head credited
// with their discount.
struct NoteHeads {
    int customer = 0;
    int sales = 0;
    int tax = 0;
    int discount = 0;
};

struct PostedHead {
    int head = 0;
    Currency amount;
};

// The head of `heads` that is `preferred`, else the one of `amount`, else the largest; 0 when empty.
int PickHead(const QList<PostedHead>& heads, int preferred, const Currency& amount)
{
    const auto is = [&](auto test) {
        const auto found = std::find_if(heads.begin(), heads.end(), test);
        return found == heads.end() ? 0 : found->head;
    };
    if (const int head = is([&](const PostedHead& p) { return p.head == preferred; }))
        return head;
    if (const int head = is([&](const PostedHead& p) { return p.amount == amount; }))
        return head;
    const auto largest = std::max_element(heads.begin(), heads.end(), [](const PostedHead& a, const PostedHead& b) {
        return a.amount < b.amount;
    });
    return largest == heads.end() ? 0 : largest->head;
}

// The heads the invoice's own rows posted to, so a note takes back from where the invoice put
// it whichever heads the roles find today: the customer's and the discount's on the debit
// side, the sales' and the tax's on the credit side (the tax's the one of the invoice's tax,
// a single credit head both). A head the invoice did not post to stays the role's.
std::optional<NoteHeads> InvoiceHeads(int invoiceId, const NoteHeads& roles, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT l.AccountHeadID, SUM(l.Debit) - SUM(l.Credit) AS Amount, "
                                         "MAX(i.Total) AS Total, MAX(i.TaxAmount) AS TaxAmount FROM tbl_Ledger l "
                                         "JOIN tbl_SalesInvoice i ON i.InvoiceID = l.RefID AND i.TenantID = l.TenantID "
                                         "WHERE l.TenantID = ? AND l.RefType = 'SALESINVOICE' AND l.RefID = ? "
                                         "GROUP BY l.AccountHeadID ORDER BY l.AccountHeadID"),
                          {gTenantID, invoiceId}, error);
    if (!rs)
        return std::nullopt;
    QList<PostedHead> debits, credits;
    Currency total, tax;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency amount = rs->Money(QStringLiteral("Amount"));
        const int head = rs->Int(QStringLiteral("AccountHeadID"));
        if (amount > Currency())
            debits.append({head, amount});
        else if (amount < Currency())
            credits.append({head, -amount});
        total = rs->Money(QStringLiteral("Total"));
        tax = rs->Money(QStringLiteral("TaxAmount"));
    }
    NoteHeads heads = roles;
    if (!debits.isEmpty())
        heads.customer = PickHead(debits, roles.customer, total);
    debits.removeIf([&](const PostedHead& p) { return p.head == heads.customer; });
    if (!debits.isEmpty())
        heads.discount = PickHead(debits, roles.discount, {});
    if (credits.size() == 1)
        heads.sales = heads.tax = credits.first().head;
    if (credits.size() < 2)
        return heads;
    if (tax > Currency())
        heads.tax = PickHead(credits, roles.tax, tax);
    credits.removeIf([&](const PostedHead& p) { return p.head == heads.tax; });
    heads.sales = PickHead(credits, roles.sales, {});
    return heads;
}

// The note's own lines' discount (each line's and its share of the invoice's), each line from
// where the notes issued before it ended.
std::optional<Currency> NoteDiscount(int noteId, int invoiceId, QString* error)
{
    const std::optional<QList<mdlCreditedLines::InvoiceLine>> read = mdlCreditedLines::ReadLines(invoiceId, error, noteId);
    auto rs = read ? gConn.Query(QStringLiteral("SELECT InvoiceLineID, Quantity FROM tbl_CreditNoteLine "
                                                "WHERE CreditNoteID = ? ORDER BY LineNumber, CreditNoteLineID"),
                                 {noteId}, error)
                   : std::nullopt;
    if (!rs)
        return std::nullopt;
    QHash<int, mdlCreditedLines::InvoiceLine> lines;
    for (const mdlCreditedLines::InvoiceLine& line : *read)
        lines.insert(line.invoiceLineId, line);
    Currency discount;
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto line = lines.find(rs->Int(QStringLiteral("InvoiceLineID")));
        if (line == lines.end())
            continue;
        const Currency quantity = std::clamp(rs->Money(QStringLiteral("Quantity")), Currency(), line->remaining);
        discount += line->DiscountOf(quantity);
        line->remaining -= quantity;
    }
    return discount;
}

// Each amount debited (or, below 0, credited) to its head, then `amount` credited to `creditHead`.
bool PostShares(const QDateTime& date, const QList<PostedHead>& shares, int creditHead, const Currency& amount,
                const QString& refType, int id, const QString& narration)
{
    for (const PostedHead& share : shares)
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
    const Currency tax = std::clamp(rs->Money(QStringLiteral("TaxAmount")), Currency(), amount);
    QList<Role> wanted{Role::Receivables, Role::Sales};
    if (tax > Currency())
        wanted << Role::SalesTax;
    int own = 0;
    std::map<Role, int> roles = ResolveRoles(wanted, customer, &own);
    NoteHeads heads{own > 0 ? own : roles[Role::Receivables], roles[Role::Sales], roles[Role::SalesTax], 0};
    if (heads.customer <= 0 || heads.sales <= 0)
        return Outcome::PassedOver;
    const bool goodwill = rs->Int(QStringLiteral("IsGoodwill")) != 0;
    const QString narration = (goodwill ? QStringLiteral("Goodwill Credit Memo ") : QStringLiteral("Credit Note "))
        + rs->Text(QStringLiteral("CreditNoteNo"));
    const QDateTime date = EntryDate(*rs, QStringLiteral("CreditDate"));
    const int invoice = goodwill ? 0 : rs->Int(QStringLiteral("InvoiceID"));
    std::optional<Currency> discount = Currency();
    if (invoice > 0) {
        discount = NoteDiscount(id, invoice, error);
        if (discount && *discount > Currency())
            heads.discount = GetDiscountAllowedAccountID();
        const std::optional<NoteHeads> posted = discount ? InvoiceHeads(invoice, heads, error) : std::nullopt;
        if (!posted)
            return Outcome::Failed;
        heads = *posted;
    }
    if (!discount)
        return Outcome::Failed;
    if ((tax > Currency() && heads.tax <= 0) || (*discount > Currency() && heads.discount <= 0)) {
        *error = QStringLiteral("no sales tax or discount head for ") + narration;
        return Outcome::Failed;
    }
    // The note keeps what its lines' discount came to (a desk of before left it unset).
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_CreditNote SET DiscountAmount = ? WHERE CreditNoteID = ? AND TenantID = ?"),
                       {QVariant::fromValue(*discount), id, gTenantID}, error))
        return Outcome::Failed;
    const QList<PostedHead> shares{{heads.sales, amount - tax + *discount}, {heads.tax, tax}, {heads.discount, -*discount}};
    if (!PostShares(date, shares, heads.customer, amount, kCreditNoteRef, id, narration))
        return Outcome::Failed;
    // Readers of a party's rows by PartyID see the credit note on the customer's side.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Ledger SET PartyID = ? WHERE TenantID = ? AND RefType = ? "
                                      "AND RefID = ? AND AccountHeadID = ?"),
                       {customer, gTenantID, kCreditNoteRef, id, heads.customer}, error))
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
