/*
 * Drives the login window by clicks and key presses, and calls the sign-in, throttle and
 * administrator password services directly, checking what the user reads, which session globals
 * get set and which rows stay behind. The fixture seeds one tenant with users who differ in the
 * one thing a test needs (inactive, no branch, one branch, more than one) and opens a login window
 * for each test. It also replaces the throttle's clock with a member that tests move forward, so
 * waits and locks pass without real time. A sign-in that succeeds destroys the login window, so a
 * test must ask whether it has closed before it touches the controls again. Tests that swap in a
 * form factory put the former one back themselves.
 */
#include "DbFixture.h"
#include "TopLevelWindows.h"
#include "core/base/InstallSettings.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/base/Versions.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "shell/forms/frmAdminPassword.h"
#include "shell/forms/frmLogin.h"
#include "shell/mdlAdminPassword.h"
#include "shell/mdlAuth.h"
#include "services/mdlSignInLock.h"
#include "shell/mdlSignInThrottle.h"
#include "schema/mdlSeed.h"
#include "tenant/forms/frmSignup.h"
#include "widgets/FormDispatch.h"
#include "widgets/FormRegistry.h"
#include <QDialog>
#include <QTimer>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QScopeGuard>
#include <ctime>

namespace {

// The spaces at both ends matter: one refused case sends the trimmed text and must fail, which
// shows that a password is compared exactly as typed.
const QString kPassword = QStringLiteral(" s3cret pw ");

// One hash for every account: each hash costs a noticeable moment.
const QString& PasswordHash()
{
    // Computed on the first call and shared from then on, so the users, administrators and portal
    // login seeded here hold the identical hash string. The decoy test relies on that when it
    // compares the hashes that were checked.
    static const QString hash = HashPassword(kPassword);
    return hash;
}

// Keys of the seeded rows that tests compare with the session globals. A key is 0 until SetUp has
// inserted its row.
struct Ids {
    int tenant = 0, user = 0, role = 0, annex = 0, main = 0;
};

// Gives each test the seeded tenant, a stopped clock and a shown login window. The helpers below
// read ids and login, so they work only after SetUp has filled those.
class LoginTest : public DbTest {
protected:
    void SetUp() override
    {
        // Comes first, as the inserts below go through the shared connection.
        DbTest::SetUp();
        // The welcome tour after a tenant sign-in has tests of its own.
        welcomeTour = FormRegistry::RegisterForm(QStringLiteral("frmWelcomeTour"), {});
        mdlPermission::ClearActionPermissions();
        // The order of inserts is fixed by the helpers: Branch and User read ids.tenant, and User
        // also reads ids.role, so the tenant comes before both and the role before the users.
        ids.tenant = Insert("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES ('Shop One', 'SHOP1', 1)", {}, "TenantID");
        // An inactive tenant: signing in with its code must read as an invalid code, the same
        // answer as for a code that does not exist.
        Insert("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES ('Old', 'OLD', 0)", {}, "TenantID");
        ids.main = Branch("Main", 1);
        ids.annex = Branch("Annex", 1);
        // Inactive, so it must not be offered: alice may use all branches, yet the test expects
        // only two in her list.
        Branch("Closed", 0);
        ids.role = Insert("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, 'Cashier')", {ids.tenant}, "RoleID");
        // The e-mail is stored in mixed case and typed in another mix by the first test, so it
        // must match whatever the case.
        ids.user = User("alice", "Alice@Shop1.test", 1, 1);
        // bob is inactive and is refused as if his password were wrong. carol is active but holds
        // no branch, which is found out only after her password has passed.
        User("bob", "", 0, 1);
        User("carol", "", 1, 0);
        const int dave = User("dave", "", 1, 0);
        Exec("INSERT INTO tbl_UserBranch (UserID, BranchID) VALUES (?, ?)", {dave, ids.annex});
        // The landing dashboard's right too, so signing in shows no refusal.
        for (const char* key : {"RECEIPT_ADD", "DASHBOARD_VIEW"})
            Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
                 {ids.tenant, ids.role, key});
        // View and add are granted, edit and delete are not. The sign-in turns this row into keys
        // such as Accounts_ADD in gPermissions.
        Exec("INSERT INTO tbl_Permission (TenantID, RoleID, ModuleName, CanView, CanAdd, CanEdit, CanDelete) "
             "VALUES (?, ?, 'Accounts', 1, 1, 0, 0)",
             {ids.tenant, ids.role});
        // One active and one retired administrator with the same password, so only IsActive can
        // explain why the second is refused.
        Exec("INSERT INTO tbl_SuperAdmin (Username, Password, IsActive) VALUES ('root-test', ?, 1), ('retired-test', ?, 0)",
             {PasswordHash(), PasswordHash()});

        // The clock stands still until a test assigns to it. The lambda reads the member at each
        // call, so moving clock forward is enough and SetClock need not be called again.
        clock = QDateTime(QDate(2026, 5, 4), QTime(9, 0));
        mdlSignInThrottle::SetClock([this] { return clock; });

        // Not deleted by the test itself: a successful sign-in destroys the window, and TearDown
        // removes one that is still open.
        login = new frmLogin;
        login->show();
        login->activateWindow();
        // The focus checks need an active window, since QApplication::focusWidget() gives nothing
        // useful while no window of the program has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(login));
    }

