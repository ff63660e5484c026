#pragma once
// One tenant code, one business: the database keeps tenant codes unique in the form
// sign-in compares them in (trimmed, upper case), with a unique index on that expression.
#include <QString>

namespace mdlTenantCodes {

inline const QString kUniqueIndex = QStringLiteral("UX_Tenant_CodeForm");
// The system audit log's entry for a code the upgrade had to change.
inline const QString kCodeChangedAction = QStringLiteral("TENANT_CODE_CHANGED");

// Makes the unique index when it is missing. A tenant whose code another holds in that
// form first gets the next free code (the first active tenant, else the oldest, keeps
// it), each change written to the system audit log for the system administrator; codes
// stored with blanks around them are trimmed. False when a statement failed.
bool EnsureUniqueTenantCodes();

} // namespace mdlTenantCodes
