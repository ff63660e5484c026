/*
 * Signs a user in and then gives way to the main frame. The button, the Enter key and a finished
 * sign-up all lead to SignIn, which passes the boxes to mdlAuth::SignIn and ends in ShowRefusal or
 * OpenMainFrame, with a forced password change in between when the result asks for one. The branch
 * list starts empty and is filled from a refusal, so a branch picked there goes out with the next
 * attempt. m_signingIn keeps attempts from overlapping, and m_lockShown ties a lock message to the
 * password-reset dialog.
 */
#include "frmLogin.h"
#include "fraMain.h"
#include "frmAdminPassword.h"
#include "core/base/MsgBox.h"
#include "core/base/Versions.h"
#include "help/mdlHelp.h"
#include "services/mdlSettings.h"
#include "tenant/forms/frmSignup.h"
#include "widgets/FormLook.h"
#include "widgets/NamedControls.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/Twips.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using mdlAuth::LoginType;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kFocusedBox(255, 255, 240);
const QColor kLinkHover(204, 51, 0);
const QColor kStatusText(192, 0, 0);
// Stands in the branch box while its list is empty; FillBranches replaces it and ForgetBranches
// puts it back.
const QString kBranchesUnknown = QStringLiteral("Your branches, once the password is checked");

using namespace NamedControls;

// Changes one role in a copy of the widget's palette and sets it back, so the other colours stay
// as they were.
void SetRole(QWidget* w, QPalette::ColorRole role, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

} // namespace

// The panels come first because the filters and connections need their widgets, and Load comes
// last because it fills and adjusts them. The window deletes itself on close, so it has to be
// created with new.
frmLogin::frmLogin(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VORN - Login"));
    setFixedSize(Twips::ToPx(14400), Twips::ToPx(9600));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildLeftPanel();
    BuildRightPanel();
    layout->addWidget(picLeft);
    layout->addWidget(picRight, 1);

    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
    // Filtered by the form itself: while the form is being destroyed its filter is no longer called.
    for (QObject* watched : QList<QObject*>{txtTenantCode, txtUsername, txtPassword, lblForgotPwd})
        watched->installEventFilter(this);
    // activated fires for a choice made by the user, not for an index set in code, which is why
    // Load calls ApplyLoginType itself.
    connect(cmbLoginType, &QComboBox::activated, this, &frmLogin::ApplyLoginType);
    connect(cmdLogin, &QPushButton::clicked, this, &frmLogin::SignIn);
    // textChanged also fires for setText, so the names SignUp fills in empty the list just as
    // typing does.
    for (QLineEdit* box : {txtTenantCode, txtUsername})
        connect(box, &QLineEdit::textChanged, this, &frmLogin::ForgetBranches);
    // Both dialogs are optional here: a dialog that is not there opens nothing.
    connect(cmdSignup, &QPushButton::clicked, this, &frmLogin::SignUp);

    Load();
}

void frmLogin::BuildLeftPanel()
{
    picLeft = MakeNamed<QFrame>(this, "picLeft");
    picLeft->setFixedWidth(Twips::ToPx(6000));
    picLeft->setStyleSheet(QStringLiteral("QFrame#picLeft { background: #1f3a5f; } QLabel { color: #ffffff; }"));
    lblAppName = MakeLabel(picLeft, "lblAppName", QStringLiteral("VORN"), 36, true);
    lblTagline = MakeLabel(picLeft, "lblTagline", QStringLiteral("Travel Agency + VillageCare ERP"), 11);
    // The program's own version, as the about box and the upgrade messages tell it.
    lblVersion = MakeLabel(picLeft, "lblVersion", QStringLiteral("Version ") + kAppVersion, 9);
    lblDivLine = MakeNamed<QLabel>(picLeft, "lblDivLine");
    lblDivLine->setFixedHeight(1);
    lblDivLine->setStyleSheet(QStringLiteral("background: #4fc3f7;"));
    lblF1 = MakeLabel(picLeft, "lblF1", QStringLiteral("Air Ticketing  |  Accounts  |  CRM  |  HRM"), 9);
    lblF2 = MakeLabel(picLeft, "lblF2", QStringLiteral("Multi-Tenant  |  Multi-Branch  |  Multi-Currency"), 9);
    lblF3 = MakeLabel(picLeft, "lblF3", QStringLiteral("SMS & Email Notifications  |  Smart Reports"), 9);
    lblPowered = MakeLabel(picLeft, "lblPowered", QStringLiteral("Powered by Meltrove Technology"), 8);

    auto* column = new QVBoxLayout(picLeft);
    column->setContentsMargins(Twips::ToPx(600), Twips::ToPx(1200), Twips::ToPx(600), Twips::ToPx(480));
    for (QLabel* w : {lblAppName, lblTagline, lblVersion})
        column->addWidget(w);
    column->addSpacing(Twips::ToPx(360));
    column->addWidget(lblDivLine);
    column->addSpacing(Twips::ToPx(360));
    for (QLabel* w : {lblF1, lblF2, lblF3})
        column->addWidget(w);
    column->addStretch(1);
    column->addWidget(lblPowered);
}

