// Posting and voiding of sales documents (mdlSales).
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchFEFO_V524.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryGL_V524.h"
#include "inventory/mdlLoyaltyExpiry_V546.h"
#include "inventory/mdlLoyalty_V546.h"
#include "inventory/mdlStockMovement.h"
#include "inventory/mdlStockReservation.h"
#include "ledger/mdlLedger.h"
#include "sales/mdlSales.h"
#include "sales/mdlSalesV558.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlSales {

namespace {

namespace gl = mdlInventoryGL_V524;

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
    Currency subTotal, discount, tax, total, charges, invoiceDiscount;
};

std::optional<Header> ReadHeader(int invoiceId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT CustomerID, InvoiceNo, InvoiceType, Status, InvoiceDate, SubTotal, "
                                         "DiscountAmount, TaxAmount, Total, ServiceCharge, InvoiceDiscount "
                                         "FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                          {invoiceId, gTenantID}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    Header h;
    h.customerId = rs->Int(QStringLiteral("CustomerID"));
    h.number = rs->Text(QStringLiteral("InvoiceNo"));
    h.type = rs->Text(QStringLiteral("InvoiceType"), mdlSalesDocument::kTax);
    h.status = rs->Text(QStringLiteral("Status"));
    h.date = rs->IsNull(QStringLiteral("InvoiceDate")) ? QDateTime(QDate::currentDate(), QTime())
                                                       : rs->DateTime(QStringLiteral("InvoiceDate"));
    h.subTotal = rs->Money(QStringLiteral("SubTotal"));
    h.discount = rs->Money(QStringLiteral("DiscountAmount"));
    h.tax = rs->Money(QStringLiteral("TaxAmount"));
    h.total = rs->Money(QStringLiteral("Total"));
    h.charges = rs->Money(QStringLiteral("ServiceCharge"));
    h.invoiceDiscount = rs->Money(QStringLiteral("InvoiceDiscount"));
    return h;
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

bool IssueStock(int invoiceId, const Header& h, QString* error)
{
    auto lines = gConn.Query(QStringLiteral("SELECT LineNumber, ProductID, Quantity FROM tbl_SalesInvoiceLine WHERE ")
                                 + kTenantLines + QStringLiteral(" ORDER BY ProductID, LineNumber"),
                             {invoiceId, gTenantID}, error);
    if (!lines)
        return false;
    if (lines->Eof())
        return RefusePosting(QStringLiteral("Invoice has no line items"));
    if (!mdlInventory::LockStockOf(*lines, 0, error))
        return false;
    for (; !lines->Eof(); lines->MoveNext()) {
        if (!mdlInventory::StockOut(lines->Int(QStringLiteral("ProductID")), lines->Money(QStringLiteral("Quantity")),
                                    kLedgerRef, invoiceId, h.number, 0, {},
                                    QStringLiteral("Sales Invoice ") + h.number))
            return RefusePosting(QStringLiteral("Failed to deduct stock for line %1").arg(lines->Int(QStringLiteral("LineNumber"))));
    }
    return true;
}

bool PostToLedger(int invoiceId, const Header& h)
{
    const Currency discounts = h.discount + h.invoiceDiscount;
    const Currency sales = h.subTotal + h.charges;
    if (h.total + discounts != sales + h.tax)
        return RefusePosting(QStringLiteral("The invoice totals do not balance. Save the invoice again before posting."));
    gl::EnsureInventoryAccounts();
    const int customerHead = gl::GetCustomerAccountID(h.customerId);
    const int salesHead = gl::GetSalesAccountID();
    const int taxHead = h.tax > Currency() ? gl::GetSalesTaxAccountID() : -1;
    const int discountHead = discounts > Currency() ? gl::GetDiscountAllowedAccountID() : -1;
    if (customerHead == 0 || salesHead == 0 || taxHead == 0 || discountHead == 0)
        return RefusePosting(QStringLiteral("GL accounts not found even after auto-create attempt. \r\n"
                                     "Open Accounts -> Chart of Accounts and add: \r\n"
                                     "  - Sales of Goods (Income)\r\n"
                                     "  - Cost of Goods Sold (Expense)\r\n"
                                     "  - Inventory (Asset)\r\n"
                                     "  - Accounts Receivable (Asset)"));
    const QString narration = QStringLiteral("Sales Invoice ") + h.number;
    struct Row {
        int head;
        Currency debit, credit;
    };
    const Row rows[] = {{customerHead, h.total, {}},
                        {discountHead, discounts, {}},
                        {salesHead, {}, sales},
                        {taxHead, {}, h.tax}};
    for (const Row& row : rows) {
        if ((row.debit + row.credit).IsZero())
            continue;
        if (!mdlLedger::PostLedger(h.date, row.head, row.debit, row.credit, kLedgerRef, invoiceId, narration))
            return false;
    }
    return true;
}

// The loyalty points of a posted invoice; `evaluate` tells whether the tier is to be looked at.
bool EarnPoints(int invoiceId, const Header& h, bool* evaluate)
{
    *evaluate = false;
    if (h.customerId <= 0 || !mdlLoyalty_V546::IsLoyaltyEnabled()
        || h.subTotal < mdlLoyalty_V546::GetMinInvoiceForEarn())
        return true;
    *evaluate = true;
    auto lines = gConn.Query(QStringLiteral("SELECT ProductID, LineAmount FROM tbl_SalesInvoiceLine WHERE ")
                                 + kTenantLines + QStringLiteral(" ORDER BY LineNumber"),
                             {invoiceId, gTenantID});
    if (!lines)
        return false;
    int points = 0;
    for (; !lines->Eof(); lines->MoveNext())
        points += mdlLoyalty_V546::ComputeEarnPoints(h.customerId, lines->Int(QStringLiteral("ProductID")),
                                                     lines->Money(QStringLiteral("LineAmount")));
    return points <= 0
        || mdlLoyalty_V546::RecordLoyaltyEarn(h.customerId, points, kLoyaltyRef, invoiceId, h.number,
                                              QStringLiteral("Earn on invoice ") + h.number);
}

bool ReleaseReservations(int invoiceId)
{
    return mdlStockReservation::ReleaseStockReservations(QStringLiteral("QUOTATION"), invoiceId)
        && mdlStockReservation::ReleaseStockReservations(QStringLiteral("SALESORDER"), invoiceId);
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
    QList<mdlStockMovement::StockPlace> places;
    for (db::Recordset row = *rs; !row.Eof(); row.MoveNext())
        places.append({row.Int(QStringLiteral("ProductID")), row.Int(QStringLiteral("BranchID"))});
    if (!mdlInventory::LockStock(places, error))
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        if (!mdlInventory::ReturnToStock(rs->Int(QStringLiteral("ProductID")), -rs->Money(QStringLiteral("QuantityMoved")),
                                         -rs->Money(QStringLiteral("Amount")), kVoidRef, invoiceId, number,
                                         rs->Int(QStringLiteral("BranchID")), QStringLiteral("Void of Invoice ") + number))
            return false;
    }
    return true;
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
    mdlLoyalty_V546::PointsEntry entry{h.customerId, QStringLiteral("ADJUST"), -earned, kLoyaltyRef, invoiceId,
                                       h.number};
    entry.notes = QStringLiteral("Void of invoice ") + h.number;
    entry.createdBy = gUserID;
    return mdlLoyalty_V546::WritePoints(gConn, entry);
}

