#pragma once
// One family or one member of the current tenant, read for the family form.
#include "mdlVCMember.h"

namespace mdlVCFamilyRecord {

struct FamilyRecord {
    mdlVCFamily::Family family;
    QString tokenNo;
    QString status;       // "ACTIVE" when none is stored
    bool isCancelled = false;
};

// False when the tenant has no such family; `error` is set only when it could not be read.
bool LoadFamily(int familyID, FamilyRecord* record, QString* error);
// A member of one of the tenant's families; false as above.
bool LoadMember(int memberID, mdlVCMember::Member* member, QString* error);

} // namespace mdlVCFamilyRecord
