#include "frmBranch.h"
#include "admin/mdlBranch.h"
#include "core/base/YesNo.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmBranch);

constexpr int kEnter = 13;

} // namespace

frmBranch::frmBranch(QWidget* parent)
    : RegisterForm(QStringLiteral("frmBranch"), QStringLiteral("BRANCH MANAGEMENT"),
                   {.view = QStringLiteral("BRANCH_VIEW")}, // the module tests the add, edit and delete rights
                   {.entry = {}, .list = {}}, parent)
{
    txtName = AddTextBox("txtName", QStringLiteral("Branch Name"));
    txtAddress = AddTextBox("txtAddress", QStringLiteral("Address"));
    txtPhone = AddTextBox("txtPhone", QStringLiteral("Phone"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    UpperCaseOnChange(txtName);
    UpperCaseOnChange(txtAddress);
    // A phone number's characters; Enter still moves on.
    InputHelpers::InstallKeyRule(txtPhone, [](int key, const QString& text) {
        return key == kEnter ? key : InputHelpers::FilterPhoneKey(key, text);
    });
    AddButtons(Save | New | Delete);
    SetColumns({{QStringLiteral("ID"), 800},
                {QStringLiteral("Name"), 2000},
                {QStringLiteral("Phone"), 1500},
                {QStringLiteral("Active"), 1000}});
    Load();
}

void frmBranch::LoadList()
{
    QList<Row> rows;
    for (const mdlBranch::BranchEntry& b : mdlBranch::ListBranches())
        rows.append({QString::number(b.id), b.name, b.phone, YesNo(b.active)});
    FillList(rows);
}

// Address and flag come from the stored row: the list does not show them.
void frmBranch::ShowRecord(int id)
{
    const auto branch = mdlBranch::LoadBranch(id);
    if (!branch)
        return;
    txtName->setText(branch->name);
    txtAddress->setText(branch->address);
    txtPhone->setText(branch->phone);
    chkActive->setChecked(branch->active);
}

void frmBranch::ClearEntry()
{
    txtName->clear();
    txtAddress->clear();
    txtPhone->clear();
    chkActive->setChecked(true);
}

void frmBranch::SaveRecord()
{
    if (!Require(!txtName->text().isEmpty(), QStringLiteral("Enter Branch Name"), txtName))
        return;
    // A refused or failed save keeps the boxes as typed.
    if (!mdlBranch::SaveBranch({CurrentId(), txtName->text(), txtAddress->text(), txtPhone->text(), chkActive->isChecked()}))
        return;
    LoadList();
    NewRecord();
    FocusFirstInput();
}

void frmBranch::DeleteRecord()
{
    if (CurrentId() == 0)
        return;
    mdlBranch::DeleteBranch(CurrentId());
    LoadList();
    NewRecord();
}
