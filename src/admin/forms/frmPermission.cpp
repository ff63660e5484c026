/*
 * Edits a role's View, Add, Edit and Delete rights for each module in a grid of YES and NO cells.
 * The cells themselves hold the unsaved state: ShowGrid writes them from a list of rights, SetAll
 * overwrites them, and Grid turns them back into rights for SaveRecord. Choosing a role loads its
 * rights, while LoadList shows the empty grid.
 */
#include "frmPermission.h"
#include "admin/mdlRole.h"
#include "admin/mdlRoleRights.h"
#include "core/base/YesNo.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPermission);

constexpr int kFirstRight = 1;
constexpr int kRights = 4; // View, Add, Edit, Delete

} // namespace

frmPermission::frmPermission(QWidget* parent)
    : RegisterForm(QStringLiteral("frmPermission"), QStringLiteral("PERMISSIONS"),
                   {.view = QStringLiteral("ACTIONPERMISSION_VIEW")}, {.entry = {}}, parent)
{
    cmbRole = AddComboBox("cmbRole", QStringLiteral("Role"));
    // The activated signal comes from the user's choice only, so filling the combo or clearing it
    // after a save does not load a grid.
    connect(cmbRole, &QComboBox::activated, this,
            [this] { ShowGrid(mdlRoleRights::LoadPermissionGrid(ComboHelpers::GetComboID(cmbRole))); });
    AddButtons(Save);
    // RESET shows every right "NO" again; the role stays chosen and nothing is read.
    connect(AddButton("cmdReset", QStringLiteral("RESET")), &QPushButton::clicked, this, [this] { LoadList(); });
    connect(AddButton("cmdSelectAll", QStringLiteral("Select All")), &QPushButton::clicked, this,
            [this] { SetAll(true); });
    connect(AddButton("cmdDeSelectAll", QStringLiteral("De Select All")), &QPushButton::clicked, this,
            [this] { SetAll(false); });
    SetColumns({{QStringLiteral("Module"), 2000},
                {QStringLiteral("View"), 1000},
                {QStringLiteral("Add"), 1000},
                {QStringLiteral("Edit"), 1000},
                {QStringLiteral("Delete"), 1000}});
    // These are the columns that kFirstRight and kRights describe, 1 to 4; column 0 holds the
    // module name. Both must change together.
    SetToggleColumns({1, 2, 3, 4});
    Load();
}

void frmPermission::FillChoices()
{
    ComboHelpers::LoadCombo(cmbRole, mdlRole::RoleComboSource(), false);
}

void frmPermission::LoadList()
{
    ShowGrid(mdlRoleRights::EmptyPermissionGrid());
}

void frmPermission::ShowGrid(const QList<mdlPermission::ModuleRight>& grid)
{
    QList<Row> rows;
    for (const auto& r : grid)
        rows.append({r.module, YesNo(r.view), YesNo(r.add), YesNo(r.edit), YesNo(r.del)});
    FillList(rows);
}

// Reads by column position, the reverse of ShowGrid. A row with YES, NO, YES, NO gives view and
// edit but not add or delete; any text other than "YES" counts as not allowed.
QList<mdlPermission::ModuleRight> frmPermission::Grid() const
{
    QList<mdlPermission::ModuleRight> grid;
    for (int i = 0; i < List()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = List()->topLevelItem(i);
        const auto yes = [item](int column) { return item->text(column) == QLatin1StringView("YES"); };
        grid.append({item->text(0), yes(1), yes(2), yes(3), yes(4)});
    }
    return grid;
}

// Changes cell text only; nothing is stored until SaveRecord.
void frmPermission::SetAll(bool allowed)
{
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
        for (int column = kFirstRight; column < kFirstRight + kRights; ++column)
            List()->topLevelItem(i)->setText(column, YesNo(allowed));
}

void frmPermission::SaveRecord()
{
    if (!Require(cmbRole->currentIndex() >= 0, QStringLiteral("Select Role")))
        return;
    // A refused or failed save keeps the role and its grid as set, to try again.
    if (!mdlRoleRights::SaveModulePermissions(ComboHelpers::GetComboID(cmbRole), Grid()))
        return;
    // After a successful save the grid returns to its empty state and no role is chosen, so the
    // next save is refused until a role is picked, which loads that role's own rights.
    LoadList();
    cmbRole->setCurrentIndex(-1);
}
