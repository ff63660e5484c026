#pragma once
// The account groups of the current tenant: the upper level of its chart of accounts.
// Every operation reports its outcome in a message box.
#include "core/mdlComboData.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlAccountGroup {

// The main types offered, in order.
QStringList MainTypes(); // ASSET, LIABILITY, INCOME, EXPENSE, CAPITAL

struct AccountGroup {
    int id = 0; // 0 = a new group
    QString name;
    QString mainType;
    int parentId = 0; // 0 = top level
    bool isSystem = false;
    bool isActive = true;
};

struct GroupRow {
    int id = 0;
    QString name;
    QString mainType;
    QString parentName;
    bool isSystem = false;
    bool isActive = false;
};

// True when another group of the tenant has exactly this name; an error reads as true.
bool AccountGroupExists(const QString& name, int excludeId, QString* error = nullptr);

// Checks the name, the right (ACCOUNTGROUP_ADD or _EDIT) and the parent, then writes
// the group and its audit row together. True when it was written.
bool SaveAccountGroup(const AccountGroup& group);

// The tenant's groups with their parent's name, by name; a failure is shown.
QList<GroupRow> LoadAccountGroups(const QString& search, const QString& statusFilter);

std::optional<AccountGroup> LoadAccountGroupByID(int id);

// Needs ACCOUNTGROUP_DELETE. Refuses system groups and groups that heads or other groups still
// use; asks first. True when it was deleted.
bool DeleteAccountGroup(int id);

// Adds the default groups and heads the tenant lacks (skipped when it keeps a chart of
// its own); needs ACCOUNTGROUP_ADD and ACCOUNTHEAD_ADD ("Add Permission Denied"). False with
// `error` filled when that failed; nothing is kept then.
bool ImportDefaultChart(QString* error);

// Drop-down lists: every group of the tenant, or the active ones.
mdlComboData::Source AllGroups();
mdlComboData::Source ActiveGroups();

} // namespace mdlAccountGroup
