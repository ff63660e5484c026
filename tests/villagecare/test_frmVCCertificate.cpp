/*
 * Takes certificates through issue, print, reprint and void on their screen, checking the stored
 * row, the captured print job and the issued list against each other. The fixture opens the screen
 * with the issue right alone, over one family with its head and two recorded marriages, and with a
 * character template whose body is just the serial number. That serial ties the steps together: it
 * is expected in the printed file, in the list and in the void messages. The choices depend on one
 * another, since the family and the certificate type decide which members and life events are
 * offered, so the tests set them in that light.
 */
#include "ScreenChecks.h"
#include "VCScreenFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCCertificate.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace certificate_form_test {

class CertificateFormTest : public VCScreenTest {
public:
    void SetUp() override
    {
        VCScreenTest::SetUp();
        Grant({mdlVCCertificate::kIssueKey});
        family = AddFamily(QStringLiteral("T001"), north);
        head = AddMember(family, QStringLiteral("FATHER"), {}, true);
        int cashHead = 0;
        AddCashMethod(&cashHead);
        // The page body is nothing but the serial placeholder, so finding the serial in the
        // printed file proves that the template was filled in.
        Exec("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, HTMLContent, IsDefault, "
             "IsActive) VALUES (?, 'Character', 'VC_CERT_CHARACTER', 'A4', '<p>{{SERIAL_NO}}</p>', 1, 1)",
             {tenant});
        // The older marriage is inserted first, so a list with 2024 on top cannot simply be in
        // order of insertion.
        for (const char* date : {"2019-01-01", "2024-06-01"})
            Exec("INSERT INTO tbl_VC_LifeEvent (TenantID, FamilyID, MemberID, EventType, EventDate) "
                 "VALUES (?, ?, ?, 'MARRIAGE', ?)",
                 {tenant, family, head, QString::fromLatin1(date)});
        listName = "lvwIssued";
        ASSERT_NE(OpenMenuRow("VC_CERTIFICATE"), nullptr);
        msgs.Clear();
    }
    QComboBox* Box(const char* name) const { return Control<QComboBox>(name); }
    // The family is chosen before the member because the member box is filled from it; with no
    // family it has no entries.
    void Fill(const QString& requester, const QString& fee)
    {
        Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
        Choose("cmbMember", QStringLiteral("FATHER ()"));
        Type("txtRequestedBy", requester);
        Type("txtFee", fee);
    }
    int family = 0;
    int head = 0;
};

TEST_F(CertificateFormTest, OpensFromItsMenuRowReadyForACharacterCertificate)
{
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCCertificate");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "VC Certificates");
    EXPECT_EQ(Box("cmbCertType")->currentText(), "Character Certificate");
    // One entry and no family: this is the box's fixed first line, not an event.
    EXPECT_EQ(Box("cmbLifeEvent")->count(), 1);
    EXPECT_EQ(Control<QLineEdit>("txtFee")->text(), "0.00");
    EXPECT_EQ(Control<QDateEdit>("dtValidUntil")->date(), QDate::currentDate().addYears(1));
    EXPECT_EQ(Control<QDateEdit>("dtFeeDate")->date(), QDate::currentDate());
    // In a Qt button text "&&" stands for one visible ampersand, while a single one would mark a
    // shortcut letter.
    EXPECT_EQ(Control<QPushButton>("cmdIssue")->text(), "Issue && Print  (Ctrl+S)");
    ExpectTidyLayout(form);

    // A family and the marriage type list that family's marriages, the newest first.
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    Choose("cmbCertType", QStringLiteral("Marriage Certificate"));
    // The fixed first line plus the two marriages makes 3, so the newest marriage is at index 1.
    EXPECT_EQ(Box("cmbLifeEvent")->count(), 3);
    EXPECT_EQ(Box("cmbLifeEvent")->itemText(1), "MARRIAGE | 01-Jun-2024 | FATHER");
    Choose("cmbCertType", QStringLiteral("Character Certificate"));
    EXPECT_EQ(Box("cmbLifeEvent")->count(), 1);

    // The screen has to be closed first, so that opening it again goes through the check of the
    // right.
    CloseWorkspaceForm();
    RevokeAll();
    msgs.Clear();
    EXPECT_EQ(Open("frmVCCertificate"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Issue VC Certificate\" (VCCERT_ISSUE). No role holds it yet."});
}

