/*
 * Signs test accounts in through the real sign-in service, then drives the main frame's menu tree
 * with mouse clicks and hands a visitor what each click opened. The frame shows the menu of
 * whoever is signed in, so a sign-in comes before Walk. Walk gathers the nodes that name a form,
 * and OpenAndVisit clicks them one by one, looking for a modal dialog, a changed workspace form or
 * a new window. A modal dialog blocks the click that opened it, so zero-interval timers reach it
 * from inside its own event loop. PressCommands uses the same trick for the buttons of a single
 * form.
 */
#include "MenuWalk.h"
#include "MsgBoxRecorder.h"
#include "TopLevelWindows.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "shell/forms/fraMain.h"
#include "shell/mdlAuth.h"
#include "tenant/mdlSignup.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <memory>

namespace MenuWalk {

namespace {

// The accounts made here share this one password, so SignInWith needs only the tenant code and
// user name to tell them apart.
const QString kWalkPassword = QStringLiteral("Walk pass 1");
const QString kOwnerEmail = QStringLiteral("owner@menuwalk.test");
constexpr QSize kFrameSize{1280, 800};
// Where the frame keeps a node's MenuID ("M" and the id) and its FormName.
constexpr int kMenuIdRole = Qt::UserRole;
constexpr int kFormNameRole = Qt::UserRole + 1;

// Session and action permissions are cleared before signing in, so rights held by the previous
// user cannot show up in this one's menu. A refused sign-in is recorded as a test failure and also
// returned, so callers can stop early.
bool SignInWith(mdlAuth::LoginType type, const QString& tenantCode, const QString& username)
{
    ClearSession();
    mdlPermission::ClearActionPermissions();
    const mdlAuth::SignInResult result = mdlAuth::SignIn({type, tenantCode, username, kWalkPassword});
    EXPECT_TRUE(result.ok) << username.toStdString() << ": " << result.status.toStdString();
    return result.ok;
}

// The id follows a one-letter prefix: "M12" becomes "12", then 12. A failed query or an id with no
// menu row gives an empty Row, and Walk still clicks the node and lists it.
Row RowOfNode(const QTreeWidgetItem* node)
{
    const int menuId = node->data(0, kMenuIdRole).toString().mid(1).toInt();
    auto rs = gConn.Query(QStringLiteral("SELECT MenuKey, MenuCaption, FormName FROM tbl_SystemMenu WHERE MenuID = ?"),
                          {menuId});
    if (!rs || rs->Eof())
        return {};
    return {rs->Text(QStringLiteral("MenuKey")), rs->Text(QStringLiteral("MenuCaption")),
            rs->Text(QStringLiteral("FormName")).trimmed()};
}

void ClickNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // An item under a collapsed parent has no rectangle to click, so its ancestors are opened
    // first.
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    // Rows of wrapped captions are of their own heights: the node is brought to the middle.
    tree->scrollToItem(node, QAbstractItemView::PositionAtCenter);
    // Read after the scroll, because the rectangle is in viewport coordinates and moves with it;
    // the click goes to the viewport for the same reason.
    const QRect area = tree->visualItemRect(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, area.center());
}

QSet<QWidget*> ShownWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.insert(w);
    return shown;
}