    // Undoes SetUp in an order that matters: the clock goes first because its lambda holds this
    // fixture, and the windows go before the base class ends its own part.
    void TearDown() override
    {
        mdlSignInThrottle::SetClock({});
        DeleteTopLevelWindows({"fraMain", "frmLogin"});
        FormRegistry::RegisterForm(QStringLiteral("frmWelcomeTour"), welcomeTour);
        DbTest::TearDown();
    }
    // The factory registered before SetUp put an empty one in its place. RegisterForm hands back
    // the one it replaces, and TearDown registers it again.
    FormRegistry::Factory welcomeTour;

    // A failed ASSERT leaves only this helper, not the test that called it: the failure is
    // recorded and the test runs on.
    static void Exec(const char* sql, const QVariantList& params)
    {
        QString error;
        ASSERT_TRUE(gConn.Execute(QString::fromLatin1(sql), params, &error)) << error.toStdString();
    }
    // Gives the new row's key; the caller names the key column because it differs from table to
    // table.
    static int Insert(const char* sql, const QVariantList& params, const char* key)
    {
        return static_cast<int>(gConn.InsertReturningId(QString::fromLatin1(sql), params, QString::fromLatin1(key)));
    }
    int Branch(const char* name, int active)
    {
        return Insert("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) VALUES (?, ?, ?)",
                      {ids.tenant, QString::fromLatin1(name), active}, "BranchID");
    }
    // The portal login "pat" of a customer of the tenant.
    void AddPortalLogin()
    {
        // The party row must exist first, since the login row refers to it by the key returned
        // here.
        const int party = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) "
                                 "VALUES (?, 'ACME', 1, 1)",
                                 {ids.tenant}, "PartyID");
        Exec("INSERT INTO tbl_PartyUser (TenantID, PartyID, Username, PasswordHash, PartyRoleID, IsActive) "
             "VALUES (?, ?, 'pat', ?, 0, 1)",
             {ids.tenant, party, PasswordHash()});
    }
    // The user gets the Cashier role and the shared password. With allBranches 0 the user holds
    // only what tbl_UserBranch lists, which is nothing until a test or SetUp adds a row.
    int User(const char* name, const char* email, int active, int allBranches)
    {
        return Insert("INSERT INTO tbl_User (TenantID, Username, Email, Password, RoleID, IsActive, IsAllBranchAccess) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {ids.tenant, QString::fromLatin1(name), QString::fromLatin1(email), PasswordHash(), ids.role, active,
                       allBranches},
                      "UserID");
    }

    // Finds a control by object name at any depth of the window. The window must still exist: once
    // LoginClosed has returned true, login is null and this must not be called. An unknown name is
    // recorded as a failure and gives null.
    template <typename T>
    T* Control(const char* name) const
    {
        T* w = login->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The type is 0 for tenant staff, 1 for a system administrator and 2 for a portal login. It is
    // chosen before the texts go in, so whatever the window does on a change of type cannot touch
    // them.
    void Fill(int type, const QString& code, const QString& user, const QString& password)
    {
        auto* types = Control<QComboBox>("cmbLoginType");
        // Setting the index from code does not emit activated, which Qt sends only for a choice by
        // the user; that is why it is emitted by hand next.
        types->setCurrentIndex(type);
        emit types->activated(type); // as when the user chooses the item
        Control<QLineEdit>("txtTenantCode")->setText(code);
        Control<QLineEdit>("txtUsername")->setText(user);
        Control<QLineEdit>("txtPassword")->setText(password);
    }
    // Moves the focus to the control before pressing Return, so a test can then look at where the
    // focus went.
    void Enter(const char* control)
    {
        auto* w = Control<QWidget>(control);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    QString Status() const { return Control<QLabel>("lblStatus")->text(); }
    // A window given to deleteLater lives until its deferred delete is handled, which no event
    // loop does between two lines of a test. Sending those events here destroys it, and the
    // QPointer then reads null.
    bool LoginClosed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return login.isNull();
    }
    // Looks for the main frame by object name among the top-level windows, so the test needs no
    // link to its class. A frame that exists but is hidden does not count.
    static bool MainFrameShown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "fraMain" && w->isVisible())
                return true;
        return false;
    }
    // A refused sign-in must leave nothing behind. RECEIPT_ADD is asked because the Cashier role
    // holds it: if rights had been loaded before the refusal, it would be allowed.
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

    // Signs in through the window and gives the status line (empty once signed in).
    QString Attempt(int type, const QString& code, const QString& user, const QString& password)
    {
        Fill(type, code, user, password);
        QTest::mouseClick(Control<QPushButton>("cmdLogin"), Qt::LeftButton);
        // The closed check has to come first, because Status reads a label of the window and a
        // successful sign-in has destroyed it.
        return LoginClosed() ? QString() : Status();
    }
    static int Count(const char* sql) { return ExecScalar(QString::fromLatin1(sql)).toInt(); }
    // Builds the throttle's refusal around a wait such as "15 minutes", so tests state only the
    // time left.
    static QString Locked(const char* wait)
    {
        return QStringLiteral("Too many wrong passwords. Try again in %1.").arg(QLatin1String(wait));
    }
    // Reads the stored hash afresh, so tests can tell whether a password change reached the row.
    // An unknown user gives an empty string.
    static QString AdminHash(const char* user)
    {
        return ExecScalar(QStringLiteral("SELECT Password FROM tbl_SuperAdmin WHERE Username = ?"),
                          {QString::fromLatin1(user)})
            .toString();
    }
    // Runs `answer` on the password dialog once it is the modal window: the sign-in's
    // password check lets timers run before the dialog is there.
    static void WhenPasswordDialogShows(const std::function<void(frmAdminPassword*)>& answer)
    {
        // Must be started before the click that signs in: that click does not return until the
        // modal dialog is closed, and the timer fires inside the dialog's own event loop.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            if (auto* dialog = qobject_cast<frmAdminPassword*>(QApplication::activeModalWidget())) {
                // Stopped before the answer runs, as the answer may open a message or let events
                // through and must not be started twice. The timer is inside its own slot here, so
                // it is deleted later and not at once.
                poll->stop();
                poll->deleteLater();
                answer(dialog);
            }
        });
        poll->start(5);
    }
    // Fills the two new password boxes and presses the named button. The current password box is
    // left alone; a test that needs it fills it first.
    static void Answer(frmAdminPassword* dialog, const QString& next, const QString& confirm, const char* button)
    {
        dialog->findChild<QLineEdit*>("txtNew")->setText(next);
        dialog->findChild<QLineEdit*>("txtConfirm")->setText(confirm);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    Ids ids;
    // Turns null by itself when the window is destroyed, which is what LoginClosed tests.
    QPointer<frmLogin> login;
    // The throttle's present time, read by the lambda that SetUp installs.
    QDateTime clock;
};

} // namespace

