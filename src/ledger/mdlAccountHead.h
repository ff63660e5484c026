#pragma once
// The account heads of the current tenant: the accounts ledger rows are posted to.
// Every operation reports its outcome in a message box. The opening amount stored on
// a head is never posted.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlAccountHead {

struct AccountHead {
    int id = 0; // 0 = a new head
    QString name;
    int groupId = 0;
    Currency openingBalance;
    QString openingType; // "DR" or "CR"
    bool isSystem = false;
    bool isActive = true;
};

struct HeadRow {
    int id = 0;
    QString name;
    QString groupName;
    Currency openingBalance;
    QString openingType;
    bool isSystem = false;
    bool isActive = false;
};

// True when another head of the tenant has exactly this name; an error reads as true.
bool AccountHeadExists(const QString& name, int excludeId, QString* error = nullptr);

// Checks the name, the right (ACCOUNTHEAD_ADD or _EDIT), the group and the side, then
// writes the head and its audit row together. True when it was written.
bool SaveAccountHead(const AccountHead& head);

// The tenant's heads with their group's name, by name; a failure is shown.
QList<HeadRow> LoadAccountHeads(const QString& search, const QString& statusFilter);

std::optional<AccountHead> LoadAccountHeadByID(int id);

// Needs ACCOUNTHEAD_DELETE. Refuses system heads and heads that ledger rows, parties or
// payment methods still use; asks first. True when it was deleted.
bool DeleteAccountHead(int id);

} // namespace mdlAccountHead
