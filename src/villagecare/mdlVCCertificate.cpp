/*
 * Issues, numbers, voids and looks up the certificates of a tenant. An issue checks the linked ids
 * and life event, draws a serial from a counter per type and year, and writes the certificate with
 * its audit row in one transaction; the session overload also posts the fee there and sends the
 * notice after the commit. Voiding reverses this in one transaction: it cancels the fee's
 * receipts, removes its ledger rows and marks the certificate. Receipt events are raised only once
 * a commit has succeeded. The remaining functions read lists, choices and single values for the
 * callers.
 */
#include "mdlVCCertificate.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "mdlVCDispatch.h"
#include "mdlVCWrite.h"
#include "ledger/mdlLedger.h"
#include "receipts/mdlMoneyDoc.h"
#include "schema/mdlVcCertificateTables.h"
#include "villagecare/mdlVCBookEntry.h"
#include "villagecare/mdlVCChoices.h"
#include <QLocale>
#include <algorithm>
#include <optional>

namespace mdlVCCertificate {

namespace {

const QString kCertTable = QStringLiteral("tbl_VC_Certificate");
const QString kCharacter = QStringLiteral("CHARACTER");
const QString kDeath = QStringLiteral("DEATH");
const QString kVoided = QStringLiteral("VOIDED");
constexpr int kIssuedListLimit = 100;

// The type may come in any case. An unknown one gets X, so a serial can still be formed.
QString SerialLetter(const QString& certType)
{
    static const QHash<QString, QString> letters{{QStringLiteral("MARRIAGE"), QStringLiteral("M")},
                                                 {kDeath, QStringLiteral("D")},
                                                 {QStringLiteral("BIRTH"), QStringLiteral("B")},
                                                 {kCharacter, QStringLiteral("C")}};
    return letters.value(certType.toUpper(), QStringLiteral("X"));
}

// Gives "M-2024-" for a marriage in 2024. HighestStoredCounter cuts serials at the length of this
// text, so a change of format here also changes which stored serials it can read.
QString SerialPrefix(const QString& certType, int year)
{
    return SerialLetter(certType) + QStringLiteral("-%1-").arg(year, 4, 10, QLatin1Char('0'));
}

// The highest counter stored for the type and year; a counter row starts from it, so no
// serial issued before the counter existed is given again.
std::optional<qint64> HighestStoredCounter(db::Connection& conn, int tenantId, const QString& certType, int year,
                                           QString* error)
{
    const QString prefix = SerialPrefix(certType, year);
    auto rs = conn.Query(QStringLiteral("SELECT SerialNo FROM tbl_VC_Certificate "
                                        "WHERE TenantID = ? AND CertType = ? AND SerialNo LIKE ?"),
                         {tenantId, certType, prefix + QLatin1Char('%')}, error);
    // No value means the query failed. A type and year without certificates gives 0 instead.
    if (!rs)
        return std::nullopt;
    qint64 highest = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        bool ok = false;
        // The counters are compared as numbers, because as text "10000" sorts before "9999". From
        // "M-2024-0012" the seven characters of the prefix are cut and "0012" reads as 12.
        const qint64 counter = rs->Text(QStringLiteral("SerialNo")).mid(prefix.size()).toLongLong(&ok);
        // A serial whose tail is not a plain number, such as "0012A", is passed over.
        if (ok)
            highest = std::max(highest, counter);
    }
    return highest;
}

// Raising the counter and reading it back is one statement inside the issue's
// transaction, so two workstations never draw the same serial.
QString DrawSerial(mdlVCWrite::Operation& op, db::Connection& conn, int tenantId, const QString& certType)
{
    // The year is read once, so the counter row and the printed serial cannot fall on different
    // sides of New Year.
    const int year = QDate::currentDate().year();
    const QVariantList key{tenantId, certType, year};
    const QString where = QStringLiteral(" WHERE TenantID = ? AND CertType = ? AND CertYear = ?");
    const bool counted =
        op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_CertCounter") + where, key, 0).toInt() > 0;
    // The count falls back to 0, so op.Ok() is needed to tell a failed query from a counter that
    // is not there yet.
    if (op.Ok() && !counted) {
        QString error;
        const std::optional<qint64> highest = HighestStoredCounter(conn, tenantId, certType, year, &error);
        if (!highest)
            op.Fail(error);
        // Another workstation may add the row between the count and this insert; DO NOTHING then
        // leaves its row in place and the update below counts on from it. With 12 as the highest
        // stored number the row starts at 12 and the update returns 13, which gives "M-2024-0013".
        op.Exec(QStringLiteral("INSERT INTO tbl_VC_CertCounter (TenantID, CertType, CertYear, LastNumber) "
                               "VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                {tenantId, certType, year, highest.value_or(0)});
    }
    // The raise belongs to the issue's transaction, so an issue that is rolled back gives its
    // number back.
    auto drawn = op.Query(
        QStringLiteral("UPDATE tbl_VC_CertCounter SET LastNumber = LastNumber + 1") + where
            + QStringLiteral(" RETURNING LastNumber"),
        key);
    if (!drawn)
        return {};
    // Without a counter row there is no number, and the operation is failed so that no certificate
    // is written with an empty serial.
    if (drawn->Eof()) {
        op.Fail(QStringLiteral("the certificate serial could not be drawn."));
        return {};
    }
    return FormatSerial(certType, year, drawn->Int64(QStringLiteral("LastNumber")));
}

// Builds the audit text. The token is a help to the reader only: without a family, or when the
// lookup finds nothing, it stays empty and the description is still returned.
QString IssueDescription(db::Connection& conn, int tenantId, const NewCertificate& cert, const QString& serial)
{
    QString token;
    if (cert.familyId > 0) {
        auto rs = conn.Query(QStringLiteral("SELECT TokenNo FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                             {cert.familyId, tenantId});
        if (rs && !rs->Eof())
            token = rs->Text(QStringLiteral("TokenNo"));
    }
    return QStringLiteral("[VC Certificate] ") + cert.certType + QLatin1Char(' ') + serial
           + QStringLiteral(" | Family: ") + token + QStringLiteral(" | Purpose: ") + cert.purpose;
}

// What of the notice could not be sent, for the screen to tell.
QString SendNotice(int certId, const NewCertificate& cert, const mdlVCFamily::AskYesNo& ask)
{
    // The recipient, phone and serial are read back from the stored certificate, so this must run
    // after the row exists; type and purpose come from the request.
    const Notice notice = CertificateNotice(certId);
    mdlNotifyPlaceholders::PlaceholderList values;
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("PartyName"), notice.recipientName);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("CertType"), cert.certType);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("SerialNo"), notice.serialNo);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("Purpose"), cert.purpose);
    return mdlVCDispatch::DispatchVCNotification(kIssueKey, certId, notice.recipientName, notice.phone, {}, values, ask);
}

} // namespace

