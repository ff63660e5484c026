/*
 * Inserts parties, roles and portal logins straight into their tables, past the checks of the
 * screens, and returns the new IDs so that calls can be chained. A tenantId of 0 means the
 * fixture's tenant.
 */
#pragma once
// A staff user of the fixture's tenant with parties, party roles and portal logins made on demand.
#include "AdminFixture.h"
#include "core/base/PasswordHash.h"
#include <QStringList>

class PortalTest : public AdminFormTest {
protected:
    int AddParty(const QString& name, bool agent = false, int tenantId = 0)
    {
        // The code is the first three letters of the name, so "ACME TRAVEL" gets "ACM".
        // AutoReceipt starts at 0, so a test can see a screen switch it on.
        return Insert("INSERT INTO tbl_Party (TenantID, PartyCode, PartyName, IsActive, IsAgent, AutoReceipt) "
                      "VALUES (?, ?, ?, 1, ?, 0)",
                      {tenantId ? tenantId : tenant, name.left(3), name, agent ? 1 : 0}, "PartyID");
    }
    int AddPartyRole(const QString& name, const QStringList& keys, bool active = true)
    {
        const int id = Insert("INSERT INTO tbl_PartyRole (TenantID, RoleName, IsDefault, IsActive) VALUES (?, ?, 0, ?)",
                              {tenant, name, active ? 1 : 0}, "PartyRoleID");
        // Only allowed keys get a row; a role made with an empty list has none.
        for (const QString& key : keys)
            Exec("INSERT INTO tbl_PartyPermission (TenantID, PartyRoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
                 {tenant, id, key});
        return id;
    }
    // `active` NULL stores no flag.
    int AddLogin(int partyId, const QString& username, const QString& password, const QVariant& roleId = 0,
                 const QVariant& active = 1, int tenantId = 0)
    {
        // The password is stored as a hash, so a sign-in or VerifyPassword works on this row as on
        // a real one.
        return Insert("INSERT INTO tbl_PartyUser (TenantID, PartyID, Username, PasswordHash, PartyRoleID, IsActive) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {tenantId ? tenantId : tenant, partyId, username, HashPassword(password), roleId, active},
                      "PartyUserID");
    }
};
