/*
 * Edits the catalogue of action keys through one entry area and a searchable list. The list holds
 * only summary cells, so choosing a row reads the full record again by id before filling the
 * boxes. CurrentId carries the state between steps: 0 stands for a new entry, anything else for
 * the record being changed. After a save or delete, the whole catalogue is listed again and the
 * entry is reset for the next key.
 */
#include "frmActionKey.h"
#include "admin/mdlActionKey.h"
#include "admin/mdlSystemModule.h"
#include "core/base/MsgBox.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmActionKey);
}

frmActionKey::frmActionKey(QWidget* parent)
    : RegisterForm(QStringLiteral("frmActionKey"), QStringLiteral("ACTION KEY MANAGEMENT"),
                   {.view = QStringLiteral("ACTIONPERMISSION_VIEW"), .superOnly = true, .superView = true}, {}, parent)
{
    cmbModule = AddComboBox("cmbModule", QStringLiteral("Module Type"));
    txtActionKey = AddTextBox("txtActionKey", QStringLiteral("Action Key"));
    txtActionName = AddTextBox("txtActionName", QStringLiteral("Action Name"));
    txtDescription = AddTextBox("txtDescription", QStringLiteral("Description"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    UpperCaseOnChange(txtActionKey);
    AddSearchBox();
    AddButtons(Save | New | Delete);
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Module"), 2200},
                {QStringLiteral("Action Key"), 2500},
                {QStringLiteral("Action Name"), 3000},
                {QStringLiteral("Status"), 1200}});
    // Comes last because the overrides of this class use the controls and columns made above. It
    // also has to be called from this constructor: during the base constructor, virtual calls
    // would not reach them.
    Load();
}

void frmActionKey::FillChoices()
{
    ComboHelpers::LoadCombo(cmbModule, mdlSystemModule::ActiveModuleSource(), false);
}

void frmActionKey::LoadList()
{
    Reload(SearchText());
}

void frmActionKey::Reload(const QString& search)
{
    QList<Row> rows;
    for (const auto& k : mdlActionKey::LoadActionKeys(search))
        rows.append({QString::number(k.id), k.moduleName, k.key, k.name,
                     k.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")});
    FillList(rows);
}

void frmActionKey::ShowRecord(int id)
{
    const auto key = mdlActionKey::LoadActionKeyByID(id);
    // When no record comes back for the id, the boxes keep what they showed.
    if (!key)
        return;
    ComboHelpers::SelectComboByData(cmbModule, key->moduleId);
    txtActionKey->setText(key->key);
    txtActionName->setText(key->name);
    txtDescription->setText(key->description);
    chkActive->setChecked(key->active);
}

void frmActionKey::ClearEntry()
{
    // Index -1 leaves no module chosen, which SaveRecord refuses, so the user must pick one for
    // each new key.
    cmbModule->setCurrentIndex(-1);
    txtActionKey->clear();
    txtActionName->clear();
    txtDescription->clear();
    chkActive->setChecked(true);
}

void frmActionKey::NewRecord()
{
    RegisterForm::NewRecord();
    // Focus is set after the base has done its own reset, so that it ends on the key box.
    txtActionKey->setFocus();
}

void frmActionKey::SaveRecord()
{
    // The tests run in order and stop at the first that fails, so the user gets one message at a
    // time. The right asked for depends on the id: 0 needs Add, any other value needs Edit.
    if (!Permits(CurrentId() == 0 ? Right::Add : Right::Edit)
        || !Require(cmbModule->currentIndex() >= 0, QStringLiteral("Select Module"), cmbModule)
        || !Require(!txtActionKey->text().isEmpty(), QStringLiteral("Enter Action Key"), txtActionKey)
        || !Require(!txtActionName->text().isEmpty(), QStringLiteral("Enter Action Name"), txtActionName))
        return;
    // The third member stays empty because the module is given by its id alone.
    if (!mdlActionKey::SaveActionKey({CurrentId(), ComboHelpers::GetComboID(cmbModule), {}, txtActionKey->text(),
                                      txtActionName->text(), txtDescription->text(), chkActive->isChecked()}))
        return; // the typed entry stays
    // The empty search lists everything, so the saved key appears even when it does not match the
    // text in the search box. NewRecord follows and ends the edit.
    Reload({});
    NewRecord();
    MsgBox(QStringLiteral("Saved Successfully"));
}

void frmActionKey::DeleteRecord()
{
    if (CurrentId() == 0 || !Permits(Right::Delete))
        return;
    mdlActionKey::DeleteActionKey(CurrentId());
    Reload({});
    NewRecord();
    FocusFirstInput();
}
