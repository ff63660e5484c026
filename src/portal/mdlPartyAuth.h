#pragma once
// Sign-in of party (customer, supplier, agent) users of a tenant, their permission
// dictionary and the rules every party login and password follows.
#include <QString>
#include <QStringList>

namespace mdlPartyAuth {

// `tenantCode` trimmed and upper-cased, `username` trimmed, `password` as typed.
// True when the session was filled for the party user (scope PARTY, branch 0). Every
// refusal gives one text and takes as long, and leaves the session as it was. Shows nothing.
bool PartyLogin(const QString& tenantCode, const QString& username, const QString& password, QString* message);
// The refusal of an unknown name or a wrong password, as against a database error.
const QString& CredentialRefusal();

// Replaces gPermissions with the keys the role allows in gTenantID (a role of 0: the
// dashboard, statement and profile keys; an inactive role: none). Errors end it silently.
void LoadPartyPermissions(int partyRoleId);

// Keys a party session may ever be granted: those the portal screens test, the
// PARTY_PORTAL_ keys and LOGOUT_ACTION. Case counts.
bool IsPortalKey(const QString& actionKey);

// Is the signed-in party user allowed `actionKey` now? Read from the database at each
// test, so a withdrawn key, an inactive role and a deactivated or deleted login count
// at once. Anything outside the portal keys is refused; LOGOUT_ACTION is every portal
// session's, a family's too.
bool IsPartyActionAllowed(const QString& actionKey);

// Empty when `password` may be a party password, else the refusal.
QString PasswordProblem(const QString& password);

// Empty when the tenant's party may have a login; else why not. A party Village Care
// pools many families' or donors' rows on (its collections, a donation or relief
// campaign) takes none: whoever signed in on it would read everyone's rows.
QString PooledPartyRefusal(int tenantId, int partyId);

// The family the signed-in portal login belongs to; 0 for a party's login or no portal session.
int SignedInFamily();
// What a family's login may open: its dashboard, statement and transactions.
const QStringList& FamilyLoginKeys();

} // namespace mdlPartyAuth
