#pragma once
// Sign-in of party (customer, supplier, agent) users of a tenant.
#include <QString>

namespace mdlPartyAuth {
// `tenantCode` trimmed and upper-cased, `username` trimmed, `password` as typed.
// True when the session was filled for the party user; otherwise false with the
// refusal text in `message`. Shows nothing.
bool PartyLogin(const QString& tenantCode, const QString& username, const QString& password, QString* message);
}
