#pragma once
// What the accounting audit trail reads beside the audit log itself: its filter lists
// and how an entry is marked by its action.
#include "core/mdlComboData.h"
#include <QString>
#include <QStringList>

namespace mdlAuditTrail {

// The newest entries shown at most.
inline constexpr int kTrailLimit = 1000;

// The tables the trail can be narrowed to, in the order offered.
const QStringList& TableChoices();

// Every user of the current tenant, active or not, by user name.
mdlComboData::Source TenantUsers();

// The marking of an entry by its action, compared in capitals.
enum class ActionTone {
    Normal,
    Removal,  // DELETE, CANCEL, VOID
    Creation, // INSERT, CREATE
    Change,   // UPDATE, MODIFY
};
ActionTone ToneOf(const QString& action);

} // namespace mdlAuditTrail
