/*
 * Describes each approval step of a purchase order as a StatusMove and leaves the checking and
 * writing to mdlPurchaseStatus::MoveOrderStatus. The steps differ only in their data: accepted
 * statuses, target status, columns to fill, rights and texts. Submitting puts an order into the
 * queue that GetPOsPendingApproval reads; approving or rejecting takes it out again. The columns
 * named in the moves must exist, which is what EnsureV560PurchaseSchema is for.
 */
#include "mdlOrderApproval.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlPurchase.h"
#include "mdlPurchaseStatus.h"
#include "schema/mdlPurchaseTableDefs.h"

namespace mdlOrderApproval {

namespace {

using mdlPurchaseStatus::StatusMove;

// Shared by approve and reject, so both decisions ask for the same rights and refuse with the same
// text.
const QStringList kApprovalKeys{QStringLiteral("ADMIN"), QStringLiteral("PURCHASEORDER_APPROVE")};
const QString kApprovalDenied = QStringLiteral("No permission to approve");

} // namespace

void EnsureV560PurchaseSchema()
{
    mdlPurchaseTableDefs::EnsureApprovalColumns();
}

bool SubmitPOForApproval(int purchaseOrderID, QString* errorText)
{
    // The three empty members are the date column, the reason column and the reason: a submission
    // records only who asked. The user id is put into the audit text here, while the %1 of the
    // refusal text stays open for the order's current status.
    return mdlPurchaseStatus::MoveOrderStatus(
        StatusMove{purchaseOrderID, {mdlPurchase::kDraft}, mdlPurchase::kPendingApproval, QStringLiteral("RequestedBy"),
                   {}, {}, {}, QStringLiteral("SUBMIT"),
                   QStringLiteral("Submitted for approval by user %1").arg(gUserID),
                   QStringLiteral("Only DRAFT POs can be submitted (current: %1)."),
                   QStringLiteral("SubmitPOForApproval: "), {QStringLiteral("PURCHASEORDER_EDIT")},
                   QStringLiteral("No permission")},
        errorText);
}

bool ApprovePO(int purchaseOrderID, QString* errorText)
{
    // DRAFT is accepted too, so an order can be approved without having been submitted, and
    // RequestedBy may then be empty.
    return mdlPurchaseStatus::MoveOrderStatus(
        StatusMove{purchaseOrderID, {mdlPurchase::kDraft, mdlPurchase::kPendingApproval}, mdlPurchase::kApproved,
                   QStringLiteral("ApprovedBy"), QStringLiteral("ApprovedDate"), {}, {}, QStringLiteral("APPROVE"),
                   QStringLiteral("Approved by user %1").arg(gUserID),
                   QStringLiteral("PO must be DRAFT or PENDING_APPROVAL (current: %1)."), QStringLiteral("ApprovePO: "),
                   kApprovalKeys, kApprovalDenied},
        errorText);
}

bool RejectPO(int purchaseOrderID, const QString& reason, QString* errorText)
{
    // The reason goes to two places, the RejectionReason column and the audit text.
    return mdlPurchaseStatus::MoveOrderStatus(
        StatusMove{purchaseOrderID, {mdlPurchase::kDraft, mdlPurchase::kPendingApproval}, mdlPurchase::kRejected,
                   QStringLiteral("RejectedBy"), QStringLiteral("RejectedDate"), QStringLiteral("RejectionReason"),
                   reason, QStringLiteral("REJECT"), QStringLiteral("Rejected: ") + reason,
                   QStringLiteral("Cannot reject (current: %1)."), QStringLiteral("RejectPO: "), kApprovalKeys,
                   kApprovalDenied},
        errorText);
}

std::optional<db::Recordset> GetPOsPendingApproval()
{
    // The left joins keep an order in the queue when its supplier or requester is not found, with
    // an empty name. A null status counts as empty and so never matches.
    return gConn.Query(QStringLiteral("SELECT o.PurchaseOrderID, o.PONo, o.PODate, o.Total, "
                                      "COALESCE(p.PartyName, '') AS SupplierName, "
                                      "COALESCE(u.Username, '') AS RequestedByName, o.RequestedBy "
                                      "FROM tbl_PurchaseOrder o LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID "
                                      "AND p.TenantID = o.TenantID "
                                      "LEFT JOIN tbl_User u ON u.UserID = o.RequestedBy AND u.TenantID = o.TenantID "
                                      "WHERE o.TenantID = ? AND UPPER(COALESCE(o.Status, '')) = ? "
                                      "ORDER BY o.PODate, o.PurchaseOrderID"),
                       {gTenantID, mdlPurchase::kPendingApproval});
}

} // namespace mdlOrderApproval
