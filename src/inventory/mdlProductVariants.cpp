/*
 * Reads a product's active variants for the session's tenant in one query, for callers that need
 * amounts rather than optional overrides.
 */
#include "mdlProductVariants.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlProductVariants {

std::optional<db::Recordset> GetProductVariants(int productId)
{
    // COALESCE makes a missing override 0, indistinguishable from a stored 0. Variants without
    // size or colour sort first.
    return gConn.Query(QStringLiteral("SELECT VariantID, VariantCode, VariantName, AttrSize, AttrColor, AttrOther, "
                                      "Barcode, COALESCE(PriceOverride, 0) AS PO, COALESCE(CostOverride, 0) AS CO "
                                      "FROM tbl_ProductVariant WHERE TenantID = ? AND ProductID = ? AND IsActive = 1 "
                                      "ORDER BY AttrSize NULLS FIRST, AttrColor NULLS FIRST, VariantCode"),
                       {gTenantID, productId});
}

} // namespace mdlProductVariants
