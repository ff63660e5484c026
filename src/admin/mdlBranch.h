#pragma once
// The branches of the current tenant: its places of business. Every tenant login
// works in one of them.
#include <QList>
#include <QString>
#include <optional>

namespace mdlBranch {

struct BranchEntry {
    int id = 0; // 0: a new branch
    QString name;
    QString address;
    QString phone;
    bool active = true;
};

// Every branch of the current tenant, active or not, in the order the database
// returns them; a read error ends the list without a message.
QList<BranchEntry> ListBranches();
// One branch of the current tenant, or nothing.
std::optional<BranchEntry> LoadBranch(int branchId);

// Adds (BRANCH_ADD) or changes (BRANCH_EDIT) a branch of the current tenant; every
// outcome is told in a message box. True when written.
bool SaveBranch(const BranchEntry& entry);

// Asks, then deletes a branch of the current tenant (BRANCH_DELETE). The branch the
// login works in and the tenant's last active branch are kept. Every outcome is told
// in a message box; true when deleted.
bool DeleteBranch(int branchId);

} // namespace mdlBranch
