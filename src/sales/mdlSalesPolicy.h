#pragma once
// The tenant's sales policy: which documents must name a customer or a salesman, and whether
// commission is earned on the invoice total or per line.
#include <QString>
#include <QVariant>

namespace mdlSalesPolicy {

// Each flag of the tenant's first policy row; false without a row or when the read failed.
bool IsCustomerMandatory();
bool IsSalesmanMandatory();
bool IsPOSCustomerMandatory();
bool IsPOSSalesmanMandatory();
// The read of the tenant's first policy row: `columns` of it, the tenant its one parameter. A
// document's own read takes the row beside what else it needs.
QString PolicyRowSql(const QString& columns);
// The flag read so: false when blank.
bool FlagOf(const QVariant& stored);
// As stored; "INVOICE" without a row, for a blank value or when the read failed.
QString GetCommissionScope();
// A stored scope as it counts: "INVOICE" when blank.
QString CommissionScopeOf(const QVariant& stored);

} // namespace mdlSalesPolicy
