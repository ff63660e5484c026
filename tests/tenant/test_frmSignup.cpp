/*
 * Fills in the signup form as a visitor with no session and checks its refusals, its handling of
 * typed letters and the account it creates. A valid set of entries comes from one helper, and a
 * case then spoils or changes what it is about before pressing the button. Refusals are read from
 * the status line and the focus, while success is read from the message, the signal for the login
 * and the new tenant's rows.
 */
#include "TenantFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "tenant/forms/frmSignup.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class SignupFormTest : public TenantTest {
protected:
    void SetUp() override
    {
        TenantTest::SetUp();
        // One open and one closed country. Both are planted before the form opens, because the
        // list is checked just as the form first shows it.
        Exec("INSERT INTO tbl_Country (CountryName, CurrencyCode, IsActive) VALUES ('AAA LAND', 'LKR', 1), "
             "('ZZZ CLOSED', 'USD', 0)");
        ClearSession(); // the login screen
        ASSERT_TRUE(Open("frmSignup"));
    }
    // Sets every box again, so whatever an earlier round spoiled is mended before the next one.
    void Fill()
    {
        Type("txtCompany", QStringLiteral("blue harbour"));
        Type("txtOwner", QStringLiteral("mary owner"));
        Type("txtEmail", QStringLiteral("Mary@Blue.test"));
        Type("txtPhone", QStringLiteral("0771234567"));
        Choose("cmbCountry", QStringLiteral("AAA LAND"));
        Type("txtPassword", QStringLiteral("Secret1"));
        Type("txtConfirm", QStringLiteral("Secret1"));
        Control<QCheckBox>("chkTerms")->setChecked(true);
    }
    QString Status() const { return Control<QLabel>("lblStatus")->text(); }
    static int Tenants() { return Count("SELECT COUNT(*) FROM tbl_Tenant"); }
};

} // namespace

