/*
 * Tests the issuing and voiding of certificates, from the serial number through the fee's bookings
 * to the audit row. SetUp gives the right to issue and makes a family with a phone, one member and
 * a cash method; Cert builds a plain request that each test changes where it needs to. Issue sends
 * the request and returns the new id, by which the stored row, the receipt, the ledger and the
 * notice are then looked up. Snapshot takes the certificates, the counters and the number of audit
 * rows as one text, so a refused or failed issue can be shown to have changed none of them. A
 * death certificate needs a recorded death first, which Death inserts.
 */
#include "core/base/Session.h"
#include "FaultSweep.h"
#include "VCRegisterFixture.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "villagecare/mdlVCCertificate.h"
#include <thread>

namespace certificate_register_test {

using mdlVCCertificate::NewCertificate;

class CertificateTest : public VCRegisterTest {
public:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant({mdlVCCertificate::kIssueKey});
        family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
        // The notice for a certificate is sent to this number, so a test can recognise it.
        Exec("UPDATE tbl_VC_Family SET ContactNo = '0771234567' WHERE FamilyID = ?", {family});
        head = AddMember(family, QStringLiteral("FATHER"), {}, true);
        // Gives back the method's id and writes the account behind it to cashHead, whose balance
        // shows whether a fee arrived.
        cash = AddCashMethod(&cashHead);
    }
    // A request without a fee, a validity date or a payment method. With lifeEventId left at 0 no
    // event is linked, which a death certificate does not accept.
    NewCertificate Cert(const QString& type, int lifeEventId = 0) const
    {
        NewCertificate cert;
        cert.certType = type;
        cert.familyId = family;
        cert.memberId = head;
        cert.lifeEventId = lifeEventId;
        cert.requestedBy = QStringLiteral("IMAM");
        cert.purpose = QStringLiteral("VISA");
        return cert;
    }
    // For requests that must succeed. On a refusal it reports the message and goes on with an id
    // that is not above 0, so the checks after it fail as well.
    int Issue(const NewCertificate& cert)
    {
        QString message;
        const int id = mdlVCCertificate::IssueCertificate(cert, Answer(false), &message);
        EXPECT_GT(id, 0) << message.toStdString();
        return id;
    }
    // The member's recorded death.
    int Death(int member, int eventTenant = 0) const
    {
        // With another tenant given, the family and the member stay the same, so such an event is
        // foreign by its TenantID alone. The fixed date is the one that a fee date is later
        // compared with.
        return Insert("INSERT INTO tbl_VC_LifeEvent (TenantID, FamilyID, MemberID, EventType, EventDate) "
                      "VALUES (?, ?, ?, 'DEATH', '2026-02-01')",
                      {eventTenant > 0 ? eventTenant : tenant, family, member}, "EventID");
    }
    QString Serial(int certId) const { return Field("tbl_VC_Certificate", "CertID", certId, "SerialNo"); }
    // The expected serial goes through the module's own formatter and the current year, so the
    // tests hold in any year.
    static QString ThisYears(const char* type, int counter)
    {
        return mdlVCCertificate::FormatSerial(QString::fromLatin1(type), QDate::currentDate().year(), counter);
    }
    // The counters are included because a failed issue that kept its number would leave a gap
    // which the certificates alone do not show. The fixed order makes two snapshots comparable as
    // text.
    static QString Snapshot()
    {
        return SnapshotOf({"SELECT CertID, SerialNo FROM tbl_VC_Certificate ORDER BY CertID",
                           "SELECT CertType, CertYear, LastNumber FROM tbl_VC_CertCounter ORDER BY CounterID",
                           "SELECT COUNT(*) FROM tbl_AuditLog"});
    }
    int family = 0;
    int head = 0;
    int cashHead = 0;
    int cash = 0;
};

