/*
 * Shows the permission keys offered for a party role as a tick list and saves the ticked ones as a
 * set. The role combo drives everything: its current id decides which keys LoadPermissions reads
 * and which role SavePermissions writes to. Select All and Clear All work on the ticks in the
 * list, and a successful save reads the role again.
 */
#include "frmPartyPermission.h"
#include "admin/mdlPartyRole.h"
#include "admin/mdlPartyRolePermission.h"
#include "core/base/MsgBox.h"
#include "widgets/CheckList.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using namespace NamedControls;
VORN_REGISTER_FORM(frmPartyPermission);
} // namespace

frmPartyPermission::frmPartyPermission(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPartyPermission"), QStringLiteral(" PARTY ROLE PERMISSIONS"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraRole = MakeNamed<QGroupBox>(fraMain, "fraRole");
    cmbRole = MakeNamed<QComboBox>(fraRole, "cmbRole");
    cmdSave = MakeButton(fraRole, "cmdSave", QStringLiteral("SAVE PERMISSIONS"), true);
    cmdSelectAll = MakeButton(fraRole, "cmdSelectAll", QStringLiteral("Select All"));
    cmdClearAll = MakeButton(fraRole, "cmdClearAll", QStringLiteral("Clear All"));
    auto* row = new QHBoxLayout(fraRole);
    AddLabelledField(row, fraRole, "lblRole", QStringLiteral("Select Role:"), cmbRole, 2);
    for (QPushButton* button : {cmdSave, cmdSelectAll, cmdClearAll})
        row->addWidget(button);
    row->addStretch(1);

    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  AVAILABLE PERMISSIONS"));
    lvwPerms = MakeReportList(fraList, "lvwPerms",
                              {{QStringLiteral("Action Key"), 4000}, {QStringLiteral("Description"), 5500}});
    (new QVBoxLayout(fraList))->addWidget(lvwPerms);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraRole);
    main->addWidget(fraList, 1);

    connect(cmdSave, &QPushButton::clicked, this, &frmPartyPermission::SavePermissions);
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { CheckList::SetAll(lvwPerms, true); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { CheckList::SetAll(lvwPerms, false); });
    PreviewKeys();

    // A refusal leaves both the combo and the list empty, since nothing is read before this check.
    if (!Admit(QStringLiteral("PARTYPERMISSION_MANAGE")))
        return;
    LoadPermissionRoles();
    LoadPermissions();
    // Connected only after the first fill. Adding the first item to an empty combo selects it and
    // emits this signal, so an earlier connection would load the list once during the fill and
    // again by the call above.
    connect(cmbRole, &QComboBox::currentIndexChanged, this, &frmPartyPermission::LoadPermissions);
}

void frmPartyPermission::LoadPermissionRoles()
{
    cmbRole->clear();
    for (const mdlPartyRole::PartyRole& role : mdlPartyRole::ActiveRoles())
        cmbRole->addItem(role.name, role.id);
    if (cmbRole->count() > 0)
        cmbRole->setCurrentIndex(0);
}

// The list is emptied before anything can fail, so that a missing role or a read error never
// leaves another role's ticks on screen under the current one.
void frmPartyPermission::LoadPermissions()
{
    lvwPerms->clear();
    const int role = ComboHelpers::GetComboID(cmbRole);
    if (role == 0)
        return;
    QList<mdlPartyRolePermission::OfferedKey> keys;
    QString error;
    if (!mdlPartyRolePermission::LoadRoleKeys(role, &keys, &error)) {
        MsgBox(QStringLiteral("LoadPermissions error: ") + error, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Holds back repainting while the rows go in; it must be switched on again or the list would
    // stay frozen.
    lvwPerms->setUpdatesEnabled(false);
    for (const mdlPartyRolePermission::OfferedKey& key : keys)
        CheckList::AddRow(lvwPerms, {key.key, key.name}, key.allowed);
    lvwPerms->setUpdatesEnabled(true);
}

// Sends only the ticked keys, taken from column 0 where LoadPermissions put them. With nothing
// ticked the list passed on is empty.
void frmPartyPermission::SavePermissions()
{
    const int role = ComboHelpers::GetComboID(cmbRole);
    if (role == 0) {
        MsgBox(QStringLiteral("Select a role"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QStringList keys;
    for (const QTreeWidgetItem* row : CheckList::Checked(lvwPerms))
        keys << row->text(0);
    int saved = 0;
    QString message;
    if (!mdlPartyRolePermission::SavePermissions(role, keys, &saved, &message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    MsgBox(QStringLiteral("Permissions saved: %1 permission(s) for role '%2'").arg(saved).arg(cmbRole->currentText()),
           MsgButtons::OK, MsgIcon::Information);
    // Reads the keys back so the ticks show what is stored.
    LoadPermissions();
}
