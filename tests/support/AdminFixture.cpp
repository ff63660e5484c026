/*
 * Drives one administration form per test against a freshly made database, with the session
 * globals set directly instead of through a login. SetUp makes the tenant first because the other
 * row makers fall back to its ID, then SignInTenant copies the collected IDs into the globals.
 * Open, OpenMenuRow and OpenByName leave their widget in `form`, which the control, list and key
 * helpers read, so one of them has to succeed first. The list helpers look listName up again on
 * each call, as a tree widget or as a plain view.
 */
#include "AdminFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlNumbering.h"
#include "services/mdlPermission.h"
#include "widgets/FormDispatch.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"
#include <QAbstractButton>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

void AdminFormTest::SetUp()
{
    DbTest::SetUp();
    tenant = AddTenant("ADMIN1");
    role = AddRole(QStringLiteral("MANAGER"));
    branch = AddBranch(QStringLiteral("MAIN BRANCH"));
    user = AddUser(QStringLiteral("BOSS"), role);
    SignInTenant();
}

void AdminFormTest::TearDown()
{
    // Widgets go before the session and the database do, so their destructors still find both.
    // `form` reads null once its widget is destroyed, and deleting null does nothing.
    delete form.data();
    // A workspace form the test's form opened in its place (closed, its deletion still pending)
    // would otherwise be taken for the next test's form.
    delete gWorkspaceForm.data();
    ClearSession();
    mdlPermission::ClearActionPermissions();
    DbTest::TearDown();
}

int AdminFormTest::Insert(const char* sql, const QVariantList& params, const char* key)
{
    QString error;
    const auto id = gConn.InsertReturningId(QString::fromLatin1(sql), params, QString::fromLatin1(key), &error);
    // The expectation is not fatal: after a failed insert the test runs on with the ID that came
    // back.
    EXPECT_GT(id, 0) << error.toStdString();
    return static_cast<int>(id);
}

void AdminFormTest::Exec(const char* sql, const QVariantList& params)
{
    QString error;
    EXPECT_TRUE(gConn.Execute(QString::fromLatin1(sql), params, &error)) << error.toStdString();
}

int AdminFormTest::Count(const char* sql, const QVariantList& params)
{
    return ExecScalar(QString::fromLatin1(sql), params).toInt();
}

int AdminFormTest::AddTenant(const char* code)
{
    return Insert("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES (?, ?, 1)",
                  {QString::fromLatin1(code), QString::fromLatin1(code)}, "TenantID");
}

int AdminFormTest::AddRole(const QString& name, int tenantId)
{
    // A tenantId of 0 means the fixture's tenant: with tenant 7, AddRole(name) writes 7 and
    // AddRole(name, 9) writes 9.
    return Insert("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, ?)", {tenantId ? tenantId : tenant, name},
                  "RoleID");
}

int AdminFormTest::AddBranch(const QString& name, bool active, int tenantId)
{
    return Insert("INSERT INTO tbl_Branch (TenantID, BranchName, Address, IsActive) VALUES (?, ?, 'STREET 1', ?)",
                  {tenantId ? tenantId : tenant, name, active ? 1 : 0}, "BranchID");
}

int AdminFormTest::AddUser(const QString& name, int roleId, int tenantId)
{
    return Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive, IsAllBranchAccess) "
                  "VALUES (?, ?, 'x', ?, 1, 1)",
                  {tenantId ? tenantId : tenant, name, roleId}, "UserID");
}

void AdminFormTest::Grant(const QStringList& keys, int roleId)
{
    for (const QString& key : keys)
        Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
             {tenant, roleId ? roleId : role, key});
    // The reload is for the signed-in role, whatever roleId was given. Granting to another role
    // writes its rows but leaves the current rights alone.
    mdlPermission::LoadActionPermissions(gRoleID);
}

void AdminFormTest::RevokeAll()
{
    Exec("DELETE FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ?", {tenant, role});
    mdlPermission::LoadActionPermissions(gRoleID);
}

void AdminFormTest::SetNumberingMode(const QString& entityKey, const QString& mode)
{
    const QString scope = gLoginScope;
    gLoginScope = QStringLiteral("SUPER");
    QString error;
    // Must stay a non-fatal check: an ASSERT would return here on failure and leave the scope at
    // SUPER for the rest of the test.
    EXPECT_TRUE(mdlNumbering::SetNumberingMode(entityKey, mode, &error)) << error.toStdString();
    gLoginScope = scope;
}

void AdminFormTest::SignInTenant()
{
    gLoginScope = QStringLiteral("TENANT");
    gTenantID = tenant;
    gRoleID = role;
    gBranchID = branch;
    gUserID = user;
    gUsername = QStringLiteral("BOSS");
    // Comes after the globals are set, since the role to load is read from gRoleID.
    mdlPermission::LoadActionPermissions(gRoleID);
}

void AdminFormTest::SignInSuper()
{
    // Drops what the tenant user left in the session. The fixture's own IDs are members and stay,
    // so AddRole and the like still write to that tenant afterwards.
    ClearSession();
    gLoginScope = QStringLiteral("SUPER");
    gUsername = QStringLiteral("admin");
    mdlPermission::LoadActionPermissions(0);
}

QWidget* AdminFormTest::Open(const char* formName)
{
    delete form.data();
    form = FormRegistry::CreateForm(QString::fromLatin1(formName));
    EXPECT_NE(form.data(), nullptr) << formName;
    if (!form)
        return nullptr;
    form->resize(1200, 800);
    form->show();
    // A form that closes or hides itself while being shown counts as a refusal: null is returned
    // without a failure, so a test can check for it. A factory that yields null does fail the
    // test, above.
    if (form->isHidden())
        return nullptr;
    form->activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, and CtrlKey
    // depends on it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    return form.data();
}