// Four digits are the least, not the limit: 7 gives "0007", while 12345 keeps all its digits.
QString FormatSerial(const QString& certType, int year, qint64 counter)
{
    return SerialPrefix(certType, year) + QString::number(counter).rightJustified(4, QLatin1Char('0'));
}

// A preview that reserves nothing; another issue may take the number first, and the binding serial
// comes from DrawSerial.
QString NextCertificateSerial(const QString& certType)
{
    const int year = QDate::currentDate().year();
    auto rs = gConn.Query(QStringLiteral("SELECT LastNumber FROM tbl_VC_CertCounter "
                                         "WHERE TenantID = ? AND CertType = ? AND CertYear = ?"),
                          {gTenantID, certType, year});
    // Without a counter row the highest stored serial is used, the same start DrawSerial would
    // give a new counter. If that cannot be read either, the preview shows number 1.
    const qint64 last = rs && !rs->Eof() ? rs->Int64(QStringLiteral("LastNumber"))
                                         : HighestStoredCounter(gConn, gTenantID, certType, year, nullptr).value_or(0);
    return FormatSerial(certType, year, last + 1);
}

namespace {

// 0 is none; any other id must be the tenant's.
QString ForeignRows(db::Connection& conn, const mdlAuditLog::Author& author, const NewCertificate& cert)
{
    // Each entry pairs an id with a flag that is true for id 0, which stands for no choice. Only
    // an exact 0 sets it, so a negative id does not count as none. An empty answer means there is
    // nothing to refuse.
    return db::ForeignRowRefusal(conn, author.tenantId,
                                 {{db::TenantRow::VCFamily, cert.familyId, cert.familyId == 0},
                                  {db::TenantRow::VCMember, cert.memberId, cert.memberId == 0},
                                  {db::TenantRow::PaymentMethod, cert.methodId, cert.methodId == 0}});
}

// A linked event must be the tenant's; a death certificate is for the member whose death it
// links, never another member of the family.
QString LinkedEventRefusal(mdlVCWrite::Operation& op, int tenantId, const NewCertificate& cert)
{
    const bool death = cert.certType == kDeath;
    // Other certificates may do without an event; a death certificate may not.
    if (cert.lifeEventId <= 0)
        return death ? QStringLiteral("Choose the recorded death this certificate is for (Life Event).") : QString();
    auto rs = op.Query(QStringLiteral("SELECT EventType, MemberID, EventDate FROM tbl_VC_LifeEvent WHERE EventID = ? AND TenantID = ?"),
                       {cert.lifeEventId, tenantId});
    // The empty text here does not mean approval: the operation has failed, and InsertCertificate
    // tests op.Ok() right after this call.
    if (!rs)
        return {};
    if (rs->Eof())
        return QStringLiteral("Life event not found.");
    // Both conditions count: the event must be a death, and its member must be the certificate's
    // own.
    if (death && (rs->Text(QStringLiteral("EventType")) != kDeath || rs->Int(QStringLiteral("MemberID")) != cert.memberId))
        return QStringLiteral("A death certificate is issued only for the member whose death is linked.");
    // Nothing of an event is paid for before it happened.
    const QDate eventDate = rs->Date(QStringLiteral("EventDate"));
    // Falls back to today just as IssueCertificate does when it posts the fee, so the date tested
    // is the date booked.
    const QDate feeDate = cert.feeDate.isValid() ? cert.feeDate : QDate::currentDate();
    const QString format = QStringLiteral("dd/MM/yyyy");
    // The day of the event itself is allowed: for an event on 10/03/2024 a fee dated 09/03/2024 is
    // refused and one dated 10/03/2024 passes. Without a fee or an event date there is nothing to
    // compare.
    if (cert.fee > Currency() && eventDate.isValid() && feeDate < eventDate)
        return QStringLiteral("The fee date %1 is before the date of the linked event (%2).")
            .arg(feeDate.toString(format), eventDate.toString(format));
    return {};
}

// The serial, the certificate row and its audit row; its id and serial (0 once `op` failed).
int InsertCertificate(mdlVCWrite::Operation& op, db::Connection& conn, const mdlAuditLog::Author& author,
                      const NewCertificate& cert, QString* serial)
{
    // The refusal comes before DrawSerial, so a refused certificate never touches the counter.
    if (const QString refusal = LinkedEventRefusal(op, author.tenantId, cert); !refusal.isEmpty()) {
        op.Refuse(refusal);
        return 0;
    }
    if (!op.Ok())
        return 0;
    *serial = DrawSerial(op, conn, author.tenantId, cert.certType);
    const QString now = db::NowText();
    // ISSUED stands in the SQL as a literal, so the bound values go straight from the notes to the
    // creating user. The user and the time are each bound twice, for the issue and for the
    // creation.
    const int id = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_Certificate (TenantID, BranchID, CertType, SerialNo, FamilyID, MemberID, "
                       "LifeEventID, IssueDate, IssuedBy, RequestedBy, Purpose, ValidUntil, Fee, Notes, Status, "
                       "CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ISSUED', ?, ?)"),
        {author.tenantId, author.branchId, cert.certType, *serial, mdlVCWrite::IdOrNull(cert.familyId),
         mdlVCWrite::IdOrNull(cert.memberId), mdlVCWrite::IdOrNull(cert.lifeEventId), now, author.userId,
         cert.requestedBy, cert.purpose, mdlVCWrite::DateOrNull(cert.validUntil), mdlVCWrite::MoneyValue(cert.fee),
         cert.notes, author.userId, now},
        QStringLiteral("CertID"));
    if (!op.Ok())
        return 0;
    op.Audit(kCertTable, QStringLiteral("ISSUE"), id, id, IssueDescription(conn, author.tenantId, cert, *serial));
    // A failed audit also turns the id into 0, so the callers take the whole issue as failed.
    return op.Ok() ? id : 0;
}

} // namespace

