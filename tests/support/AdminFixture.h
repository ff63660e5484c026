#pragma once
// Shared by the administration tests: a tenant with a role, a branch and a user signed
// in, rows made on demand, and a form opened by name whose controls tests find by name.
#include "DbFixture.h"
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

class AdminFormTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

public: // the cases of a table drive the fixture too
    using DbTest::msgs;

    // Rows of the signed-in tenant unless another tenant is given.
    static int Insert(const char* sql, const QVariantList& params, const char* key);
    static void Exec(const char* sql, const QVariantList& params = {});
    static int Count(const char* sql, const QVariantList& params = {});
    int AddTenant(const char* code);
    int AddRole(const QString& name, int tenantId = 0);
    int AddBranch(const QString& name, bool active = true, int tenantId = 0);
    int AddUser(const QString& name, int roleId, int tenantId = 0);
    // Allows the keys to the role (the signed-in one by default) and reloads the cache.
    void Grant(const QStringList& keys, int roleId = 0);
    // Takes every right of the signed-in role away and reloads the cache.
    void RevokeAll();
    // An entity's numbering mode set as the system administrator sets it, the signed-in
    // role's rights untouched.
    static void SetNumberingMode(const QString& entityKey, const QString& mode);

    // The signed-in tenant user (scope TENANT, the fixture's tenant, role, branch and
    // user, action cache loaded) or the system administrator (scope SUPER, tenant 0).
    void SignInTenant();
    static void SignInSuper();

    // Opens a registered form and shows it; nullptr when it refused to open.
    QWidget* Open(const char* formName);
    // Opens the form of the menu row `menuKey` as choosing the row does (its key, else its
    // FormName, through the tree menu's dispatcher) and shows it as a normal, active 1200 x 800
    // window. `form` is the workspace form; nullptr when none opened.
    QWidget* OpenMenuRow(const char* menuKey);
    // Opens a key as the tree menu's dispatcher does, then as OpenMenuRow.
    QWidget* OpenByName(const QString& formKey);
    // Shows the workspace form as OpenMenuRow does; nullptr when none is open.
    QWidget* ShownWorkspaceForm();
    template <typename T>
    T* Control(const char* name) const
    {
        T* w = form ? form->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* button) const;
    void Choose(const char* combo, const QString& text) const; // as the user picks an item
    void Type(const char* box, const QString& text) const;     // replaces the text
    void CtrlKey(Qt::Key key) const;                          // Ctrl+key on the focused control
    QTreeWidget* List() const;
    QTreeWidgetItem* Row(const QString& text, int column) const; // first row with that cell text
    // The list as a view, whether of items or of text rows.
    QTreeView* View() const;
    int RowOf(const QString& text, int column) const; // first row with that cell text; -1 for none
    QString CellText(int row, int column) const;
    QColor CellColour(int row, int column) const; // invalid when the cell has no colour of its own
    // Makes the first row with that cell text current; gives its first cell.
    QModelIndex SelectRow(const QString& text, int column) const;
    void ClickRow(const QString& text, int column = 1) const;
    // Releases `button` over a cell of the list.
    void ClickCell(QTreeWidgetItem* row, int column, Qt::MouseButton button = Qt::LeftButton) const;
    QStringList ColumnTexts(int column) const;

    // The report list that List, Row, View, RowOf, CellText, CellColour, ClickRow and ColumnTexts read.
    const char* listName = "lvwData";
    int tenant = 0;
    int role = 0;
    int branch = 0;
    int user = 0;
    QPointer<QWidget> form;
};