TEST_F(LoginTest, TenantUserPicksAmongHerOwnBranchesOnceHerPasswordIsChecked)
{
    EXPECT_EQ(Control<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
    // The code has spaces around it and is in lower case, and the name is her e-mail in another
    // case: both must still find her. The password's own spaces are kept.
    Fill(0, " shop1 ", "ALICE@shop1.TEST", kPassword);
    Enter("txtTenantCode");
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtUsername"));
    auto* branches = Control<QComboBox>("cmbBranch");
    EXPECT_EQ(branches->count(), 0) << "nothing is offered before the password says whose branches they are";

    Enter("txtPassword"); // two branches: she picks one
    EXPECT_EQ(Status(), "Please select a branch");
    EXPECT_FALSE(LoginClosed());
    ExpectEmptySession();
    EXPECT_EQ(QApplication::focusWidget(), branches);
    EXPECT_EQ(Control<QLineEdit>("txtPassword")->text(), kPassword) << "kept for the second Enter";
    // Of three seeded branches two are offered, as Closed is inactive. Annex stands first although
    // Main was inserted first.
    ASSERT_EQ(branches->count(), 2);
    EXPECT_EQ(branches->itemText(0), "Annex");
    // What the refusal asks, the box shows: no branch picked yet.
    EXPECT_EQ(branches->currentIndex(), -1);
    EXPECT_EQ(branches->placeholderText(), "Select a branch");
    // Return on the list with nothing picked must repeat the refusal and not fall back to the
    // first branch.
    Enter("cmbBranch");
    EXPECT_EQ(Status(), "Please select a branch");
    EXPECT_FALSE(LoginClosed());
    // Index 1 is Main, after Annex at 0, so gBranchID must become ids.main below.
    branches->setCurrentIndex(1);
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
    // The right is stored as RECEIPT_ADD and asked for in lower case: keys match in any case.
    // RECEIPT_EDIT was never granted and stays refused.
    EXPECT_TRUE(mdlPermission::IsActionAllowed("receipt_add"));
    EXPECT_FALSE(mdlPermission::IsActionAllowed("RECEIPT_EDIT"));
}

TEST_F(LoginTest, AUserOfOneBranchGetsItAndTheServiceRefusesABranchNotHeld)
{
    // The service is asked for Main, which dave may not use: refused with his own branches.
    const mdlAuth::SignInResult refused =
        mdlAuth::SignIn({mdlAuth::LoginType::Tenant, QStringLiteral("SHOP1"), QStringLiteral("dave"), kPassword, ids.main});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status,
              "This user does not work at the branch picked: please select one of the user's branches");
    // The refusal carries the branches the user does hold, so a caller can offer them without
    // another read. For dave that is Annex alone.
    ASSERT_TRUE(refused.branches.has_value());
    ASSERT_EQ(refused.branches->size(), 1);
    EXPECT_EQ(refused.branches->first().id, ids.annex);
    ExpectEmptySession();

    // The window sends no branch this time. With just one to choose from, the sign-in takes it and
    // does not ask.
    Fill(0, "SHOP1", "dave", kPassword);
    Enter("txtTenantCode");
    QTest::mouseClick(Control<QPushButton>("cmdLogin"), Qt::LeftButton);
    // Status is evaluated only if the expectation fails, which is when the window still exists to
    // be read.
    EXPECT_TRUE(LoginClosed()) << Status().toStdString();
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
    // An administrator belongs to no tenant and has no row in tbl_User, so both ids stay 0. The
    // rights come from the scope: a key that no table lists is allowed.
    EXPECT_EQ(gTenantID, 0);
    EXPECT_EQ(gUserID, 0);
    EXPECT_TRUE(mdlPermission::IsActionAllowed("ANY_KEY"));
    EXPECT_TRUE(mdlPermission::HasActionPermission("ANY_KEY"));
}

