/*
 * Puts received goods into batch balances and takes sold quantities out of them, earliest expiry
 * first. PostGrnBatches books the lines of a receipt through mdlBatchBalances. The two allocation
 * functions, for one invoice line or for all open lines, end in Allocate, which reads batches page
 * by page with NextCandidates, lowers each balance with Take and logs what was taken. The movement
 * log also marks an invoice line as done, so repeating an allocation draws nothing more for it.
 * Each public function works in one transaction and leaves without committing when a statement
 * fails.
 */
#include "mdlBatchFEFO.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlBatchBalances.h"
#include "mdlStockMovement.h"
#include <QDate>
#include <algorithm>

namespace mdlBatchFEFO {

namespace {

using mdlBatchBalances::BatchMovement;

const QString kSalesInvoice = QStringLiteral("SALES_INVOICE");

// The sale a line belongs to: its reference type, id and branch.
struct Sale {
    QString type;
    int id = 0;
    int branchID = 0;
};
// Candidates are read a few at a time in index order, so a line costs the same however
// many batches the product has.
constexpr int kPage = 8;

struct Candidate {
    int batchID = 0;
    int balanceID = 0;
    Currency onHand;
    QString fefoDate;
};

// Returns the next batches that are active, not expired and in stock in the branch. A batch
// expiring today still qualifies. `after` is the last candidate already seen, or null for the
// first page; an empty list means there are no more.
std::optional<QList<Candidate>> NextCandidates(int branchID, int productID, const Candidate* after)
{
    QString sql = QStringLiteral(
        "SELECT b.BatchID, b.FefoDate, bb.BalanceID, bb.QuantityOnHand FROM tbl_Batch b "
        "JOIN tbl_StockBatchBalance bb ON bb.TenantID = b.TenantID AND bb.BranchID = ? AND bb.ProductID = b.ProductID "
        "AND bb.BatchID = b.BatchID WHERE b.TenantID = ? AND b.ProductID = ? AND b.Status = 'ACTIVE' "
        "AND b.FefoDate >= ? AND bb.QuantityOnHand > 0");
    QVariantList params{branchID, gTenantID, productID, db::DateText(QDate::currentDate())};
    if (after) {
        // Continues behind the last row by date and then by id, matching the sort order. After
        // batch 7 of a date, batch 9 of the same date still follows. An offset would skip rows,
        // because emptied balances drop out of the result between pages.
        sql += QStringLiteral(" AND (b.FefoDate > ? OR (b.FefoDate = ? AND b.BatchID > ?))");
        params << after->fefoDate << after->fefoDate << after->batchID;
    }
    sql += QStringLiteral(" ORDER BY b.FefoDate, b.BatchID LIMIT %1").arg(kPage);
    const auto rs = gConn.Query(sql, params);
    if (!rs)
        return std::nullopt;
    QList<Candidate> page;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        page << Candidate{r.Int(QStringLiteral("BatchID")), r.Int(QStringLiteral("BalanceID")),
                          r.Money(QStringLiteral("QuantityOnHand")), r.Text(QStringLiteral("FefoDate")).left(10)};
    return page;
}

// Takes up to `wanted` from the balance; what another client took meanwhile is not
// taken again. The quantity taken, or nothing when a statement failed.
std::optional<Currency> Take(const Candidate& c, Currency wanted)
{
    const Currency take = std::min(wanted, c.onHand);
    int changed = 0;
    // The quantity is tested again in the update itself. If 5 were read and only 2 are left,
    // taking 5 changes no row, the result is zero and the caller goes on to the next batch.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_StockBatchBalance SET QuantityOnHand = QuantityOnHand - ?, "
                                      "LastMovementDate = ? WHERE BalanceID = ? AND TenantID = ? AND QuantityOnHand >= ?"),
                       {QVariant::fromValue(take), db::NowText(), c.balanceID, gTenantID, QVariant::fromValue(take)},
                       nullptr, &changed))
        return std::nullopt;
    return changed > 0 ? take : Currency();
}