// Clicks the node and visits what opened: the first modal dialog while it runs (every
// modal is closed so the click returns), else the workspace form or a new window.
void OpenAndVisit(QTreeWidget* tree, QTreeWidgetItem* node, const Row& row, const Visit& visit)
{
    MsgBoxRecorder boxes; // nested in the test's own; questions get No, so nothing is done
    boxes.questions = MsgResult::No;
    // Whatever is already on show, the main frame included, must not be mistaken for something
    // this node opened.
    const QSet<QWidget*> before = ShownWindows();
    const QPointer<QWidget> formBefore = gWorkspaceForm.data();
    bool visited = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || before.contains(modal))
            return;
        // Only the first modal of a click is visited. Later ones, such as a dialog opened after
        // the first was rejected, are just closed.
        if (!visited) {
            visited = true;
            visit(row, {modal, true, boxes.texts});
        }
        // Rejecting ends the dialog's own event loop; without it ClickNode would not return. If
        // the dialog stays open, the next tick tries again.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    watch.start(0);
    // Does not return while a modal dialog runs; in that case the visit has already happened in
    // the timer above.
    ClickNode(tree, node);
    watch.stop();
    if (visited)
        return;
    // No modal ran: a workspace form that differs from the one before the click comes first, then
    // a top-level window missing from the snapshot. If neither is found, the visitor gets a null
    // form.
    QPointer<QWidget> opened = gWorkspaceForm.data() != formBefore ? gWorkspaceForm.data() : nullptr;
    bool window = false;
    if (!opened)
        for (QWidget* w : ShownWindows())
            if (!before.contains(w)) {
                opened = w;
                window = true;
            }
    visit(row, {opened.data(), false, boxes.texts});
    // The visit may have destroyed the window itself; the guarded pointer is then null.
    if (window && opened)
        opened->close();
    CloseWorkspaceForm();
    // Deferred deletions otherwise wait for the event loop, so they are run here to have the
    // closed form gone before the next node is clicked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Rejects each modal dialog opened after it was made, so a press returns.
class ModalCloser {
public:
    // The windows on show are noted at construction, so this has to be made right before the
    // press. The form being tested, even when it is modal itself, is in that set and stays open.
    ModalCloser()
        : m_before(ShownWindows())
    {
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || m_before.contains(modal))
                return;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_watch.start(0);
    }

private:
    QSet<QWidget*> m_before;
    QTimer m_watch;
};

} // namespace

QStringList PressCommands(QWidget* form)
{
    static const QStringList leaving = {QStringLiteral("cmdClose"), QStringLiteral("cmdExit"),
                                        QStringLiteral("cmdCancel"), QStringLiteral("cmdHelp")};
    // Guarded pointers, because pressing one button may delete others.
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton* button : form->findChildren<QPushButton*>())
        if (button->objectName().startsWith(QLatin1String("cmd")) && !leaving.contains(button->objectName()))
            buttons << button;
    const QPointer<QWidget> watched = form;
    QStringList said;
    for (const QPointer<QPushButton>& button : buttons) {
        // A press may close or delete the form. The raw pointer is used further down only after
        // this check has passed.
        if (!watched || !watched->isVisible())
            break;
        // Tested just before the press, not when collecting, since an earlier press may have
        // hidden or disabled the button.
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        // Done again for each button, because the press before may have refilled the lists or
        // moved the selection.
        for (QTreeWidget* list : form->findChildren<QTreeWidget*>())
            if (list->isVisible() && list->topLevelItemCount() > 0)
                list->setCurrentItem(list->topLevelItem(0));
        MsgBoxRecorder boxes;
        boxes.questions = MsgResult::No;
        // Taken before the click, which may delete the button.
        const QString name = button->objectName();
        {
            ModalCloser closer;
            button->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& text : boxes.texts)
            said << name + QStringLiteral(": ") + text;
    }
    return said;
}

bool SignInSystemAdministrator()
{
    const QString name = QStringLiteral("menuwalk");
    ClearSession();
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_SuperAdmin (Username, Password, IsActive) VALUES (?, ?, 1)"),
                       {name, HashPassword(kWalkPassword)})) {
        ADD_FAILURE() << gConn.LastError().toStdString();
        return false;
    }
    return SignInWith(mdlAuth::LoginType::SuperAdmin, {}, name);
}

// CreateTenant answers 0 on failure and explains in the message. The new id is returned only if
// the owner could also sign in, so a result above 0 means both steps worked.
int SignUpTenantAdministrator(const QString& company)
{
    ClearSession();
    QString message;
    const int tenantId = mdlSignup::CreateTenant(company, QStringLiteral("Walk Owner"), kOwnerEmail,
                                                 QStringLiteral("0771234567"), kWalkPassword, 0, {}, &message);
    if (tenantId == 0) {
        ADD_FAILURE() << message.toStdString();
        return 0;
    }
    return SignInWith(mdlAuth::LoginType::Tenant, mdlSignup::TenantCode(tenantId), kOwnerEmail) ? tenantId : 0;
}

