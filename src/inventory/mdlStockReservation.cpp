/*
 * Writes rows to tbl_StockReservation as ACTIVE, turns them to RELEASED when their document lets
 * go, and sums the ACTIVE ones by product and branch. Each statement carries gTenantID. A branch
 * of 0 is replaced by gBranchID both when writing and when summing, so the two sides meet on the
 * same branch. Document types are upper-cased on insert and on release, which lets a release find
 * its rows whatever case the caller used.
 */
#include "inventory/mdlStockReservation.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"

namespace mdlStockReservation {

int ReserveStock(int productID, int branchID, Currency quantity, const QString& refDocType, int refDocID)
{
    if (quantity <= Currency())
        return 0;
    const int branch = branchID == 0 ? gBranchID : branchID;
    if (const QString refusal =
            db::ForeignRowRefusal({{db::TenantRow::Product, productID}, {db::TenantRow::Branch, branch}});
        !refusal.isEmpty())
        return MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation), 0;
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_StockReservation (TenantID, BranchID, ProductID, Quantity, RefDocType, RefDocID, "
                       "Status, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, 'ACTIVE', ?, ?)"),
        {gTenantID, branch, productID, QVariant::fromValue(quantity),
         refDocType.toUpper(), refDocID, gUserID, db::NowText()},
        QStringLiteral("ReservationID")));
}

bool ReleaseStockReservations(const QString& refDocType, int refDocID)
{
    return ReleaseStockReservations(QStringList{refDocType}, refDocID);
}

bool ReleaseStockReservations(const QStringList& refDocTypes, int refDocID)
{
    // The values must stand in the order of the marks: tenant, one per type, then the document id.
    // Two types make four values.
    QVariantList params{gTenantID};
    for (const QString& type : refDocTypes)
        params << type.toUpper();
    params << refDocID;
    return gConn.ExecuteDeferred(QStringLiteral("UPDATE tbl_StockReservation SET Status = 'RELEASED' WHERE TenantID = ? "
                                                "AND RefDocType IN (%1) AND RefDocID = ? AND Status = 'ACTIVE'")
                                     .arg(db::ValueMarks(refDocTypes.size())),
                                 params);
}

Currency GetReservedQuantity(int productID, int branchID)
{
    // SUM without GROUP BY gives one row even when nothing matches, and its value is then NULL, so
    // Eof() does not tell that case apart.
    const auto rs = gConn.Query(QStringLiteral("SELECT SUM(Quantity) FROM tbl_StockReservation WHERE TenantID = ? "
                                               "AND BranchID = ? AND ProductID = ? AND Status = 'ACTIVE'"),
                                {gTenantID, branchID == 0 ? gBranchID : branchID, productID});
    return rs && !rs->Eof() ? Currency::FromVariant(rs->Value(0)) : Currency();
}

} // namespace mdlStockReservation