// Counts movements of any type, so a line that ended only in a shortfall is also treated as
// allocated.
std::optional<bool> LineAllocated(int invoiceID, int invoiceLineID)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_BatchMovement WHERE TenantID = ? "
                                               "AND ReferenceType = ? AND ReferenceID = ? AND ReferenceLineID = ?"),
                                {gTenantID, kSalesInvoice, invoiceID, invoiceLineID});
    if (!rs)
        return std::nullopt;
    return !rs->Eof() && rs->Value(0).toLongLong() > 0;
}

// Draws until the quantity is covered or the batches run out, and logs any rest as a shortfall,
// which still counts as success. Wanting 10 from batches of 4, 3 and 8 takes 4, 3 and 3. Runs
// inside the caller's transaction, which must be dropped on false.
bool Allocate(const Sale& sale, int lineID, int productID, Currency quantity)
{
    const int branchID = sale.branchID;
    BatchMovement m{gTenantID, branchID, productID, 0, {}, QStringLiteral("OUT"), sale.type, sale.id, lineID, {}};
    Currency remaining = quantity;
    int firstBatch = 0;
    std::optional<Candidate> last;
    while (remaining > Currency()) {
        const auto page = NextCandidates(branchID, productID, last ? &*last : nullptr);
        if (!page)
            return false;
        for (const Candidate& c : *page) {
            // Set even for a candidate that yields nothing, so the next page starts behind it and
            // the loop always moves forward.
            last = c;
            if (remaining <= Currency())
                break;
            const std::optional<Currency> taken = Take(c, remaining);
            if (!taken)
                return false;
            if (taken->IsZero())
                continue;
            m.batchID = c.batchID;
            m.quantity = -*taken;
            // Only the log row is written, as Take has already lowered the balance;
            // RecordBatchMovement would take the quantity off twice.
            if (!mdlBatchBalances::LogBatchMovement(m))
                return false;
            if (firstBatch == 0)
                firstBatch = c.batchID;
            remaining -= *taken;
        }
        // A short page is the last one. With exactly 8 batches a second, empty page is read before
        // the loop ends.
        if (page->size() < kPage)
            break;
    }
    // The line holds a single batch id, so it gets the first one drawn from; the full split is
    // found only in the movements.
    if (firstBatch > 0 && sale.type == kSalesInvoice
        && !gConn.Execute(QStringLiteral("UPDATE tbl_SalesInvoiceLine SET BatchID = ? WHERE InvoiceLineID = ? "
                                         "AND InvoiceID = ?"),
                          {firstBatch, lineID, sale.id}))
        return false;
    if (remaining <= Currency())
        return true;
    // The shortfall is logged as a positive quantity with batch 0 and touches no balance.
    m.batchID = 0;
    m.movementType = QStringLiteral("SHORT_PICK");
    m.quantity = remaining;
    m.notes = QStringLiteral("Insufficient batch stock - shortfall of ") + mdlStockMovement::QuantityText(remaining);
    return mdlBatchBalances::LogBatchMovement(m);
}

// Nothing for a failed read and for an invoice the tenant does not have; both callers treat either
// as failure.
std::optional<int> InvoiceBranch(int invoiceID)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT BranchID FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                                {invoiceID, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->Int(QStringLiteral("BranchID"));
}

} // namespace