TEST_F(CertificateTest, SerialsCountPerTenantTypeAndYear)
{
    const int year = QDate::currentDate().year();
    // Another tenant's serials and last year's do not count.
    Exec("INSERT INTO tbl_VC_Certificate (TenantID, CertType, SerialNo) VALUES (?, 'MARRIAGE', ?)",
         {otherTenant, ThisYears("MARRIAGE", 7)});
    // The number 55 is higher than any expected here, so a count that ignored the year would
    // continue at 56.
    Exec("INSERT INTO tbl_VC_Certificate (TenantID, CertType, SerialNo) VALUES (?, 'MARRIAGE', ?)",
         {tenant, mdlVCCertificate::FormatSerial(QStringLiteral("MARRIAGE"), year - 1, 55)});
    struct Case {
        const char* type;
        const char* serial;
    };
    // The cases run in order and build on each other: the second MARRIAGE expects 0002 because the
    // first has been issued, while the types in between start at 0001. ADOPTION has no letter of
    // its own among these and gets X.
    const Case cases[] = {{"MARRIAGE", "M-%1-0001"}, {"DEATH", "D-%1-0001"},    {"BIRTH", "B-%1-0001"},
                          {"CHARACTER", "C-%1-0001"}, {"MARRIAGE", "M-%1-0002"}, {"ADOPTION", "X-%1-0001"}};
    for (const Case& c : cases) {
        const QString expected = QString::fromLatin1(c.serial).arg(year);
        // Asking for the next serial must not use it up: the issue that follows has to receive the
        // same one.
        EXPECT_EQ(mdlVCCertificate::NextCertificateSerial(QString::fromLatin1(c.type)), expected) << c.type;
        const QString type = QString::fromLatin1(c.type);
        // A death certificate is refused without a linked event, so that case records a death
        // first.
        EXPECT_EQ(Serial(Issue(Cert(type, type == QLatin1String("DEATH") ? Death(head) : 0))), expected) << c.type;
    }
}

TEST_F(CertificateTest, AYearsCounterFollowsTheHighestStoredSerialAndGrowsPastFourDigits)
{
    // The lower number is stored last, so the counter has to start from the highest serial and not
    // from the newest row: 9998 leads to 9999.
    for (const int stored : {9998, 12})
        Exec("INSERT INTO tbl_VC_Certificate (TenantID, CertType, SerialNo) VALUES (?, 'BIRTH', ?)",
             {tenant, ThisYears("BIRTH", stored)});
    EXPECT_EQ(Serial(Issue(Cert(QStringLiteral("BIRTH")))), ThisYears("BIRTH", 9999));
    EXPECT_EQ(Serial(Issue(Cert(QStringLiteral("BIRTH")))), ThisYears("BIRTH", 10000));
    // The four digits are a minimum width and not a limit; a fifth digit is neither cut off nor
    // wrapped round.
    EXPECT_TRUE(ThisYears("BIRTH", 10000).endsWith(QLatin1String("-10000")));
    // The numbers must be taken as numbers here, since as text 9999 would sort above 10000 and the
    // next serial would be 10000 again.
    EXPECT_EQ(mdlVCCertificate::NextCertificateSerial(QStringLiteral("BIRTH")), ThisYears("BIRTH", 10001));
}

TEST_F(CertificateTest, ConcurrentIssuesGetDistinctSerials)
{
    constexpr int kEach = 15;
    // Tenant, branch and user are taken on the main thread and handed over by value in this
    // object, so the threads need not read the session.
    const mdlAuditLog::Author author{tenant, branch, user};
    const NewCertificate cert = Cert(QStringLiteral("DEATH"), Death(head));
    QString errors[2];
    // Each thread opens a connection of its own and stops at its first failure, leaving the reason
    // in its own string. The captures are references to locals, which is sound because both
    // threads are joined before the function ends.
    auto issue = [&](QString* error) {
        db::Connection conn;
        if (!conn.Open(gConn.Settings(), error))
            return;
        for (int i = 0; i < kEach; ++i)
            if (mdlVCCertificate::IssueCertificate(conn, author, cert, error) <= 0)
                return;
    };
    std::thread a(issue, &errors[0]), b(issue, &errors[1]);
    a.join();
    b.join();
    // The strings are read after the joins, when no thread writes to them any more.
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
    // Two threads with 15 issues each must give 30 different serials, and the one numbered 30 must
    // be there once. Two issues reading the same counter value would break both.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT SerialNo) FROM tbl_VC_Certificate WHERE TenantID = ?", {tenant}), 2 * kEach);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Certificate WHERE SerialNo = ?", {ThisYears("DEATH", 2 * kEach)}), 1);
}