// Runs the refusals one after another through the same window, so each case also shows that the
// one before it left the window usable.
TEST_F(LoginTest, RefusedSignInsLeaveAnEmptySession)
{
    struct Case {
        int type;
        const char* code;
        const char* user;
        QString password;
        // What the status line must read, while message is what a message box must have shown; an
        // empty message means that no box came up.
        const char* status;
        const char* message;
        bool passwordCleared;
        // Which statement of the sign-in, counted from 1, is made to fail. Rows that leave it out
        // get 0 and run without an injected failure.
        int failingStatement = 0;
    };
    // The clock stands still here, and after five wrong passwords a name is told to wait. Keep the
    // wrong tries for one name below that when adding rows: alice has two as staff and one as a
    // portal name, which is counted apart. A refusal over the name or password empties the
    // password box, while a missing entry, a bad code or a missing branch leaves it filled.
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
        // The tenant, the wrong-password count and the users are one read: one that fails refuses.
        {0, "SHOP1", "alice", kPassword, "Login error: Injected failure", "", false, 1},
        // The branches, read after the right password, fail the sign-in too.
        {0, "SHOP1", "alice", kPassword, "Invalid username or password", "Login Error: Injected failure", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.status);
        msgs.Clear();
        Fill(c.type, c.code, c.user, c.password);
        // Set after Fill and just before the click, so statements that filling the window might
        // run are not counted.
        gConn.FailNthStatement(c.failingStatement);
        QTest::mouseClick(Control<QPushButton>("cmdLogin"), Qt::LeftButton);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(msgs.texts.join(" | "), c.message);
        EXPECT_EQ(Control<QLineEdit>("txtPassword")->text().isEmpty(), c.passwordCleared || c.password.isEmpty());
        // The button must be usable again with its usual caption, or the user could not try a
        // second time.
        EXPECT_TRUE(Control<QPushButton>("cmdLogin")->isEnabled());
        EXPECT_EQ(Control<QPushButton>("cmdLogin")->text(), "Sign In");
        EXPECT_FALSE(LoginClosed());
        ExpectEmptySession();
    }
}

TEST_F(LoginTest, LoginTypeDecidesTheFieldsAndEscClosesOnceAsked)
{
    Fill(0, "shop1", "", "");
    Enter("txtTenantCode");
    EXPECT_EQ(Control<QComboBox>("cmbBranch")->count(), 0);
    Fill(1, "", "", "");
    EXPECT_EQ(Control<QComboBox>("cmbBranch")->count(), 0);
    // With the tenant code hidden for an administrator, Return goes from the type straight to the
    // user name; for a tenant, further down, it goes to the code.
    Enter("cmbLoginType");
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtUsername"));
    Fill(0, "shop1", "", "");
    EXPECT_TRUE(Control<QWidget>("cmbBranch")->isVisible());
    EXPECT_EQ(Control<QComboBox>("cmbBranch")->count(), 0);
    Enter("cmbLoginType");
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtTenantCode"));
    Enter("txtUsername");
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtPassword"));

    // Escape asks first: No keeps the login, Yes closes it.
    msgs.Clear();
    // The answer the recorder gives to the next question in place of a user.
    msgs.answers = {MsgResult::No};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(msgs.texts, QStringList{"Exit the program?"});
    EXPECT_FALSE(LoginClosed());
    msgs.answers = {MsgResult::Yes};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(LoginClosed());
    ExpectEmptySession();
}

TEST_F(LoginTest, SignUpAndForgotPasswordOpenModallyOverTheLogin)
{
    QStringList shown;
    // A stand-in dialog that notes its name and owner and closes at once.
    const auto standIn = [&shown](const QString& name) {
        // The factory runs before the dialog is opened, when it has no owner yet and is not modal.
        // The zero timer therefore does its look inside the dialog's event loop. A dialog opened
        // in another way adds nothing to the list, and the comparison at the end fails.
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

TEST_F(LoginTest, ALockShownGoesOnceAPasswordResetLiftsIt)
{
    const mdlSignInThrottle::Name alice{QStringLiteral("TENANT"), QStringLiteral("SHOP1"), QStringLiteral("alice")};
    // The first round closes the dialog without a reset and the lock must stay; the second resets
    // and the status line must be emptied.
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "closed unreset");
        // Recording the failures directly skips the growing waits between tries that a real
        // sign-in would meet, so the lock is reached with the clock standing still.
        for (int i = 0; i < mdlSignInThrottle::kLockingTry; ++i)
            mdlSignInThrottle::RecordFailure(alice);
        ASSERT_EQ(Attempt(0, "SHOP1", "alice", kPassword), Locked("15 minutes"));
        // The reset dialog's work: a new password clears the user's lock.
        const auto forgot = FormRegistry::RegisterForm("frmForgotPassword", [this, reset]() -> QWidget* {
            auto* dialog = new QDialog;
            QTimer::singleShot(0, dialog, [this, dialog, reset] {
                if (reset) {
                    // The lock is cleared on behalf of the user's tenant, so the tenant is set
                    // just for the call and put back to 0, as nobody is signed in yet.
                    gTenantID = ids.tenant;
                    QString error;
                    EXPECT_TRUE(mdlSignInLock::ClearUserLock(QStringLiteral("TENANT"), ids.user,
                                                             {QStringLiteral("alice")}, &error))
                        << error.toStdString();
                    gTenantID = 0;
                }
                dialog->accept();
            });
            return dialog;
        });
        QTest::mouseClick(Control<QLabel>("lblForgotPwd"), Qt::LeftButton);
        FormRegistry::RegisterForm("frmForgotPassword", forgot);
        EXPECT_EQ(Status(), reset ? QString() : Locked("15 minutes"));
        // The first round ends with the name still locked. This clears its count, so the second
        // round starts from zero failures.
        mdlSignInThrottle::RecordSuccess(alice);
    }
}

