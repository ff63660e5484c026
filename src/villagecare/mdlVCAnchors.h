#pragma once
// The system account heads and parties the Village Care money streams post through: a
// head of the stream's own in an account group of the right nature, and a party whose
// ledger account is that head, so a receipt or payment made out to the party lands on it.
#include "villagecare/mdlVCWrite.h"
#include <QString>

namespace mdlVCAnchors {

// Two workstations making anchors at once take turns on the tenant's row; SQLite's write
// transaction already begins immediately.
bool LockTenant(mdlVCWrite::Operation& op);

// The tenant's lowest-id group of `groupType`; one named `groupName` is made when it has none.
int EnsureGroup(mdlVCWrite::Operation& op, const QString& groupType, const QString& groupName);

// A system head (opening 0 of `openingType`, active) in `groupId`; 0 on failure.
int InsertHead(mdlVCWrite::Operation& op, int groupId, const QString& name, const QString& code,
               const QString& openingType);

// A system party of the current branch whose ledger account is `headId`; 0 on failure.
int InsertParty(mdlVCWrite::Operation& op, const QString& name, int headId);

// Points the tenant's party `partyId` at `headId` when it points elsewhere.
bool LinkParty(mdlVCWrite::Operation& op, int partyId, int headId);

// `first` or the next code no head of the tenant uses.
QString FreeCode(mdlVCWrite::Operation& op, int first);

// A system head found by its name, or made in the tenant's first group of the nature
// (`groupName` when it has none) with FreeCode(first); 0 on failure.
struct HeadSpec {
    QString name;
    QString groupType;
    QString groupName;
    int firstCode = 0;
    QString openingType;
};
int EnsureHead(mdlVCWrite::Operation& op, const HeadSpec& head);

// The tenant's party of that name pointed at `headId`, made when missing; 0 on failure.
int EnsureParty(mdlVCWrite::Operation& op, const QString& name, int headId);

} // namespace mdlVCAnchors
