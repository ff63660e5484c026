#include "DbFixture.h"
#include "TopLevelWindows.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "shell/forms/frmLogin.h"
#include "widgets/FormRegistry.h"
#include <QDialog>
#include <QTimer>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kPassword = QStringLiteral(" s3cret pw ");

// One hash for every account: each hash costs a noticeable moment.
const QString& PasswordHash()
{
    static const QString hash = HashPassword(kPassword);
    return hash;
}

struct Ids {
    int tenant = 0, user = 0, role = 0, annex = 0, main = 0;
};

class LoginTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The welcome tour after a tenant sign-in has tests of its own.
        welcomeTour = FormRegistry::RegisterForm(QStringLiteral("frmWelcomeTour"), {});
        mdlPermission::ClearActionPermissions();
        ids.tenant = Insert("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES ('Shop One', 'SHOP1', 1)", {}, "TenantID");
        Insert("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES ('Old', 'OLD', 0)", {}, "TenantID");
        ids.main = Branch("Main", 1);
        ids.annex = Branch("Annex", 1);
        Branch("Closed", 0);
        ids.role = Insert("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, 'Cashier')", {ids.tenant}, "RoleID");
        ids.user = User("alice", "Alice@Shop1.test", 1, 1);
        User("bob", "", 0, 1);
        User("carol", "", 1, 0);
        const int dave = User("dave", "", 1, 0);
        Exec("INSERT INTO tbl_UserBranch (UserID, BranchID) VALUES (?, ?)", {dave, ids.annex});
        // The landing dashboard's right too, so signing in shows no refusal.
        for (const char* key : {"RECEIPT_ADD", "DASHBOARD_VIEW"})
            Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
                 {ids.tenant, ids.role, key});
        Exec("INSERT INTO tbl_Permission (TenantID, RoleID, ModuleName, CanView, CanAdd, CanEdit, CanDelete) "
             "VALUES (?, ?, 'Accounts', 1, 1, 0, 0)",
             {ids.tenant, ids.role});
        Exec("INSERT INTO tbl_SuperAdmin (Username, Password, IsActive) VALUES ('root-test', ?, 1), ('retired-test', ?, 0)",
             {PasswordHash(), PasswordHash()});

        login = new frmLogin;
        login->show();
        login->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(login));
    }

    void TearDown() override
    {
        DeleteTopLevelWindows({"fraMain", "frmLogin"});
        FormRegistry::RegisterForm(QStringLiteral("frmWelcomeTour"), welcomeTour);
        DbTest::TearDown();
    }
    FormRegistry::Factory welcomeTour;

    static void Exec(const char* sql, const QVariantList& params)
    {
        QString error;
        ASSERT_TRUE(gConn.Execute(QString::fromLatin1(sql), params, &error)) << error.toStdString();
    }
    static int Insert(const char* sql, const QVariantList& params, const char* key)
    {
        return static_cast<int>(gConn.InsertReturningId(QString::fromLatin1(sql), params, QString::fromLatin1(key)));
    }
    int Branch(const char* name, int active)
    {
        return Insert("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) VALUES (?, ?, ?)",
                      {ids.tenant, QString::fromLatin1(name), active}, "BranchID");
    }
    int User(const char* name, const char* email, int active, int allBranches)
    {
        return Insert("INSERT INTO tbl_User (TenantID, Username, Email, Password, RoleID, IsActive, IsAllBranchAccess) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {ids.tenant, QString::fromLatin1(name), QString::fromLatin1(email), PasswordHash(), ids.role, active,
                       allBranches},
                      "UserID");
    }

    template <typename T>
    T* Control(const char* name) const
    {
        T* w = login->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Fill(int type, const QString& code, const QString& user, const QString& password)
    {
        auto* types = Control<QComboBox>("cmbLoginType");
        types->setCurrentIndex(type);
        emit types->activated(type); // as when the user chooses the item
        Control<QLineEdit>("txtTenantCode")->setText(code);
        Control<QLineEdit>("txtUsername")->setText(user);
        Control<QLineEdit>("txtPassword")->setText(password);
    }
    void Enter(const char* control)
    {
        auto* w = Control<QWidget>(control);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    QString Status() const { return Control<QLabel>("lblStatus")->text(); }
    bool LoginClosed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return login.isNull();
    }
    static bool MainFrameShown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "fraMain" && w->isVisible())
                return true;
        return false;
    }
    static void ExpectEmptySession()
    {
        EXPECT_EQ(gTenantID, 0);
        EXPECT_EQ(gUserID, 0);
        EXPECT_EQ(gRoleID, 0);
        EXPECT_EQ(gBranchID, 0);
        EXPECT_EQ(gLoginScope, "");
        EXPECT_EQ(gUsername, "");
        EXPECT_TRUE(gPermissions.isEmpty());
        EXPECT_TRUE(gActionPermissions.isEmpty());
        EXPECT_FALSE(mdlPermission::IsActionAllowed("RECEIPT_ADD"));
    }

    Ids ids;
    QPointer<frmLogin> login;
};

} // namespace