TEST_F(LoginTest, ASignUpSignsItsOwnerInAsAnySignInDoes)
{
    Exec("INSERT INTO tbl_Country (CountryName, CurrencyCode, IsActive) VALUES ('AAA LAND', 'LKR', 1)", {});
    // The real sign-up, filled and sent as soon as it shows.
    const auto signup = FormRegistry::RegisterForm("frmSignup", [] () -> QWidget* {
        auto* form = new frmSignup;
        // Fires once the click below has opened the form and its event loop runs. The form is
        // filled and sent there, and the click returns after it has closed.
        QTimer::singleShot(0, form, [form] {
            const auto type = [form](const char* box, const char* text) {
                form->findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromLatin1(text));
            };
            type("txtCompany", "BLUE HARBOUR");
            type("txtOwner", "MARY OWNER");
            type("txtEmail", "mary@blue.test");
            type("txtPhone", "0771234567");
            type("txtPassword", "Secret1");
            type("txtConfirm", "Secret1");
            auto* countries = form->findChild<QComboBox*>("cmbCountry");
            countries->setCurrentIndex(countries->findText("AAA LAND"));
            form->findChild<QCheckBox*>("chkTerms")->setChecked(true);
            QTest::mouseClick(form->findChild<QPushButton*>("cmdSignup"), Qt::LeftButton);
        });
        return form;
    });
    QTest::mouseClick(Control<QPushButton>("cmdSignup"), Qt::LeftButton);
    FormRegistry::RegisterForm("frmSignup", signup);

    // The sign-up makes the code from the company name: BLUE HARBOUR becomes BLUE. A result of 0
    // means no tenant was made, and the messages shown then say why.
    const int tenant = ExecScalar("SELECT TenantID FROM tbl_Tenant WHERE TenantCode = 'BLUE'").toInt();
    ASSERT_GT(tenant, 0) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(LoginClosed());
    EXPECT_TRUE(MainFrameShown());
    EXPECT_EQ(gTenantID, tenant);
    EXPECT_EQ(gLoginScope, "TENANT");
    EXPECT_EQ(gBranchID, ExecScalar("SELECT BranchID FROM tbl_Branch WHERE TenantID = ?", {tenant}).toInt());
    EXPECT_TRUE(mdlPermission::IsActionAllowed("RECEIPT_ADD"));
    // What a sign-in runs for its tenant: the default pages of the documents it prints.
    for (const char* type : {"SALESINVOICE", "POSRECEIPT", "PURCHASEORDER", "GRN", "XREPORT", "ZREPORT"})
        EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = ? "
                             "AND IsDefault = 1 AND IsActive = 1",
                             {tenant, QString::fromLatin1(type)})
                      .toInt(),
                  1)
            << type;
}

TEST_F(LoginTest, WrongPasswordsSlowTheAdministratorDownThenLockTheName)
{
    const auto signIn = [](const QString& password) {
        // Each try starts from an empty session, so a result cannot come from the sign-in before
        // it.
        mdlAuth::ClearSignIn();
        const mdlAuth::SignInResult result =
            mdlAuth::SignIn({mdlAuth::LoginType::SuperAdmin, {}, QStringLiteral("root-test"), password});
        return result.ok ? QStringLiteral("signed in") : result.status;
    };
    const QString wrong = QStringLiteral("guess");
    const QString refused = QStringLiteral("Invalid username or password");
    const struct {
        int seconds; // the clock moves on first
        // A reference, so it may name only strings that outlive the table: wrong above and
        // kPassword.
        const QString& password;
        // The fifth wrong password starts a wait of 1 second, and each further one doubles it: 2,
        // 4, 8 and 16. The tries come just as each wait ends, until the tenth locks the name for
        // 15 minutes. After that, 60 seconds leave 14 minutes, 839 more make 899 of the 900 and
        // leave 1 second, and the last second opens it.
        QString status;
    } steps[] = {
        {0, wrong, refused},
        {0, wrong, refused},
        {0, wrong, refused},
        {0, wrong, refused},
        {0, wrong, refused},
        {0, kPassword, Locked("1 second")}, // even the right one waits
        {1, wrong, refused},
        {1, wrong, Locked("1 second")},     // a try while waiting does not count
        {1, wrong, refused},
        {4, wrong, refused},
        {8, wrong, refused},
        {16, wrong, Locked("15 minutes")}, // the tenth
        {60, kPassword, Locked("14 minutes")},
        {839, kPassword, Locked("1 second")},
        {1, kPassword, QStringLiteral("signed in")},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(++step);
        clock = clock.addSecs(s.seconds);
        EXPECT_EQ(signIn(s.password), s.status);
    }
    // Exactly one row: the tries made while the name was locked add no further entry.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE ActionType = 'SIGNIN_LOCKED' "
                    "AND TargetType = 'SUPER' AND TargetName = 'root-test' AND ActorType = 'UNKNOWN'"),
              1);
    // The sign-in that succeeded removed the name's row, so the next part counts from zero.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SignInThrottle"), 0);

    // Wrong passwords older than a lock start the count over.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(signIn(wrong), refused);
    clock = clock.addSecs(15 * 60);
    // Had the count gone on, this would be the sixth wrong one and bring a wait of 2 seconds, and
    // the right password straight after it would be put off. It is accepted, so this one counted
    // as the first.
    EXPECT_EQ(signIn(wrong), refused);
    EXPECT_EQ(signIn(kPassword), "signed in");
}

