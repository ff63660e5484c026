/*
 * Walks the forgotten password form through both of its steps, from asking for a code to a stored
 * new password. The single case runs in order on one open form: refused requests keep the second
 * step shut, a successful one opens it, and the reset at the end closes the form. Outcomes are
 * read from the status line and its colour, from the recorded messages and from the user's row.
 */
#include "SmtpStub.h"
#include "TenantFixture.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ForgotPasswordFormTest : public TenantTest {
protected:
    void SetUp() override
    {
        TenantTest::SetUp();
        // The tenant and its user get different addresses, so the address typed later can only
        // stand for the user.
        Exec("UPDATE tbl_Tenant SET TenantCode = 'SHOP1', Email = 'owner@shop.test' WHERE TenantID = ?", {tenant});
        Exec("UPDATE tbl_User SET Email = 'boss@shop.test' WHERE UserID = ?", {user});
        // The form is for someone who cannot sign in, so it is opened with no session.
        ClearSession();
        ASSERT_TRUE(Open("frmForgotPassword"));
    }
    QString Status() const { return Control<QLabel>("lblStatus")->text(); }
    // Colour is part of the result: the case expects red for a refusal and green for a code that
    // was made.
    QColor StatusColor() const { return Control<QLabel>("lblStatus")->palette().color(QPalette::WindowText); }
    SmtpStub mail;
};

} // namespace

TEST_F(ForgotPasswordFormTest, RequestsACodeThenSetsTheNewPassword)
{
    EXPECT_FALSE(Control<QGroupBox>("fraStep2")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("cmdResetPwd")->isEnabled());
    Click("cmdRequestCode");
    EXPECT_EQ(Status(), "Tenant code is required");
    auto* code = Control<QLineEdit>("txtTenantCode");
    code->setFocus();
    // Real key strokes are sent because the change to capitals happens while typing.
    QTest::keyClicks(code, QStringLiteral("shop1"));
    EXPECT_EQ(code->text(), "SHOP1");
    Click("cmdRequestCode");
    EXPECT_EQ(Status(), "Username/email is required");
    Type("txtUsername", QStringLiteral("nobody"));
    Click("cmdRequestCode");
    EXPECT_TRUE(Status().startsWith(QLatin1String("No reset code was sent: the tenant code and the username/email")));
    EXPECT_EQ(StatusColor(), QColor(204, 51, 0));
    EXPECT_FALSE(Control<QGroupBox>("fraStep2")->isEnabled());

    // A code that could not go out opens no step that waits for it.
    Type("txtUsername", QStringLiteral("boss@shop.test"));
    // The account is right this time, but no mail gateway exists yet, so the request fails at the
    // sending and not at the lookup.
    Click("cmdRequestCode");
    EXPECT_TRUE(Status().startsWith(QLatin1String("The reset code could not be sent: No EMAIL gateway configured")))
        << Status().toStdString();
    EXPECT_EQ(StatusColor(), QColor(204, 51, 0));
    EXPECT_FALSE(Control<QGroupBox>("fraStep2")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("cmdRequestCode")->isEnabled());
    // The failure may raise a message, but none may carry the title used for success.
    for (const auto& box : msgs.requests)
        EXPECT_NE(box.title, "Code Sent");
    AddMailGateway(tenant, mail.Port());

    Type("txtUsername", QStringLiteral("boss@shop.test"));
    Choose("cmbChannel", QStringLiteral("Admin Code (contact your admin)"));
    Control<QLineEdit>("txtUsername")->setFocus();
    // Enter in the username box must do the same as pressing the request button.
    QTest::keyClick(Control<QLineEdit>("txtUsername"), Qt::Key_Return);
    EXPECT_EQ(Status(), "Code generated. Admin must share this code with user.");
    EXPECT_EQ(StatusColor(), QColor(0, 100, 0));
    EXPECT_EQ(msgs.texts.last(),
              "Code generated. Admin must share this code with user.\r\n\r\n"
              "Enter the code in Step 2 below within 30 minutes.");
    EXPECT_EQ(msgs.requests.last().title, "Code Sent");
    EXPECT_TRUE(Control<QGroupBox>("fraStep2")->isEnabled());
    // The button shuts once a code is out, while after the failed sending above it stayed open for
    // another try.
    EXPECT_FALSE(Control<QPushButton>("cmdRequestCode")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtResetCode"));

    // The rows follow the order of the checks: a blank code, a password of 5 characters where 6
    // are needed, two entries that differ in one capital, and last a well-formed request with the
    // wrong code.
    const struct {
        const char* code;
        const char* password;
        const char* confirm;
        const char* status;
    } refusals[] = {
        {" ", "new-pass", "new-pass", "Enter the reset code"},
        {"123456", "12345", "12345", "Password must be at least 6 characters"},
        {"123456", "new-pass", "New-pass", "Passwords do not match"},
        {"999999", "new-pass", "new-pass",
         "The code does not match the tenant code and username/email.\r\nCheck them and the code, or request a new "
         "code."},
    };
    for (const auto& r : refusals) {
        Type("txtResetCode", QString::fromLatin1(r.code));
        Type("txtNewPassword", QString::fromLatin1(r.password));
        Type("txtConfirmPwd", QString::fromLatin1(r.confirm));
        Click("cmdResetPwd");
        EXPECT_EQ(Status(), r.status) << r.status;
    }
    // The code is stored hashed and cannot be read back, so the unused one is overwritten with the
    // hash of a known code.
    Exec("UPDATE tbl_PasswordResetToken SET ResetCode = ? WHERE COALESCE(IsUsed, 0) = 0", {HashPassword("123456")});
    Type("txtResetCode", QStringLiteral("123456"));
    // The password boxes still hold the matching pair from the last refused row, so only the code
    // had to be typed again.
    Control<QLineEdit>("txtConfirmPwd")->setFocus();
    QTest::keyClick(Control<QLineEdit>("txtConfirmPwd"), Qt::Key_Return);
    EXPECT_EQ(msgs.texts.last(), "Password reset successfully!\r\n\r\nYou can now log in with your new password.");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(VerifyPassword(QStringLiteral("new-pass"),
                               ExecScalar("SELECT Password FROM tbl_User WHERE UserID = ?", {user}).toString()));
}
