#pragma once
// The family register: families registered under token numbers, edited, given a
// status, cancelled and listed.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace mdlVCFamily {

// A question the caller puts to the user (title, text): true for Yes.
using AskYesNo = std::function<bool(const QString& title, const QString& question)>;

// The status codes a family can have; a cancelled family is also "DISSOLVED".
const QStringList& StatusCodes();

struct Family {
    int familyID = 0; // 0: register a new family
    QString familyName;
    int areaID = 0;
    int streetID = 0; // 0 or less: none
    QString addressLine;
    QString contactNo;
    QString altContactNo;
    Currency monthlyCharge;
    bool isExempt = false;
    QString exemptReason;
    int parentTokenID = 0; // written at registration only; 0 or less: none
    QDate registeredDate;  // written at registration only
    QString notes;
};

// Operations fill `message` with what the form shows (a refusal, or the operation's
// label, " Error: " and the error); each is one transaction with its audit row.

// The next token of the tenant's VC_TOKEN series of the login branch; "" when the draw
// failed (`error` set). Inside a transaction the number is given back on rollback.
QString GenerateTokenNo(QString* error);

// Registers (token drawn from the series) or edits a family; `newID` is set on success.
// An edit keeps the token, parent, registration date, status and cancellation. A new
// family whose name another family of the tenant bears with the same phone or address is
// put to the user through `ask` ("Household Registered"), naming that family; without an
// `ask`, or answered No, it is refused.
bool SaveFamily(const Family& family, int* newID, QString* message, const AskYesNo& ask = {});
// Dissolves the family and deactivates its members. Open monthly charges are put to the
// user through `ask` ("Open Charges") first; No changes nothing.
bool CancelFamily(int familyID, const QString& reason, const AskYesNo& ask, QString* message);
// True when the family has that status now (an unchanged status writes nothing).
bool ChangeFamilyStatus(int familyID, const QString& newStatus, const QString& reason, QString* message);

struct FamilyListRow {
    int familyID = 0;
    QString tokenNo;
    QString familyName;
    QString areaName;
    QString streetName;
    QString addressLine;
    QString contactNo;
    Currency monthlyCharge;
    int memberCount = 0;  // active members
    QString status;       // "CANCELLED" for a cancelled family
};

inline constexpr int kFamilyListLimit = 1000;

// The tenant's families by token, at most kFamilyListLimit. Area, street 0: any;
// status "", "ALL": any, "CANCELLED": the cancelled ones, else that status among the
// others; the search text is looked for in token, name, contact, address and in the
// name and NIC of any member. False with `error` set when they cannot be read.
bool LoadFamilyList(int areaID, int streetID, const QString& statusFilter, const QString& searchText,
                    QList<FamilyListRow>* rows, QString* error);

// The token of one of the tenant's families; "" for 0, none or an error. Shows nothing.
QString GetFamilyTokenNo(int familyID);

} // namespace mdlVCFamily