void frmLogin::BuildRightPanel()
{
    picRight = MakeNamed<QFrame>(this, "picRight");
    picRight->setAutoFillBackground(true);
    SetRole(picRight, QPalette::Window, kWhite);
    lblWelcome = MakeLabel(picRight, "lblWelcome", QStringLiteral("Welcome Back"), 24, true);
    lblSignIn = MakeLabel(picRight, "lblSignIn", QStringLiteral("Sign in to your account"), 10);
    lblLoginAs = MakeLabel(picRight, "lblLoginAs", QStringLiteral("Login As"), 9);
    cmbLoginType = MakeNamed<QComboBox>(picRight, "cmbLoginType");
    lblTenant = MakeLabel(picRight, "lblTenant", QStringLiteral("Tenant Code"), 9);
    txtTenantCode = MakeNamed<QLineEdit>(picRight, "txtTenantCode");
    lblUsername = MakeLabel(picRight, "lblUsername", QStringLiteral("Username or Email"), 9);
    txtUsername = MakeNamed<QLineEdit>(picRight, "txtUsername");
    lblPassword = MakeLabel(picRight, "lblPassword", QStringLiteral("Password"), 9);
    txtPassword = MakeNamed<QLineEdit>(picRight, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    lblBranch = MakeLabel(picRight, "lblBranch", QStringLiteral("Branch"), 9);
    cmbBranch = MakeNamed<QComboBox>(picRight, "cmbBranch");
    // Qt shows the placeholder while no entry is current, that is at index -1.
    cmbBranch->setPlaceholderText(kBranchesUnknown);
    cmdLogin = MakeNamed<QPushButton>(picRight, "cmdLogin");
    cmdLogin->setFont(FormLook::UiFont(12, true));
    // This window is not a QDialog, yet an auto-default push button with the focus still answers
    // Enter with a click. OnEnter relies on that and leaves Enter alone on the buttons.
    cmdLogin->setAutoDefault(true);
    cmdLogin->setMinimumHeight(Twips::ToPx(600));
    lblForgotPwd = MakeLabel(picRight, "lblForgotPwd", QStringLiteral("Forgot password?"), 9);
    lblForgotPwd->setCursor(Qt::PointingHandCursor);
    lblSignupPrompt = MakeLabel(picRight, "lblSignupPrompt", QStringLiteral("Don't have an account yet?"), 9);
    cmdSignup = MakeNamed<QPushButton>(picRight, "cmdSignup");
    cmdSignup->setText(QStringLiteral("Sign Up"));
    cmdSignup->setAutoDefault(true);
    lblStatus = MakeLabel(picRight, "lblStatus", QString(), 9);
    lblStatus->setWordWrap(true); // a reason is read whole, however long
    SetRole(lblStatus, QPalette::WindowText, kStatusText);
    cmdLogin->setText(QStringLiteral("SIGN IN"));

    auto* column = new QVBoxLayout(picRight);
    column->setContentsMargins(Twips::ToPx(1200), Twips::ToPx(900), Twips::ToPx(1200), Twips::ToPx(600));
    column->setSpacing(Twips::ToPx(60));
    column->addWidget(lblWelcome);
    column->addWidget(lblSignIn);
    column->addSpacing(Twips::ToPx(300));
    const QList<QWidget*> fields{lblLoginAs, cmbLoginType, lblTenant, txtTenantCode, lblUsername,
                                 txtUsername, lblPassword, txtPassword, lblBranch, cmbBranch};
    for (QWidget* w : fields)
        column->addWidget(w);
    column->addSpacing(Twips::ToPx(240));
    column->addWidget(cmdLogin);
    column->addWidget(lblForgotPwd, 0, Qt::AlignRight);
    column->addWidget(lblStatus);
    column->addStretch(1);
    auto* signup = new QHBoxLayout;
    signup->addWidget(lblSignupPrompt);
    signup->addWidget(cmdSignup);
    signup->addStretch(1);
    column->addLayout(signup);
}

void frmLogin::Load()
{
    // Centres the window, whose size the constructor has already fixed. On a free area of 1920 by
    // 1040 at the origin, a 960 by 640 window moves to (959,519) - (479,319) = (480,200).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const QString appName = mdlSettings::GetGlobalSetting(QStringLiteral("APP_NAME"));
    // An empty APP_NAME setting leaves the built-in name in place.
    if (!appName.isEmpty())
        lblAppName->setText(appName);
    // The order must follow the values of LoginType: SelectedType casts the combo index straight
    // to the enum, so a moved or inserted entry would sign users in as the wrong type.
    cmbLoginType->addItems({QStringLiteral("Tenant"), QStringLiteral("Super Admin"), QStringLiteral("Party")});
    cmbLoginType->setCurrentIndex(static_cast<int>(LoginType::Tenant));
    ApplyLoginType();
}

LoginType frmLogin::SelectedType() const
{
    return static_cast<LoginType>(cmbLoginType->currentIndex());
}

// Tenant shows both the tenant code and the branch, Party only the tenant code, Super Admin
// neither. A status left from an earlier attempt is cleared because it spoke of another type.
void frmLogin::ApplyLoginType()
{
    const LoginType type = SelectedType();
    lblTenant->setVisible(type != LoginType::SuperAdmin);
    txtTenantCode->setVisible(type != LoginType::SuperAdmin);
    lblBranch->setVisible(type == LoginType::Tenant);
    cmbBranch->setVisible(type == LoginType::Tenant);
    lblStatus->clear();
    // With the list emptied, currentData is invalid and SignIn sends branch 0, so no branch picked
    // as Tenant goes along with another type.
    if (type != LoginType::Tenant)
        cmbBranch->clear();
}

// The list is the user's own branches, known once the password is checked: another name
// or tenant empties it.
void frmLogin::ForgetBranches()
{
    cmbBranch->clear();
    cmbBranch->setPlaceholderText(kBranchesUnknown);
}

// A branch already picked stays picked while the list still offers it; of several, none is shown
// picked until the user picks one, as the refusal asks.
void frmLogin::FillBranches(const mdlAuth::BranchList& branches)
{
    // Read before clear, which would lose the choice. An invalid value means nothing was picked.
    const QVariant picked = cmbBranch->currentData();
    cmbBranch->clear();
    for (const mdlAuth::Branch& b : branches)
        cmbBranch->addItem(b.name, b.id);
    const int index = picked.isValid() ? cmbBranch->findData(picked) : -1;
    cmbBranch->setPlaceholderText(QStringLiteral("Select a branch"));
    // With branch 7 picked and ids 3 and 7 offered, findData gives 1 and 7 stays picked. With
    // nothing picked, a list of one selects index 0, while a list of three gives -1 and shows the
    // placeholder.
    cmbBranch->setCurrentIndex(index >= 0 ? index : (cmbBranch->count() == 1 ? 0 : -1));
}

void frmLogin::ResetSignInButton()
{
    cmdLogin->setEnabled(true);
    cmdLogin->setText(QStringLiteral("Sign In"));
}

// Runs one attempt from start to end on the GUI thread. A refusal leaves the window open for
// another try; success opens the main frame and closes this window.
void frmLogin::SignIn()
{
    // The disabled button stops clicks alone; OnEnter and SignUp call this method directly, so the
    // flag has to stop a second attempt while events are processed below.
    if (m_signingIn)
        return;
    m_signingIn = true;
    lblStatus->clear();
    m_lockShown = false;
    cmdLogin->setEnabled(false);
    cmdLogin->setText(QStringLiteral("Signing in..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the new caption and the disabled button be painted before the sign-in holds up the
    // event loop. Keys and clicks are left out and stay queued, so none of them is handled in the
    // middle of an attempt.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // With no branch current, currentData is invalid and toInt gives 0, so 0 is what a first
    // attempt sends as the branch.
    const mdlAuth::SignInResult result = mdlAuth::SignIn(
        {SelectedType(), txtTenantCode->text(), txtUsername->text(), txtPassword->text(), cmbBranch->currentData().toInt(),
         true});
    // Restored before any message or dialog can open, since the override cursor applies to the
    // whole application.
    QApplication::restoreOverrideCursor();
    m_signingIn = false;
    // ShowRefusal also turns the button back on. After a success it stays disabled, as the window
    // is about to close.
    if (!result.ok) {
        ShowRefusal(result);
        return;
    }
    // The sign-in has already succeeded here, so a user who cancels the password dialog would stay
    // signed in behind the login window. ClearSignIn takes that back before the refusal is shown.
    if (result.mustChangePassword && !ReplaceSeededPassword()) {
        mdlAuth::ClearSignIn();
        ShowRefusal({.status = QStringLiteral("Change the first password to sign in"),
                     .focus = mdlAuth::LoginField::Password,
                     .clearPassword = true});
        return;
    }
    // Party users get the main frame without the welcome tour.
    OpenMainFrame(SelectedType() != LoginType::Party);
}

// Runs the password dialog modally with the text just used to sign in. It has to run before
// ShowRefusal, which may clear txtPassword.
bool frmLogin::ReplaceSeededPassword()
{
    frmAdminPassword dialog(this);
    dialog.ReplaceSeededPassword(txtPassword->text());
    return dialog.exec() == QDialog::Accepted;
}

// The main frame has no parent, so it outlives this window. It is shown before the close because
// Qt by default ends the application when its last window closes. Deletion on close is deferred to
// the event loop, so the rest of the method still runs, and it touches no member.
void frmLogin::OpenMainFrame(bool welcomeTour)
{
    (new fraMain)->show();
    close();
    if (welcomeTour)
        mdlHelp::ShowWelcomeTourAtLogin();
}

// A completed sign-up signs its owner in through the same sign-in as the button, so
// the new tenant gets what every sign-in runs for it.
void frmLogin::SignUp()
{
    // Set from inside the dialog through a reference, which holds only because ShowDialog does not
    // return before the form is finished. The sign-in waits for that return, so it does not run
    // inside the signal while the sign-up form is still open.
    bool created = false;
    FormRegistry::ShowDialog(QStringLiteral("frmSignup"), this, [this, &created](QWidget* form) {
        // A form of another type is left unconnected; created then stays false and nothing is
        // signed in.
        if (auto* signup = qobject_cast<frmSignup*>(form))
            connect(signup, &frmSignup::AccountCreated, this,
                    [this, &created](const QString& tenantCode, const QString& email, const QString& password) {
                        cmbLoginType->setCurrentIndex(static_cast<int>(LoginType::Tenant));
                        txtTenantCode->setText(tenantCode);
                        txtUsername->setText(email);
                        txtPassword->setText(password);
                        created = true;
                    });
    });
    if (created)
        SignIn();
}

// Brings the window back to a state where the user can try again: list, message, button, password,
// then focus. The focus comes last so that the branch box already holds its entries when it is
// focused.
void frmLogin::ShowRefusal(const mdlAuth::SignInResult& result)
{
    // A result without a branch list leaves the present entries and choice alone.
    if (result.branches)
        FillBranches(*result.branches);
    lblStatus->setText(result.status);
    m_lockShown = result.locked;
    ResetSignInButton();
    // Clearing the password does not empty the branch list: ForgetBranches listens to the tenant
    // and user boxes only.
    if (result.clearPassword)
        txtPassword->clear();
    switch (result.focus) {
    case mdlAuth::LoginField::TenantCode:
        txtTenantCode->setFocus();
        break;
    case mdlAuth::LoginField::Username:
        txtUsername->setFocus();
        break;
    case mdlAuth::LoginField::Password:
        txtPassword->setFocus();
        break;
    case mdlAuth::LoginField::Branch:
        cmbBranch->setFocus();
        break;
    case mdlAuth::LoginField::None:
        break;
    }
}

// Sees the keys ahead of the focused control and answers true for a key it has dealt with.
bool frmLogin::OnPreviewKey(QKeyEvent* event)
{
    // Escape ends the program from here, so it asks first.
    if (event->key() == Qt::Key_Escape) {
        if (MsgBox(QStringLiteral("Exit the program?"), MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Exit"))
            == MsgResult::Yes)
            close();
        // True after a No as well, so the Escape goes no further.
        return true;
    }
    if (InputHelpers::IsEnter(event))
        return OnEnter();
    return InputHelpers::UpperCaseKeyPress(this, event);
}

// Moves from the login type through tenant code and user name to the password, skipping the tenant
// box for Super Admin, where it is hidden. Any other focus, such as a button, returns false so
// that the control gets its Enter.
bool frmLogin::OnEnter()
{
    QWidget* focus = focusWidget();
    if (focus == cmbLoginType) {
        (SelectedType() == LoginType::SuperAdmin ? txtUsername : txtTenantCode)->setFocus();
    } else if (focus == txtTenantCode) {
        txtUsername->setFocus();
    } else if (focus == txtUsername) {
        txtPassword->setFocus();
    } else if (focus == txtPassword) {
        // Stops at the branch box only when there is a choice to make. On a first attempt the list
        // is empty, so Enter signs in at once; after a refusal that offered three branches, Enter
        // goes to the box and a second Enter there signs in.
        if (SelectedType() == LoginType::Tenant && cmbBranch->isVisible() && cmbBranch->count() > 1)
            cmbBranch->setFocus();
        else
            SignIn();
    } else if (focus == cmbBranch) {
        SignIn();
    } else {
        return false;
    }
    return true;
}

void frmLogin::OnTextBoxFocus(QLineEdit* box, bool focused)
{
    SetRole(box, QPalette::Base, focused ? kFocusedBox : kWhite);
}

// A password reset lifts the lock: its refusal goes with it.
void frmLogin::ForgetLiftedLock()
{
    // LockRefusal is asked about the type, tenant and user now in the boxes, and an empty answer
    // means no lock. The flag is tested first, so a status about something else is never wiped.
    if (m_lockShown
        && mdlAuth::LockRefusal({SelectedType(), txtTenantCode->text(), txtUsername->text()}).isEmpty()) {
        lblStatus->clear();
        m_lockShown = false;
    }
}

// Gives the sign-in boxes their focus colour and makes a label work as a link. It ends in the base
// class and so takes no event away from the watched widget.
bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    bool focused = false;
    if (watched == lblForgotPwd) {
        if (event->type() == QEvent::Enter)
            SetRole(lblForgotPwd, QPalette::WindowText, kLinkHover);
        else if (event->type() == QEvent::MouseButtonRelease) {
            // The lock is looked at once the dialog has returned, since a reset made in it may
            // have lifted the lock.
            FormRegistry::ShowDialog(QStringLiteral("frmForgotPassword"), this);
            ForgetLiftedLock();
        }
    } else if (InputHelpers::IsFocusChange(event, &focused)) {
        // The cast holds because the constructor installs this filter on line edits and
        // lblForgotPwd only. A widget of another class added to that list needs a branch of its
        // own above.
        OnTextBoxFocus(static_cast<QLineEdit*>(watched), focused);
    }
    return QWidget::eventFilter(watched, event);
}