TEST_F(CertificateFormTest, AnIncompleteIssueIsRefusedAndSavesNothing)
{
    // One refused issue: whether a family and a member are chosen, who requests it, and the single
    // message expected.
    struct Case {
        bool family;
        bool member;
        QString requester;
        const char* message;
    };
    // Each case fills in one thing more than the one before and so reaches the next check. The
    // last has a requester of blanks, which counts as nobody.
    const Case cases[] = {{false, false, QStringLiteral("IMAM"), "Select family."},
                          {true, false, QStringLiteral("IMAM"), "Select member."},
                          {true, true, QStringLiteral("   "), "Enter who requested this certificate."}};
    for (const Case& c : cases) {
        // Going back to the first line undoes the family left by the previous case.
        Box("cmbFamily")->setCurrentIndex(0);
        if (c.family)
            Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
        if (c.member)
            Choose("cmbMember", QStringLiteral("FATHER ()"));
        else if (c.family)
            Box("cmbMember")->setCurrentIndex(0);
        Type("txtRequestedBy", c.requester);
        msgs.Clear();
        Click("cmdIssue");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Certificate"), 0);
}

TEST_F(CertificateFormTest, AnIssueIsStoredShownPrintedAndListedFirst)
{
    // The fee is typed with a thousands comma and must be stored as the same amount, 1250.50.
    Fill(QStringLiteral("IMAM"), QStringLiteral("1,250.50"));
    Click("cmdIssue");
    const int id = Count("SELECT MAX(CertID) FROM tbl_VC_Certificate WHERE TenantID = ?", {tenant});
    // Without an issued certificate there is no id to look up, so the test stops here and prints
    // the messages that the screen showed.
    ASSERT_GT(id, 0) << msgs.texts.join('\n').toStdString();
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Certificate issued. ID ") + QString::number(id)});
    EXPECT_EQ(Currency::FromString(Field("tbl_VC_Certificate", "CertID", id, "Fee")).Format(), "1,250.50");
    // The first ten characters are the yyyy-MM-dd part, so a time behind the date does not disturb
    // the comparison.
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "ValidUntil").left(10),
              QDate::currentDate().addYears(1).toString(QStringLiteral("yyyy-MM-dd")));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].docType, "VC_CERT_CHARACTER");
    QFile page(jobs[0].filePath);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The expected serial comes from the module's own formatter. What the test pins down is
    // therefore its parts, the type, this year and number 1, and not the pattern they are written
    // in.
    const QString serial = mdlVCCertificate::FormatSerial(QStringLiteral("CHARACTER"), QDate::currentDate().year(), 1);
    EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(serial));
    EXPECT_EQ(ColumnTexts(1), QStringList{serial});
    // The inputs are cleared for the next one; the type stays.
    EXPECT_EQ(Box("cmbFamily")->currentIndex(), 0);
    // Zero entries, not even the fixed first line, because the family was cleared as well.
    EXPECT_EQ(Box("cmbMember")->count(), 0);
    EXPECT_EQ(Control<QLineEdit>("txtFee")->text(), "0.00");
    EXPECT_EQ(Box("cmbCertType")->currentText(), "Character Certificate");

    // A reprint prints the stored certificate again and changes nothing.
    List()->setCurrentItem(List()->topLevelItem(0));
    Click("cmdReprint");
    EXPECT_EQ(jobs.size(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Certificate"), 1);
}

// The member who died is no longer active, yet the death certificate's box offers him, and
// choosing his recorded death chooses him.
TEST_F(CertificateFormTest, ADeathCertificateIsForTheMemberWhoDiedAndKeepsNoValidity)
{
    const int son = AddMember(family, QStringLiteral("SON"));
    Exec("UPDATE tbl_VC_Member SET IsActive = 0 WHERE MemberID = ?", {son});
    const int death = Insert("INSERT INTO tbl_VC_LifeEvent (TenantID, FamilyID, MemberID, EventType, EventDate) "
                                 "VALUES (?, ?, ?, 'DEATH', '2026-02-01')",
                                 {tenant, family, son}, "EventID");
    Choose("cmbCertType", QStringLiteral("Death Certificate"));
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    // The fixed first line plus SON makes 2: the living FATHER is not offered for a death
    // certificate.
    EXPECT_EQ(Box("cmbMember")->count(), 2);
    EXPECT_EQ(Box("cmbMember")->itemText(1), "SON ()");
    Box("cmbLifeEvent")->setCurrentIndex(1);
    Box("cmbMember")->setCurrentIndex(0);
    // A combo box reports a change only when its index really changes. The event goes back to 0 so
    // that choosing 1 again is a new choice, and the member was emptied before that so that SON
    // can only come from it.
    Box("cmbLifeEvent")->setCurrentIndex(0);
    Box("cmbLifeEvent")->setCurrentIndex(1);
    EXPECT_EQ(Box("cmbMember")->currentText(), "SON ()");
    Type("txtRequestedBy", QStringLiteral("IMAM"));
    Click("cmdIssue");
    const int id = Count("SELECT MAX(CertID) FROM tbl_VC_Certificate WHERE TenantID = ?", {tenant});
    ASSERT_GT(id, 0) << msgs.texts.join(u'|').toStdString();
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "MemberID").toInt(), son);
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "LifeEventID").toInt(), death);
    // A death certificate is stored without an end date, unlike the character one with its year.
    EXPECT_EQ(Field("tbl_VC_Certificate", "CertID", id, "ValidUntil"), "<null>");
    EXPECT_EQ(Currency::FromString(Field("tbl_VC_Certificate", "CertID", id, "Fee")).Format(), "0.00");
    msgs.Clear();
    // Clears the selection so that Reprint has no certificate to work on.
    List()->setCurrentItem(nullptr);
    Click("cmdReprint");
    EXPECT_EQ(msgs.texts, QStringList{"Select a certificate from the list first."});
}

} // namespace certificate_form_test