TEST_F(LoginTest, TenantUserSignsInWithTheBranchPickedBefore)
{
    EXPECT_EQ(Control<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
    Fill(0, " shop1 ", "ALICE@shop1.TEST", kPassword);
    Enter("txtTenantCode"); // lists the tenant's active branches and moves on
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtUsername"));
    auto* branches = Control<QComboBox>("cmbBranch");
    ASSERT_EQ(branches->count(), 2);
    EXPECT_EQ(branches->itemText(0), "Annex");
    branches->setCurrentIndex(1);

    Enter("txtPassword"); // two branches: the list first
    EXPECT_EQ(QApplication::focusWidget(), branches);
    Enter("cmbBranch");

    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(LoginClosed());
    EXPECT_TRUE(MainFrameShown());
    EXPECT_EQ(gLoginScope, "TENANT");
    EXPECT_EQ(gTenantID, ids.tenant);
    EXPECT_EQ(gUserID, ids.user);
    EXPECT_EQ(gRoleID, ids.role);
    EXPECT_EQ(gBranchID, ids.main);
    EXPECT_EQ(gUsername, "alice");
    EXPECT_EQ(gPermissions.value("Accounts_ADD"), true);
    EXPECT_TRUE(mdlPermission::IsActionAllowed("receipt_add"));
    EXPECT_FALSE(mdlPermission::IsActionAllowed("RECEIPT_EDIT"));
}

TEST_F(LoginTest, PickOutsideTheUsersBranchesFallsBackToTheirFirst)
{
    Fill(0, "SHOP1", "dave", kPassword);
    Enter("txtTenantCode");
    Control<QComboBox>("cmbBranch")->setCurrentIndex(1); // Main, which dave may not use
    QTest::mouseClick(Control<QPushButton>("cmdLogin"), Qt::LeftButton);
    EXPECT_TRUE(LoginClosed());
    EXPECT_EQ(gBranchID, ids.annex);
}

TEST_F(LoginTest, SystemAdministratorSignsIn)
{
    Fill(1, "", "root-test", kPassword);
    EXPECT_FALSE(Control<QWidget>("txtTenantCode")->isVisible());
    EXPECT_FALSE(Control<QWidget>("cmbBranch")->isVisible());
    Enter("txtPassword");
    EXPECT_TRUE(LoginClosed());
    EXPECT_TRUE(MainFrameShown());
    EXPECT_EQ(gLoginScope, "SUPER");
    EXPECT_EQ(gTenantID, 0);
    EXPECT_EQ(gUserID, 0);
    EXPECT_TRUE(mdlPermission::IsActionAllowed("ANY_KEY"));
    EXPECT_TRUE(mdlPermission::HasActionPermission("ANY_KEY"));
}

TEST_F(LoginTest, RefusedSignInsLeaveAnEmptySession)
{
    struct Case {
        int type;
        const char* code;
        const char* user;
        QString password;
        const char* status;
        const char* message;
        bool passwordCleared;
        int failingStatement = 0;
    };
    const Case cases[] = {
        {0, "SHOP1", "alice", "wrong", "Invalid username or password", "", true},
        {0, "SHOP1", "alice", kPassword.trimmed(), "Invalid username or password", "", true},
        {0, "NOPE", "alice", kPassword, "Invalid tenant code", "", false},
        {0, "old", "alice", kPassword, "Invalid tenant code", "", false},
        {0, "SHOP1", "bob", kPassword, "Invalid username or password", "", true},
        {0, "SHOP1", "carol", kPassword, "Please select a branch", "No branch assigned to this user!", false},
        {0, "  ", "alice", kPassword, "Please enter tenant code", "", false},
        {0, "SHOP1", " ", kPassword, "Please enter username", "", false},
        {0, "SHOP1", "alice", "   ", "Please enter password", "", false},
        {1, "", "retired-test", kPassword, "Invalid username or password", "", true},
        {1, "", "root-test", "wrong", "Invalid username or password", "", true},
        {2, "SHOP1", "alice", kPassword, "Invalid tenant code, username or password", "", true},
        {0, "SHOP1", "alice", kPassword, "Login error: Injected failure", "", false, 1},
        {0, "SHOP1", "alice", kPassword, "Invalid username or password", "Login Error: Injected failure", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.status);
        msgs.Clear();
        Fill(c.type, c.code, c.user, c.password);
        gConn.FailNthStatement(c.failingStatement);
        QTest::mouseClick(Control<QPushButton>("cmdLogin"), Qt::LeftButton);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(msgs.texts.join(" | "), c.message);
        EXPECT_EQ(Control<QLineEdit>("txtPassword")->text().isEmpty(), c.passwordCleared || c.password.isEmpty());
        EXPECT_TRUE(Control<QPushButton>("cmdLogin")->isEnabled());
        EXPECT_EQ(Control<QPushButton>("cmdLogin")->text(), "Sign In");
        EXPECT_FALSE(LoginClosed());
        ExpectEmptySession();
    }
}

TEST_F(LoginTest, LoginTypeDecidesTheFieldsAndEscCloses)
{
    Fill(0, "shop1", "", "");
    Enter("txtTenantCode");
    ASSERT_EQ(Control<QComboBox>("cmbBranch")->count(), 2);
    Fill(1, "", "", "");
    EXPECT_EQ(Control<QComboBox>("cmbBranch")->count(), 0);
    Enter("cmbLoginType");
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtUsername"));
    Fill(0, "shop1", "", "");
    EXPECT_TRUE(Control<QWidget>("cmbBranch")->isVisible());
    EXPECT_EQ(Control<QComboBox>("cmbBranch")->count(), 0);
    Enter("cmbLoginType");
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtTenantCode"));
    Enter("txtUsername");
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtPassword"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(LoginClosed());
    ExpectEmptySession();
}

TEST_F(LoginTest, SignUpAndForgotPasswordOpenModallyOverTheLogin)
{
    QStringList shown;
    // A stand-in dialog that notes its name and owner and closes at once.
    const auto standIn = [&shown](const QString& name) {
        return [&shown, name]() -> QWidget* {
            auto* dialog = new QDialog;
            QTimer::singleShot(0, dialog, [&shown, dialog, name] {
                if (dialog->isModal() && dialog->parentWidget())
                    shown << name + " over " + dialog->parentWidget()->objectName();
                dialog->accept();
            });
            return dialog;
        };
    };
    const auto signup = FormRegistry::RegisterForm("frmSignup", standIn("frmSignup"));
    const auto forgot = FormRegistry::RegisterForm("frmForgotPassword", standIn("frmForgotPassword"));
    QTest::mouseClick(Control<QPushButton>("cmdSignup"), Qt::LeftButton);
    QTest::mouseClick(Control<QLabel>("lblForgotPwd"), Qt::LeftButton);
    FormRegistry::RegisterForm("frmSignup", signup);
    FormRegistry::RegisterForm("frmForgotPassword", forgot);
    EXPECT_EQ(shown, (QStringList{"frmSignup over frmLogin", "frmForgotPassword over frmLogin"}));
    EXPECT_FALSE(LoginClosed());
}
