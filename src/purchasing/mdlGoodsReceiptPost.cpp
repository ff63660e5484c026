#include "purchasing/mdlGoodsReceiptPost.h"
#include "core/base/Session.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchExpiry_V524.h"
#include "inventory/mdlBatchFEFO_V524.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryGL_V524.h"
#include "inventory/mdlPurchaseBill.h"
#include "inventory/mdlPurchasePriceUpdate_V524.h"
#include "inventory/mdlStockMovement.h"
#include "purchasing/mdlGoodsReceipt.h"
#include "purchasing/mdlPurchase.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPaymentState.h"
#include "services/mdlPermission.h"
#include <algorithm>

namespace mdlGoodsReceiptPost {

namespace {

using mdlGoodsReceipt::kPosted;

const QString kRef = QStringLiteral("GRN");

struct Note {
    QString grnNo;
    QString status;
    bool qcApproved = false;
    int branchID = 0;
};

bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// The accepted quantity of one line, into stock and onto its order line.
bool ReceiveLine(int grnID, const Note& note, const db::Recordset& line, QString* error)
{
    const int accepted = mdlPurchase::WholeQuantity(line, QStringLiteral("QuantityAccepted"));
    if (accepted <= 0)
        return true;
    const int lineID = line.Int(QStringLiteral("GRNLineID"));
    const int productID = line.Int(QStringLiteral("ProductID"));
    // The goods cost what is left of the order's price after its discount.
    const Currency unitCost = line.Money(QStringLiteral("UnitCost"))
                                  .MulDiv(1'000'000 - line.Money(QStringLiteral("DiscountPercent")).Raw(), 1'000'000);
    if (unitCost != line.Money(QStringLiteral("UnitCost"))
        && !gConn.Execute(QStringLiteral("UPDATE tbl_GoodsReceiptNoteLine SET UnitCost = ? WHERE GRNLineID = ?"),
                          {QVariant::fromValue(unitCost), lineID}, error))
        return false;
    const QDate expiry = line.Date(QStringLiteral("ExpiryDate"));
    QString batchCode = line.Text(QStringLiteral("BatchCode"));
    if (batchCode.trimmed().isEmpty() && line.Bool(QStringLiteral("IsBatchEnabled"))) {
        batchCode = note.grnNo + QStringLiteral("-L") + QString::number(lineID);
        if (mdlBatchExpiry_V524::FindOrCreateBatch(gTenantID, productID, batchCode, expiry, grnID, lineID, 0, unitCost)
            <= 0) {
            *error = QStringLiteral("batch ") + batchCode + QStringLiteral(" could not be recorded");
            return false;
        }
    }
    // Into stock at what the supplier bills for the goods, with their share of the order
    // line's landed cost.
    const Currency quantity = Currency::FromUnits(accepted);
    const Currency ordered = line.Money(QStringLiteral("QuantityOrdered"));
    const Currency landed = ordered > Currency()
        ? line.Money(QStringLiteral("LandedCost")).MulDiv(std::min(quantity, ordered).Raw(), ordered.Raw()).ToColumn2()
        : Currency();
    mdlStockMovement::Movement m{productID, note.branchID, quantity, unitCost, kRef, grnID, note.grnNo,
                                 batchCode.trimmed(), expiry, QStringLiteral("GRN ") + note.grnNo, false};
    m.value = mdlPurchaseBill::LineBill(quantity, line.Money(QStringLiteral("UnitCost")),
                                        line.Money(QStringLiteral("DiscountPercent")), {})
                  .net
        + landed;
    const mdlStockMovement::Result received = mdlStockMovement::Receive(gConn, {gTenantID, gUserID}, m);
    if (received.outcome != mdlStockMovement::Outcome::Done) {
        *error = QStringLiteral("stock of line %1 could not be received: ").arg(lineID) + received.message;
        return false;
    }
    // Never beyond what the order still waits for, also when two notes of one order post.
    int rows = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PurchaseOrderLine SET QuantityReceived = COALESCE(QuantityReceived, 0) "
                                      "+ ? WHERE POLineID = ? AND QuantityOrdered - COALESCE(QuantityReceived, 0) >= ?"),
                       {accepted, line.Int(QStringLiteral("POLineID")), accepted}, error, &rows))
        return false;
    if (rows != 1) {
        *error = QStringLiteral("line %1 exceeds what is outstanding on the PO").arg(lineID);
        return false;
    }
    return true;
}

