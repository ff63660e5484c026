/*
 * Registers a batch typed in by hand. SaveBatch checks the right and the fields in turn, each
 * refusal naming the field to return to, and only then opens a transaction. Inside it the batch is
 * found or made, its extra details are set and the opening quantity is booked through
 * mdlBatchBalances. The `done` flag carries the first failure past the remaining steps to the
 * shared error exit.
 */
#include "inventory/mdlBatchEntry.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "mdlBatchBalances.h"
#include "services/mdlNumbering.h"
#include "services/mdlPermission.h"

namespace mdlBatchEntry {

namespace {

bool Refuse(Field where, const QString& text, Field* field, QString* message)
{
    *field = where;
    *message = text;
    return false;
}

// The batch service does not check the product's tenant, so a foreign id has to be stopped here.
bool IsTenantProduct(int productID)
{
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                      {productID, gTenantID})
               .toInt()
        > 0;
}

} // namespace

bool SaveBatch(Entry* entry, Field* field, QString* message)
{
    *field = Field::None;
    if (!mdlPermission::IsActionAllowed(QStringLiteral("STOCK_IN")))
        return Refuse(Field::None, mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("STOCK_IN")), field, message);
    if (entry->productID <= 0 || !IsTenantProduct(entry->productID))
        return Refuse(Field::Product, QStringLiteral("Please select a Product (press F2)"), field, message);
    // Trimmed before the lookup because the batch service compares codes exactly, and written back
    // to the entry together with a generated code.
    entry->code = entry->code.trimmed();
    if (!mdlNumbering::AutoFillEntityCode(QStringLiteral("BATCH_NO"), entry->code) || entry->code.isEmpty())
        return Refuse(Field::Code, QStringLiteral("Batch Code is required (numbering is set to MANUAL)."), field, message);
    const std::optional<Currency> typedQuantity = TypedAmount::Leading(entry->initialQty);
    if (!typedQuantity)
        return Refuse(Field::Quantity, QStringLiteral("Quantity is too large"), field, message);
    const Currency quantity = *typedQuantity;
    if (quantity < Currency())
        return Refuse(Field::Quantity, QStringLiteral("Quantity cannot be negative"), field, message);
    const std::optional<Currency> typedCost = TypedAmount::Leading(entry->unitCost);
    // Field has no member for the cost, so the refusal points to none.
    if (!typedCost)
        return Refuse(Field::None, QStringLiteral("Unit cost is too large"), field, message);
    const Currency unitCost = *typedCost;
    QString error;
    db::Transaction tx(gConn);
    const int batchID = tx.Active() ? mdlBatchBalances::FindOrCreateBatch(gTenantID, entry->productID, entry->code,
                                                                             entry->expiry, 0, 0, entry->supplierID, unitCost)
                                    : 0;
    // Blank details leave those of an existing batch alone: the two updates run only for a valid
    // manufacture date and for notes with text.
    bool done = batchID > 0;
    if (done && entry->manufactured.isValid())
        done = gConn.Execute(QStringLiteral("UPDATE tbl_Batch SET ManufacturedDate = ? WHERE BatchID = ? AND TenantID = ?"),
                             {db::DateText(entry->manufactured), batchID, gTenantID}, &error);
    if (done && !entry->notes.trimmed().isEmpty())
        done = gConn.Execute(QStringLiteral("UPDATE tbl_Batch SET Notes = ? WHERE BatchID = ? AND TenantID = ?"),
                             {entry->notes.trimmed(), batchID, gTenantID}, &error);
    // The quantity is added to the balance, not set. Saving 10 twice for the same batch and branch
    // leaves 20.
    if (done && quantity > Currency()) {
        mdlBatchBalances::BatchMovement movement;
        movement.tenantID = gTenantID;
        movement.branchID = gBranchID;
        movement.productID = entry->productID;
        movement.batchID = batchID;
        movement.quantity = quantity;
        movement.movementType = QStringLiteral("IN");
        movement.referenceType = QStringLiteral("MANUAL_OPENING");
        done = mdlBatchBalances::RecordBatchMovement(movement);
    }
    // The batch helpers return no error text, so `error` is filled only by the two updates and the
    // connection's last error serves for the rest.
    if (done && tx.Commit())
        return true;
    *message = QStringLiteral("Save error: ") + (error.isEmpty() ? gConn.LastError() : error);
    return false;
}

} // namespace mdlBatchEntry
