#pragma once
// The approval step of purchase orders: submit, approve or reject, the queue of orders
// waiting, and the schema step that adds the columns the step writes.
#include "core/db/Recordset.h"
#include <QString>
#include <optional>

namespace mdlOrderApproval {

// Adds the approval columns of orders and the post and void columns of returns where
// missing; never reports an error.
void EnsureV560PurchaseSchema();

// DRAFT -> PENDING_APPROVAL; needs PURCHASEORDER_EDIT.
bool SubmitPOForApproval(int purchaseOrderID, QString* errorText);
// DRAFT or PENDING_APPROVAL -> APPROVED, or -> REJECTED with the reason; need
// PURCHASEORDER_APPROVE or ADMIN. Each writes its audit row with the move; a refusal or
// a move another user made first writes nothing and returns false with the text.
bool ApprovePO(int purchaseOrderID, QString* errorText);
bool RejectPO(int purchaseOrderID, const QString& reason, QString* errorText);

// The tenant's orders waiting for approval, the oldest first: PurchaseOrderID, PONo,
// PODate, Total, SupplierName, RequestedByName, RequestedBy. Nothing when the query failed.
std::optional<db::Recordset> GetPOsPendingApproval();

} // namespace mdlOrderApproval