bool ReceiveLines(int grnID, const Note& note, QString* error)
{
    // Each line costs its order line's price per unit received; stock, batches, ledger and
    // the product's prices all take it from the line.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_GoodsReceiptNoteLine SET UnitCost = COALESCE((SELECT pol.UnitPrice "
                                      "FROM tbl_PurchaseOrderLine pol "
                                      "WHERE pol.POLineID = tbl_GoodsReceiptNoteLine.POLineID), 0) WHERE GRNID = ?"),
                       {grnID}, error))
        return false;
    auto lines = gConn.Query(QStringLiteral("SELECT l.GRNLineID, l.POLineID, l.ProductID, l.QuantityAccepted, "
                                            "l.BatchCode, l.ExpiryDate, COALESCE(l.UnitCost, 0) AS UnitCost, "
                                            "COALESCE(p.IsBatchEnabled, 0) AS IsBatchEnabled, "
                                            "COALESCE(pol.DiscountPercent, 0) AS DiscountPercent, "
                                            "COALESCE(pol.QuantityOrdered, 0) AS QuantityOrdered, "
                                            "COALESCE(pol.AllocatedLandedCost, 0) AS LandedCost "
                                            "FROM tbl_GoodsReceiptNoteLine l "
                                            "LEFT JOIN tbl_PurchaseOrderLine pol ON pol.POLineID = l.POLineID "
                                            "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = ? "
                                            "WHERE l.GRNID = ? ORDER BY l.GRNLineID"),
                             {gTenantID, grnID}, error);
    if (!lines)
        return false;
    if (!mdlInventory::LockStockOf(*lines, note.branchID, error))
        return false;
    for (; !lines->Eof(); lines->MoveNext())
        if (!ReceiveLine(grnID, note, *lines, error))
            return false;
    return true;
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