TEST_F(CertificateTest, AnIssueStoresItsValuesAndAuditRowAndNamesWhoTheNoticeGoesTo)
{
    NewCertificate character = Cert(QStringLiteral("CHARACTER"));
    character.validUntil = QDate(2030, 5, 31);
    character.fee = Currency::FromString(QStringLiteral("1250.5"));
    const int id = Issue(character);
    // Only the first ten characters are compared, so a time stored after the date does not matter.
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "ValidUntil").left(10), "2030-05-31");
    EXPECT_EQ(Currency::FromString(Field("tbl_VC_Certificate", "CertID", id, "Fee")).Format(), "1,250.50");
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "LifeEventID"), "<null>");
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "Status"), "ISSUED");
    // The audit row keeps the certificate's id in OldRefID, and its text names the type, the
    // serial, the family's token and the purpose.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_Certificate' AND Action = 'ISSUE' "
                    "AND OldRefID = ? AND Description = ?",
                    {id, QStringLiteral("[VC Certificate] CHARACTER ") + ThisYears("CHARACTER", 1)
                             + QStringLiteral(" | Family: T001 | Purpose: VISA")}),
              1);
    // The fee is in the cash box and in the fee income, both on the day.
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead).Format(), "1,250.50");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID "
                    "WHERE h.AccountName = 'Certificate Fee Income' AND l.Credit = 1250.5"),
              1);
    // The name comes from the requester and the number from the family, so the two may belong to
    // different people.
    const mdlVCCertificate::Notice notice = mdlVCCertificate::CertificateNotice(id);
    EXPECT_EQ(notice.recipientName, "IMAM");
    EXPECT_EQ(notice.phone, "0771234567");

    // A fee taken on another day is in the books on that day.
    NewCertificate birth = Cert(QStringLiteral("BIRTH"));
    birth.fee = Currency::FromUnits(300);
    // The fee has its own date, and the receipt must carry it instead of today's.
    birth.feeDate = QDate(2026, 4, 2);
    const int birthId = Issue(birth);
    EXPECT_EQ(ExecScalar("SELECT ReceiptDate FROM tbl_Receipt WHERE ReferenceType = 'VC_CERTIFICATE' AND ReferenceID = ?",
                         {birthId})
                  .toString()
                  .left(10),
              "2026-04-02");

    // A death certificate keeps no validity; without a requester the family is named.
    NewCertificate death = Cert(QStringLiteral("DEATH"), Death(head));
    death.requestedBy.clear();
    const int deathId = Issue(death);
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", deathId, "ValidUntil"), "<null>");
    EXPECT_EQ(mdlVCCertificate::CertificateNotice(deathId).recipientName, "FAMILY T001");

    // No family: an empty token and no number to send to.
    NewCertificate loose = Cert(QStringLiteral("BIRTH"));
    // An id of 0 means none and is stored as NULL, not as 0.
    loose.familyId = 0;
    loose.memberId = 0;
    const int looseId = Issue(loose);
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", looseId, "FamilyID"), "<null>");
    EXPECT_TRUE(mdlVCCertificate::CertificateNotice(looseId).phone.isEmpty());
    // Two spaces stand between "Family:" and the bar, because the token between them is empty. The
    // other certificates of this test name T001 there, so one row matches.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Description LIKE ?",
                    {QStringLiteral("%| Family:  | Purpose: VISA")}),
              1);
}