// The returned id tells success, not the message: after a good issue the message holds what
// SendNotice reports about the notice, and the certificate stands all the same.
int IssueCertificate(const NewCertificate& cert, const mdlVCFamily::AskYesNo& ask, QString* message)
{
    if (!mdlVCWrite::Allowed(kIssueKey, message))
        return 0;
    const mdlAuditLog::Author author = mdlAuditLog::SessionAuthor();
    *message = ForeignRows(gConn, author, cert);
    // These ids are checked before the operation is opened, so a refusal here starts no write.
    if (!message->isEmpty())
        return 0;
    mdlVCWrite::Operation op(gConn, author, QStringLiteral("IssueCertificate"), message);
    QString serial;
    const int id = InsertCertificate(op, gConn, author, cert, &serial);
    if (id <= 0)
        return 0;
    int receipt = 0;
    // The fee is posted in the same operation and needs the new id as its reference, so it comes
    // after the insert and before the commit. VoidCertificate finds the receipt again by this
    // reference type and id. Without a fee the receipt stays 0 and no event is raised.
    if (cert.fee > Currency())
        receipt = mdlVCBookEntry::Post(op, mdlVCBookEntry::kCertificateFees,
                                       {.date = cert.feeDate.isValid() ? cert.feeDate : QDate::currentDate(),
                                        .methodId = cert.methodId,
                                        .amount = cert.fee,
                                        .referenceType = QStringLiteral("VC_CERTIFICATE"),
                                        .referenceId = id,
                                        .remarks = QStringLiteral("[VC Certificate] ") + serial
                                            + (cert.requestedBy.isEmpty() ? QString()
                                                                          : QStringLiteral(" | ") + cert.requestedBy),
                                        .right = kIssueKey});
    if (!op.Commit())
        return 0;
    // Raised after the commit, so nobody is told of a receipt that could still be rolled back.
    if (receipt > 0)
        mdlMoneyDoc::RaiseCreated(mdlMoneyDoc::Kind::Receipt, receipt);
    // The notice follows the commit and never undoes the issue.
    *message = SendNotice(id, cert, ask);
    return id;
}

