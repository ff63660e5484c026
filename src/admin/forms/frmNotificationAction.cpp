#include "frmNotificationAction.h"
#include "core/base/MsgBox.h"
#include "services/mdlNotificationAction.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmNotificationAction);
}

frmNotificationAction::frmNotificationAction(QWidget* parent)
    : RegisterForm(QStringLiteral("frmNotificationAction"), QStringLiteral("NOTIFICATION ACTIONS"),
                   {.view = QStringLiteral("NOTIFICATIONACTION_VIEW"), .superOnly = true, .superView = true}, {}, parent)
{
    txtActionKey = AddTextBox("txtActionKey", QStringLiteral("Action Key"));
    txtActionName = AddTextBox("txtActionName", QStringLiteral("Action Name"));
    cmbModule = AddComboBox("cmbModule", QStringLiteral("Module Type"));
    UpperCaseOnChange(txtActionKey);
    AddButtons(Save | New | Delete);
    AddSearchBox();
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active")); // last in the tab order
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Module"), 2200},
                {QStringLiteral("Action Key"), 2500},
                {QStringLiteral("Action Name"), 3200},
                {QStringLiteral("Status"), 1200}});
    Load();
}

void frmNotificationAction::FillChoices()
{
    ComboHelpers::LoadCombo(cmbModule, mdlNotificationAction::SystemModuleSource(), false);
}

void frmNotificationAction::LoadList()
{
    Reload(SearchText());
}

void frmNotificationAction::Reload(const QString& search)
{
    QList<mdlNotificationAction::NotificationActionEntry> entries;
    QString error;
    if (!mdlNotificationAction::LoadNotificationActions(search, &entries, &error))
        MsgBox(QStringLiteral("LoadNotificationActions Error: ") + error);
    QList<Row> rows;
    for (const auto& a : entries)
        rows.append({QString::number(a.id), a.moduleName, a.key, a.name,
                     a.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")});
    FillList(rows);
}

void frmNotificationAction::ShowRecord(int id)
{
    const auto entry = mdlNotificationAction::LoadNotificationActionByID(id);
    if (!entry)
        return;
    cmbModule->setCurrentIndex(-1);
    ComboHelpers::SelectComboByData(cmbModule, entry->moduleId);
    txtActionKey->setText(entry->key);
    txtActionName->setText(entry->name);
    chkActive->setChecked(entry->active);
}

void frmNotificationAction::ClearEntry()
{
    cmbModule->setCurrentIndex(-1);
    txtActionKey->clear();
    txtActionName->clear();
    chkActive->setChecked(true);
}

void frmNotificationAction::NewRecord()
{
    RegisterForm::NewRecord();
    txtActionKey->setFocus();
}

void frmNotificationAction::SaveRecord()
{
    if (!Permits(CurrentId() == 0 ? Right::Add : Right::Edit)
        || !Require(cmbModule->currentIndex() >= 0, QStringLiteral("Select Module"), cmbModule)
        || !Require(!txtActionKey->text().isEmpty(), QStringLiteral("Enter Action Key"), txtActionKey)
        || !Require(!txtActionName->text().isEmpty(), QStringLiteral("Enter Action Name"), txtActionName))
        return;
    if (!mdlNotificationAction::SaveNotificationAction({CurrentId(), ComboHelpers::GetComboID(cmbModule), {},
                                                        txtActionKey->text(), txtActionName->text(),
                                                        chkActive->isChecked()}))
        return; // the typed entry stays
    Reload({});
    NewRecord();
    MsgBox(QStringLiteral("Saved Successfully"));
}

void frmNotificationAction::DeleteRecord()
{
    if (CurrentId() == 0 || !Permits(Right::Delete))
        return;
    mdlNotificationAction::DeleteNotificationAction(CurrentId());
    Reload({});
    NewRecord();
    FocusFirstInput();
}
