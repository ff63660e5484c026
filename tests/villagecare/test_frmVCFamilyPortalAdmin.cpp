/*
 * Drives the login administration screen through its own controls and checks what it shows, says
 * and stores. SetUp adds the families and the right, opens the form from its menu row and empties
 * the message record, so a test starts on an open form. The tests then type, choose and click, and
 * compare the messages, the label with the new password and the rows of tbl_VC_FamilyLogin. The
 * messages are compared as a whole list, so the order of the clicks matters.
 */
#include "ScreenChecks.h"
#include "VCScreenFixture.h"
#include "villagecare/mdlVCFamilyPortal.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace portal_form_test {

class PortalFormTest : public VCScreenTest {
public:
    void SetUp() override
    {
        VCScreenTest::SetUp();
        Grant({mdlVCFamilyPortal::kAdminKey});
        family = AddFamily(QStringLiteral("T001"), north);
        // The cancelled family: the family box must leave it out and hold T001 alone.
        AddFamily(QStringLiteral("T002"), north, 0, true);
        listName = "lvwLogins";
        ASSERT_NE(OpenMenuRow("VC_PORTAL_ADMIN"), nullptr);
        msgs.Clear();
    }
    QString Shown() const { return Control<QLabel>("lblNewLogin")->text(); }
    int family = 0;
};

TEST_F(PortalFormTest, OpensFromItsMenuRowWithTheFamiliesNotCancelled)
{
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCFamilyPortalAdmin");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "Family Portal Administration");
    EXPECT_EQ(Shown(), "(No login yet created)");
    auto* families = Control<QComboBox>("cmbFamily");
    EXPECT_EQ(families->count(), 1);
    EXPECT_EQ(families->itemText(0), "T001 - FAMILY T001");
    ExpectTidyLayout(form);

    CloseWorkspaceForm();
    RevokeAll();
    msgs.Clear();
    EXPECT_EQ(Open("frmVCFamilyPortalAdmin"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Manage Family Portal Logins\" (VCPORTAL_ADMIN). No role holds it yet."});
}

TEST_F(PortalFormTest, CreateShowsThePasswordOnceAndRefusesATakenName)
{
    // The first click has no family chosen, the second a family but a username of two spaces,
    // which counts as empty.
    Click("cmdCreate");
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    Type("txtUsername", QStringLiteral("  "));
    Click("cmdCreate");
    EXPECT_EQ(msgs.texts, (QStringList{"Pick a family.", "Enter username."}));

    // The spaces around the name are trimmed before it is shown and stored.
    Type("txtUsername", QStringLiteral(" Ahmed "));
    Type("txtEmail", QStringLiteral("a@b.example"));
    Click("cmdCreate");
    const QString shown = Shown();
    ASSERT_TRUE(shown.startsWith(QLatin1String("Login created:\n\nUsername: Ahmed\nPassword: "))) << shown.toStdString();
    // Split at the line ends, part 0 is the heading, part 1 is empty, part 2 the username and part
    // 3 the password line; mid(10) drops the ten characters of "Password: ".
    const QString password = shown.section(QLatin1Char('\n'), 3, 3).mid(10);
    const int login = Count("SELECT LoginID FROM tbl_VC_FamilyLogin WHERE Username = 'Ahmed'");
    EXPECT_TRUE(mdlVCFamilyPortal::VerifyPortalPassword(
        password, Field("tbl_VC_FamilyLogin", "LoginID", login, "PasswordHash")));
    EXPECT_EQ(Field("tbl_VC_FamilyLogin", "LoginID", login, "Email"), "a@b.example");
    EXPECT_EQ(ColumnTexts(3), QStringList{"Ahmed"});
    EXPECT_TRUE(Control<QLineEdit>("txtUsername")->text().isEmpty());

    msgs.Clear();
    // Names are compared without regard to case, so AHMED clashes with Ahmed. A refusal leaves the
    // earlier password on the label and the typed name in its box.
    Type("txtUsername", QStringLiteral("AHMED"));
    Click("cmdCreate");
    EXPECT_EQ(msgs.texts, QStringList{"Username 'AHMED' already taken."});
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(Control<QLineEdit>("txtUsername")->text(), "AHMED");
}

TEST_F(PortalFormTest, ResetAndToggleActOnTheSelectedLogin)
{
    // Starts inactive with four failed attempts, so a reset has something to change: the list must
    // go from No to Yes and the attempts to 0.
    const int login = Insert("INSERT INTO tbl_VC_FamilyLogin (TenantID, FamilyID, Username, IsActive, FailedAttempts) "
                             "VALUES (?, ?, 'OLD', 0, 4)",
                             {tenant, family}, "LoginID");
    // The row was inserted behind the open form, so the list has to be read again.
    Click("cmdRefresh");
    Click("cmdResetPwd");
    Click("cmdToggleActive");
    EXPECT_EQ(msgs.texts, (QStringList{"Select a login first.", "Select a login first."}));

    List()->setCurrentItem(List()->topLevelItem(0));
    // The queued No is used up by the first reset, which changes nothing; the second finds no
    // answer queued and goes through.
    msgs.answers.push_back(MsgResult::No);
    Click("cmdResetPwd");
    EXPECT_EQ(ColumnTexts(5), QStringList{"No"});
    Click("cmdResetPwd");
    EXPECT_TRUE(Shown().startsWith(QLatin1String("Password reset:\n\nNew Password: "))) << Shown().toStdString();
    EXPECT_EQ(ColumnTexts(5), QStringList{"Yes"});
    EXPECT_EQ(ColumnTexts(6), QStringList{"0"});

    List()->setCurrentItem(List()->topLevelItem(0));
    Click("cmdToggleActive");
    EXPECT_EQ(ColumnTexts(5), QStringList{"No"});
    EXPECT_EQ(Field("tbl_VC_FamilyLogin", "LoginID", login, "IsActive"), "0");
}

} // namespace portal_form_test
