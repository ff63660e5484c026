/*
 * Keeps a list of party roles beside one entry area that serves both new and existing roles.
 * m_roleId ties the two together: SelectRole sets it from the clicked row, NewRole sets it to 0,
 * and SaveRole passes it on with the entry. After a successful save the list is reloaded and the
 * entry goes back to a new role.
 */
#include "frmPartyRole.h"
#include "admin/mdlPartyRole.h"
#include "core/base/MsgBox.h"
#include "core/base/YesNo.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using namespace NamedControls;
VORN_REGISTER_FORM(frmPartyRole);
} // namespace

frmPartyRole::frmPartyRole(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPartyRole"), QStringLiteral(" PARTY ROLES"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraDetails = MakeNamed<QGroupBox>(fraMain, "fraDetails", QStringLiteral("  ROLE DETAILS"));
    txtRoleName = MakeTextBox(fraDetails, "txtRoleName");
    chkDefault = MakeNamed<QCheckBox>(fraDetails, "chkDefault", QStringLiteral("Default Role for new parties"));
    chkActive = MakeNamed<QCheckBox>(fraDetails, "chkActive", QStringLiteral("Active"));
    cmdSave = MakeButton(fraDetails, "cmdSave", QStringLiteral("SAVE"), true);
    cmdNew = MakeButton(fraDetails, "cmdNew", QStringLiteral("NEW"));
    LayOutFieldGrid(fraDetails, {{"Role Name:", txtRoleName}, {"", chkDefault}, {"", chkActive}}, {cmdSave, cmdNew}, 2, 1);

    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  ROLES"));
    lvwRoles = MakeReportList(fraList, "lvwRoles",
                              {{QStringLiteral("ID"), 800}, {QStringLiteral("Role Name"), 4000},
                               {QStringLiteral("Default"), 1200}, {QStringLiteral("Active"), 1200},
                               {QStringLiteral("Users"), 1200}});
    (new QVBoxLayout(fraList))->addWidget(lvwRoles);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraDetails);
    main->addWidget(fraList, 1);

    connect(cmdSave, &QPushButton::clicked, this, &frmPartyRole::SaveRole);
    connect(cmdNew, &QPushButton::clicked, this, &frmPartyRole::NewRole);
    connect(lvwRoles, &QTreeWidget::itemClicked, this, &frmPartyRole::SelectRole);
    PreviewKeys();

    if (!Admit(QStringLiteral("PARTYROLE_MANAGE")))
        return;
    // Gives the empty entry the same start as NewRole: m_roleId is already 0 and a new role is
    // active.
    chkActive->setChecked(true);
    LoadRoleList();
}

// The tree owns the rows created here, and clear() deletes them. SelectRole reads the cells back
// by position, so the column order must change in both places.
void frmPartyRole::LoadRoleList()
{
    lvwRoles->clear();
    for (const mdlPartyRole::PartyRole& role : mdlPartyRole::ListRoles())
        new QTreeWidgetItem(lvwRoles, QStringList{QString::number(role.id), role.name, YesNo(role.isDefault),
                                                  YesNo(role.active), QString::number(role.users)});
}

// Fills the entry from the row's text without reading the role again. The ticks depend on YesNo
// writing exactly "YES" for true; any other text clears them.
void frmPartyRole::SelectRole()
{
    const QTreeWidgetItem* row = lvwRoles->currentItem();
    if (!row)
        return;
    m_roleId = row->text(0).toInt();
    txtRoleName->setText(row->text(1));
    chkDefault->setChecked(row->text(2) == QLatin1String("YES"));
    chkActive->setChecked(row->text(3) == QLatin1String("YES"));
}

// A refused save returns before the reset, so the typed values and m_roleId stay for a corrected
// try.
void frmPartyRole::SaveRole()
{
    QString message;
    if (!mdlPartyRole::SaveRole(m_roleId, txtRoleName->text(), chkDefault->isChecked(), chkActive->isChecked(),
                                &message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    LoadRoleList();
    // Without this reset m_roleId would still name the role just saved, and the next name typed
    // would be saved over it.
    NewRole();
    MsgBox(QStringLiteral("Saved"), MsgButtons::OK, MsgIcon::Information);
}

void frmPartyRole::NewRole()
{
    m_roleId = 0;
    txtRoleName->clear();
    chkDefault->setChecked(false);
    chkActive->setChecked(true);
    txtRoleName->setFocus();
}