// Each call adds the accepted quantities to the balances, so it must run once per receipt.
bool PostGrnBatches(int grnID)
{
    db::Transaction tx(gConn);
    const auto grn = gConn.Query(QStringLiteral("SELECT BranchID, SupplierID FROM tbl_GoodsReceiptNote WHERE GRNID = ? "
                                                "AND TenantID = ?"),
                                 {grnID, gTenantID});
    if (!tx.Active() || !grn)
        return false;
    // An unknown receipt has nothing to post and counts as success.
    if (grn->Eof())
        return true;
    const int branchID = grn->Int(QStringLiteral("BranchID"));
    const int supplierID = grn->Int(QStringLiteral("SupplierID"));
    // Takes only lines with a batch code. The unit cost comes from the linked order line and is 0
    // when there is none.
    auto lines = gConn.Query(
        QStringLiteral("SELECT l.GRNLineID, l.ProductID, COALESCE(l.QuantityAccepted, 0) AS Accepted, l.BatchCode, "
                       "l.ExpiryDate, COALESCE(pol.UnitPrice, 0) AS UnitCost FROM tbl_GoodsReceiptNoteLine l "
                       "LEFT JOIN tbl_PurchaseOrderLine pol ON pol.POLineID = l.POLineID "
                       "WHERE l.GRNID = ? AND COALESCE(l.BatchCode, '') <> '' ORDER BY l.GRNLineID"),
        {grnID});
    if (!lines)
        return false;
    for (; !lines->Eof(); lines->MoveNext()) {
        const int productID = lines->Int(QStringLiteral("ProductID"));
        const Currency accepted = lines->Money(QStringLiteral("Accepted"));
        if (productID <= 0 || accepted <= Currency())
            continue;
        const int lineID = lines->Int(QStringLiteral("GRNLineID"));
        const int batchID = mdlBatchBalances::FindOrCreateBatch(
            gTenantID, productID, lines->Text(QStringLiteral("BatchCode")), lines->Date(QStringLiteral("ExpiryDate")),
            grnID, lineID, supplierID, lines->Money(QStringLiteral("UnitCost")));
        if (batchID <= 0
            || !mdlBatchBalances::RecordBatchMovement({gTenantID, branchID, productID, batchID, accepted,
                                                          QStringLiteral("GRN_IN"), QStringLiteral("GRN"), grnID, 0, {}}))
            return false;
    }
    return tx.Commit();
}

bool AllocateBatchesFEFO(int invoiceID, int invoiceLineID, int productID, Currency quantity)
{
    if (quantity <= Currency())
        return true;
    db::Transaction tx(gConn);
    const std::optional<int> branchID = InvoiceBranch(invoiceID);
    const std::optional<bool> allocated = LineAllocated(invoiceID, invoiceLineID);
    if (!tx.Active() || !branchID || !allocated)
        return false;
    // Already drawn by an earlier call; nothing has been written yet, so there is nothing to
    // commit.
    if (*allocated)
        return true;
    return Allocate({kSalesInvoice, invoiceID, *branchID}, invoiceLineID, productID, quantity) && tx.Commit();
}

// Returns how many lines were handled, including those that ended in a shortfall, or -1 on
// failure, when none of them is committed.
int AllocateInvoiceBatches(int invoiceID)
{
    db::Transaction tx(gConn);
    const std::optional<int> branchID = InvoiceBranch(invoiceID);
    if (!tx.Active() || !branchID)
        return -1;
    // Picks lines of batch-enabled products that have neither a batch id nor a logged movement.
    // This makes a repeat call return 0, and a line logged as short is not tried again.
    auto lines = gConn.Query(
        QStringLiteral("SELECT l.InvoiceLineID, l.ProductID, l.Quantity FROM tbl_SalesInvoiceLine l "
                       "JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = ? "
                       "WHERE l.InvoiceID = ? AND COALESCE(p.IsBatchEnabled, 0) = 1 AND COALESCE(l.BatchID, 0) = 0 "
                       "AND l.Quantity > 0 AND NOT EXISTS (SELECT 1 FROM tbl_BatchMovement m WHERE m.TenantID = ? "
                       "AND m.ReferenceType = ? AND m.ReferenceID = l.InvoiceID AND m.ReferenceLineID = l.InvoiceLineID) "
                       "ORDER BY l.InvoiceLineID"),
        {gTenantID, invoiceID, gTenantID, kSalesInvoice});
    if (!lines)
        return -1;
    int count = 0;
    for (; !lines->Eof(); lines->MoveNext(), ++count) {
        if (!Allocate({kSalesInvoice, invoiceID, *branchID}, lines->Int(QStringLiteral("InvoiceLineID")),
                      lines->Int(QStringLiteral("ProductID")), lines->Money(QStringLiteral("Quantity"))))
            return -1;
    }
    return tx.Commit() ? count : -1;
}

} // namespace mdlBatchFEFO
