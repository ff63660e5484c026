#include "purchasing/mdlGoodsReceiptPost.h"
#include "core/base/Session.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchBalances.h"
#include "inventory/mdlBatchFEFO.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlPurchaseBill.h"
#include "mdlReceiptPrices.h"
#include "inventory/mdlStockMovement.h"
#include "purchasing/mdlGoodsReceipt.h"
#include "purchasing/mdlPurchase.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QHash>
#include <QSet>
#include <algorithm>

namespace mdlGoodsReceiptPost {

namespace {

using mdlGoodsReceipt::kPosted;

const QString kRef = QStringLiteral("GRN");

struct NoteLine {
    int lineID = 0;
    int poLineID = 0;
    int productID = 0;
    Currency accepted;   // as stored
    int wholeAccepted = 0;
    QString batchCode;
    QDate expiry;
    bool batchEnabled = false;
    Currency unitPrice; // the order line's
    Currency discountPercent;
    Currency taxRate;
    Currency ordered;
    Currency outstanding; // on the order line as read
    Currency landedCost;
    // The goods cost what is left of the order's price after its discount.
    Currency UnitCost() const { return unitPrice.MulDiv(1'000'000 - discountPercent.Raw(), 1'000'000); }
};

// What the post needs of the note, read in one statement before anything is written or locked.
struct Note {
    bool found = false; // the tenant's note
    QString grnNo;
    QString status;
    bool qcApproved = false;
    bool qcRequired = false;
    int branchID = 0;
    int supplierID = 0;      // the note's: its ledger rows
    int orderSupplierID = 0; // the order's: its supplier invoice
    int orderID = 0;
    QDateTime receiptDate;
    bool invoiced = false; // an invoice of the tenant names the note already
    QList<NoteLine> lines;
};

bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

std::optional<Note> ReadNote(int grnID, QString* error)
{
    auto rs = gConn.Query(
        QStringLiteral("SELECT g.GRNNo, g.Status, g.QCApproved, g.BranchID, g.SupplierID, g.PurchaseOrderID, g.ReceiptDate, "
                       "COALESCE(o.SupplierID, 0) AS OrderSupplierID, "
                       "(SELECT s.SettingValue FROM tbl_SystemSettings s WHERE s.SettingKey = 'PURCH_QC_REQUIRED' "
                       "AND s.TenantID = g.TenantID ORDER BY s.SettingID LIMIT 1) AS QCRequired, (SELECT COUNT(*) FROM tbl_SupplierInvoice i WHERE i.TenantID = g.TenantID "
                       "AND i.GRNIDs = ?) AS Invoices, l.GRNLineID, l.POLineID, l.ProductID, "
                       "COALESCE(l.QuantityAccepted, 0) AS QuantityAccepted, l.BatchCode, l.ExpiryDate, "
                       "COALESCE(p.IsBatchEnabled, 0) AS IsBatchEnabled, COALESCE(pol.UnitPrice, 0) AS UnitPrice, "
                       "COALESCE(pol.DiscountPercent, 0) AS DiscountPercent, COALESCE(pol.TaxRate, 0) AS TaxRate, "
                       "COALESCE(pol.QuantityOrdered, 0) AS QuantityOrdered, "
                       "COALESCE(pol.QuantityOrdered, 0) - COALESCE(pol.QuantityReceived, 0) AS Outstanding, "
                       "COALESCE(pol.AllocatedLandedCost, 0) AS LandedCost FROM tbl_GoodsReceiptNote g "
                       "LEFT JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = g.PurchaseOrderID "
                       "LEFT JOIN tbl_GoodsReceiptNoteLine l ON l.GRNID = g.GRNID "
                       "LEFT JOIN tbl_PurchaseOrderLine pol ON pol.POLineID = l.POLineID "
                       "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = g.TenantID "
                       "WHERE g.GRNID = ? AND g.TenantID = ? ORDER BY l.GRNLineID"),
        {QString::number(grnID), grnID, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    Note note;
    if (rs->Eof())
        return note;
    note.found = true;
    note.grnNo = rs->Text(QStringLiteral("GRNNo"));
    note.status = rs->Text(QStringLiteral("Status")).toUpper();
    note.qcApproved = rs->Bool(QStringLiteral("QCApproved"));
    note.qcRequired = rs->Text(QStringLiteral("QCRequired")) == QLatin1String("1");
    note.branchID = rs->Int(QStringLiteral("BranchID"));
    note.supplierID = rs->Int(QStringLiteral("SupplierID"));
    note.orderSupplierID = rs->Int(QStringLiteral("OrderSupplierID"));
    note.orderID = rs->Int(QStringLiteral("PurchaseOrderID"));
    note.receiptDate = rs->DateTime(QStringLiteral("ReceiptDate"));
    note.invoiced = rs->Int(QStringLiteral("Invoices")) > 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        if (rs->IsNull(QStringLiteral("GRNLineID")))
            continue;
        note.lines << NoteLine{rs->Int(QStringLiteral("GRNLineID")),
                               rs->Int(QStringLiteral("POLineID")),
                               rs->Int(QStringLiteral("ProductID")),
                               rs->Money(QStringLiteral("QuantityAccepted")),
                               mdlPurchase::WholeQuantity(*rs, QStringLiteral("QuantityAccepted")),
                               rs->Text(QStringLiteral("BatchCode")),
                               rs->Date(QStringLiteral("ExpiryDate")),
                               rs->Bool(QStringLiteral("IsBatchEnabled")),
                               rs->Money(QStringLiteral("UnitPrice")),
                               rs->Money(QStringLiteral("DiscountPercent")),
                               rs->Money(QStringLiteral("TaxRate")),
                               rs->Money(QStringLiteral("QuantityOrdered")),
                               rs->Money(QStringLiteral("Outstanding")),
                               rs->Money(QStringLiteral("LandedCost"))};
    }
    return note;
}

// What the supplier bills for the accepted lines (as mdlPurchaseBill::GrnBill reads it).
mdlPurchaseBill::Bill BillOf(const Note& note)
{
    mdlPurchaseBill::Bill bill;
    for (const NoteLine& line : note.lines)
        bill += mdlPurchaseBill::LineBill(line.accepted, line.unitPrice, line.discountPercent, line.taxRate);
    return bill;
}

// Each line costs its order line's price per unit, less its discount where it brings goods in;
// stock, batches, ledger and the product's prices all take it from the line. One statement.
bool WriteUnitCosts(const Note& note, QString* error)
{
    if (note.lines.isEmpty())
        return true;
    QVariantList params;
    for (const NoteLine& line : note.lines)
        params << line.lineID << QVariant::fromValue(line.wholeAccepted > 0 ? line.UnitCost() : line.unitPrice);
    return gConn.ExecuteDeferred(QStringLiteral("UPDATE tbl_GoodsReceiptNoteLine SET UnitCost = v.column2 "
                                                "FROM (VALUES %1) AS v WHERE tbl_GoodsReceiptNoteLine.GRNLineID = v.column1")
                                     .arg(db::ValueRows(note.lines.size(), 2)),
                                 params, error);
}

// The accepted quantities as movements into stock of the note's own branch: each at what the
// supplier bills for its goods, with their share of the order line's landed cost, so known to
// the cent before it moves. Batch-tracked products received without a code take
// "<GRNNo>-L<line id>", their batches made here.
struct Receipts {
    QList<mdlStockMovement::Movement> movements;
    QList<int> lineOf; // the note's line of each movement
    Currency value;    // what stock takes in
};

std::optional<Receipts> ReceiptsOf(int grnID, const Note& note, QString* error)
{
    Receipts receipts;
    for (const NoteLine& line : note.lines) {
        if (line.wholeAccepted <= 0)
            continue;
        const Currency unitCost = line.UnitCost();
        QString batchCode = line.batchCode;
        if (batchCode.trimmed().isEmpty() && line.batchEnabled) {
            batchCode = note.grnNo + QStringLiteral("-L") + QString::number(line.lineID);
            if (mdlBatchBalances::FindOrCreateBatch(gTenantID, line.productID, batchCode, line.expiry, grnID,
                                                       line.lineID, 0, unitCost)
                <= 0) {
                *error = QStringLiteral("batch ") + batchCode + QStringLiteral(" could not be recorded");
                return std::nullopt;
            }
        }
        const Currency quantity = Currency::FromUnits(line.wholeAccepted);
        const Currency landed = line.ordered > Currency()
            ? line.landedCost.MulDiv(std::min(quantity, line.ordered).Raw(), line.ordered.Raw()).ToColumn2()
            : Currency();
        mdlStockMovement::Movement m{line.productID, note.branchID, quantity, unitCost, kRef, grnID, note.grnNo,
                                     batchCode.trimmed(), line.expiry, QStringLiteral("GRN ") + note.grnNo, false};
        m.value = mdlPurchaseBill::LineBill(quantity, line.unitPrice, line.discountPercent, {}).net + landed;
        receipts.value += *m.value;
        receipts.movements << m;
        receipts.lineOf << line.lineID;
    }
    return receipts;
}

// All the receipts into stock together, their rows locked as they are read.
bool ReceiveStock(const Receipts& receipts, QString* error)
{
    const mdlStockMovement::SetResult received =
        mdlStockMovement::ReceiveAll(gConn, {gTenantID, gUserID}, receipts.movements);
    if (received.outcome == mdlStockMovement::Outcome::Done)
        return true;
    *error = received.movement >= 0
        ? QStringLiteral("stock of line %1 could not be received: ").arg(receipts.lineOf.value(received.movement))
            + received.message
        : QStringLiteral("stock could not be received: ") + received.message;
    return false;
}

// The order lines' received quantities grow by what the note accepted, never beyond what an
// order line still waits for, also when two notes of one order post: one statement. The
// database marks the order as its lines grow.
bool CountReceived(const Note& note, QString* error)
{
    QList<int> orderLines;
    QHash<int, int> accepted;
    for (const NoteLine& line : note.lines) {
        if (line.wholeAccepted <= 0)
            continue;
        if (!accepted.contains(line.poLineID))
            orderLines << line.poLineID;
        accepted[line.poLineID] += line.wholeAccepted;
    }
    if (orderLines.isEmpty())
        return true;
    QVariantList params;
    for (const int id : orderLines)
        params << id << accepted.value(id);
    const auto updated = gConn.Query(
        QStringLiteral("UPDATE tbl_PurchaseOrderLine SET QuantityReceived = COALESCE(QuantityReceived, 0) + v.column2 "
                       "FROM (VALUES %1) AS v WHERE tbl_PurchaseOrderLine.POLineID = v.column1 "
                       "AND tbl_PurchaseOrderLine.QuantityOrdered - COALESCE(tbl_PurchaseOrderLine.QuantityReceived, 0) "
                       ">= v.column2 RETURNING tbl_PurchaseOrderLine.POLineID")
            .arg(db::ValueRows(orderLines.size(), 2)),
        params, error);
    if (!updated)
        return false;
    if (updated->RecordCount() == orderLines.size())
        return true;
    QSet<int> counted;
    for (db::Recordset rs = *updated; !rs.Eof(); rs.MoveNext())
        counted.insert(rs.Int(QStringLiteral("POLineID")));
    // The line that went beyond: the first whose order line, as read, it takes past what waits.
    int beyond = 0;
    QHash<int, Currency> taken;
    for (const NoteLine& line : note.lines) {
        if (line.wholeAccepted <= 0 || counted.contains(line.poLineID))
            continue;
        beyond = line.lineID;
        taken[line.poLineID] += Currency::FromUnits(line.wholeAccepted);
        if (taken.value(line.poLineID) > line.outstanding)
            break;
    }
    *error = QStringLiteral("line %1 exceeds what is outstanding on the PO").arg(beyond);
    return false;
}

bool MarkPosted(int grnID, const Note& note, QString* error)
{
    int rows = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_GoodsReceiptNote SET Status = ?, VerifiedBy = ?, VerifiedDate = ? "
                                      "WHERE GRNID = ? AND TenantID = ? AND COALESCE(Status, '') <> ?"),
                       {kPosted, gUserID, db::NowText(), grnID, gTenantID, kPosted}, error, &rows))
        return false;
    if (rows != 1) {
        *error = QStringLiteral("GRN already posted");
        return false;
    }
    return mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_GoodsReceiptNote"),
                                      QStringLiteral("POST"), grnID, grnID, QStringLiteral("GRN Posted: ") + note.grnNo,
                                      error);
}