TEST_F(LoginTest, ALockHoldsWhenTheWorkstationsTimeZoneChanges)
{
    // A null value means the variable was not set at all, which differs from set but empty; the
    // guard below uses this to remove it or to write it back.
    const QByteArray zone = qgetenv("TZ");
    const auto useZone = [](const char* tz) {
        qputenv("TZ", tz);
        // The C library reads TZ again only when told to, so changing the variable alone is not
        // enough.
        tzset();
    };
    const auto restore = qScopeGuard([&] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    });
    // The system clock as a workstation reads it: local time of whatever zone it has.
    const qint64 start = clock.toSecsSinceEpoch();
    // Seconds since the start. The clock is built from an absolute moment plus this, so a change
    // of zone alters the local time it shows but not the moment.
    qint64 elapsed = 0;
    mdlSignInThrottle::SetClock([&] { return QDateTime::fromSecsSinceEpoch(start + elapsed); });
    const auto signIn = [](const QString& password) {
        mdlAuth::ClearSignIn();
        const mdlAuth::SignInResult result =
            mdlAuth::SignIn({mdlAuth::LoginType::SuperAdmin, {}, QStringLiteral("root-test"), password});
        return result.ok ? QStringLiteral("signed in") : result.status;
    };
    useZone("UTC0");
    // Steps of 20 seconds are longer than the longest wait of 16, so all ten tries count and the
    // tenth locks the name.
    for (int i = 0; i < 10; ++i) {
        elapsed += 20;
        signIn(QStringLiteral("guess"));
    }
    // Stored as UTC.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT LastFailed FROM tbl_SignInThrottle")).toDateTime().toString(Qt::ISODate),
              QDateTime::fromSecsSinceEpoch(start + elapsed, Qt::UTC).toString("yyyy-MM-ddThh:mm:ss"));
    // In a TZ string the sign runs against common use: AHEAD-1 is one hour ahead of UTC and
    // BEHIND+3 three hours behind. If stored times were taken as local, the lock would seem hours
    // longer or already over. Instead each step of 60 seconds takes one minute off the 15.
    const struct {
        const char* zone;
        const char* locked;
    } restarts[] = {{"AHEAD-1", "14 minutes"}, {"BEHIND+3", "13 minutes"}, {"UTC0", "12 minutes"}};
    for (const auto& r : restarts) {
        SCOPED_TRACE(r.zone);
        useZone(r.zone);
        elapsed += 60;
        EXPECT_EQ(signIn(kPassword), Locked(r.locked));
    }
    // Three minutes have gone by in the loop, so twelve more complete the 15 and the lock ends,
    // whatever the zone.
    elapsed += 12 * 60;
    useZone("AHEAD-1");
    EXPECT_EQ(signIn(kPassword), "signed in");
}

TEST_F(LoginTest, StaffAndPortalSignInsShareTheThrottle)
{
    AddPortalLogin();
    const struct {
        int type;
        const char* user;
        const char* refusal;
    } cases[] = {
        {0, "alice", "Invalid username or password"},
        {2, "pat", "Invalid tenant code, username or password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // Nine wrong tries, each 20 seconds after the last so that no wait is running. The tenth
        // follows with the tenant code in lower case and must count for the same name.
        for (int i = 1; i < 10; ++i) {
            clock = clock.addSecs(20);
            EXPECT_EQ(Attempt(c.type, "SHOP1", c.user, "guess"), c.refusal) << i;
        }
        clock = clock.addSecs(20);
        EXPECT_EQ(Attempt(c.type, "shop1", c.user, "guess"), Locked("15 minutes"));
        EXPECT_TRUE(Control<QLineEdit>("txtPassword")->text().isEmpty());
        // The name in any case is the same name; the password is not even looked at.
        EXPECT_EQ(Attempt(c.type, "SHOP1", QString::fromLatin1(c.user).toUpper(), kPassword), Locked("15 minutes"));
        ExpectEmptySession();
        // The lock lasts 15 minutes from the tenth failure, and tries made during it do not extend
        // it.
        clock = clock.addSecs(15 * 60);
        // Signs in through the service and not the window, which must stay open for the next case.
        // The cast relies on LoginType having the same order as the items of cmbLoginType.
        const mdlAuth::SignInResult result = mdlAuth::SignIn(
            {static_cast<mdlAuth::LoginType>(c.type), QStringLiteral("SHOP1"), QString::fromLatin1(c.user), kPassword});
        EXPECT_TRUE(result.ok) << result.status.toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SignInThrottle"), 0) << "the right password clears the count";
        mdlAuth::ClearSignIn();
    }
    // One entry for each of the two names, written as tenant code and user name with a slash
    // between.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE ActionType = 'SIGNIN_LOCKED' "
                    "AND TargetName IN ('SHOP1/alice', 'SHOP1/pat')"),
              2);
}

