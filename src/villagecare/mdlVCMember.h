#pragma once
// The members of the registered families: add and edit (with the duplicate NIC
// question), the head of a family, removal and the move to another family.
#include "mdlVCFamily.h"
#include "mdlVCWrite.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlVCMember {

using mdlVCFamily::AskYesNo;

// Members carry no tenant: the condition (one value, the tenant) that a member row, its
// FamilyID unqualified, belongs to one of the tenant's families.
inline const QString kMemberOfTenant =
    QStringLiteral("FamilyID IN (SELECT f.FamilyID FROM tbl_VC_Family f WHERE f.TenantID = ?)");

struct Member {
    int memberID = 0; // 0: add
    int familyID = 0;
    QString fullName;
    QString nickName;
    QString gender;
    QDate dob; // invalid: none
    QString nic;
    QString birthCertNo;
    QString relationToHead;
    bool isHead = false;
    QString occupation;
    QString phoneNo;
    QString notes;
};

// Operations fill `message` with what the form shows (a refusal, or the operation's
// label, " Error: " and the error); each is one transaction with its audit row. A member
// is the current tenant's through its family.

// The earliest date of birth the register takes.
inline const QDate kEarliestBirth{1900, 1, 1};
// Why a date of birth cannot be a member's ("Date of birth 01/01/2030 is in the future."),
// or "" for none (an invalid date: no date of birth) or a good one.
QString BirthDateProblem(const QDate& dob, const QDate& today);

// Adds or edits a member; `newID` is set on success. A NIC used by another active member
// of the tenant is put to the user through `ask` ("Duplicate NIC"). A member saved as head
// becomes the family's only head; the head saved without the flag leaves the family
// without a head.
bool SaveMember(const Member& member, int* newID, const AskYesNo& ask, QString* message);
// Makes a member of the family its head.
bool SetFamilyHead(int familyID, int memberID, QString* message);
// Deactivates the member (not head any more), with the date of death when deceased.
bool RemoveMember(int memberID, const QString& reason, bool isDeceased, const QDate& deceasedDate, QString* message);
// The same as a step of `op`, with its audit row.
void RemoveWithin(mdlVCWrite::Operation& op, int memberID, const QString& reason, bool isDeceased,
                  const QDate& deceasedDate);
// Moves the member to another active family of the tenant with a transfer row; a head
// loses the role. `newID` receives the transfer's id.
bool TransferMember(int memberID, int toFamilyID, const QDate& transferDate, const QString& reason, int* newID,
                    QString* message);

struct MemberGridRow {
    int memberID = 0;
    QString fullName;
    QString gender;
    QDate dob;
    QString relationToHead;
    QString nic;
    QString birthCertNo;
    QString occupation;
    bool isHead = false;
    bool isActive = false;
};

// The members of one of the tenant's families, the head first, then by id; active ones
// only unless `showInactive`.
bool LoadFamilyMembers(int familyID, bool showInactive, QList<MemberGridRow>* rows, QString* error);

// Completed years on `today`; 0 for a birth date in the future.
int CalculateAge(const QDate& birthDate, const QDate& today = QDate::currentDate());

// Active members of one of the tenant's families; 0 for 0 or on error.
int GetActiveMemberCount(int familyID);

} // namespace mdlVCMember
