#pragma once
// Finding one of the current tenant's families by typed text: the family picker and the
// destination list of a member transfer. Both run at every keystroke.
#include <QList>
#include <QString>

namespace mdlVCFamilySearch {

struct FamilyHit {
    int familyID = 0;
    QString tokenNo;
    QString familyName;
    QString headName; // the head member's full name; "" without a head
    QString contactNo;
    QString status;   // as stored
};

inline constexpr int kPickerLimit = 200;
inline constexpr int kDestinationLimit = 500;

// At most kPickerLimit families by token whose token, name, contact or second contact,
// or the full name or nickname of any member (active or not), contains `text` (every
// family when blank; % and _ work as wildcards). `activeOnly`: status ACTIVE or none, not
// cancelled. False with `error` set when they cannot be read.
bool SearchFamilies(const QString& text, bool activeOnly, QList<FamilyHit>* rows, QString* error);

// Families a member can move to: at most kDestinationLimit by token, not cancelled, ACTIVE,
// RELOCATED or SUSPENDED, other than `excludeFamilyID`, token or name containing `text`.
bool DestinationFamilies(int excludeFamilyID, const QString& text, QList<FamilyHit>* rows, QString* error);

} // namespace mdlVCFamilySearch
