#pragma once
// The current tenant's party roles: named sets of portal rights that party logins carry.
#include <QList>
#include <QString>

namespace mdlPartyRole {

struct PartyRole {
    int id = 0;
    QString name;
    bool isDefault = false; // recorded and shown; nothing else reads it
    bool active = false;
    int users = 0;          // logins holding the role, active or not
};

// Every role of the tenant by name; empty when they cannot be read.
QList<PartyRole> ListRoles();
// The active roles by name (users not counted).
QList<PartyRole> ActiveRoles();

// Inserts (id 0) or overwrites the role; the name is stored as given. False with the
// refusal in `message`: "Enter role name", "Access Denied", "Party role not found" or
// the database's error.
bool SaveRole(int id, const QString& name, bool isDefault, bool active, QString* message);

} // namespace mdlPartyRole