namespace certificate_form_test {

// Void Selected is offered to whoever may void; the voided one is listed so and not printed again.
TEST_F(CertificateFormTest, AVoidedCertificateIsListedSoAndNotPrintedAgain)
{
    Fill(QStringLiteral("IMAM"), QStringLiteral("100"));
    Click("cmdIssue");
    // The issue right alone does not show the button. isHidden tells whether the button itself was
    // hidden, whatever the state of the window around it.
    EXPECT_TRUE(Control<QPushButton>("cmdVoid")->isHidden());
    // The new right is looked at on a newly opened screen, so the form is closed before the grant
    // and opened again after it.
    CloseWorkspaceForm();
    Grant({mdlVCCertificate::kVoidKey});
    ASSERT_NE(OpenMenuRow("VC_CERTIFICATE"), nullptr);
    EXPECT_FALSE(Control<QPushButton>("cmdVoid")->isHidden());
    List()->setCurrentItem(List()->topLevelItem(0));
    // The serial is kept from before the void, since both messages below must name it.
    const QString serial = List()->topLevelItem(0)->text(1);
    msgs.Clear();
    msgs.inputs = {QStringLiteral("Wrong member")};
    Click("cmdVoid");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Certificate %1 voided.").arg(serial)});
    EXPECT_EQ(ColumnTexts(8), QStringList{QStringLiteral("VOIDED")});
    // The row is selected again so that the refusal is about the void and not about a missing
    // selection.
    List()->setCurrentItem(List()->topLevelItem(0));
    msgs.Clear();
    Click("cmdReprint");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Certificate %1 is voided: it is not printed again.").arg(serial)});
}

} // namespace certificate_form_test
