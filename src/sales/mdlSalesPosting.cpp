// Posting and voiding of sales documents (mdlSales).
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchFEFO.h"
#include "inventory/mdlInventoryAccounts.h"
#include "pricing/mdlLoyaltyExpiry.h"
#include "pricing/mdlLoyalty.h"
#include "inventory/mdlStockMovement.h"
#include "inventory/mdlStockReservation.h"
#include "ledger/mdlLedger.h"
#include "sales/mdlSales.h"
#include "mdlSalesCommission.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

// A void, under its right, takes back what the invoice earned.
class mdlLoyalty::InvoicePointsReversal {
public:
    static PointsWriter Writer() { return {}; }
};

namespace mdlSales {

namespace {

namespace gl = mdlInventoryAccounts;

const QString kLedgerRef = QStringLiteral("SALESINVOICE");
const QString kLoyaltyRef = QStringLiteral("SALES_INVOICE");

bool RefusePosting(const QString& message)
{
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

struct Header {
    int customerId = 0;
    QString number;
    QString type;
    QString status;
    QDateTime date;
    Currency subTotal, discount, tax, total, charges, invoiceDiscount, redeemed;
};

const QString kHeaderColumns = QStringLiteral("CustomerID, InvoiceNo, InvoiceType, Status, InvoiceDate, SubTotal, "
                                              "DiscountAmount, TaxAmount, Total, ServiceCharge, InvoiceDiscount, "
                                              "LoyaltyDiscount");

Header HeaderOf(const db::Recordset& rs)
{
    Header h;
    h.customerId = rs.Int(QStringLiteral("CustomerID"));
    h.number = rs.Text(QStringLiteral("InvoiceNo"));
    h.type = rs.Text(QStringLiteral("InvoiceType"), mdlSalesDocument::kTax);
    h.status = rs.Text(QStringLiteral("Status"));
    h.date = rs.IsNull(QStringLiteral("InvoiceDate")) ? QDateTime(QDate::currentDate(), QTime())
                                                      : rs.DateTime(QStringLiteral("InvoiceDate"));
    h.subTotal = rs.Money(QStringLiteral("SubTotal"));
    h.discount = rs.Money(QStringLiteral("DiscountAmount"));
    h.tax = rs.Money(QStringLiteral("TaxAmount"));
    h.total = rs.Money(QStringLiteral("Total"));
    h.charges = rs.Money(QStringLiteral("ServiceCharge"));
    h.invoiceDiscount = rs.Money(QStringLiteral("InvoiceDiscount"));
    h.redeemed = rs.Money(QStringLiteral("LoyaltyDiscount"));
    return h;
}

std::optional<Header> ReadHeader(int invoiceId, QString* error)
{
    auto rs = gConn.Query(
        QStringLiteral("SELECT %1 FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ?").arg(kHeaderColumns),
        {invoiceId, gTenantID}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    return HeaderOf(*rs);
}

// A draft of the tenant moved on to posted, its header read in the same statement: the row
// stays locked for the post. An empty set when it was no draft; nothing when the statement failed.
std::optional<db::Recordset> ClaimDraft(int invoiceId, QString* error)
{
    return gConn.Query(QStringLiteral("UPDATE tbl_SalesInvoice SET Status = ?, PostedBy = ?, PostedDate = ? "
                                      "WHERE InvoiceID = ? AND TenantID = ? AND Status = ? RETURNING %1")
                           .arg(kHeaderColumns),
                       {kPosted, gUserID, db::NowText(), invoiceId, gTenantID, kDraft}, error);
}

// Moves the status on only from the one read, so a second post or void finds nothing to do.
bool ClaimStatus(int invoiceId, const QString& from, const QString& to, const QString& setters,
                 const QVariantList& setterValues, QString* error, bool* claimed)
{
    int touched = 0;
    QVariantList params{to};
    params << setterValues << invoiceId << gTenantID << from;
    const bool ok = gConn.Execute(QStringLiteral("UPDATE tbl_SalesInvoice SET Status = ?%1 WHERE InvoiceID = ? "
                                                 "AND TenantID = ? AND Status = ?")
                                      .arg(setters),
                                  params, error, &touched);
    *claimed = touched == 1;
    return ok;
}

mdlStockMovement::Movement InvoiceMovement(int productId, int branchId, Currency quantity, const QString& code,
                                           int invoiceId, const QString& number, const QString& narration)
{
    mdlStockMovement::Movement m;
    m.productId = productId;
    m.branchId = branchId;
    m.quantity = quantity;
    m.code = code;
    m.docId = invoiceId;
    m.docNo = number;
    m.narration = narration;
    return m;
}

// Shows what the movements have to say, as the one-at-a-time calls did; true when done.
bool Report(const mdlStockMovement::SetResult& set, const QString& function)
{
    if (set.outcome == mdlStockMovement::Outcome::Refused)
        MsgBox(set.message, MsgButtons::OK, MsgIcon::Exclamation);
    else if (set.outcome == mdlStockMovement::Outcome::Failed)
        MsgBox(function + QStringLiteral(" Error: ") + set.message);
    return set.outcome == mdlStockMovement::Outcome::Done;
}

// The customer is checked with the stock's products; a refusal before that tells of a
// customer not the tenant's first, as a customer is the first thing a post checks.
bool RefuseAfterCustomer(const Header& h, const QString& message)
{
    QString error;
    if (h.customerId != 0 && !db::IsTenantRow(db::TenantRow::Party, h.customerId, &error))
        return error.isEmpty() ? RefusePosting(QStringLiteral("Customer not found"))
                               : (MsgBox(QStringLiteral("PostSalesInvoice Error: ") + error), false);
    return RefusePosting(message);
}

// A line as the post issues it and as it earns points.
struct PostedLine {
    int number = 0;
    int productId = 0;
    Currency quantity;
    mdlLoyalty::EarningLine earning;
};

struct PostedLines {
    QList<PostedLine> lines; // by product, then line number: the order the stock is issued in
    Currency tierMultiplier; // the customer's
    mdlLoyalty::LoyaltyConfig loyalty; // the tenant's
    bool batched = false;    // a line's product is kept in batches
};

// A column of the line's product, sought by its key. As a join, PostgreSQL hashes the whole
// catalogue once its statistics show invoices of many lines, reading every product a post.
QString LineProductColumn(const QString& column)
{
    return QStringLiteral("(SELECT %1 FROM tbl_Product p WHERE p.ProductID = l.ProductID AND p.TenantID = ?)").arg(column);
}

// The lines with their products' loyalty and batch columns, the customer's tier and the
// tenant's loyalty configuration, in one read.
std::optional<PostedLines> ReadLines(int invoiceId, int customerId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT l.LineNumber, l.ProductID, l.Quantity, l.LineAmount, %1 AS EarnsLoyaltyPoints, "
                                         "%2 AS LoyaltyMultiplier, %3 AS Batched, %4 AS TierMultiplier, %5 "
                                         "FROM tbl_SalesInvoiceLine l LEFT JOIN tbl_LoyaltyConfig lc ON lc.TenantID = ? "
                                         "WHERE l.")
                              .arg(LineProductColumn(QStringLiteral("p.EarnsLoyaltyPoints")),
                                   LineProductColumn(QStringLiteral("p.LoyaltyMultiplier")),
                                   LineProductColumn(QStringLiteral("COALESCE(p.IsBatchEnabled, 0)")),
                                   mdlLoyalty::TierMultiplierSql(), mdlLoyalty::ConfigColumns())
                              + kTenantLines + QStringLiteral(" ORDER BY l.ProductID, l.LineNumber"),
                          {gTenantID, gTenantID, gTenantID, customerId, gTenantID, gTenantID, invoiceId, gTenantID},
                          error);
    if (!rs)
        return std::nullopt;
    PostedLines read;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        read.tierMultiplier = mdlLoyalty::MultiplierOf(r.Value(QStringLiteral("TierMultiplier")));
        if (customerId > 0)
            read.loyalty = mdlLoyalty::ConfigOf(r);
        read.batched = read.batched || r.Int(QStringLiteral("Batched")) != 0;
        read.lines << PostedLine{r.Int(QStringLiteral("LineNumber")), r.Int(QStringLiteral("ProductID")),
                                 r.Money(QStringLiteral("Quantity")),
                                 {r.Money(QStringLiteral("LineAmount")), r.Value(QStringLiteral("EarnsLoyaltyPoints")),
                                  r.Value(QStringLiteral("LoyaltyMultiplier"))}};
    }
    return read;
}

// Every line's stock in one set; `cost` receives what the issue took out of stock.
bool IssueStock(int invoiceId, const Header& h, const QList<PostedLine>& lines, Currency* cost, QStringList* overSold)
{
    if (lines.isEmpty())
        return RefuseAfterCustomer(h, QStringLiteral("Invoice has no line items"));
    const auto lineFailed = [&h](int number) {
        return RefuseAfterCustomer(h, QStringLiteral("Failed to deduct stock for line %1").arg(number));
    };
    QList<mdlStockMovement::Movement> movements;
    for (const PostedLine& line : lines) {
        if (line.quantity <= Currency())
            return lineFailed(line.number);
        movements << InvoiceMovement(line.productId, gBranchID, line.quantity, kLedgerRef, invoiceId, h.number,
                                     QStringLiteral("Sales Invoice ") + h.number);
    }
    // The customer is checked with the products, in the same statement.
    QList<db::RowId> customer;
    if (h.customerId != 0)
        customer << db::RowId{db::TenantRow::Party, h.customerId};
    const mdlStockMovement::SetResult issued =
        mdlStockMovement::IssueAll(gConn, {gTenantID, gUserID}, movements, customer);
    if (issued.named == 0)
        return RefusePosting(QStringLiteral("Customer not found"));
    if (!Report(issued, QStringLiteral("StockOut")))
        return issued.movement >= 0
            ? RefusePosting(QStringLiteral("Failed to deduct stock for line %1").arg(lines[issued.movement].number))
            : false;
    for (int i = 0; i < issued.results.size(); ++i) {
        *cost += issued.results[i].value;
        if (issued.results[i].overdrawn > Currency())
            *overSold << QStringLiteral("Line %1: %2 beyond the stock")
                             .arg(lines[i].number)
                             .arg(mdlStockMovement::QuantityText(issued.results[i].overdrawn));
    }
    return true;
}

// The ledger's heads of the invoice, resolved before any stock is locked.
struct Heads {
    int customer = 0, sales = 0, tax = -1, discount = -1;
    std::map<gl::Role, int> roles; // the cost of goods' among them
};

std::optional<Heads> ResolveHeads(const Header& h)
{
    const Currency discounts = h.discount + h.invoiceDiscount;
    if (h.total + discounts != h.subTotal + h.charges + h.tax) {
        RefuseAfterCustomer(h,
                            QStringLiteral("The invoice totals do not balance. Save the invoice again before posting."));
        return std::nullopt;
    }
    // A head not found has the standard ones made (ResolveRoles), so they are not checked apart.
    QList<gl::Role> roles{gl::Role::Receivables, gl::Role::Sales, gl::Role::COGS, gl::Role::Inventory};
    if (h.tax > Currency())
        roles << gl::Role::SalesTax;
    if (discounts > Currency())
        roles << gl::Role::DiscountAllowed;
    Heads heads;
    int customerOwn = 0;
    heads.roles = gl::ResolveRoles(roles, h.customerId, &customerOwn);
    heads.customer = customerOwn > 0 ? customerOwn : heads.roles[gl::Role::Receivables];
    heads.sales = heads.roles[gl::Role::Sales];
    if (h.tax > Currency())
        heads.tax = heads.roles[gl::Role::SalesTax];
    if (discounts > Currency())
        heads.discount = heads.roles[gl::Role::DiscountAllowed];
    if (heads.customer == 0 || heads.sales == 0 || heads.tax == 0 || heads.discount == 0) {
        RefuseAfterCustomer(h, QStringLiteral("GL accounts not found even after auto-create attempt. \r\n"
                                              "Open Accounts -> Chart of Accounts and add: \r\n"
                                              "  - Sales of Goods (Income)\r\n"
                                              "  - Cost of Goods Sold (Expense)\r\n"
                                              "  - Inventory (Asset)\r\n"
                                              "  - Accounts Receivable (Asset)"));
        return std::nullopt;
    }
    return heads;
}

// The sales rows and the cost of goods' together, in one statement.
bool PostToLedger(int invoiceId, const Header& h, const Heads& heads, const Currency& cost, QString* error)
{
    std::optional<QList<mdlLedger::DocumentRow>> rows =
        gl::InvoiceCOGSRows(invoiceId, h.number, cost, heads.roles, error);
    if (!rows)
        return false;
    const QString narration = QStringLiteral("Sales Invoice ") + h.number;
    struct Row {
        int head;
        Currency debit, credit;
    };
    const Row sides[] = {{heads.customer, h.total, {}},
                         {heads.discount, h.discount + h.invoiceDiscount, {}},
                         {heads.sales, {}, h.subTotal + h.charges},
                         {heads.tax, {}, h.tax}};
    QList<mdlLedger::DocumentRow> sales;
    for (const Row& side : sides)
        if (!(side.debit + side.credit).IsZero())
            sales.append({.accountHeadId = side.head, .debit = side.debit, .credit = side.credit,
                          .refType = kLedgerRef, .refId = invoiceId, .narration = narration});
    return mdlLedger::PostLedgerRows(h.date, sales + *rows);
}

// The loyalty points of a posted invoice, at the configuration read once for the post.
bool EarnPoints(int invoiceId, const Header& h, const mdlLoyalty::LoyaltyConfig& config, const PostedLines& read)
{
    if (h.customerId <= 0 || !config.enabled || h.subTotal < config.minInvoiceForEarn)
        return true;
    QList<mdlLoyalty::EarningLine> earning;
    // Earned on the part paid in money, as at the till: the points redeemed on it earn none.
    for (const PostedLine& line : read.lines) {
        earning << line.earning;
        earning.last().amount = mdlLoyalty::PaidInMoney(line.earning.amount, h.total + h.redeemed, h.redeemed);
    }
    const int points = mdlLoyalty::ComputeEarnPoints(config, read.tierMultiplier, earning);
    return points <= 0
        || mdlLoyalty::RecordLoyaltyEarn(config, h.customerId, points, kLoyaltyRef, invoiceId, h.number,
                                              QStringLiteral("Earn on invoice ") + h.number);
}

bool ReleaseReservations(int invoiceId)
{
    return mdlStockReservation::ReleaseStockReservations({QStringLiteral("QUOTATION"), QStringLiteral("SALESORDER")},
                                                         invoiceId);
}

bool Audit(const QString& action, int invoiceId, const QString& description, QString* error)
{
    return mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_SalesInvoice"), action,
                                      invoiceId, invoiceId, description, error);
}