// The owner is signed in first because the party-user screen works under the current session; the
// party's own sign-in replaces that session at the end.
bool SignInPortalUser(int tenantId)
{
    const QString username = QStringLiteral("party@menuwalk.test");
    if (!SignInWith(mdlAuth::LoginType::Tenant, mdlSignup::TenantCode(tenantId), kOwnerEmail))
        return false;
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, Email, IsActive) VALUES (?, ?, ?, 1)"),
                       {tenantId, QStringLiteral("Walk Customer"), username})) {
        ADD_FAILURE() << gConn.LastError().toStdString();
        return false;
    }
    {
        // As staff give a party its login: the screen's own choice of role stands.
        MsgBoxRecorder boxes;
        // Owned by this block, so the screen is destroyed while the owner is still signed in and
        // the recorder still answers its boxes.
        std::unique_ptr<QWidget> screen(FormRegistry::CreateForm(QStringLiteral("frmPartyUser")));
        screen->show();
        auto* party = screen->findChild<QComboBox*>(QStringLiteral("cmbParty"));
        party->setCurrentIndex(party->findText(QStringLiteral("Walk Customer"), Qt::MatchStartsWith));
        screen->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->setText(username);
        screen->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(kWalkPassword);
        screen->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        EXPECT_TRUE(boxes.Contains(QStringLiteral("Party user created successfully!"))) << boxes.texts.join(u'|').toStdString();
    }
    return SignInWith(mdlAuth::LoginType::Party, mdlSignup::TenantCode(tenantId), username);
}

bool SignInTenantUser(int tenantId, const QString& roleName)
{
    const QString username = roleName.toLower().replace(u' ', u'.') + QStringLiteral("@menuwalk.test");
    QString error;
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_User (TenantID, Username, FullName, Email, Password, RoleID, "
                                      "IsActive, IsAllBranchAccess) SELECT TenantID, ?, ?, ?, ?, RoleID, 1, 1 "
                                      "FROM tbl_Role WHERE TenantID = ? AND RoleName = ?"),
                       {username, roleName, username, HashPassword(kWalkPassword), tenantId, roleName}, &error)) {
        ADD_FAILURE() << error.toStdString();
        return false;
    }
    return SignInWith(mdlAuth::LoginType::Tenant, mdlSignup::TenantCode(tenantId), username);
}

QList<Row> Walk(const Visit& visit, const std::function<void(QWidget* frame)>& framed)
{
    QPointer<fraMain> frame = new fraMain;
    // The state is set to normal before resizing, since a maximised window would not keep the
    // fixed size.
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(kFrameSize);
    {
        MsgBoxRecorder landing; // what the landing form says is no menu entry's
        frame->show();
        QApplication::processEvents();
    }
    if (framed)
        framed(frame);
    auto* tree = frame->findChild<QTreeWidget*>(QStringLiteral("tvMenu"));
    // Collected before the first click, so expanding branches during the walk does not disturb the
    // iteration.
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (!(*it)->data(0, kFormNameRole).toString().trimmed().isEmpty())
            nodes << *it;
    QList<Row> visited;
    for (QTreeWidgetItem* node : nodes) {
        const Row row = RowOfNode(node);
        // Added before the click, so a row that closes the frame is still in the result.
        visited << row;
        OpenAndVisit(tree, node, row, visit);
        // The tree and its nodes belong to the frame, so once it is gone the remaining pointers
        // must not be used.
        if (!frame) {
            ADD_FAILURE() << row.key.toStdString() << " closed the main frame";
            break;
        }
    }
    CloseWorkspaceForm();
    delete frame.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return visited;
}

void Test::TearDown()
{
    // Windows are deleted first, while the session and database they may still use exist; the base
    // class comes last.
    DeleteTopLevelWindows({"fraMain", "frmLogin"});
    ClearSession();
    mdlPermission::ClearActionPermissions();
    DbTest::TearDown();
}

} // namespace MenuWalk