TEST_F(LoginTest, FirstSignInWithTheSeededPasswordAsksForANewOne)
{
    const QString seeded = CurrentInstall().administrator.password;
    // The test stands on this: the seeded administrator's row must still hold the installation's
    // first password.
    ASSERT_TRUE(VerifyPassword(seeded, AdminHash("admin")));
    int shown = 0;
    bool currentBoxShown = true;
    // Two tries in one dialog: the passwords differ in the last letter, so the dialog refuses and
    // stays open, and Cancel then gives up the sign-in.
    WhenPasswordDialogShows([&](frmAdminPassword* dialog) {
        ++shown;
        currentBoxShown = dialog->findChild<QLineEdit*>("txtCurrent")->isVisible();
        Answer(dialog, "N3w admin pw", "N3w admin px", "cmdChangePwd");
        Answer(dialog, "", "", "cmdCancel");
    });
    EXPECT_EQ(Attempt(1, "", "admin", seeded), "Change the first password to sign in");
    EXPECT_EQ(shown, 1);
    // The user has just typed the current password in the login window, so the dialog does not ask
    // for it again.
    EXPECT_FALSE(currentBoxShown);
    EXPECT_EQ(msgs.texts, QStringList{"The new passwords do not match"});
    ExpectEmptySession();
    // Giving up must leave the stored password as it was; the second round below signs in with it.
    EXPECT_TRUE(VerifyPassword(seeded, AdminHash("admin")));

    msgs.Clear();
    WhenPasswordDialogShows([](frmAdminPassword* dialog) { Answer(dialog, "N3w admin pw", "N3w admin pw", "cmdChangePwd"); });
    EXPECT_EQ(Attempt(1, "", "admin", seeded), "");
    EXPECT_EQ(msgs.texts, QStringList{"Password changed"});
    EXPECT_TRUE(MainFrameShown());
    EXPECT_EQ(gLoginScope, "SUPER");
    EXPECT_TRUE(VerifyPassword("N3w admin pw", AdminHash("admin")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE ActionType = 'ADMIN_PASSWORD_CHANGED' "
                    "AND TargetName = 'admin'"),
              1);
    mdlAuth::ClearSignIn();
    // The first password must stop working as soon as the new one is stored.
    EXPECT_FALSE(mdlAuth::SignIn({mdlAuth::LoginType::SuperAdmin, {}, QStringLiteral("admin"), seeded}).ok);
    // A changed password asks for nothing more.
    const mdlAuth::SignInResult again =
        mdlAuth::SignIn({mdlAuth::LoginType::SuperAdmin, {}, QStringLiteral("admin"), QStringLiteral("N3w admin pw")});
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.mustChangePassword);
}

TEST_F(LoginTest, TheStoredRowDecidesWhetherTheSeededPasswordMustChange)
{
    // As seeded from another workstation's settings: this workstation's file names
    // another first password, the row is what counts.
    Exec("INSERT INTO tbl_SuperAdmin (Username, Password, IsActive, MustChangePassword) VALUES ('first-test', ?, 1, 1)",
         {PasswordHash()});
    // The two must differ, or the test could not tell whether the row or the settings decide.
    ASSERT_NE(CurrentInstall().administrator.password, kPassword);
    const auto signIn = [](const char* user, const QString& password) {
        mdlAuth::ClearSignIn();
        return mdlAuth::SignIn({mdlAuth::LoginType::SuperAdmin, {}, QString::fromLatin1(user), password});
    };
    mdlAuth::SignInResult result = signIn("first-test", kPassword);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.mustChangePassword);
    result = signIn("root-test", kPassword);
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.mustChangePassword);

    // ChangePassword works on the administrator signed in, and the last one was root-test, so
    // first-test has to sign in again.
    ASSERT_TRUE(signIn("first-test", kPassword).ok);
    QString message;
    EXPECT_FALSE(mdlAdminPassword::ChangePassword(kPassword, kPassword, kPassword, &message));
    EXPECT_EQ(message, "Choose a password other than the default one");
    EXPECT_TRUE(mdlAdminPassword::ChangePassword(kPassword, "Abcdefgh1", "Abcdefgh1", &message));
    // The change also clears the mark, so the next sign-in asks for nothing.
    EXPECT_FALSE(signIn("first-test", "Abcdefgh1").mustChangePassword);

    // Rows from before the mark: marked once, by whether they hold this installation's first password.
    Exec("UPDATE tbl_SuperAdmin SET MustChangePassword = NULL", {});
    // Of the administrators now without a mark, only admin holds this installation's first
    // password. It alone gets 1, and the others get a value other than NULL, so they are not
    // looked at again as unmarked.
    ASSERT_TRUE(mdlSeed::MarkSeededAdminPasswords());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SuperAdmin WHERE MustChangePassword = 1"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SuperAdmin WHERE MustChangePassword = 1 AND Username = 'admin'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SuperAdmin WHERE MustChangePassword IS NULL"), 0);
}

