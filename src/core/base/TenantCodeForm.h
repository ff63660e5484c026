#pragma once
// The one form in which a tenant code is compared: trimmed and in upper case, as sign-in
// reads what is typed. The database keeps codes unique in this form (UX_Tenant_CodeForm).
#include <QString>

inline QString TenantCodeForm(const QString& code)
{
    return code.trimmed().toUpper();
}

// The same form of the stored column, for SQL; the unique index is on this expression.
inline const QString kTenantCodeFormSql = QStringLiteral("UPPER(TRIM(TenantCode))");
