/*
 * Lists roles by ID and name, adds a role from the typed name and deletes the chosen one. The
 * widgets and the current record id come from RegisterForm, the reads and writes from mdlRole.
 * Saving and deleting both refill the list through LoadList.
 */
#include "frmRole.h"
#include "admin/mdlRole.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmRole);
}

frmRole::frmRole(QWidget* parent)
    : RegisterForm(QStringLiteral("frmRole"), QStringLiteral("USER ROLE MANAGEMENT"),
                   {.view = QStringLiteral("ROLE_VIEW"), .add = QStringLiteral("ROLE_ADD"),
                    .del = QStringLiteral("ROLE_DELETE")},
                   {.entry = {}}, parent)
{
    txtRoleName = AddTextBox("txtRoleName", QStringLiteral("Role Name"));
    UpperCaseOnChange(txtRoleName);
    AddButtons(Save | Delete);
    SetColumns({{QStringLiteral("ID"), 1000}, {QStringLiteral("Role Name"), 3000}});
    // Runs last because the text box and columns must exist by then. Virtual calls reach this
    // class's overrides from this constructor, but would not from the base constructor.
    Load();
}

void frmRole::LoadList()
{
    QList<Row> rows;
    for (const mdlRole::Role& role : mdlRole::ListRoles())
        rows.append({QString::number(role.id), role.name});
    FillList(rows);
}

void frmRole::ShowRecord(int, const Row& row)
{
    // Position 1 is the name, as LoadList builds each row as {id, name}.
    txtRoleName->setText(row.value(1));
}

void frmRole::ClearEntry()
{
    txtRoleName->clear();
}

// SAVE always creates a role: the name of a role never changes.
void frmRole::SaveRecord()
{
    if (!Permits(Right::Add) || !Require(!txtRoleName->text().isEmpty(), QStringLiteral("Enter Role Name"), txtRoleName))
        return;
    // A refused or failed save keeps the name as typed.
    if (!mdlRole::SaveRole(txtRoleName->text()))
        return;
    LoadList();
    txtRoleName->clear();
    FocusFirstInput();
}

void frmRole::NewRecord()
{
    RegisterForm::NewRecord();
    txtRoleName->setFocus();
}

void frmRole::DeleteRecord()
{
    if (!Permits(Right::Delete))
        return;
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select role to delete"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete this role?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    mdlRole::DeleteRole(CurrentId());
    LoadList();
    // The qualified call runs the base version only and skips the setFocus of the override above.
    RegisterForm::NewRecord();
}
