#pragma once
// Shared by the tenant tests: the administration fixture (a tenant with a role, a
// branch and a signed-in user) plus tenants filled with data and modal boxes driven
// while a dialog runs.
#include "AdminFixture.h"
#include <functional>

class TenantTest : public AdminFormTest {
public:
    // A tenant row with its own code, name and active flag (NULL when `active` < 0).
    int AddTenantRow(const QString& code, const QString& name, int active = 1);
    int AddParty(const QString& name, int tenantId, const QString& email = {}, const QString& phone = {});
    int AddPartyUser(const QString& username, int partyId, int tenantId,
                     const QString& passwordHash = QStringLiteral("x"));
    // An SMTP gateway of the tenant to a server on the loopback (no login, plain link).
    static int AddMailGateway(int tenantId, int port);
    // One or more rows of the tenant in each table a permanent deletion clears.
    void FillTenantData(int tenantId);
    // Rows of the tenant in `table` (its TenantID column).
    static int TenantRows(const char* table, int tenantId);

    // Runs `inside` on the modal dialog that `open` shows, once it is up.
    static void WhileModal(const std::function<void()>& open, const std::function<void(QWidget* dialog)>& inside);
};
