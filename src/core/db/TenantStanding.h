#pragma once
// A business's session saves only while the business stands: every commit first finds the tenant
// active, so a business the system administrator deleted or switched off while its users were
// signed in takes nothing more, and the user is told why. A staff session's commits also need
// its user to stand (db::UserStanding).
#include <QString>

namespace db::TenantStanding {

// From a sign-in of the tenant's staff (`userId`) or portal users (`userId` 0) until Stop.
void Watch(int tenantId, int userId = 0);
void Stop();

// Why a save of the tenant's session is refused; empty while the tenant stands or cannot be read.
QString Refusal(int tenantId);

} // namespace db::TenantStanding
