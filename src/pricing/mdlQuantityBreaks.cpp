/*
 * Picks one quantity break by sorting the reached minimums downwards and taking the first: with
 * breaks from 10 and 50, a quantity of 49 gets the first and 50 the second.
 */
#include "mdlQuantityBreaks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlQuantityBreaks {

Currency GetQuantityBreak(int productId, const Currency& quantity, Currency* specialPrice)
{
    *specialPrice = {};
    auto rs = gConn.Query(QStringLiteral("SELECT DiscountPct, SpecialPrice FROM tbl_QuantityBreak WHERE TenantID = ? "
                                         "AND ProductID = ? AND MinQuantity <= ? AND COALESCE(IsActive, 1) = 1 "
                                         "ORDER BY MinQuantity DESC LIMIT 1"),
                          {gTenantID, productId, QVariant::fromValue(quantity)});
    // The special price was cleared on entry, so this return can't leave the caller with an amount
    // from an earlier call.
    if (!rs || rs->Eof())
        return {};
    *specialPrice = rs->Money(QStringLiteral("SpecialPrice"));
    return rs->Money(QStringLiteral("DiscountPct"));
}

} // namespace mdlQuantityBreaks
