/*
 * Shows and edits the account groups on top of frmChartRegister, which is given the form's name,
 * title and four rights. This class supplies the boxes, the list rows and the moves between boxes
 * and record, while mdlAccountGroup does the reading and writing. A save that succeeds and a
 * delete both end in AfterChange, which reloads the choices and the list and empties the entry.
 */
#include "frmAccountGroup.h"
#include "ledger/mdlAccountGroup.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmAccountGroup);
}

// The boxes are made before Load because the overrides use their pointers, which are null until
// then. Load belongs here and not in the base constructor, where a virtual call would not reach
// this class's overrides.
frmAccountGroup::frmAccountGroup(QWidget* parent)
    : frmChartRegister(QStringLiteral("frmAccountGroup"), QStringLiteral(" ACCOUNT GROUPS"),
                       {.view = QStringLiteral("ACCOUNTGROUP_VIEW"),
                        .add = QStringLiteral("ACCOUNTGROUP_ADD"),
                        .edit = QStringLiteral("ACCOUNTGROUP_EDIT"),
                        .del = QStringLiteral("ACCOUNTGROUP_DELETE")},
                       {}, parent)
{
    txtGroup = AddTextBox("txtGroup", QStringLiteral("Group"));
    UpperCaseOnChange(txtGroup);
    cmbMainType = AddChoiceBox("cmbMainType", QStringLiteral("Type"));
    cmbParent = AddChoiceBox("cmbParent", QStringLiteral("Parent"));
    chkSystem = AddCheckBox("chkSystem", QStringLiteral("System"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    AddImportDefaultsButton();
    AddButtons(Save | New | Delete);
    AddListFilters(true);
    SetColumns({{QStringLiteral("ID"), 800},
                {QStringLiteral("Group Name"), 3000},
                {QStringLiteral("Main Type"), 1800},
                {QStringLiteral("Parent Group"), 2500},
                {QStringLiteral("System"), 1200},
                {QStringLiteral("Status"), 1200}});
    Load();
}

void frmAccountGroup::FillChoices()
{
    // The main types are fixed, so they are added only once; a repeated call would otherwise
    // double them. The parents are stored groups and are read anew on each call.
    if (cmbMainType->count() == 0)
        cmbMainType->addItems(mdlAccountGroup::MainTypes());
    ComboHelpers::LoadCombo(cmbParent, mdlAccountGroup::AllGroups(), false);
}

void frmAccountGroup::LoadRows(const QString& search, const QString& statusFilter)
{
    QList<Row> rows;
    // The cells must keep the order given to SetColumns.
    for (const mdlAccountGroup::GroupRow& g : mdlAccountGroup::LoadAccountGroups(search, statusFilter))
        rows.append(
            {QString::number(g.id), g.name, g.mainType, g.parentName, YesNo(g.isSystem), ActiveText(g.isActive)});
    FillList(rows);
}

void frmAccountGroup::ShowRecord(int id)
{
    const auto group = mdlAccountGroup::LoadAccountGroupByID(id);
    // A group that can no longer be read leaves the boxes as they are.
    if (!group)
        return;
    txtGroup->setText(group->name);
    ComboHelpers::SelectComboByText(cmbMainType, group->mainType);
    // Cleared first, because a top-level group has parent id 0 and would otherwise keep showing
    // the parent of the record shown before it.
    cmbParent->setCurrentIndex(-1);
    if (group->parentId != 0)
        ComboHelpers::SelectComboByID(cmbParent, group->parentId);
    chkSystem->setChecked(group->isSystem);
    chkActive->setChecked(group->isActive);
}

void frmAccountGroup::ClearEntry()
{
    txtGroup->clear();
    // No type is preselected, so SaveRecord insists on a choice for each new group.
    cmbMainType->setCurrentIndex(-1);
    cmbParent->setCurrentIndex(-1);
    chkSystem->setChecked(false);
    // A new group starts out active.
    chkActive->setChecked(true);
}

void frmAccountGroup::NewRecord()
{
    frmChartRegister::NewRecord();
    // The cursor goes to the name box once the base class has done its part, ready for the next
    // entry.
    txtGroup->setFocus();
}

// After a save that happened, or a delete whatever its outcome, the form starts afresh.
void frmAccountGroup::AfterChange()
{
    // The groups are their own parent choices, so a group just added, renamed or deleted must show
    // in this box as well.
    ComboHelpers::LoadCombo(cmbParent, mdlAccountGroup::AllGroups(), false);
    ReloadAll();
    NewRecord();
}

void frmAccountGroup::SaveRecord()
{
    // A name of blanks is a name.
    if (!Require(!txtGroup->text().isEmpty(), QStringLiteral("Enter Group Name"), txtGroup)
        || !Require(cmbMainType->currentIndex() >= 0, QStringLiteral("Select Main Type"), cmbMainType))
        return;
    // A refused or failed save keeps the boxes as typed.
    if (mdlAccountGroup::SaveAccountGroup({CurrentId(), txtGroup->text(), cmbMainType->currentText(),
                                           ComboHelpers::GetComboID(cmbParent), chkSystem->isChecked(),
                                           chkActive->isChecked()}))
        AfterChange();
}

void frmAccountGroup::DeleteRecord()
{
    // The right is tested first, so a user without it is not asked to select a group. An id of 0
    // means that no record is selected.
    if (!Permits(Right::Delete) || !Require(CurrentId() != 0, QStringLiteral("Select Account Group")))
        return;
    mdlAccountGroup::DeleteAccountGroup(CurrentId());
    AfterChange();
}