// Works on the connection and author it is given. It tests no right, posts no receipt and sends no
// notice; the fee is stored only on the certificate row.
int IssueCertificate(db::Connection& conn, const mdlAuditLog::Author& author, const NewCertificate& cert,
                     QString* message)
{
    *message = ForeignRows(conn, author, cert);
    if (!message->isEmpty())
        return 0;
    mdlVCWrite::Operation op(conn, author, QStringLiteral("IssueCertificate"), message);
    QString serial;
    const int id = InsertCertificate(op, conn, author, cert, &serial);
    return op.Commit() ? id : 0;
}

// Cancelling the receipts, removing the ledger rows, marking the certificate and writing the audit
// row all come before one commit, so the books and the certificate change together.
bool VoidCertificate(int certId, const QString& reason, QString* message)
{
    if (!mdlVCWrite::Allowed(kVoidKey, message))
        return false;
    // The trimmed text is what gets measured, stored and audited, so a reason of blanks counts as
    // none.
    const QString why = reason.trimmed();
    if (why.isEmpty()) {
        *message = QStringLiteral("Give the reason the certificate is voided.");
        return false;
    }
    const QList<db::TableDef> tables = mdlVcCertificateTables::Tables();
    const auto certTable = std::find_if(tables.cbegin(), tables.cend(),
                                        [](const db::TableDef& t) { return t.name == kCertTable; });
    // The length is tested against the table's own definition before the operation opens, so an
    // overlong reason is refused before any receipt is touched.
    if (const QString overlong = certTable == tables.cend()
            ? QString()
            : db::OverlongText(*certTable, {QStringLiteral("CancelReason")}, {why});
        !overlong.isEmpty()) {
        *message = overlong;
        return false;
    }
    mdlVCWrite::Operation op(QStringLiteral("VoidCertificate"), message);
    auto cert = op.Query(QStringLiteral("SELECT SerialNo, Status FROM tbl_VC_Certificate WHERE CertID = ? AND TenantID = ?"),
                         {certId, gTenantID});
    if (!cert)
        return false;
    if (cert->Eof())
        return op.Refuse(QStringLiteral("Certificate not found."));
    const QString serial = cert->Text(QStringLiteral("SerialNo"));
    // This early test gives a clear answer before the receipts are cancelled; the update below
    // tests the status again.
    if (cert->Text(QStringLiteral("Status")).compare(kVoided, Qt::CaseInsensitive) == 0)
        return op.Refuse(QStringLiteral("Certificate %1 is already voided.").arg(serial));
    // A receipt whose IsCancelled is NULL counts as not cancelled.
    auto receipts = op.Query(QStringLiteral("SELECT ReceiptID FROM tbl_Receipt WHERE TenantID = ? AND ReferenceID = ? "
                                            "AND ReferenceType = 'VC_CERTIFICATE' AND COALESCE(IsCancelled, 0) = 0 "
                                            "ORDER BY ReceiptID"),
                             {gTenantID, certId});
    if (!receipts)
        return false;
    // The ids are collected first because they are needed twice: to cancel now and to raise the
    // events after the commit.
    QList<int> cancelled;
    for (; !receipts->Eof(); receipts->MoveNext())
        cancelled << receipts->Int(QStringLiteral("ReceiptID"));
    // One receipt that cannot be cancelled refuses the whole void.
    for (const int receipt : cancelled) {
        QString error;
        if (!mdlMoneyDoc::CancelWithin(mdlMoneyDoc::Kind::Receipt, receipt, &error))
            return op.Refuse(QStringLiteral("The fee's receipt could not be cancelled: ") + error);
    }
    // A fee an older desk took without its receipt is in the books by the database's own rows.
    if (QString error; !mdlLedger::DeleteLedgerEntries(QStringLiteral("VC_CERTIFICATE"), certId, &error))
        return op.Refuse(QStringLiteral("The fee's ledger rows could not be removed: ") + error);
    // The status is tested again because another workstation may have voided the certificate since
    // it was read. COALESCE is needed since NULL <> 'VOIDED' is not true in SQL, and a row without
    // a status could then never be voided.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Certificate SET Status = ?, CancelReason = ? WHERE CertID = ? "
                                   "AND TenantID = ? AND COALESCE(Status, '') <> ?"),
                    {kVoided, why, certId, gTenantID, kVoided}, QStringLiteral("Certificate %1 is already voided.").arg(serial));
    if (!op.Commit(kCertTable, QStringLiteral("VOID"), certId, certId,
                   QStringLiteral("[VC Certificate] Voided ") + serial + QStringLiteral(" | ") + why))
        return false;
    // Listeners hear of the cancelled receipts only now that the commit has made it final.
    for (const int receipt : cancelled)
        mdlMoneyDoc::RaiseCancelled(mdlMoneyDoc::Kind::Receipt, receipt);
    return true;
}