bool PostGRNOnce(int grnID, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("GRN_POST")))
        return Refuse(QStringLiteral("No permission to post"), message);
    QString error;
    const auto fail = [&] {
        return Refuse(QStringLiteral("PostGRN Error: ") + (error.isEmpty() ? gConn.LastError() : error), message);
    };
    db::Transaction tx(gConn);
    auto rs = gConn.Query(QStringLiteral("SELECT GRNNo, Status, QCApproved, BranchID FROM tbl_GoodsReceiptNote "
                                         "WHERE GRNID = ? AND TenantID = ?"),
                          {grnID, gTenantID}, &error);
    if (!tx.Active() || !rs)
        return fail();
    if (rs->Eof())
        return false;
    const Note note{rs->Text(QStringLiteral("GRNNo")), rs->Text(QStringLiteral("Status")).toUpper(),
                    rs->Bool(QStringLiteral("QCApproved")), rs->Int(QStringLiteral("BranchID"))};
    if (note.status == kPosted)
        return Refuse(QStringLiteral("GRN already posted"), message);
    const std::optional<QString> qcRequired = mdlPurchase::ReadSetting(QStringLiteral("PURCH_QC_REQUIRED"), &error);
    if (!qcRequired)
        return fail();
    if (*qcRequired == QLatin1String("1") && !note.qcApproved)
        return Refuse(QStringLiteral("QC approval required before posting GRN"), message);
    if (!ReceiveLines(grnID, note, &error) || !MarkPosted(grnID, note, &error)
        || !mdlInventoryGL_V524::PostGRNToGL(grnID, &error) || !CreateSupplierInvoiceFromGRN(grnID, note.grnNo, &error)
        || !mdlBatchFEFO_V524::PostGrnBatches(grnID) || !mdlPurchasePriceUpdate_V524::ApplyGrnPriceUpdates(grnID, &error)
        || !tx.Commit())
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
    // Both writers of invoices name their one note in GRNIDs.
    auto existing = gConn.Query(QStringLiteral("SELECT COUNT(*) AS N FROM tbl_SupplierInvoice WHERE TenantID = ? "
                                               "AND GRNIDs = ?"),
                                {gTenantID, QString::number(grnID)}, error);
    auto note = gConn.Query(QStringLiteral("SELECT g.PurchaseOrderID, g.ReceiptDate, COALESCE(o.SupplierID, 0) AS SupplierID "
                                           "FROM tbl_GoodsReceiptNote g "
                                           "LEFT JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = g.PurchaseOrderID "
                                           "WHERE g.GRNID = ? AND g.TenantID = ?"),
                            {grnID, gTenantID}, error);
    if (!existing || !note)
        return false;
    if (existing->Int(QStringLiteral("N")) > 0 || note->Eof())
        return true;
    const QDate invoiceDate = note->Date(QStringLiteral("ReceiptDate")).isValid()
                                  ? note->Date(QStringLiteral("ReceiptDate"))
                                  : QDate::currentDate();
    const int orderID = note->Int(QStringLiteral("PurchaseOrderID"));
    const std::optional<mdlPurchaseBill::Bill> bill = mdlPurchaseBill::GrnBill(grnID, error);
    if (!bill)
        return false;
    const QVariant total = QVariant::fromValue(bill->Total());
    const QString number = QStringLiteral("SI-") + grnNo;
    return gConn.Execute(
        QStringLiteral("INSERT INTO tbl_SupplierInvoice (TenantID, BranchID, SupplierInvoiceNo, InvoiceNumber, "
                       "SupplierID, InvoiceDate, DueDate, POIDs, GRNIDs, GRNID, POID, Status, SubTotal, DiscountAmount, "
                       "TaxAmount, Total, GrandTotal, AmountPaid, BalanceAmount, PaymentStatus, Notes, CreatedBy, "
                       "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DRAFT', ?, ?, ?, ?, ?, 0, ?, 'UNPAID', "
                       "?, ?, ?)"),
        {gTenantID, gBranchID, number, number, note->Int(QStringLiteral("SupplierID")), db::DateText(invoiceDate),
         db::DateText(invoiceDate.addDays(30)), QString::number(orderID), QString::number(grnID), grnID, orderID,
         QVariant::fromValue(bill->net), QVariant::fromValue(bill->discount), QVariant::fromValue(bill->tax), total,
         total, total, QStringLiteral("Auto-created from GRN ") + grnNo, gUserID, db::NowText()},
        error);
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

bool RecordPayments(int grnID, QString* error)
{
    const QString paid = QStringLiteral("(SELECT COALESCE(SUM(COALESCE(TotalAmount, 0)), 0) FROM tbl_Payment WHERE ")
        + kNotePaymentsSql + QLatin1Char(')');
    QVariantList params;
    for (int i = 0; i < 4; ++i) // the paid amount, the balance and the state's two readings
        params << grnID << gTenantID;
    params << gTenantID << grnID << QString::number(grnID);
    return gConn.Execute(
        QStringLiteral("UPDATE tbl_SupplierInvoice SET AmountPaid = %1, BalanceAmount = COALESCE(Total, 0) - %1, "
                       "PaymentStatus = %2 WHERE TenantID = ? AND (GRNID = ? OR GRNIDs = ?) "
                       "AND UPPER(COALESCE(Status, '')) <> 'VOID'")
            .arg(paid, mdlPaymentState::StatusCase(paid, QStringLiteral("COALESCE(Total, 0)"))),
        params, error);
}

} // namespace mdlGoodsReceiptPost