// Each OUT movement of the issue comes back at the value it left at, into its own branch.
bool ReturnStock(int invoiceId, const QString& number, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT BranchID, ProductID, QuantityMoved, Amount FROM tbl_StockLedger "
                                         "WHERE TenantID = ? AND ReferenceDocType = ? AND ReferenceDocID = ? "
                                         "AND TransactionType = 'OUT' ORDER BY ProductID, StockLedgerID"),
                          {gTenantID, kLedgerRef, invoiceId}, error);
    if (!rs)
        return false;
    QList<mdlStockMovement::Movement> movements;
    for (; !rs->Eof(); rs->MoveNext()) {
        mdlStockMovement::Movement m = InvoiceMovement(
            rs->Int(QStringLiteral("ProductID")), rs->Int(QStringLiteral("BranchID")),
            -rs->Money(QStringLiteral("QuantityMoved")), kVoidRef, invoiceId, number,
            QStringLiteral("Void of Invoice ") + number);
        if (m.quantity <= Currency())
            return false;
        m.value = -rs->Money(QStringLiteral("Amount"));
        movements << m;
    }
    return Report(mdlStockMovement::ReceiveAll(gConn, {gTenantID, gUserID}, movements), QStringLiteral("StockIn"));
}

// Credit notes that stand against the invoice's lines: returning the whole issue on top of
// what they took back would make goods and a credit out of nothing.
std::optional<bool> HasCreditNotes(int invoiceId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS n FROM tbl_CreditNote cn WHERE cn.TenantID = ? "
                                         "AND cn.InvoiceID = ? AND UPPER(COALESCE(cn.Status, '')) NOT IN ('VOID', "
                                         "'CANCELLED') AND EXISTS (SELECT 1 FROM tbl_CreditNoteLine cl "
                                         "JOIN tbl_SalesInvoiceLine l ON l.InvoiceLineID = cl.InvoiceLineID "
                                         "WHERE cl.CreditNoteID = cn.CreditNoteID AND l.InvoiceID = cn.InvoiceID)"),
                          {gTenantID, invoiceId}, error);
    if (!rs)
        return std::nullopt;
    return rs->Int(QStringLiteral("n")) > 0;
}