// The note's batches with a typed code, which only some notes have.
bool PostBatches(int grnID, const Note& note)
{
    for (const NoteLine& line : note.lines)
        if (line.productID > 0 && line.accepted > Currency() && !line.batchCode.isEmpty())
            return mdlBatchFEFO::PostGrnBatches(grnID);
    return true;
}

// A DRAFT, UNPAID invoice "SI-" + the note's number worth its bill, unless one names the note.
bool InsertSupplierInvoice(int grnID, const Note& note, const mdlPurchaseBill::Bill& bill, QString* error)
{
    if (note.invoiced)
        return true;
    const QDate invoiceDate = note.receiptDate.date().isValid() ? note.receiptDate.date() : QDate::currentDate();
    const QVariant total = QVariant::fromValue(bill.Total());
    const QString number = QStringLiteral("SI-") + note.grnNo;
    return gConn.ExecuteDeferred(
        QStringLiteral("INSERT INTO tbl_SupplierInvoice (TenantID, BranchID, SupplierInvoiceNo, InvoiceNumber, "
                       "SupplierID, InvoiceDate, DueDate, POIDs, GRNIDs, GRNID, POID, Status, SubTotal, DiscountAmount, "
                       "TaxAmount, Total, GrandTotal, AmountPaid, BalanceAmount, PaymentStatus, Notes, CreatedBy, "
                       "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DRAFT', ?, ?, ?, ?, ?, 0, ?, 'UNPAID', "
                       "?, ?, ?)"),
        {gTenantID, gBranchID, number, number, note.orderSupplierID, db::DateText(invoiceDate),
         db::DateText(invoiceDate.addDays(30)), QString::number(note.orderID), QString::number(grnID), grnID,
         note.orderID, QVariant::fromValue(bill.net), QVariant::fromValue(bill.discount), QVariant::fromValue(bill.tax),
         total, total, total, QStringLiteral("Auto-created from GRN ") + note.grnNo, gUserID, db::NowText()},
        error);
}

