#pragma once
// Walks the main frame's tree menu as the signed-in user sees it: the frame is built at
// 1280 x 800 and every node whose menu row names a form is clicked, one after another.
// For each, the visit is handed the row, what opened and the message boxes shown while
// it opened; questions are answered No, so log out and the like leave the session alone.
//
//     ASSERT_GT(MenuWalk::SignUpTenantAdministrator(), 0);
//     MenuWalk::Walk([](const MenuWalk::Row& row, const MenuWalk::Opening& opened) {
//         SCOPED_TRACE(row.key.toStdString());
//         EXPECT_TRUE(opened.messages.isEmpty());
//     });
//
// A modal dialog is visited while it runs and closed after the visit; a workspace form or
// window that opened is closed after the visit too.
#include "DbFixture.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace MenuWalk {

struct Row {
    QString key;
    QString caption;
    QString formName;
};

struct Opening {
    QWidget* form = nullptr; // the workspace form, dialog or window; nullptr when nothing opened
    bool dialog = false;     // a modal dialog, still running
    QStringList messages;    // the message boxes shown while opening, in order
};

using Visit = std::function<void(const Row& row, const Opening& opened)>;

// Sign-ins through the sign-in screen's own service. Each starts from an empty session
// and is false (with a test failure) when it did not sign in.
// The system administrator, with an account of its own.
bool SignInSystemAdministrator();
// A tenant made by self sign-up, with its owner signed in; its TenantID, 0 on failure.
int SignUpTenantAdministrator(const QString& company = QStringLiteral("Menu Walk Traders"));
// A party of the tenant that SignUpTenantAdministrator made, given its portal login by
// the owner on the party-user screen with the role the screen offers first (the seeded
// "Customer"), then signed in on the portal.
bool SignInPortalUser(int tenantId);
// A new user of that tenant holding its role of that name, signed in at every branch.
bool SignInTenantUser(int tenantId, const QString& roleName);

// The rows visited, in tree order; `framed`, when given, is handed the frame once it is
// shown, before the first row. The frame is closed at the end.
QList<Row> Walk(const Visit& visit, const std::function<void(QWidget* frame)>& framed = {});

// Presses each shown and enabled command button ("cmd...") of `form` in turn, the first row
// of its lists chosen before each, as a clerk tries a screen's work: questions are answered
// No, input boxes cancelled and any dialog that opens closed. Buttons that only leave
// (close, cancel, help) are not pressed, and the presses stop when the form closes. Hands
// back each message box shown, as "<button>: <text>".
QStringList PressCommands(QWidget* form);

// A test over the walk: a database of its own, and the frame, session and permission
// caches a walk leaves behind cleared after it.
class Test : public DbTest {
protected:
    void TearDown() override;
};

} // namespace MenuWalk