// A death certificate links the recorded death of the member it is for; another member of
// the family (the widow) with his death linked is refused.
TEST_F(CertificateTest, ADeathCertificateIsOnlyForTheMemberWhoseDeathIsLinked)
{
    const int widow = AddMember(family, QStringLiteral("WIDOW"));
    const int death = Death(head);
    // This event is of the right member but of the wrong kind, so the member alone is not enough
    // for a death certificate.
    const int marriage = Insert("INSERT INTO tbl_VC_LifeEvent (TenantID, FamilyID, MemberID, EventType) "
                                "VALUES (?, ?, ?, 'MARRIAGE')",
                                {tenant, family, head}, "EventID");
    const int foreign = Death(head, otherTenant);
    // The reverse of that: the event is a real death, but not that of the member on the
    // certificate.
    NewCertificate ofWidow = Cert(QStringLiteral("DEATH"), death);
    ofWidow.memberId = widow;
    // Nothing of a death is paid for before the day it happened.
    NewCertificate paidEarly = Cert(QStringLiteral("DEATH"), death);
    paidEarly.fee = Currency::FromString(QStringLiteral("100"));
    paidEarly.methodId = cash;
    // One day before the recorded death of 1 February 2026, the nearest date that must be refused.
    paidEarly.feeDate = QDate(2026, 1, 31);
    // A missing event, an event that does not fit and an event of another tenant are answered
    // differently. The foreign event is refused for a MARRIAGE certificate too, so the check of
    // the tenant does not depend on the type.
    const struct {
        NewCertificate cert;
        const char* refusal;
    } cases[] = {
        {ofWidow, "A death certificate is issued only for the member whose death is linked."},
        {Cert(QStringLiteral("DEATH")), "Choose the recorded death this certificate is for (Life Event)."},
        {Cert(QStringLiteral("DEATH"), marriage), "A death certificate is issued only for the member whose death is linked."},
        {Cert(QStringLiteral("DEATH"), foreign), "Life event not found."},
        {Cert(QStringLiteral("MARRIAGE"), foreign), "Life event not found."},
        {paidEarly, "The fee date 31/01/2026 is before the date of the linked event (01/02/2026)."},
    };
    const QString before = Snapshot();
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(mdlVCCertificate::IssueCertificate(c.cert, Answer(false), &message), 0);
        EXPECT_EQ(message, QString::fromLatin1(c.refusal));
    }
    // One comparison after the loop covers all six refusals, as any of them would have left its
    // trace.
    EXPECT_EQ(Snapshot(), before);
    // The same event is accepted with the right member, which shows that it was not the event that
    // caused the refusals.
    const int id = Issue(Cert(QStringLiteral("DEATH"), death));
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "MemberID").toInt(), head);

    // The box offers the member whose death is recorded, inactive as he is, and no one else.
    Exec("UPDATE tbl_VC_Member SET IsActive = 0 WHERE MemberID = ?", {head});
    mdlComboData::Items items;
    // The two lists are opposites here: for DEATH the inactive member with a recorded death and
    // not the living widow, for BIRTH the active widow and not him.
    ASSERT_TRUE(mdlVCCertificate::LoadCertificateMembers(family, QStringLiteral("DEATH"), &items));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().id, head);
    ASSERT_TRUE(mdlVCCertificate::LoadCertificateMembers(family, QStringLiteral("BIRTH"), &items));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().id, widow);
    EXPECT_EQ(mdlVCCertificate::LifeEventMember(death), head);
    // For an event of another tenant the answer is 0, the same as for no member, although the row
    // does name one.
    EXPECT_EQ(mdlVCCertificate::LifeEventMember(foreign), 0);
}

TEST_F(CertificateTest, RefusedOrFailedIssuesLeaveNothing)
{
    const QString before = Snapshot();
    // SetUp granted the right to issue, so it has to be taken away to see the refusal.
    RevokeAll();
    QString message;
    EXPECT_EQ(mdlVCCertificate::IssueCertificate(Cert(QStringLiteral("BIRTH")), Answer(false), &message), 0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"Issue VC Certificate\" (VCCERT_ISSUE). "
                       "No role holds it yet.");
    EXPECT_EQ(Snapshot(), before);

    Grant({mdlVCCertificate::kIssueKey});
    // The first issue of the year also starts the counter.
    EXPECT_GT(FailEachStatementInTurn(
                  [&] {
                      // Turns the id into success or failure for the sweep, since an issue that
                      // fails returns no id above 0.
                      return mdlVCCertificate::IssueCertificate(Cert(QStringLiteral("BIRTH")), Answer(false), &message)
                             > 0;
                  },
                  Snapshot),
              4);
    // After all the failed attempts one certificate exists and the next number is 2, so no failed
    // attempt kept a certificate or used up a number.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Certificate WHERE TenantID = ?", {tenant}), 1);
    EXPECT_EQ(mdlVCCertificate::NextCertificateSerial(QStringLiteral("BIRTH")), ThisYears("BIRTH", 2));
}

