#pragma once
// The family and member lists the calculator screens choose from.
#include "core/mdlComboData.h"
#include <QDate>
#include <QString>

namespace mdlVCChoices {

inline constexpr int kFamilyChoiceLimit = 200;

// At most `limit` families of the tenant that are not cancelled, by token, as
// "token - name"; a search text keeps those whose token or name (or contact number, when
// `searchContact`) holds it.
bool LoadFamilyChoices(const QString& search, mdlComboData::Items* items, int limit = kFamilyChoiceLimit,
                       bool searchContact = false);

// The active members of one of the tenant's families, the head first, as "name (relation)";
// with `minimumAge` above 0 only those of that age by the calendar year of `today` or of no
// known birth date.
bool LoadMemberChoices(int familyId, int minimumAge, mdlComboData::Items* items,
                       const QDate& today = QDate::currentDate());

// The members whose death the family's life events record, as "name (relation)".
bool LoadRecordedDeathChoices(int familyId, mdlComboData::Items* items);

// Every active member of the tenant's families by name, as "name [ID:id]", or
// "name - family name [ID:id]" when `withFamilyName`.
bool LoadTenantMembers(bool withFamilyName, mdlComboData::Items* items);

// The head of one of the tenant's families while active, else its first active member by
// name; 0 when it has none.
int HeadOrFirstMember(int familyId);

// The name of one of the tenant's families; "" for none.
QString FamilyName(int familyId);

} // namespace mdlVCChoices
