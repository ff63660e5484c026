#pragma once
// The family and member drop-down boxes of the calculator screens: a first row that
// stands for none (id 0), the families narrowed by a search text, and F4 in a member box
// choosing the family through the family picker.
#include "core/mdlComboData.h"
#include "villagecare/mdlVCChoices.h"
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace VCFamilyChoice {

// Refills `combo` with `firstRow` (id 0) and the items, the first row selected; with an
// empty `firstRow` only the items, none selected.
void FillItems(QComboBox* combo, const QString& firstRow, const mdlComboData::Items& items);
// Refills `family` with `firstRow` and at most `limit` of the tenant's families the search
// keeps (by contact number too when `searchContact`), the first row selected; a list that
// cannot be read keeps what was added.
void FillFamilies(QComboBox* family, const QString& firstRow, const QString& search,
                  int limit = mdlVCChoices::kFamilyChoiceLimit, bool searchContact = false);
// Every change of `search` refills `family` with its trimmed text.
void FollowSearch(QLineEdit* search, QComboBox* family, const QString& firstRow,
                  int limit = mdlVCChoices::kFamilyChoiceLimit, bool searchContact = false);
// Refills `member` with "-- Select Member --" and the family's active members of at
// least `minimumAge` (0: any), the first row selected.
void FillMembers(QComboBox* member, int familyId, int minimumAge);
// Refills `member` with "-- Select Member --" and the given members, the first row selected.
void FillMemberItems(QComboBox* member, const mdlComboData::Items& items);
// F4 in a member box: the family picker chooses the family in `family` (which refills
// `member` through its own handler), then its head, or its first member listed, is selected.
void PickMemberByFamily(QComboBox* family, QComboBox* member);
// F4 in a list of the tenant's members (items carry member ids): the family picker chooses
// a family, then its head, or its first active member, is selected. A family with no
// member in the list is reported and the selection stays.
void PickFamilyMember(QComboBox* member);

// The keys of the family box (F4: the family picker) and of the member box when given
// (F4: PickMemberByFamily); Enter in either moves to the next field of `form`.
void InstallPickerKeys(QWidget* form, QComboBox* family, QComboBox* member = nullptr);
// The keys of a list of the tenant's members: F4 PickFamilyMember, Enter to the next field.
void InstallMemberListKeys(QWidget* form, QComboBox* member);

} // namespace VCFamilyChoice