// A certificate issued in error is voided with its reason: its fee comes back out of the
// books with its receipt cancelled, its serial stays taken, and only whoever may void does.
TEST_F(CertificateTest, AVoidedCertificateTakesItsFeeBackAndKeepsItsSerial)
{
    NewCertificate cert = Cert(QStringLiteral("CHARACTER"));
    cert.fee = Currency::FromUnits(200);
    cert.methodId = cash;
    const int id = Issue(cert);
    // Credits less debits on the income account, so a reversal brings the figure back to zero even
    // though the first booking stays. COALESCE gives 0 when there are no rows.
    const auto feeIncome = [this] {
        return Currency::FromVariant(ExecScalar("SELECT COALESCE(SUM(l.Credit), 0) - COALESCE(SUM(l.Debit), 0) "
                                                "FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = "
                                                "l.AccountHeadID WHERE l.TenantID = ? AND h.AccountName = ?",
                                                {tenant, QStringLiteral("Certificate Fee Income")}))
            .Format();
    };
    ASSERT_EQ(feeIncome(), "200.00");
    QString message;
    // The right to issue does not include the right to void, which is granted after this refusal.
    EXPECT_FALSE(mdlVCCertificate::VoidCertificate(id, QStringLiteral("Wrong name"), &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"Void VC Certificate\" (VCCERT_VOID). No role holds it yet.");
    Grant({mdlVCCertificate::kVoidKey});
    // With the right in hand, a reason of spaces and an unknown id are still refused, and the
    // status checked below shows that the certificate is untouched.
    EXPECT_FALSE(mdlVCCertificate::VoidCertificate(id, QStringLiteral("  "), &message));
    EXPECT_EQ(message, "Give the reason the certificate is voided.");
    EXPECT_FALSE(mdlVCCertificate::VoidCertificate(id + 100, QStringLiteral("Wrong name"), &message));
    EXPECT_EQ(message, "Certificate not found.");
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "Status"), "ISSUED");

    ASSERT_TRUE(mdlVCCertificate::VoidCertificate(id, QStringLiteral("Wrong name"), &message)) << message.toStdString();
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "Status"), "VOIDED");
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "CancelReason"), "Wrong name");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE TenantID = ? AND ReferenceType = 'VC_CERTIFICATE' "
                    "AND ReferenceID = ? AND IsCancelled = 1",
                    {tenant, id}),
              1);
    // The fee of 200 must be out of the income again, along with the cancelled receipt.
    EXPECT_EQ(feeIncome(), "0.00");
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Certificate"), QStringLiteral("VOID")), 1);
    // A second void is refused and names the serial, so the fee cannot be taken out twice.
    EXPECT_FALSE(mdlVCCertificate::VoidCertificate(id, QStringLiteral("Again"), &message));
    EXPECT_EQ(message, QStringLiteral("Certificate %1 is already voided.").arg(Serial(id)));
    // The voided certificate keeps number 1, and the next one gets 2.
    EXPECT_EQ(mdlVCCertificate::NextCertificateSerial(QStringLiteral("CHARACTER")), ThisYears("CHARACTER", 2));

    // A fee an older desk wrote without its receipt is in the books by the database's rows,
    // which the void takes back too.
    const int older = Insert("INSERT INTO tbl_VC_Certificate (TenantID, BranchID, CertType, SerialNo, FamilyID, IssueDate, "
                             "Fee, Status, CreatedBy, CreatedDate) VALUES (?, ?, 'BIRTH', 'B-OLD-1', ?, ?, 50, 'ISSUED', ?, ?)",
                             {tenant, gBranchID, family, db::NowText(), gUserID, db::NowText()}, "CertID");
    // The two rows appear on the plain insert, without any call to the module. They have to be
    // there first, or the zero at the end would prove nothing.
    ASSERT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = 'VC_CERTIFICATE' AND RefID = ?",
                    {tenant, older}),
              2);
    ASSERT_TRUE(mdlVCCertificate::VoidCertificate(older, QStringLiteral("Issued twice"), &message)) << message.toStdString();
    // The 50 came in with the insert and must be out again, although there is no receipt to cancel
    // for it.
    EXPECT_EQ(feeIncome(), "0.00");
}

} // namespace certificate_register_test
