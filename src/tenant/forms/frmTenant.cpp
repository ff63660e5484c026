#include "frmTenant.h"
#include "core/base/MsgBox.h"
#include "ledger/mdlListQuery.h"
#include "services/mdlPermission.h"
#include "tenant/mdlSystemAudit.h"
#include "tenant/mdlTenant.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

VORN_REGISTER_FORM(frmTenant);

const QString kDeleteDialog = QStringLiteral("frmDeleteTenantConfirm");

// Puts the status filter beside the search box.
void PlaceBesideSearch(QLineEdit* search, QWidget* label, QWidget* filter)
{
    QWidget* frame = search->parentWidget();
    for (auto* row : frame->layout()->findChildren<QHBoxLayout*>())
        if (row->indexOf(search) >= 0) {
            row->addWidget(label);
            row->addWidget(filter);
            return;
        }
}

} // namespace

frmTenant::frmTenant(QWidget* parent)
    : RegisterForm(QStringLiteral("frmTenant"), QStringLiteral("TENANT MANAGEMENT"),
                   {.view = QStringLiteral("TENANT_MANAGE"), .superOnly = true}, {}, parent)
{
    txtTenantName = AddTextBox("txtTenantName", QStringLiteral("Name"));
    txtTenantCode = AddTextBox("txtTenantCode", QStringLiteral("Code"));
    txtPhone = AddTextBox("txtPhone", QStringLiteral("Phone"));
    txtEmail = AddTextBox("txtEmail", QStringLiteral("Email"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    UpperCaseOnChange(txtTenantName);
    UpperCaseOnChange(txtTenantCode);

    QLineEdit* search = AddSearchBox();
    cmbFilterStatus = new QComboBox;
    cmbFilterStatus->setObjectName(QStringLiteral("cmbFilterStatus"));
    PlaceBesideSearch(search, new QLabel(QStringLiteral("Status")), cmbFilterStatus);
    connect(cmbFilterStatus, &QComboBox::activated, this, [this] { LoadList(); });

    AddButtons(Save | New);
    // The same switch as the disable button: asked, told and kept in the system audit log.
    connect(AddButton("cmdToggle", QStringLiteral("ACTIVE")), &QPushButton::clicked, this, &frmTenant::DisableOrEnable);
    connect(AddButton("cmdDelete", QStringLiteral("DISABLE")), &QPushButton::clicked, this,
            &frmTenant::DisableOrEnable);
    connect(AddButton("cmdPermDelete", QStringLiteral("DEL PERM")), &QPushButton::clicked, this,
            &frmTenant::DeletePermanently);
    SetColumns({{QStringLiteral("ID"), 800},
                {QStringLiteral("Name"), 3500},
                {QStringLiteral("Code"), 2000},
                {QStringLiteral("Active"), 1000}});

    // All tenants are in reach here, so the key alone is not enough: the scope decides.
    if (mdlTenant::IsSystemAdministrator()) {
        Load();
        TellCodeChanges();
    } else
        MsgBox(mdlPermission::DeniedSuperScope(), MsgButtons::OK, MsgIcon::Exclamation);
}

// The upgrade gave a tenant that shared its code with another a code of its own; its
// users learn it from the system administrator.
void frmTenant::TellCodeChanges()
{
    const QStringList changes = mdlTenant::TakeUntoldCodeChanges();
    if (!changes.isEmpty())
        MsgBox(QStringLiteral("Some tenants shared a tenant code, so only one of them could sign in. Each now has a "
                              "code of its own:\r\n\r\n")
                   + changes.join(QStringLiteral("\r\n")),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Tenant codes changed"));
}

void frmTenant::FillChoices()
{
    cmbFilterStatus->clear();
    cmbFilterStatus->addItems(mdlListQuery::StatusFilters());
    cmbFilterStatus->setCurrentIndex(0);
}

void frmTenant::LoadList()
{
    ShowTenants(SearchText(), cmbFilterStatus->currentText());
}

void frmTenant::ShowTenants(const QString& search, const QString& status)
{
    QString error;
    const auto tenants = mdlTenant::ListTenants(search, status, &error);
    if (!error.isEmpty())
        MsgBox(QStringLiteral("LoadTenants Error: ") + error);
    QList<Row> rows;
    for (const mdlTenant::TenantEntry& t : tenants)
        rows.append(
            {QString::number(t.id), t.name, t.code, t.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")});
    FillList(rows);
}

void frmTenant::ShowRecord(int id)
{
    const auto tenant = mdlTenant::LoadTenant(id);
    if (!tenant)
        return;
    txtTenantName->setText(tenant->name);
    txtTenantCode->setText(tenant->code);
    txtPhone->setText(tenant->phone);
    txtEmail->setText(tenant->email);
    chkActive->setChecked(tenant->active);
}

void frmTenant::ClearEntry()
{
    txtTenantName->clear();
    txtTenantCode->clear();
    txtPhone->clear();
    txtEmail->clear();
    chkActive->setChecked(true);
}

void frmTenant::NewRecord()
{
    RegisterForm::NewRecord();
    txtTenantName->setFocus();
}

// After a change the list shows every tenant again; the search and filter keep their text.
void frmTenant::ReloadAll()
{
    ShowTenants({}, mdlListQuery::StatusFilters().constFirst());
}

void frmTenant::SaveRecord()
{
    if (!Require(!txtTenantName->text().isEmpty(), QStringLiteral("Enter Tenant Name"), txtTenantName)
        || !Require(!txtTenantCode->text().isEmpty(), QStringLiteral("Enter Tenant Code"), txtTenantCode))
        return;
    // A refused or failed save keeps the boxes as typed.
    if (!mdlTenant::SaveTenant({CurrentId(), txtTenantName->text(), txtTenantCode->text(), txtPhone->text(),
                                txtEmail->text(), chkActive->isChecked()}))
        return;
    ReloadAll();
    NewRecord();
    FocusFirstInput();
}

void frmTenant::DisableOrEnable()
{
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a tenant first"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const auto tenant = mdlTenant::LoadTenant(CurrentId());
    const QString name = tenant ? tenant->name : QString();
    const bool active = !tenant || tenant->active || tenant->flagUnset;
    const QString question = active
        ? QStringLiteral("Disable tenant '%1'?\r\n\r\nUsers will be unable to log in but all data is preserved.\r\n"
                         "You can re-enable later.")
              .arg(name)
        : QStringLiteral("Re-enable tenant '%1'?\r\n\r\nUsers will be able to log in again.").arg(name);
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question,
               active ? QStringLiteral("Disable Tenant") : QStringLiteral("Enable Tenant"))
        != MsgResult::Yes)
        return;
    QString error;
    const bool ok = active ? mdlSystemAudit::DisableTenant(CurrentId(), &error)
                           : mdlSystemAudit::EnableTenant(CurrentId(), &error);
    if (ok)
        MsgBox(QStringLiteral("Tenant '%1' has been %2.")
                   .arg(name, active ? QStringLiteral("disabled") : QStringLiteral("enabled")),
               MsgButtons::OK, MsgIcon::Information);
    else
        MsgBox(QStringLiteral("Operation failed: ") + error, MsgButtons::OK, MsgIcon::Exclamation);
    ReloadAll();
    NewRecord();
}

void frmTenant::DeletePermanently()
{
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a tenant first"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QVariantMap& dialog = FormRegistry::State(kDeleteDialog);
    dialog.insert(QStringLiteral("TargetTenantID"), CurrentId());
    dialog.insert(QStringLiteral("DeleteConfirmed"), false);
    FormRegistry::ShowDialog(kDeleteDialog, this);
    if (dialog.value(QStringLiteral("DeleteConfirmed")).toBool()) {
        ReloadAll();
        NewRecord();
    }
}
