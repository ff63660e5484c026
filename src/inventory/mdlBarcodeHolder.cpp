/*
 * Looks a value up in three tables with one query and says whether anything other than the row
 * being saved already holds it in the tenant.
 */
#include "inventory/mdlBarcodeHolder.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlBarcodeHolder {

std::optional<bool> Taken(const QString& value, const Own& own, QString* error)
{
    // A barcode save passes only `barcodeID`, so the unit barcodes and the code of that same
    // product still count as taken.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT 1 FROM tbl_ProductUOM WHERE TenantID = ? AND Barcode = ? AND COALESCE(IsActive, 1) = 1 "
                       "AND NOT (ProductID = ? AND UPPER(UOMCode) = UPPER(?)) "
                       "UNION ALL SELECT 1 FROM tbl_Barcode WHERE TenantID = ? AND BarcodeValue = ? "
                       "AND COALESCE(IsActive, 1) = 1 AND BarcodeID <> ? "
                       "UNION ALL SELECT 1 FROM tbl_Product WHERE TenantID = ? AND ProductCode = ? AND ProductID <> ? LIMIT 1"),
        {gTenantID, value, own.unitProductID, own.unitCode, gTenantID, value, own.barcodeID, gTenantID, value,
         own.productID},
        error);
    if (!rs)
        return std::nullopt;
    return !rs->Eof();
}

} // namespace mdlBarcodeHolder