// An unknown name checks the decoy, a known one its own hash: one check of the same cost
// either way, so the time taken does not tell which names exist.
TEST_F(LoginTest, AnUnknownNameChecksTheDecoyAsAKnownNameChecksItsHash)
{
    AddPortalLogin();
    QStringList checked;
    // The recorder is given each stored hash that a password is checked against. It holds a local
    // list, so the guard below removes it when the test ends.
    RecordPasswordChecksForTests([&checked](const QString& stored) { checked << stored; });
    const auto resetRecorder = qScopeGuard([] { RecordPasswordChecksForTests({}); });
    // The second field between the dollar signs of a stored hash is its iteration count, which
    // sets what a check costs. The decoy must have the same one as a real hash.
    const auto iterations = [](const QString& stored) { return stored.section(u'$', 1, 1); };
    ASSERT_EQ(iterations(DecoyHash()), iterations(PasswordHash()));
    const struct {
        mdlAuth::LoginType type;
        const char* known;
    } cases[] = {{mdlAuth::LoginType::Tenant, "alice"},
                 {mdlAuth::LoginType::Tenant, "Alice@Shop1.test"},
                 {mdlAuth::LoginType::SuperAdmin, "root-test"},
                 {mdlAuth::LoginType::Party, "pat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.known);
        const struct {
            const char* name;
            QString hash;
        } names[] = {{c.known, PasswordHash()}, {"nobody-here", DecoyHash()}};
        // A name that has to wait has no password checked at all, which would leave the list
        // empty. Each name gets at most two wrong guesses in this test, well below the five that
        // start a wait.
        for (const auto& n : names) {
            SCOPED_TRACE(n.name);
            checked.clear();
            mdlAuth::ClearSignIn();
            EXPECT_FALSE(mdlAuth::SignIn({c.type, QStringLiteral("SHOP1"), QString::fromLatin1(n.name), "guess"}).ok);
            // The whole list is compared, so a second check or a skipped one fails as surely as
            // the wrong hash.
            EXPECT_EQ(checked, QStringList{n.hash});
        }
    }
}

TEST_F(LoginTest, AdministratorChangesItsPasswordFromItsMenuRow)
{
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemMenu m JOIN tbl_SystemMenu p ON p.MenuID = m.ParentMenuID "
                    "WHERE m.MenuKey = 'ADMIN_PASSWORD' AND p.MenuKey = 'ROOT_ADMIN' AND m.MenuCaption = 'Change Password' "
                    "AND m.FormName = 'frmAdminPassword' AND m.MenuScope = 'SUPER'"),
              1);
    // Outside the SUPER scope the dialog refuses to open and the service to change anything.
    const QString before = AdminHash("root-test");
    QString message;
    // Nobody is signed in at this point, so even the right current password must not change
    // anything.
    EXPECT_FALSE(mdlAdminPassword::ChangePassword(kPassword, "Abcdefgh1", "Abcdefgh1", &message));
    EXPECT_EQ(message, "Access Denied");
    OpenFormByName("frmAdminPassword");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});

    ASSERT_TRUE(mdlAuth::SignIn({mdlAuth::LoginType::SuperAdmin, {}, QStringLiteral("root-test"), kPassword}).ok);
    const struct {
        QString current;
        const char* next;
        const char* confirm;
        const char* refusal;
    } refusals[] = {
        {"wrong", "Abcdefgh1", "Abcdefgh1", "The current password is not correct"},
        {kPassword, "Abc1", "Abc1", "The new password must be at least 8 characters"},
        {kPassword, "Abcdefgh1", "Abcdefgh2", "The new passwords do not match"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.refusal);
        EXPECT_FALSE(mdlAdminPassword::ChangePassword(r.current, r.next, r.confirm, &message));
        EXPECT_EQ(message, r.refusal);
        // Comparing the stored strings shows that a refused change did not write the row, not even
        // with a new hash of the same password.
        EXPECT_EQ(AdminHash("root-test"), before);
    }
    // Drops the refusal recorded further up, so that only the message of the successful change is
    // compared.
    msgs.Clear();
    WhenPasswordDialogShows([](frmAdminPassword* dialog) {
        dialog->findChild<QLineEdit*>("txtCurrent")->setText(kPassword);
        Answer(dialog, "Abcdefgh1", "Abcdefgh1", "cmdChangePwd");
    });
    // The form is asked for in capitals this time: its name is found in any case.
    OpenFormByName("FRMADMINPASSWORD");
    EXPECT_EQ(msgs.texts, QStringList{"Password changed"});
    EXPECT_TRUE(VerifyPassword("Abcdefgh1", AdminHash("root-test")));
    mdlAuth::ClearSignIn();
    EXPECT_FALSE(mdlAuth::SignIn({mdlAuth::LoginType::SuperAdmin, {}, QStringLiteral("root-test"), kPassword}).ok);
}

TEST_F(LoginTest, TheLoginWindowShowsTheProgramsOwnVersion)
{
    // A seeded or stale version setting is not the program's version.
    Exec("DELETE FROM tbl_SystemSettings WHERE TenantID = 0 AND SettingKey = 'APP_VERSION'", {});
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (0, 'APP_VERSION', '6.0')", {});
    // A new window is needed, as the fixture's own was built in SetUp, before the setting above
    // was stored.
    frmLogin fresh;
    EXPECT_EQ(fresh.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version ") + kAppVersion);
}
