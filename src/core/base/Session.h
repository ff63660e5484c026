#pragma once
// Process-wide session state, filled by sign-in and cleared by logout.
#include <QHash>
#include <QString>

// Keys are upper-cased so lookups ignore case.
using PermissionMap = QHash<QString, bool>;

extern int gTenantID;
extern int gUserID;
extern int gRoleID;
extern int gBranchID;
extern QString gLoginScope; // "TENANT", "SUPER" or "PARTY"
extern QString gUsername;
extern int gPartyID;
extern int gPartyRoleID;
extern PermissionMap gPermissions;
extern PermissionMap gActionPermissions;

inline const QString kAppVersion = QStringLiteral("5.24.77");
inline const QString kSchemaVersion = QStringLiteral("5.24.9");
inline const QString kSeedVersion = QStringLiteral("5.24.1");

void ClearSession();
