/*
 * Declares a self-contained window that builds its two panels, checks the entries through mdlAuth
 * and opens the main frame itself. Callers create it with new and show it; it reports no result
 * and deletes itself when closed.
 */
#pragma once
// The sign-in window: tenant staff, the system administrator or a party user.
#include "shell/mdlAuth.h"
#include <QWidget>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

protected:
    // Serves the three text boxes and the forgotten-password label; keys go through OnPreviewKey
    // instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLeftPanel();
    void BuildRightPanel();
    void Load();
    mdlAuth::LoginType SelectedType() const;
    void ApplyLoginType();
    void ForgetBranches();
    // Called for a refusal that carries branches; each entry keeps its branch id as item data,
    // which SignIn reads back.
    void FillBranches(const mdlAuth::BranchList& branches);
    void ResetSignInButton();
    void SignIn();
    // The seeded administrator password must be replaced before the main frame opens.
    bool ReplaceSeededPassword();
    void SignUp();
    void OpenMainFrame(bool welcomeTour);
    void ShowRefusal(const mdlAuth::SignInResult& result);
    // Like OnEnter, returns true when the key has been used up.
    bool OnPreviewKey(QKeyEvent* event);
    bool OnEnter();
    void OnTextBoxFocus(QLineEdit* box, bool focused);
    void ForgetLiftedLock();

    // The widgets belong to their Qt parents, so nothing here is deleted by hand.
    QFrame* picLeft = nullptr;
    QLabel* lblAppName = nullptr;
    QLabel* lblTagline = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDivLine = nullptr;
    QLabel* lblF1 = nullptr;
    QLabel* lblF2 = nullptr;
    QLabel* lblF3 = nullptr;
    QLabel* lblPowered = nullptr;

    QFrame* picRight = nullptr;
    QLabel* lblWelcome = nullptr;
    QLabel* lblSignIn = nullptr;
    QLabel* lblLoginAs = nullptr;
    QComboBox* cmbLoginType = nullptr;
    QLabel* lblTenant = nullptr;
    QLineEdit* txtTenantCode = nullptr;
    QLabel* lblUsername = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lblBranch = nullptr;
    QComboBox* cmbBranch = nullptr;
    QPushButton* cmdLogin = nullptr;
    QLabel* lblForgotPwd = nullptr;
    QLabel* lblSignupPrompt = nullptr;
    QPushButton* cmdSignup = nullptr;
    QLabel* lblStatus = nullptr;

    // True only while mdlAuth::SignIn and the event processing before it run.
    bool m_signingIn = false;
    bool m_lockShown = false; // the status tells the name's lock
};
