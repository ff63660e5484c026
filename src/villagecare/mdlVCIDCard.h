#pragma once
// Member ID cards of a family: the members a print may hold, and the pages of cards
// handed to the document window.
#include <QDate>
#include <QList>
#include <QString>

namespace mdlVCIDCard {

inline const QString kPrintKey = QStringLiteral("VCIDCARD_PRINT");

struct CardMember {
    int memberId = 0;
    QString fullName;
    QString relation;
    QString gender;
    QDate dob;
    QString nic;
    QString phone;
    bool hasPhoto = false;
};
// The active members of the tenant's family, the head first; with `adultsOnly` the ones
// the whole-family print keeps.
bool LoadCardMembers(int familyId, bool adultsOnly, QList<CardMember>* rows, QString* error);

// One page of the members' cards, in the given order; false with `message` when none is
// given, the card template is missing or the page cannot be shown.
bool PrintMemberCards(const QList<int>& memberIds, QString* message);
// The page of the family's cards, or the page that says why there are none.
bool PrintFamilyCards(int familyId, bool adultsOnly, QString* message);

} // namespace mdlVCIDCard
