/*
 * Shows one role's rights as rows of YES/NO cells and saves them back as a set. Choosing a role or
 * module, pressing REFRESH or pressing F5 all go through LoadList, which fills the rows from the
 * service. Toggled cells live only in the list widget until SaveRecord reads them back, so any
 * reload before saving loses them.
 */
#include "frmActionPermission.h"
#include "admin/mdlActionPermission.h"
#include "admin/mdlRole.h"
#include "core/base/MsgBox.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmActionPermission);

// These positions must match the order given to SetColumns: counting from 0, Action Key is 2 and
// Allowed is 4. SaveRecord reads cells by them, so a shifted column would save the wrong text as a
// key.
constexpr int kKeyColumn = 2;
constexpr int kAllowedColumn = 4;

} // namespace

frmActionPermission::frmActionPermission(QWidget* parent)
    : RegisterForm(QStringLiteral("frmActionPermission"), QStringLiteral(" ACTION PERMISSION"),
                   {.view = QStringLiteral("ACTIONPERMISSION_VIEW")}, {}, parent)
{
    cmbRole = AddComboBox("cmbRole", QStringLiteral("Role"));
    cmbModule = AddComboBox("cmbModule", QStringLiteral("Module"));
    // A new choice throws away toggled cells without a question.
    connect(cmbRole, &QComboBox::activated, this, [this] { LoadList(); });
    // The activated signal is sent for a user's choice only, so filling the combos from code does
    // not trigger a reload.
    connect(cmbModule, &QComboBox::activated, this, [this] { LoadList(); });
    AddButtons(Save);
    connect(AddButton("cmdReload", QStringLiteral("REFRESH")), &QPushButton::clicked, this, [this] { LoadList(); });
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Module"), 2200},
                {QStringLiteral("Action Key"), 2500},
                {QStringLiteral("Action Name"), 3000},
                {QStringLiteral("Allowed"), 1200}});
    SetToggleColumns({kAllowedColumn});
    Load();
}

void frmActionPermission::FillChoices()
{
    ComboHelpers::LoadCombo(cmbRole, mdlRole::RoleComboSource(), false);
    ComboHelpers::LoadModuleCombo(cmbModule);
}

void frmActionPermission::LoadList()
{
    QList<Row> rows;
    // With no role chosen the rows stay empty, and FillList then clears whatever an earlier role
    // had shown.
    if (cmbRole->currentIndex() >= 0) {
        const auto rights = mdlActionPermission::LoadActionPermissionList(ComboHelpers::GetComboID(cmbRole),
                                                                          ComboHelpers::GetComboID(cmbModule));
        for (const auto& r : rights)
            rows.append({QString::number(r.actionId), r.moduleName, r.actionKey, r.actionName,
                         r.allowed ? QStringLiteral("YES") : QStringLiteral("NO")});
    }
    FillList(rows);
}

bool frmActionPermission::OnFormKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F5)
        return false;
    LoadList();
    return true;
}

// The rows shown are the unit of saving.
void frmActionPermission::SaveRecord()
{
    if (!Require(cmbRole->currentIndex() >= 0, QStringLiteral("Select Role")))
        return;
    QList<mdlActionPermission::ActionRight> rights;
    // Rights are rebuilt from the cell texts, the only place where toggles are held. Rows of a
    // module filtered out of the list are not passed on. Only the exact text YES counts as
    // allowed, so LoadList must write the same word.
    for (int i = 0; i < List()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = List()->topLevelItem(i);
        rights.append({.actionKey = item->text(kKeyColumn),
                       .allowed = item->text(kAllowedColumn) == QLatin1StringView("YES")});
    }
    // On failure the toggled cells stay as they are, so the user can try again.
    if (!mdlActionPermission::SaveActionPermissions(ComboHelpers::GetComboID(cmbRole), rights))
        return;
    MsgBox(QStringLiteral("Permissions Saved Successfully"));
    // No reload is needed after a save, since the cells already show what was sent.
    FocusFirstInput();
}
