#pragma once
// What both roads to a new tenant write (the register of the system administrator and
// the self sign-up): the tenant row with its first branch, administrator role, that
// role's rights and the administrator user. Everything here runs inside the caller's
// transaction, so a failure leaves no part of the tenant behind.
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace mdlTenantCreate {

// Whether a catalogue key without an active flag counts as active.
enum class UnflaggedKeys { Skip, Grant };

// Replaces the role's action rights by every active key of the catalogue except the
// installation's keys. False with `error` when a statement failed.
bool GrantTenantKeys(int tenantId, int roleId, UnflaggedKeys unflagged, QString* error);

struct StarterSet {
    QVariantMap tenant; // tbl_Tenant columns
    QVariantMap branch; // tbl_Branch columns besides TenantID
    QString roleName;
    UnflaggedKeys unflagged = UnflaggedKeys::Skip;
    QVariantMap user; // tbl_User columns besides TenantID and RoleID
    bool linkUserToBranch = false;
};

struct StarterIds {
    int tenant = 0;
    int branch = 0;
    int role = 0;
    int user = 0;
};

// Texts longer than their column are refused before anything is written, in words: "The
// company name is longer than 200 characters.".
QString CheckWidths(const StarterSet& set);

// Inserts the tenant, its branch, its role with its rights and its user, in this
// order. False with `error` at the first failed statement.
bool InsertStarterSet(const StarterSet& set, StarterIds* ids, QString* error);

} // namespace mdlTenantCreate
