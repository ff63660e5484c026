#pragma once
// The family and member drop-down boxes of the calculator screens: a first row that
// stands for none (id 0), the families narrowed by a search text, and F4 in a member box
// choosing the family through the family picker.
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace VCFamilyChoice {

// Refills `family` with `firstRow` and the tenant's families the search keeps, the first
// row selected; a list that cannot be read keeps what was added.
void FillFamilies(QComboBox* family, const QString& firstRow, const QString& search);
// Every change of `search` refills `family` with its trimmed text.
void FollowSearch(QLineEdit* search, QComboBox* family, const QString& firstRow);
// Refills `member` with "-- Select Member --" and the family's active members of at
// least `minimumAge` (0: any), the first row selected.
void FillMembers(QComboBox* member, int familyId, int minimumAge);
// F4 in a member box: the family picker chooses the family in `family` (which refills
// `member` through its own handler), then its head, or its first member listed, is selected.
void PickMemberByFamily(QComboBox* family, QComboBox* member);

// The keys of the family box (F4: the family picker) and of the member box when given
// (F4: PickMemberByFamily); Enter in either moves to the next field of `form`.
void InstallPickerKeys(QWidget* form, QComboBox* family, QComboBox* member = nullptr);

} // namespace VCFamilyChoice
