/*
 * Cancels a purchase return. A draft is only marked VOID, while a posted return first has its
 * goods received back and its ledger rows mirrored. ReceiveBack and ReverseLedgerRows work from
 * the rows the posting wrote, found by the posting's reference and the return id, so the void
 * undoes the recorded amounts and not ones recalculated at today's prices. Their own entries carry
 * kVoidRef. Everything runs in the transaction opened by VoidPurchaseReturn, which commits last.
 */
#include "purchasing/mdlPurchaseReturnVoid.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlStockMovement.h"
#include "ledger/mdlLedger.h"
#include "purchasing/mdlPurchaseReturn.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QDateTime>

namespace mdlPurchaseReturnVoid {

namespace {

namespace pr = mdlPurchaseReturn;

// Yields false along with the text, so that a check can refuse in one statement.
bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// The post's own stock-ledger rows, back in at the value they left at (the average stays), each
// line into the batches it left, the register moved with them.
bool ReceiveBack(int returnID, int branchID, const QString& returnNo, QString* error)
{
    // Filtered by the posting's reference and OUT, so movements of other documents do not come in.
    auto rows = gConn.Query(QStringLiteral("SELECT ProductID, QuantityMoved, CostPrice, Amount FROM tbl_StockLedger "
                                           "WHERE TenantID = ? AND ReferenceDocType = ? AND ReferenceDocID = ? "
                                           "AND TransactionType = 'OUT' ORDER BY StockLedgerID"),
                            {gTenantID, pr::kRef, returnID}, error);
    // The post wrote one ledger row for each line, in the lines' order.
    auto lines = gConn.Query(QStringLiteral("SELECT ReturnLineID FROM tbl_PurchaseReturnLine "
                                            "WHERE PurchaseReturnID = ? ORDER BY ReturnLineID"),
                             {returnID}, error);
    if (!rows || !lines || !mdlInventory::LockStockOf(*rows, branchID, error))
        return false;
    for (; !rows->Eof(); rows->MoveNext()) {
        // The two result sets advance together, the first ledger row with the first line and so
        // on; both ORDER BY clauses are needed for the pairs to fit. If the lines run out, the
        // movement goes on with line id 0.
        const int lineID = lines->Eof() ? 0 : lines->Int(QStringLiteral("ReturnLineID"));
        if (!lines->Eof())
            lines->MoveNext();
        // Issued stock is recorded with a minus sign, for quantity and amount alike: a row of -5
        // and -42.50 comes back as 5 pieces worth 42.50.
        const Currency quantity = -rows->Money(QStringLiteral("QuantityMoved"));
        // The batch field stays empty because the draws say which batches receive the goods.
        const mdlStockMovement::Movement m{rows->Int(QStringLiteral("ProductID")), branchID, quantity,
                                           rows->Money(QStringLiteral("CostPrice")), kVoidRef, returnID, returnNo,
                                           {}, {}, QStringLiteral("Void of Purchase Return ") + returnNo, false};
        // Looks the draws up under the posting's key of reference, return and line, the one
        // IssueLines registered them with, not under kVoidRef.
        const auto draws = mdlBatchDraws::DrawsBack({pr::kRef, returnID, lineID}, {}, quantity,
                                                    -rows->Money(QStringLiteral("Amount")), error);
        if (!draws)
            return false;
        const mdlStockMovement::Result result = mdlBatchDraws::Receive(m, *draws, lineID);
        // Any outcome but Done goes into `error`, a refusal included, so the user sees it behind
        // the "VoidPurchaseReturn" prefix.
        if (result.outcome != mdlStockMovement::Outcome::Done) {
            *error = result.message;
            return false;
        }
    }
    return true;
}

// The post's ledger rows, each on its head the other way round.
bool ReverseLedgerRows(int returnID, const QString& narration, QString* error)
{
    auto rows = gConn.Query(QStringLiteral("SELECT AccountHeadID, Debit, Credit FROM tbl_Ledger WHERE TenantID = ? "
                                           "AND RefType = ? AND RefID = ? ORDER BY LedgerID"),
                            {gTenantID, mdlInventoryAccounts::kPurchaseReturnRef, returnID}, error);
    if (!rows)
        return false;
    // Debit and credit change places: a row with Debit 115 and Credit 0 is posted as 0 and 115,
    // and the two cancel out on that account. The new rows are dated now, not on the return's
    // date, so the original entries stay as they were.
    for (; !rows->Eof(); rows->MoveNext())
        if (!mdlLedger::PostLedger(QDateTime::currentDateTime(), rows->Int(QStringLiteral("AccountHeadID")),
                                   rows->Money(QStringLiteral("Credit")), rows->Money(QStringLiteral("Debit")), kVoidRef,
                                   returnID, narration)) {
            *error = gConn.LastError();
            return false;
        }
    return true;
}

} // namespace

// Needs the same right as posting. The reason is compulsory and is kept trimmed on the return, in
// the ledger narration of a posted return and in the audit row.
bool VoidPurchaseReturn(int returnID, const QString& reason, QString* message)
{
    message->clear();
    if (!mdlPermission::CheckRight(QStringLiteral("PURCHASERETURN_APPROVE"), QStringLiteral("Voiding a purchase return"),
                                   message))
        return false;
    const QString why = reason.trimmed();
    if (why.isEmpty())
        return Refuse(QStringLiteral("A reason for voiding is required."), message);
    if (why.size() > kVoidReasonLength)
        return Refuse(QStringLiteral("The reason is limited to %1 characters.").arg(kVoidReasonLength), message);
    QString error;
    // Captures `error` by reference, so it reports what the failing step wrote there, or the
    // connection's last error when that step wrote nothing.
    const auto fail = [&] {
        return Refuse(QStringLiteral("VoidPurchaseReturn: ") + (error.isEmpty() ? gConn.LastError() : error), message);
    };
    db::Transaction tx(gConn);
    auto rs = gConn.Query(QStringLiteral("SELECT UPPER(COALESCE(Status, '')) AS Status, SupplierID, BranchID, "
                                         "ReturnNo, Total, COALESCE(SupplierInvoiceID, 0) AS BillID "
                                         "FROM tbl_PurchaseReturn WHERE PurchaseReturnID = ? AND TenantID = ?"),
                          {returnID, gTenantID}, &error);
    if (!tx.Active() || !rs)
        return fail();
    if (rs->Eof())
        return Refuse(QStringLiteral("Return not found."), message);
    const QString status = rs->Text(QStringLiteral("Status"));
    // A second void must stop here, or the goods would be received back twice.
    if (status == pr::kVoid)
        return Refuse(QStringLiteral("Already voided."), message);
    const QString returnNo = rs->Text(QStringLiteral("ReturnNo"));
    // Only posting moves stock and ledger, so any other status has nothing to take back and goes
    // straight to the status change.
    if (status == pr::kPosted) {
        if (!ReceiveBack(returnID, rs->Int(QStringLiteral("BranchID")), returnNo, &error)
            || !ReverseLedgerRows(returnID, QStringLiteral("Void of ") + returnNo + QStringLiteral(" - ") + why, &error))
            return fail();
    }
    int rows = 0;
    // Matches on the status read above: if a draft was posted in between, no row changes and the
    // void fails, instead of marking it VOID with its stock still out. RestateBill follows the
    // change, so that the bill no longer finds this return as posted.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PurchaseReturn SET Status = ?, VoidedBy = ?, VoidedDate = ?, "
                                      "VoidReason = ? WHERE PurchaseReturnID = ? AND TenantID = ? "
                                      "AND UPPER(COALESCE(Status, '')) = ?"),
                       {pr::kVoid, gUserID, db::NowText(), why, returnID, gTenantID, status}, &error, &rows)
        || rows != 1 || !mdlSupplierBillPaid::RestateBill(rs->Int(QStringLiteral("BillID")), &error)
        || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_PurchaseReturn"),
                                       QStringLiteral("VOID"), returnID, returnID, QStringLiteral("Voided: ") + why,
                                       &error)
        || !tx.Commit())
        return fail();
    return true;
}

} // namespace mdlPurchaseReturnVoid