bool PostInvoiceOnce(int invoiceId)
{
    QString error;
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    const std::optional<Header> h = tx.Active() ? ReadHeader(invoiceId, &error) : std::nullopt;
    if (!h)
        return error.isEmpty() && tx.Active() ? RefusePosting(QStringLiteral("Invoice not found"))
                                              : (MsgBox(QStringLiteral("PostSalesInvoice Error: ") + error), false);
    if (h->status != kDraft)
        return RefusePosting(QStringLiteral("Invoice already posted or voided"));
    if (mdlSalesDocument::IsApprovalType(h->type))
        return RefusePosting(QStringLiteral("Quotations and sales orders are approved, not posted."));
    if (h->customerId != 0 && !db::IsTenantRow(db::TenantRow::Party, h->customerId, &error))
        return error.isEmpty() ? RefusePosting(QStringLiteral("Customer not found"))
                               : (MsgBox(QStringLiteral("PostSalesInvoice Error: ") + error), false);
    bool claimed = false;
    if (!ClaimStatus(invoiceId, kDraft, kPosted, QStringLiteral(", PostedBy = ?, PostedDate = ?"),
                     {gUserID, db::NowText()}, &error, &claimed))
        return MsgBox(QStringLiteral("PostSalesInvoice Error: ") + error), false;
    if (!claimed)
        return RefusePosting(QStringLiteral("Invoice already posted or voided"));
    bool evaluateTier = false;
    // Refusals inside show their own message; a statement that failed leaves the error count raised.
    if (!IssueStock(invoiceId, *h, &error) || !PostToLedger(invoiceId, *h)
        || !gl::PostInvoiceCOGS(invoiceId, h->date, h->number, &error)
        || mdlBatchFEFO_V524::AllocateInvoiceBatches(invoiceId) < 0 || !ReleaseReservations(invoiceId)
        || !mdlSalesV558::PostInvoiceCommission(invoiceId, &error) || !EarnPoints(invoiceId, *h, &evaluateTier)
        || !Audit(QStringLiteral("POST"), invoiceId,
                  QStringLiteral("Invoice Posted: %1 Total: %2").arg(h->number, mdlStockMovement::QuantityText(h->total)),
                  &error)
        || gConn.ErrorCount() != errorsBefore || !tx.Commit()) {
        tx.Rollback();
        if (gConn.ErrorCount() != errorsBefore || !error.isEmpty())
            MsgBox(QStringLiteral("PostSalesInvoice Error: ") + (error.isEmpty() ? gConn.LastError() : error));
        return false;
    }
    if (evaluateTier)
        mdlLoyaltyExpiry_V546::EvaluateLoyaltyTier(h->customerId);
    return true;
}

} // namespace

bool PostSalesInvoice(int invoiceId)
{
    return db::RetryOnConflict(gConn, [&] { return PostInvoiceOnce(invoiceId); });
}

bool VoidSalesInvoice(int invoiceId, const QString& reason)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SALESINVOICE_VOID"))) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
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
        mdlLoyaltyExpiry_V546::EvaluateLoyaltyTier(h->customerId);
    return true;
}

} // namespace mdlSales