bool ReverseCommission(int invoiceId, QString* error)
{
    return gConn.Execute(QStringLiteral("DELETE FROM tbl_Commission WHERE TenantID = ? AND Status = 'PENDING' AND "
                                        "((SourceType = 'SALES_INVOICE' AND SourceID = ?) OR "
                                        "(SourceType = 'SALES_INVOICELINE' AND SourceID IN "
                                        "(SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?)))"),
                         {gTenantID, invoiceId, invoiceId}, error);
}

bool ReversePoints(int invoiceId, const Header& h, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(Points), 0) AS Points FROM tbl_LoyaltyTransaction "
                                         "WHERE TenantID = ? AND CustomerID = ? AND RefDocType = ? AND RefDocID = ? "
                                         "AND TxnType IN ('EARN', 'ADJUST')"),
                          {gTenantID, h.customerId, kLoyaltyRef, invoiceId}, error);
    if (!rs)
        return false;
    const int earned = rs->Int(QStringLiteral("Points"));
    if (earned <= 0)
        return true;
    mdlLoyalty::PointsEntry entry{h.customerId, QStringLiteral("ADJUST"), -earned, kLoyaltyRef, invoiceId,
                                       h.number};
    entry.notes = QStringLiteral("Void of invoice ") + h.number;
    entry.createdBy = gUserID;
    return mdlLoyalty::WritePoints(mdlLoyalty::InvoicePointsReversal::Writer(), gConn, entry);
}

