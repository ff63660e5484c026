/*
 * Collects the tenants lacking a credit method in one query, then inserts the method and links its
 * account tenant by tenant.
 */
#include "mdlOnAccountMethod.h"
#include "mdlPricingTables.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlOnAccountMethod {

int GiveOnAccountMethods()
{
    if (!db::TableExists(QStringLiteral("tbl_PaymentMethod")))
        return 0;
    // Case is ignored, so a stored 'credit' counts, and so does an inactive one, since IsActive is
    // not looked at.
    auto rs = gConn.Query(QStringLiteral("SELECT DISTINCT p.TenantID FROM tbl_PaymentMethod p WHERE p.TenantID > 0 "
                                         "AND NOT EXISTS (SELECT 1 FROM tbl_PaymentMethod c WHERE c.TenantID = p.TenantID "
                                         "AND UPPER(c.MethodType) = 'CREDIT') ORDER BY p.TenantID"));
    if (!rs)
        return -1;
    // Read out in full first, so no insert runs while the result over the same table is still
    // being stepped through.
    QList<int> tenants;
    for (; !rs->Eof(); rs->MoveNext())
        tenants << rs->Int(QStringLiteral("TenantID"));
    // The first failure returns at once, leaving later tenants untried in this call.
    for (const int tenant : tenants)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, IsActive) "
                                          "VALUES (?, 'On Account', 'CREDIT', 1)"),
                           {tenant})
            || !mdlPricingTables::LinkPaymentMethodAccounts(tenant))
            return -1;
    return static_cast<int>(tenants.size());
}

} // namespace mdlOnAccountMethod
