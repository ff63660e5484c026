/*
 * Gives storage to the session variables the header declares extern; ClearSession sets the IDs
 * back to 0 and empties the texts.
 */
#include "Session.h"

int gTenantID = 0;
int gUserID = 0;
int gRoleID = 0;
int gBranchID = 0;
QString gLoginScope;
QString gUsername;
int gPartyID = 0;
int gPartyRoleID = 0;
PermissionMap gPermissions;
PermissionMap gActionPermissions;

void ClearSession()
{
    gTenantID = 0;
    gBranchID = 0;
    gUserID = 0;
    gUsername.clear();
    gLoginScope.clear();
    gRoleID = 0;
    gPartyID = 0;
    gPartyRoleID = 0;
    gPermissions.clear();
}
