/*
 * Each getter runs its own one-column read of the tenant's row with the lowest PolicyID and turns
 * a null into a default: false for a flag, "INVOICE" for the scope. No value is kept between
 * calls.
 */
#include "mdlSalesPolicy.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlSalesPolicy {

namespace {

QVariant PolicyValue(const QString& column)
{
    return ExecScalar(PolicyRowSql(column), {gTenantID});
}

bool PolicyFlag(const char* column)
{
    return FlagOf(PolicyValue(QString::fromLatin1(column)));
}

} // namespace

QString PolicyRowSql(const QString& columns)
{
    // `columns` goes into the SQL text as it stands, so pass fixed column names only; the tenant
    // stays a bound parameter.
    return QStringLiteral("SELECT %1 FROM tbl_SalesPolicy WHERE TenantID = ? ORDER BY PolicyID LIMIT 1").arg(columns);
}

bool FlagOf(const QVariant& stored)
{
    return !stored.isNull() && stored.toInt() != 0;
}

bool IsCustomerMandatory() { return PolicyFlag("CustomerMandatory"); }
bool IsSalesmanMandatory() { return PolicyFlag("SalesmanMandatory"); }
bool IsPOSCustomerMandatory() { return PolicyFlag("POSCustomerMandatory"); }
bool IsPOSSalesmanMandatory() { return PolicyFlag("POSSalesmanMandatory"); }

QString GetCommissionScope()
{
    return CommissionScopeOf(PolicyValue(QStringLiteral("CommissionScope")));
}

QString CommissionScopeOf(const QVariant& stored)
{
    return stored.isNull() ? QStringLiteral("INVOICE") : stored.toString();
}

} // namespace mdlSalesPolicy