QWidget* AdminFormTest::OpenMenuRow(const char* menuKey)
{
    const QString formName =
        ExecScalar(QStringLiteral("SELECT FormName FROM tbl_SystemMenu WHERE MenuKey = ?"), {QString::fromLatin1(menuKey)})
            .toString();
    // A row whose FormName is NULL or empty ends here too, not only a missing row.
    if (formName.isEmpty()) {
        ADD_FAILURE() << "no menu row " << menuKey;
        return nullptr;
    }
    ::OpenMenuRow(QString::fromLatin1(menuKey), formName);
    return ShownWorkspaceForm();
}

QWidget* AdminFormTest::OpenByName(const QString& formKey)
{
    OpenFormByName(formKey);
    return ShownWorkspaceForm();
}

QWidget* AdminFormTest::ShownWorkspaceForm()
{
    // Only the pointer is replaced; unlike Open, this does not delete the widget `form` held
    // before.
    form = gWorkspaceForm.data();
    if (!form)
        return nullptr;
    // Leaves a maximised or minimised state first, so that the size set next is the one the window
    // really has.
    form->showNormal();
    form->resize(1200, 800);
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    return form.data();
}

void AdminFormTest::Click(const char* button) const
{
    // Control has already recorded the failure when the name is unknown. click() does nothing on a
    // disabled button, so check the effect, not the call.
    if (auto* b = Control<QAbstractButton>(button))
        b->click();
}

void AdminFormTest::Choose(const char* combo, const QString& text) const
{
    auto* box = Control<QComboBox>(combo);
    // A missing combo box and a missing text both give -1 and meet in the one assertion below.
    const int index = box ? box->findText(text) : -1;
    ASSERT_GE(index, 0) << combo << " has no " << text.toStdString();
    box->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so handlers
    // connected to it need this signal sent by hand.
    emit box->activated(index);
}

void AdminFormTest::Type(const char* box, const QString& text) const
{
    if (auto* edit = Control<QLineEdit>(box))
        edit->setText(text);
}

void AdminFormTest::CtrlKey(Qt::Key key) const
{
    QWidget* target = QApplication::focusWidget();
    // With no focus, or focus in another window, the key goes to the form itself.
    QTest::keyClick(target && form->isAncestorOf(target) ? target : form.data(), key, Qt::ControlModifier);
}

QTreeWidget* AdminFormTest::List() const
{
    return Control<QTreeWidget>(listName);
}

QTreeWidgetItem* AdminFormTest::Row(const QString& text, int column) const
{
    // Without Qt::MatchRecursive only top-level items are searched.
    const auto found = List()->findItems(text, Qt::MatchExactly, column);
    return found.isEmpty() ? nullptr : found.first();
}

QTreeView* AdminFormTest::View() const
{
    // A QTreeWidget is also a QTreeView, so this finds either kind, while List finds only the
    // first.
    return Control<QTreeView>(listName);
}

int AdminFormTest::RowOf(const QString& text, int column) const
{
    const QAbstractItemModel* model = View()->model();
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->index(i, column).data().toString() == text)
            return i;
    return -1;
}

QString AdminFormTest::CellText(int row, int column) const
{
    return View()->model()->index(row, column).data().toString();
}

QColor AdminFormTest::CellColour(int row, int column) const
{
    const QVariant brush = View()->model()->index(row, column).data(Qt::ForegroundRole);
    // Without the validity check a cell with no brush would read as black, the colour of a default
    // QBrush.
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

QModelIndex AdminFormTest::SelectRow(const QString& text, int column) const
{
    const int row = RowOf(text, column);
    EXPECT_GE(row, 0) << "no row " << text.toStdString();
    // A row of -1 gives an invalid index, which clears the current row and is returned as it is.
    const QModelIndex first = View()->model()->index(row, 0);
    View()->setCurrentIndex(first);
    return first;
}

namespace {

// Releases `button` over the middle of `column` at the height `y` of the list's viewport.
void ClickAt(QTreeView* list, int y, int column, Qt::MouseButton button)
{
    // The header's position already allows for horizontal scrolling: a column at 120 that is 80
    // wide is clicked at 160.
    const int x = list->header()->sectionViewportPosition(column) + list->header()->sectionSize(column) / 2;
    QTest::mouseClick(list->viewport(), button, {}, QPoint(x, y));
}

} // namespace

void AdminFormTest::ClickRow(const QString& text, int column) const
{
    QTreeView* list = View();
    const int row = RowOf(text, column);
    ASSERT_GE(row, 0) << "no row " << text.toStdString();
    // A hidden key column has no place to click: the row's first shown cell stands for it.
    const int shown = list->header()->logicalIndexAt(0);
    const QModelIndex first = list->model()->index(row, shown);
    // Must precede visualRect, because a row scrolled out of view has its rectangle outside the
    // viewport and the click would miss it.
    list->scrollTo(first);
    ClickAt(list, list->visualRect(first).center().y(), shown, Qt::LeftButton);
}

void AdminFormTest::ClickCell(QTreeWidgetItem* row, int column, Qt::MouseButton button) const
{
    QTreeWidget* list = List();
    list->scrollToItem(row);
    ClickAt(list, list->visualItemRect(row).center().y(), column, button);
}

QStringList AdminFormTest::ColumnTexts(int column) const
{
    QStringList texts;
    for (int i = 0; i < View()->model()->rowCount(); ++i)
        texts << CellText(i, column);
    return texts;
}
