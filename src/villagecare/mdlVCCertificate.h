#pragma once
// The certificate register: marriage, death, birth and character certificates of a
// family's members, each with a serial of its type and year, its audit row and a notice
// to the family by SMS after the issue is stored.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "villagecare/mdlVCFamily.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlVCCertificate {

inline const QString kIssueKey = QStringLiteral("VCCERT_ISSUE");
inline const QString kVoidKey = QStringLiteral("VCCERT_VOID");

// "M-2026-0001": the type's letter (X for a type of no letter), the year and a counter of
// at least four digits.
QString FormatSerial(const QString& certType, int year, qint64 counter);
// The serial the next certificate of the type gets today; reads only.
QString NextCertificateSerial(const QString& certType);

struct NewCertificate {
    QString certType;
    int familyId = 0;
    int memberId = 0;
    int lifeEventId = 0; // 0: an independent issue
    QString requestedBy;
    QString purpose;
    QDate validUntil; // invalid: none
    Currency fee;
    int methodId = 0; // the cash or bank the fee is taken into; 0: the tenant's cash method
    QDate feeDate;    // of the fee's receipt; invalid: today
    QString notes;
};

// Stores the certificate with its serial, its audit row and a receipt of its fee (to
// "Certificate Fee Income", on the fee's date) in one transaction; a linked event must be the tenant's,
// and a death certificate links the recorded death of its member. Then it sends the
// notice (a dispatch mode of ASK asks through `ask`). The new id (`message` then holds what
// of the notice could not be sent, empty when all went), or 0 with `message`; a
// family or member (0: none) that is not the tenant's is "Family not found." or "Member not found.".
int IssueCertificate(const NewCertificate& cert, const mdlVCFamily::AskYesNo& ask, QString* message);
// The certificate alone (no receipt), on another workstation's connection for its login.
int IssueCertificate(db::Connection& conn, const mdlAuditLog::Author& author, const NewCertificate& cert,
                     QString* message);

// Voids the tenant's issued certificate (a reason is required): its status VOIDED with the
// reason, its fee's receipts cancelled (their ledger rows removed) and its audit row, in one
// transaction. Its serial stays taken. False with `message`.
bool VoidCertificate(int certId, const QString& reason, QString* message);

// Who the notice of a stored certificate goes to: the requester (else the family's name)
// at the family's contact number; empty phone: no SMS.
struct Notice {
    QString recipientName;
    QString phone;
    QString serialNo;
};
Notice CertificateNotice(int certId);

struct IssuedRow {
    int certId = 0;
    QString serialNo;
    QString certType;
    QString familyToken;
    QString memberName;
    QString requestedBy;
    QString purpose;
    QDate issueDate;
    QString status;
};
// The tenant's 100 latest certificates, the newest first.
bool LoadIssuedCertificates(QList<IssuedRow>* rows, QString* error);

// The family's life events of the type, the newest first, as "TYPE | date | member";
// none for no family or a character certificate.
bool LoadLifeEventChoices(int familyId, const QString& certType, mdlComboData::Items* items);

// The members a certificate of the type can be for: those whose death the family's events
// record for a death certificate, the living members otherwise (head first).
bool LoadCertificateMembers(int familyId, const QString& certType, mdlComboData::Items* items);
// The member of the tenant's life event; 0 when there is none.
int LifeEventMember(int eventId);

// The print document type of a certificate type code ("" for none of the four).
QString PrintDocType(const QString& certType);
// The stored type of the tenant's certificate; "" when there is none.
QString StoredCertType(int certId);

} // namespace mdlVCCertificate
