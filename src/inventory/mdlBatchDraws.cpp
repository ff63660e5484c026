#include "inventory/mdlBatchDraws.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchBalances.h"

namespace mdlBatchDraws {

bool Register(int productID, int branchID, const QList<mdlStockMovement::Draw>& draws, int sign,
              const QString& referenceType, int referenceID, int referenceLineID, QString* error)
{
    for (const mdlStockMovement::Draw& d : draws) {
        if (d.batchCode.isEmpty())
            continue;
        const int batchID = mdlBatchBalances::FindOrCreateBatch(gTenantID, productID, d.batchCode, d.expiryDate, 0, 0, 0,
                                                                mdlStockMovement::RowAverage(d.value, d.quantity));
        const Currency quantity = sign < 0 ? -d.quantity : d.quantity;
        if (batchID == 0
            || !mdlBatchBalances::RecordBatchMovement({gTenantID, branchID, productID, batchID, quantity,
                                                       sign < 0 ? QStringLiteral("OUT") : QStringLiteral("IN"),
                                                       referenceType, referenceID, referenceLineID, {}})) {
            *error = gConn.LastError();
            return false;
        }
    }
    return true;
}

mdlStockMovement::Result Receive(const mdlStockMovement::Movement& in, const QList<mdlStockMovement::Draw>& draws,
                                 int referenceLineID)
{
    mdlStockMovement::Result received;
    for (const mdlStockMovement::Draw& d : draws) {
        mdlStockMovement::Movement part = in;
        part.quantity = d.quantity;
        part.batchCode = d.batchCode;
        part.expiryDate = d.expiryDate;
        part.value = d.value;
        received = mdlStockMovement::Receive(gConn, {gTenantID, gUserID}, part);
        if (received.outcome != mdlStockMovement::Outcome::Done)
            return received;
    }
    QString error;
    if (!Register(in.productId, in.branchId, draws, 1, in.code, in.docId, referenceLineID, &error)) {
        received.outcome = mdlStockMovement::Outcome::Failed;
        received.message = error;
    }
    return received;
}

} // namespace mdlBatchDraws