// The live payments of the note; binds the note's id and the tenant.
const QString kNotePaymentsSql = QStringLiteral("ReferenceType IN ('GRN', 'PURCHASE_ORDER') AND ReferenceID = ? "
                                                "AND TenantID = ? AND COALESCE(IsCancelled, 0) = 0");

std::optional<Currency> Sum(const QString& sql, int grnID, QString* error = nullptr)
{
    auto rs = gConn.Query(sql, {grnID, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : rs->Money(QStringLiteral("Amount"));
}

// Everything is read first, in one statement; every write is a statement for the whole note.
bool PostGRNOnce(int grnID, QString* message)
{
    message->clear();
    if (!mdlPermission::CheckRight(QStringLiteral("GRN_POST"), QStringLiteral("Posting a goods receipt"), message))
        return false;
    QString error;
    const auto fail = [&] {
        return Refuse(QStringLiteral("PostGRN Error: ") + (error.isEmpty() ? gConn.LastError() : error), message);
    };
    db::Transaction tx(gConn);
    const std::optional<Note> note = tx.Active() ? ReadNote(grnID, &error) : std::nullopt;
    if (!note)
        return fail();
    if (!note->found)
        return false;
    if (note->status == kPosted)
        return Refuse(QStringLiteral("GRN already posted"), message);
    if (note->qcRequired && !note->qcApproved)
        return Refuse(QStringLiteral("QC approval required before posting GRN"), message);
    // The note's own rows, its ledger rows and its invoice go before the stock rows are locked
    // (no other document holds them with stock); after the lock come the stock writes, the
    // order lines' counts, the batches and the product prices, then the commit.
    const mdlPurchaseBill::Bill bill = BillOf(*note);
    const std::optional<Receipts> receipts = ReceiptsOf(grnID, *note, &error);
    if (!receipts || !WriteUnitCosts(*note, &error) || !MarkPosted(grnID, *note, &error)
        || !mdlInventoryAccounts::PostGRNAmountsToGL(
            {grnID, note->grnNo, note->receiptDate, note->supplierID, bill, receipts->value},
            &error)
        || !InsertSupplierInvoice(grnID, *note, bill, &error) || !ReceiveStock(*receipts, &error)
        || !CountReceived(*note, &error) || !PostBatches(grnID, *note)
        || !mdlReceiptPrices::ApplyGrnPriceUpdates(grnID, &error) || !tx.Commit())
        return fail();
    return true;
}

} // namespace

bool PostGRN(int grnID, QString* message)
{
    return db::RetryOnConflict(gConn, [&] { return PostGRNOnce(grnID, message); });
}

bool CreateSupplierInvoiceFromGRN(int grnID, const QString& grnNo, QString* error)
{
    std::optional<Note> note = ReadNote(grnID, error);
    if (!note)
        return false;
    if (!note->found)
        return true;
    note->grnNo = grnNo;
    return InsertSupplierInvoice(grnID, *note, BillOf(*note), error);
}

Currency PaymentDue(int grnID)
{
    const std::optional<mdlPurchaseBill::Bill> bill = mdlPurchaseBill::GrnBill(grnID);
    return bill ? bill->Total() : Currency();
}

Currency AlreadyPaid(int grnID)
{
    return Sum(QStringLiteral("SELECT SUM(COALESCE(TotalAmount, 0)) AS Amount FROM tbl_Payment WHERE ")
                   + kNotePaymentsSql,
               grnID)
        .value_or(Currency());
}

} // namespace mdlGoodsReceiptPost