bool PostInvoiceOnce(int invoiceId)
{
    QString error;
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    const std::optional<db::Recordset> claimed = tx.Active() ? ClaimDraft(invoiceId, &error) : std::nullopt;
    if (!claimed)
        return MsgBox(QStringLiteral("PostSalesInvoice Error: ") + error), false;
    if (claimed->Eof()) {
        // Not a draft: which refusal applies.
        if (!ReadHeader(invoiceId, &error))
            return error.isEmpty() ? RefusePosting(QStringLiteral("Invoice not found"))
                                   : (MsgBox(QStringLiteral("PostSalesInvoice Error: ") + error), false);
        return RefusePosting(QStringLiteral("Invoice already posted or voided"));
    }
    const std::optional<Header> h = HeaderOf(*claimed);
    if (mdlSalesDocument::IsApprovalType(h->type))
        return RefusePosting(QStringLiteral("Quotations and sales orders are approved, not posted."));
    // Everything the post reads comes before the stock rows are locked, so they stay locked for
    // the writes alone.
    const std::optional<PostedLines> lines = ReadLines(invoiceId, h->customerId, &error);
    if (!lines)
        return MsgBox(QStringLiteral("PostSalesInvoice Error: ") + error), false;
    const mdlLoyalty::LoyaltyConfig& loyalty = lines->loyalty;
    const std::optional<Heads> heads = ResolveHeads(*h);
    Currency cost;
    QStringList overSold; // what the policy let go below the stock, on a row of its own
    // Refusals inside show their own message; a statement that failed leaves the error count raised.
    // The reservations and the commission touch no stock: done before it is locked too.
    if (!heads || !ReleaseReservations(invoiceId) || !mdlSalesCommission::PostInvoiceCommission(invoiceId, &error)
        || !IssueStock(invoiceId, *h, lines->lines, &cost, &overSold)
        || !PostToLedger(invoiceId, *h, *heads, cost, &error)
        || (lines->batched && mdlBatchFEFO::AllocateInvoiceBatches(invoiceId) < 0)
        || !EarnPoints(invoiceId, *h, loyalty, *lines)
        || !Audit(QStringLiteral("POST"), invoiceId,
                  QStringLiteral("Invoice Posted: %1 Total: %2").arg(h->number, mdlStockMovement::QuantityText(h->total)),
                  &error)
        || gConn.ErrorCount() != errorsBefore || !tx.Commit()) {
        tx.Rollback();
        if (gConn.ErrorCount() != errorsBefore || !error.isEmpty())
            MsgBox(QStringLiteral("PostSalesInvoice Error: ") + (error.isEmpty() ? gConn.LastError() : error));
        return false;
    }
    if (h->customerId > 0 && loyalty.enabled && h->subTotal >= loyalty.minInvoiceForEarn)
        mdlLoyaltyExpiry::EvaluateLoyaltyTier(h->customerId, loyalty);
    if (!overSold.isEmpty())
        MsgBox(QStringLiteral("Posted below zero stock, kept on a stock row of its own until goods arrive:\r\n")
                   + overSold.join(QStringLiteral("\r\n")),
               MsgButtons::OK, MsgIcon::Information);
    return true;
}

} // namespace

