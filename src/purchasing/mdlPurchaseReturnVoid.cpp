#include "purchasing/mdlPurchaseReturnVoid.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryGL_V524.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlStockMovement.h"
#include "purchasing/mdlPurchaseReturn.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlPurchaseReturnVoid {

namespace {

namespace pr = mdlPurchaseReturn;

bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// The post's own stock-ledger rows, back in at their issue cost: the average stays.
bool ReceiveBack(int returnID, int branchID, const QString& returnNo, QString* error)
{
    auto rows = gConn.Query(QStringLiteral("SELECT ProductID, QuantityMoved, CostPrice FROM tbl_StockLedger "
                                           "WHERE TenantID = ? AND ReferenceDocType = ? AND ReferenceDocID = ? "
                                           "AND TransactionType = 'OUT' ORDER BY StockLedgerID"),
                            {gTenantID, pr::kRef, returnID}, error);
    if (!rows || !mdlInventory::LockStockOf(*rows, branchID, error))
        return false;
    for (; !rows->Eof(); rows->MoveNext()) {
        const mdlStockMovement::Movement m{rows->Int(QStringLiteral("ProductID")), branchID,
                                           -rows->Money(QStringLiteral("QuantityMoved")),
                                           rows->Money(QStringLiteral("CostPrice")), kVoidRef, returnID, returnNo,
                                           {}, {}, QStringLiteral("Void of Purchase Return ") + returnNo, false};
        const mdlStockMovement::Result result = mdlStockMovement::Receive(gConn, {gTenantID, gUserID}, m);
        if (result.outcome != mdlStockMovement::Outcome::Done) {
            *error = result.message;
            return false;
        }
    }
    return true;
}

} // namespace

bool VoidPurchaseReturn(int returnID, const QString& reason, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PURCHASERETURN_APPROVE")))
        return Refuse(QStringLiteral("No permission to void purchase returns"), message);
    const QString why = reason.trimmed();
    if (why.isEmpty())
        return Refuse(QStringLiteral("A reason for voiding is required."), message);
    if (why.size() > kVoidReasonLength)
        return Refuse(QStringLiteral("The reason is limited to %1 characters.").arg(kVoidReasonLength), message);
    QString error;
    const auto fail = [&] {
        return Refuse(QStringLiteral("VoidPurchaseReturn: ") + (error.isEmpty() ? gConn.LastError() : error), message);
    };
    db::Transaction tx(gConn);
    auto rs = gConn.Query(QStringLiteral("SELECT UPPER(COALESCE(Status, '')) AS Status, SupplierID, BranchID, "
                                         "ReturnNo, Total FROM tbl_PurchaseReturn "
                                         "WHERE PurchaseReturnID = ? AND TenantID = ?"),
                          {returnID, gTenantID}, &error);
    if (!tx.Active() || !rs)
        return fail();
    if (rs->Eof())
        return Refuse(QStringLiteral("Return not found."), message);
    const QString status = rs->Text(QStringLiteral("Status"));
    if (status == pr::kVoid)
        return Refuse(QStringLiteral("Already voided."), message);
    const QString returnNo = rs->Text(QStringLiteral("ReturnNo"));
    const Currency total = rs->Money(QStringLiteral("Total"));
    if (status == pr::kPosted) {
        namespace gl = mdlInventoryGL_V524;
        // The post wrote its ledger pair only for a total above 0.
        if (!ReceiveBack(returnID, rs->Int(QStringLiteral("BranchID")), returnNo, &error)
            || (total > Currency()
                && !gl::PostPair({}, gl::GetInventoryAccountID(),
                                 gl::GetSupplierAccountID(rs->Int(QStringLiteral("SupplierID"))), total, kVoidRef,
                                 returnID, QStringLiteral("Void of ") + returnNo + QStringLiteral(" - ") + why,
                                 &error)))
            return fail();
    }
    int rows = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PurchaseReturn SET Status = ?, VoidedBy = ?, VoidedDate = ?, "
                                      "VoidReason = ? WHERE PurchaseReturnID = ? AND TenantID = ? "
                                      "AND UPPER(COALESCE(Status, '')) = ?"),
                       {pr::kVoid, gUserID, db::NowText(), why, returnID, gTenantID, status}, &error, &rows)
        || rows != 1
        || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_PurchaseReturn"),
                                       QStringLiteral("VOID"), returnID, returnID, QStringLiteral("Voided: ") + why,
                                       &error)
        || !tx.Commit())
        return fail();
    return true;
}

} // namespace mdlPurchaseReturnVoid
