/*
 * Maintains the module catalogue: a searchable list, an entry area for one module, and save, new
 * and delete. The list rows carry only part of a module, so choosing one reads the whole record by
 * its id. LoadList and Reload share the row building; the first filters by the search box, the
 * second by the text it is given. After a save or a delete the list is refilled unfiltered and the
 * form goes back to a new record.
 */
#include "frmSystemModule.h"
#include "admin/mdlSystemModule.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmSystemModule);
}

frmSystemModule::frmSystemModule(QWidget* parent)
    : RegisterForm(QStringLiteral("frmSystemModule"), QStringLiteral("SYSTEM MODULES"),
                   {.view = QStringLiteral("SYSTEMMODULE_VIEW"), .superOnly = true}, {}, parent)
{
    txtModuleKey = AddTextBox("txtModuleKey", QStringLiteral("Module Key"));
    txtModuleName = AddTextBox("txtModuleName", QStringLiteral("Module Name"));
    txtDescription = AddTextBox("txtDescription", QStringLiteral("Description"));
    chkCore = AddCheckBox("chkCore", QStringLiteral("Core Module"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    UpperCaseOnChange(txtModuleKey);
    AddSearchBox();
    AddButtons(Save | New | Delete);
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Module Key"), 2500},
                {QStringLiteral("Module Name"), 3000},
                {QStringLiteral("Core"), 1000},
                {QStringLiteral("Status"), 1000}});
    Load();
}

void frmSystemModule::LoadList()
{
    Reload(SearchText());
}

void frmSystemModule::Reload(const QString& search)
{
    QList<Row> rows;
    for (const auto& m : mdlSystemModule::LoadSystemModules(search))
        rows.append({QString::number(m.id), m.key, m.name, m.core ? QStringLiteral("YES") : QStringLiteral("NO"),
                     m.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")});
    FillList(rows);
}

// Reads the module by id because the list has no description column. If the module can no longer
// be read, the entry fields stay as they were.
void frmSystemModule::ShowRecord(int id)
{
    const auto module = mdlSystemModule::LoadSystemModuleByID(id);
    if (!module)
        return;
    txtModuleKey->setText(module->key);
    txtModuleName->setText(module->name);
    txtDescription->setText(module->description);
    chkCore->setChecked(module->core);
    chkActive->setChecked(module->active);
}

void frmSystemModule::ClearEntry()
{
    txtModuleKey->clear();
    txtModuleName->clear();
    txtDescription->clear();
    chkCore->setChecked(false);
    // A new module starts as active, unlike the core mark, which starts off.
    chkActive->setChecked(true);
}

void frmSystemModule::NewRecord()
{
    RegisterForm::NewRecord();
    txtModuleKey->setFocus();
}

void frmSystemModule::SaveRecord()
{
    // Id 0 means a new module and needs the add right; any other id is a change and needs the edit
    // right. The conditions stop at the first that fails, so at most one of them is reported.
    if (!Permits(CurrentId() == 0 ? Right::Add : Right::Edit)
        || !Require(!txtModuleKey->text().isEmpty(), QStringLiteral("Enter Module Key"), txtModuleKey)
        || !Require(!txtModuleName->text().isEmpty(), QStringLiteral("Enter Module Name"), txtModuleName))
        return;
    // The values are matched to the fields by position. Key, name and description are all texts,
    // so swapping two of them would still compile.
    if (!mdlSystemModule::SaveSystemModule({CurrentId(), txtModuleKey->text(), txtModuleName->text(),
                                            txtDescription->text(), chkCore->isChecked(), chkActive->isChecked()}))
        return; // the typed entry stays
    // Lists the whole catalogue so that the saved module shows whatever the filter was. With "PAY"
    // in the search box all modules appear while the box still reads "PAY".
    Reload({});
    NewRecord();
    MsgBox(QStringLiteral("Saved Successfully"));
}

void frmSystemModule::DeleteRecord()
{
    // With no module chosen this ends silently, before the right is even asked about.
    if (CurrentId() == 0 || !Permits(Right::Delete))
        return;
    mdlSystemModule::DeleteSystemModule(CurrentId());
    Reload({});
    NewRecord();
    FocusFirstInput();
}