Notice CertificateNotice(int certId)
{
    // The left join keeps a certificate that has no family; its serial and requester are still
    // found, and the phone has no source.
    auto rs = gConn.Query(QStringLiteral("SELECT c.SerialNo, c.RequestedBy, f.FamilyName, f.ContactNo "
                                         "FROM tbl_VC_Certificate c LEFT JOIN tbl_VC_Family f "
                                         "ON f.FamilyID = c.FamilyID AND f.TenantID = c.TenantID "
                                         "WHERE c.CertID = ? AND c.TenantID = ?"),
                          {certId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    Notice notice;
    notice.serialNo = rs->Text(QStringLiteral("SerialNo"));
    notice.recipientName = rs->Text(QStringLiteral("RequestedBy"));
    // The person who asked for the certificate is addressed first, and the family name stands in
    // when nobody was entered.
    if (notice.recipientName.isEmpty())
        notice.recipientName = rs->Text(QStringLiteral("FamilyName"));
    notice.phone = rs->Text(QStringLiteral("ContactNo"));
    return notice;
}

bool LoadIssuedCertificates(QList<IssuedRow>* rows, QString* error)
{
    rows->clear();
    // The certificate id breaks ties between equal issue dates, so the order is stable and the
    // limit cuts off the oldest rows.
    auto rs = gConn.Query(QStringLiteral("SELECT c.CertID, c.SerialNo, c.CertType, f.TokenNo, m.FullName, "
                                         "c.RequestedBy, c.Purpose, c.IssueDate, c.Status FROM tbl_VC_Certificate c "
                                         "LEFT JOIN tbl_VC_Family f ON f.FamilyID = c.FamilyID "
                                         "LEFT JOIN tbl_VC_Member m ON m.MemberID = c.MemberID "
                                         "WHERE c.TenantID = ? ORDER BY c.IssueDate DESC, c.CertID DESC LIMIT ?"),
                          {gTenantID, kIssuedListLimit}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("CertID")), rs->Text(QStringLiteral("SerialNo")),
                      rs->Text(QStringLiteral("CertType")), rs->Text(QStringLiteral("TokenNo")),
                      rs->Text(QStringLiteral("FullName")), rs->Text(QStringLiteral("RequestedBy")),
                      rs->Text(QStringLiteral("Purpose")), rs->Date(QStringLiteral("IssueDate")),
                      rs->Text(QStringLiteral("Status"), QStringLiteral("ISSUED"))});
    return true;
}