bool PostSalesInvoice(int invoiceId)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SALESINVOICE_POST"))) {
        MsgBox(mdlPermission::RefusedPostingText(QStringLiteral("SALESINVOICE_POST")), MsgButtons::OK,
               MsgIcon::Exclamation);
        return false;
    }
    return db::RetryOnConflict(gConn, [&] { return PostInvoiceOnce(invoiceId); });
}

bool VoidSalesInvoice(int invoiceId, const QString& reason, Currency* takenBack)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SALESINVOICE_VOID"))) {
        MsgBox(mdlPermission::DeniedRight(QStringLiteral("SALESINVOICE_VOID")), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    QString error;
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    const std::optional<Header> h = tx.Active() ? ReadHeader(invoiceId, &error) : std::nullopt;
    if (!h) {
        if (!error.isEmpty() || !tx.Active())
            MsgBox(QStringLiteral("VoidSalesInvoice Error: ") + error);
        return false;
    }
    if (h->status == kVoid)
        return RefusePosting(QStringLiteral("Invoice already voided"));
    bool claimed = false;
    if (!ClaimStatus(invoiceId, h->status, kVoid, QStringLiteral(", VoidReason = ?, VoidedBy = ?, VoidedDate = ?"),
                     {reason, gUserID, db::NowText()}, &error, &claimed))
        return MsgBox(QStringLiteral("VoidSalesInvoice Error: ") + error), false;
    if (!claimed)
        return RefusePosting(QStringLiteral("Invoice already voided"));
    const bool posted = h->status == kPosted;
    // Read after the claim: an issue under way holds the invoice row until it commits.
    const std::optional<bool> credited = posted ? HasCreditNotes(invoiceId, &error) : std::optional<bool>(false);
    if (!credited)
        return MsgBox(QStringLiteral("VoidSalesInvoice Error: ") + error), false;
    if (*credited)
        return RefusePosting(QStringLiteral("Cancel its credit notes first"));
    if ((posted
         && (!ReturnStock(invoiceId, h->number, &error) || !mdlLedger::DeleteLedgerEntries(kLedgerRef, invoiceId, &error)
             || !mdlLedger::DeleteLedgerEntries(gl::kCogsRef, invoiceId, &error) || !ReverseCommission(invoiceId, &error)
             || !mdlSalesCommission::TakeBackPaidOnVoid(invoiceId, h->number, &error, takenBack)
             || !ReversePoints(invoiceId, *h, &error)))
        || !ReleaseReservations(invoiceId)
        || !Audit(QStringLiteral("VOID"), invoiceId, QStringLiteral("Voided: ") + reason, &error)
        || gConn.ErrorCount() != errorsBefore || !tx.Commit()) {
        tx.Rollback();
        if (gConn.ErrorCount() != errorsBefore || !error.isEmpty())
            MsgBox(QStringLiteral("VoidSalesInvoice Error: ") + (error.isEmpty() ? gConn.LastError() : error));
        return false;
    }
    if (posted && h->customerId > 0)
        mdlLoyaltyExpiry::EvaluateLoyaltyTier(h->customerId);
    return true;
}

} // namespace mdlSales
