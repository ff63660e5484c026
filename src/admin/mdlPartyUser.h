#pragma once
// Portal logins of the current tenant's parties, as the staff look after them: created,
// their password reset, switched on and off. Passwords are never logged or audited.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace mdlPartyUser {

struct PartyLoginRow {
    int id = 0;
    int partyId = 0;   // 0 for a family's login
    QString partyName; // a family's login: "Family " + token + " " + name
    QString username;
    QString roleName; // "-" when the login's role is none or gone
    bool autoReceipt = false;
    bool active = false;
    QDateTime lastLogin; // invalid: never signed in
};

// Every login of the tenant whose party or family exists, newest first; empty on an error.
QList<PartyLoginRow> ListLogins();
// "Name [Code]" of the tenant's active parties by name, with their ids.
QList<std::pair<int, QString>> ActiveParties();
// "Token - Name" of the tenant's Village Care families that are not cancelled, by token.
QList<std::pair<int, QString>> ActiveFamilies();
// The login's user name; nothing when it is gone or has none.
std::optional<QString> LoginName(int partyUserId);
// The party's direct-receipt flag (false for none).
bool PartyAutoReceipt(int partyId);

// 8 characters drawn uniformly from a secure source over "ABCDEFGHJKLMNPQRSTUVWXYZ23456789".
QString GeneratePassword();

// The login, the party's AutoReceipt flag and the audit row together; PARTY_REGISTERED
// follows the commit. The new id, or 0 with the refusal in `message`: without
// PARTYUSER_MANAGE ("Access Denied"), a name under 3 characters, a password
// mdlPartyAuth::PasswordProblem refuses, a name the tenant has, a party or role (other
// than 0) that is not the tenant's, a pooled party (pointed to the family's own login).
int CreateLogin(int partyId, const QString& username, const QString& password, int partyRoleId, bool autoReceipt,
                QString* message);
// A Village Care family's own login (no party, no role) with its audit row, under the same
// right and rules; PARTY_REGISTERED follows the commit. The new id, or 0 with the refusal.
int CreateFamilyLogin(int familyId, const QString& username, const QString& password, QString* message);
// Store a new hash / flip the active flag, with the audit row. False with the refusal in
// `message` ("Party user not found" when the login is gone).
bool ResetPassword(int partyUserId, const QString& password, QString* message);
bool ToggleActive(int partyUserId, QString* message);

} // namespace mdlPartyUser
