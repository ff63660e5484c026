/*
 * Load and Save pass both scopes through the same normaliser, so only "INVOICE" or "LINE" reaches
 * the screen or the table. Save checks the right first, then updates or inserts and writes the
 * audit row in one transaction, so a change is not committed without its audit row.
 */
#include "sales/mdlSalesPolicySettings.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSalesRulesTables.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlSalesPolicySettings {

namespace {

// "line" gives "LINE"; an empty text, or " LINE " with its spaces, gives "INVOICE", as nothing is
// trimmed.
QString PolicyScope(const QString& stored)
{
    return stored.toUpper() == QLatin1String("LINE") ? QStringLiteral("LINE") : QStringLiteral("INVOICE");
}

// Returns false so that Save can return the call itself. `error` is still empty when the
// transaction did not start or the commit failed, hence the fallback to the connection's last
// error.
bool PolicySaveFailed(const QString& error, QString* message)
{
    *message = QStringLiteral("Save error: ") + (error.isEmpty() ? gConn.LastError() : error);
    return false;
}

} // namespace

QStringList Scopes()
{
    return {QStringLiteral("INVOICE"), QStringLiteral("LINE")};
}

Policy Load()
{
    // Must come before the query, so that a tenant without a row has one to read.
    mdlSalesRulesTables::SeedSalesPolicy(gTenantID);
    Policy policy;
    const auto rs = gConn.Query(
        QStringLiteral("SELECT CustomerMandatory, SalesmanMandatory, POSCustomerMandatory, POSSalesmanMandatory, "
                       "CommissionScope, SalesmanScope FROM tbl_SalesPolicy WHERE TenantID = ? ORDER BY PolicyID LIMIT 1"),
        {gTenantID});
    // A failed read and a missing row both give the struct's defaults: four false flags and two
    // "INVOICE" scopes.
    if (!rs || rs->Eof())
        return policy;
    policy.customerMandatory = rs->Bool(QStringLiteral("CustomerMandatory"));
    policy.salesmanMandatory = rs->Bool(QStringLiteral("SalesmanMandatory"));
    policy.posCustomerMandatory = rs->Bool(QStringLiteral("POSCustomerMandatory"));
    policy.posSalesmanMandatory = rs->Bool(QStringLiteral("POSSalesmanMandatory"));
    policy.commissionScope = PolicyScope(rs->Text(QStringLiteral("CommissionScope")));
    policy.salesmanScope = PolicyScope(rs->Text(QStringLiteral("SalesmanScope")));
    return policy;
}

bool Save(const Policy& policy, QString* message)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SETTINGS_EDIT"))) {
        *message = mdlPermission::DeniedText(mdlPermission::Right::Edit, QStringLiteral("SETTINGS_EDIT"));
        return false;
    }
    // The order must match the placeholders of both statements below. The tenant is appended last:
    // it is the WHERE value of the UPDATE and the final column of the INSERT.
    const QVariantList values{policy.customerMandatory ? 1 : 0, policy.salesmanMandatory ? 1 : 0,
                              policy.posCustomerMandatory ? 1 : 0, policy.posSalesmanMandatory ? 1 : 0,
                              PolicyScope(policy.commissionScope), PolicyScope(policy.salesmanScope), db::NowText()};
    db::Transaction tx(gConn);
    QString error;
    int rows = 0;
    // Without a PolicyID in the WHERE, every row of the tenant takes the values, so the first row,
    // which the getters read, is among them.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_SalesPolicy SET CustomerMandatory = ?, SalesmanMandatory = ?, "
                                         "POSCustomerMandatory = ?, POSSalesmanMandatory = ?, CommissionScope = ?, "
                                         "SalesmanScope = ?, ModifiedDate = ? WHERE TenantID = ?"),
                          values + QVariantList{gTenantID}, &error, &rows))
        return PolicySaveFailed(error, message);
    // No row touched means the tenant has none yet.
    if (rows == 0
        && !gConn.Execute(QStringLiteral("INSERT INTO tbl_SalesPolicy (CustomerMandatory, SalesmanMandatory, "
                                         "POSCustomerMandatory, POSSalesmanMandatory, CommissionScope, SalesmanScope, "
                                         "ModifiedDate, TenantID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          values + QVariantList{gTenantID}, &error))
        return PolicySaveFailed(error, message);
    if (!mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_SalesPolicy"),
                                    QStringLiteral("UPDATE"), 0, 0,
                                    QStringLiteral("Sales policy saved: commission at %1, salesman at %2")
                                        .arg(PolicyScope(policy.commissionScope), PolicyScope(policy.salesmanScope)),
                                    &error)
        || !tx.Commit())
        return PolicySaveFailed(error, message);
    return true;
}

} // namespace mdlSalesPolicySettings