bool LoadLifeEventChoices(int familyId, const QString& certType, mdlComboData::Items* items)
{
    items->clear();
    // Without a family, or for a character certificate, there is no event to link. The empty list
    // is then the right answer and not an error, so the result is true.
    if (familyId <= 0 || certType.toUpper() == kCharacter)
        return true;
    auto rs = gConn.Query(QStringLiteral("SELECT e.EventID, e.EventType, e.EventDate, m.FullName "
                                         "FROM tbl_VC_LifeEvent e LEFT JOIN tbl_VC_Member m ON m.MemberID = e.MemberID "
                                         "WHERE e.TenantID = ? AND e.FamilyID = ? AND COALESCE(e.EventType, '') = ? "
                                         "ORDER BY e.EventDate DESC NULLS LAST, e.EventID DESC"),
                          {gTenantID, familyId, certType});
    if (!rs)
        return false;
    // A fixed locale keeps the month names the same on every workstation, whatever its language.
    const QLocale english(QLocale::English);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QDate date = rs->Date(QStringLiteral("EventDate"));
        const QVariant name = rs->Value(QStringLiteral("FullName"));
        // A label reads "DEATH | 05-Mar-2024 | (unknown)" when no member is joined to the event.
        // An event without a date keeps its separators with nothing between them.
        items->append({rs->Int(QStringLiteral("EventID")),
                       rs->Text(QStringLiteral("EventType")) + QStringLiteral(" | ")
                           + (date.isValid() ? english.toString(date, QStringLiteral("dd-MMM-yyyy")) : QString())
                           + QStringLiteral(" | ")
                           + (name.isNull() ? QStringLiteral("(unknown)") : name.toString())});
    }
    return true;
}

bool LoadCertificateMembers(int familyId, const QString& certType, mdlComboData::Items* items)
{
    items->clear();
    if (familyId <= 0)
        return true;
    // A death certificate offers only members with a recorded death, which fits the link
    // LinkedEventRefusal demands at issue.
    return certType == kDeath ? mdlVCChoices::LoadRecordedDeathChoices(familyId, items)
                              : mdlVCChoices::LoadMemberChoices(familyId, 0, items);
}

int LifeEventMember(int eventId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT MemberID FROM tbl_VC_LifeEvent WHERE EventID = ? AND TenantID = ?"),
                          {eventId, gTenantID});
    // 0 covers an unknown event as well as a failed query.
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("MemberID")) : 0;
}

QString PrintDocType(const QString& certType)
{
    const QString type = certType.toUpper();
    // Any case is accepted. "birth" gives "VC_CERT_BIRTH", while an unknown type gives an empty
    // text, unlike SerialLetter, which falls back to X.
    for (const char* known : {"MARRIAGE", "DEATH", "BIRTH", "CHARACTER"})
        if (type == QLatin1String(known))
            return QStringLiteral("VC_CERT_") + type;
    return {};
}

QString StoredCertType(int certId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT CertType FROM tbl_VC_Certificate WHERE CertID = ? AND TenantID = ?"),
                          {certId, gTenantID});
    // An empty text means the tenant has no such certificate or the query failed; passed on to
    // PrintDocType it gives an empty text again.
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("CertType")) : QString();
}

} // namespace mdlVCCertificate