TEST_F(SignupFormTest, ChecksEachEntryBeforeCreating)
{
    const int before = Tenants();
    auto* countries = Control<QComboBox>("cmbCountry");
    EXPECT_EQ(countries->itemText(0), "-- Select Country --");
    // Index 0 is the prompt, so a real country must stand at 1 or later. A negative index for the
    // closed one means that it is not offered.
    EXPECT_GE(countries->findText(QStringLiteral("AAA LAND")), 1);
    EXPECT_LT(countries->findText(QStringLiteral("ZZZ CLOSED")), 0);

    // Each row spoils one entry and names the message and the box that must get the focus. Texts
    // of blanks count as empty, and "secret1" differs from the filled password by its first letter
    // alone.
    const struct {
        const char* box;
        QString text;
        const char* status;
        const char* focus;
    } cases[] = {
        {"txtCompany", " ", "Please enter your company name", "txtCompany"},
        {"txtOwner", "", "Please enter the owner's name", "txtOwner"},
        {"txtEmail", "", "Please enter your email", "txtEmail"},
        {"txtEmail", "@blue.test", "Please enter a valid email address", "txtEmail"},
        {"txtPhone", "  ", "Please enter your phone number", "txtPhone"},
        {"cmbCountry", "-- Select Country --", "Please select your country", "cmbCountry"},
        {"txtPassword", "12345", "Password must be at least 6 characters", "txtPassword"},
        {"txtConfirm", "secret1", "Passwords do not match", "txtConfirm"},
        {"chkTerms", "", "Please accept the Terms of Service to continue", nullptr},
    };
    for (const auto& c : cases) {
        Fill();
        // A list and a tick box cannot be typed into, so these two are spoiled through their own
        // controls.
        if (QString::fromLatin1(c.box) == "cmbCountry")
            Choose(c.box, c.text);
        else if (QString::fromLatin1(c.box) == "chkTerms")
            Control<QCheckBox>(c.box)->setChecked(false);
        else
            Type(c.box, c.text);
        Click("cmdSignup");
        EXPECT_EQ(Status(), c.status) << c.box;
        // The row for the terms names no box, so its focus is not checked here. The Enter key case
        // below does that.
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(c.focus)) << c.box;
        }
    }
    // The service's own refusals come back in the status line.
    Fill();
    // A single digit passes the form's own check for an empty box and is refused further on, with
    // a differently worded message.
    Type("txtPhone", QStringLiteral("1"));
    Click("cmdSignup");
    EXPECT_EQ(Status(), "Phone number is required");
    EXPECT_EQ(Control<QLabel>("lblStatus")->palette().color(QPalette::WindowText), QColor(204, 51, 0));
    Fill();
    // There is text on both sides of the @, so the form lets it through. The service refuses it,
    // as the part after the @ has no dot.
    Type("txtEmail", QStringLiteral("mary@blue"));
    Click("cmdSignup");
    EXPECT_EQ(Status(), "Invalid email address");

    // Enter in the confirmation box without the tick moves to the tick and creates nothing.
    Fill();
    Control<QCheckBox>("chkTerms")->setChecked(false);
    Control<QLineEdit>("txtConfirm")->setFocus();
    QTest::keyClick(Control<QLineEdit>("txtConfirm"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("chkTerms"));
    // Compared with the count taken before the first entry, so it covers the whole run of refusals
    // and not just the last one.
    EXPECT_EQ(Tenants(), before);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(SignupFormTest, TypingKeepsTheCaseOfEachBox)
{
    auto* company = Control<QLineEdit>("txtCompany");
    company->setFocus();
    QTest::keyClicks(company, QStringLiteral("acme"));
    // Typing in the middle tests the cursor: "ACME" with an x at position 2 becomes "ACXME", and
    // the cursor must stand at 3. Putting the text in capitals must not throw it to the end.
    company->setCursorPosition(2);
    QTest::keyClicks(company, QStringLiteral("x"));
    EXPECT_EQ(company->text(), "ACXME");
    EXPECT_EQ(company->cursorPosition(), 3);
    auto* email = Control<QLineEdit>("txtEmail");
    email->setFocus();
    QTest::keyClicks(email, QStringLiteral("Mary@Blue.TEST"));
    EXPECT_EQ(email->text(), "mary@blue.test");
    auto* confirm = Control<QLineEdit>("txtConfirm");
    confirm->setFocus();
    // Passwords must keep their letters as typed, unlike the company name, which goes to capitals,
    // and the email, which goes to small letters.
    QTest::keyClicks(confirm, QStringLiteral("abC"));
    EXPECT_EQ(confirm->text(), "abC");
    QTest::keyClick(confirm, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Tenant WHERE TenantName = 'ACXME'"), 0);
}

TEST_F(SignupFormTest, ACreatedAccountHandsItsOwnersSignInToTheLogin)
{
    QStringList handed;
    // Connected before the button is pressed, as the signal comes during the signup. The list it
    // fills belongs to this test, which outlasts the click.
    QObject::connect(qobject_cast<frmSignup*>(form.data()), &frmSignup::AccountCreated, form,
                     [&handed](const QString& code, const QString& email, const QString& password) {
                         handed = {code, email, password};
                     });
    Fill();
    EXPECT_EQ(Control<QComboBox>("cmbBusiness")->currentText(), "Travel agency or other business");
    Choose("cmbBusiness", QStringLiteral("Village welfare society"));
    Click("cmdSignup");
    // Found under the name in capitals, though the helper entered it in small letters.
    const int id = ExecScalar("SELECT TenantID FROM tbl_Tenant WHERE TenantName = 'BLUE HARBOUR'").toInt();
    ASSERT_GT(id, 0) << Status().toStdString();
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(msgs.texts.first(),
              "Welcome to VORN!\r\n\r\nYour account has been created successfully.\r\n\r\n"
              "Tenant Code: BLUE\r\nEmail:       mary@blue.test\r\n\r\n"
              "You will be automatically logged in.");
    EXPECT_EQ(msgs.requests.first().title, "Account Created");
    // The login signs the owner in with these, as any other sign-in; the form itself signs no one in.
    EXPECT_EQ(handed, (QStringList{"BLUE", "mary@blue.test", "Secret1"}));
    // The empty scope and the user id 0 show that creating the account left the session as it was
    // before.
    EXPECT_EQ(gLoginScope, "");
    EXPECT_EQ(gUserID, 0);
    EXPECT_FALSE(form->isVisible());
    // The currency was never entered: LKR comes from the row of the chosen country, AAA LAND,
    // planted in the set-up.
    EXPECT_EQ(ExecScalar("SELECT BaseCurrency FROM tbl_Tenant WHERE TenantID = ?", {id}).toString(), "LKR");
    // The choice made in the business list is stored as a setting of the new tenant, under a short
    // fixed word and not the text shown on the screen.
    EXPECT_EQ(ExecScalar("SELECT SettingValue FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = 'BUSINESS_KIND'",
                         {id})
                  .toString(),
              "SOCIETY");
}
