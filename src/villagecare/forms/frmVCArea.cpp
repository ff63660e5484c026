/*
 * Fits the area records into the frmVCRegister form. The constructor gives the base the rights,
 * the prompts, the entry boxes and the list columns; the overrides then move data between those
 * boxes and mdlVCArea. Reads report their own errors, whereas saving and deleting hand a result
 * and a message back to the caller.
 */
#include "frmVCArea.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/VCAreaCombos.h"
#include "villagecare/mdlVCArea.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmVCArea);

} // namespace

frmVCArea::frmVCArea(QWidget* parent)
    : frmVCRegister(QStringLiteral("frmVCArea"), QStringLiteral(" VILLAGE CARE - AREAS"),
                    {.view = QStringLiteral("VCAREA_VIEW"), .add = QStringLiteral("VCAREA_ADD"),
                     .edit = QStringLiteral("VCAREA_EDIT"), .manage = QStringLiteral("VCAREA_MANAGE")},
                    {.selectFirst = QStringLiteral("Select an area first."),
                     .confirm = QStringLiteral("Delete area '%1'?\n(Soft delete - can be reactivated later)")},
                    parent)
{
    txtAreaName = AddTextBox("txtAreaName", QStringLiteral("Area Name"));
    txtAreaCode = AddTextBox("txtAreaCode", QStringLiteral("Code"));
    cmbOfficer = AddChoice("cmbOfficer", QStringLiteral("Officer"));
    txtRemarks = AddTextBox("txtRemarks", QStringLiteral("Remarks"));
    // Comes after the entry boxes have been added. The five columns must stay in the order in
    // which LoadList builds a row.
    FinishShape({{QStringLiteral("ID"), 700},
                 {QStringLiteral("Area Name"), 3500},
                 {QStringLiteral("Code"), 1500},
                 {QStringLiteral("Officer"), 3000},
                 {QStringLiteral("Remarks"), 4000}});
}

void frmVCArea::FillChoices()
{
    // Emptied first, so that filling the box again does not double the officers. The entry with id
    // 0 stands for an area without an officer.
    cmbOfficer->clear();
    cmbOfficer->addItem(QStringLiteral("(Not assigned)"), 0);
    mdlComboData::Items officers;
    QString error;
    mdlVCArea::ActiveOfficers(&officers, &error);
    for (const mdlComboData::Item& officer : officers)
        cmbOfficer->addItem(officer.text, officer.id);
    cmbOfficer->setCurrentIndex(0);
}

void frmVCArea::LoadList()
{
    QList<mdlVCArea::AreaRow> areas;
    QString error;
    // On failure the method leaves before FillList, so the rows already shown stay.
    if (!mdlVCArea::LoadAreaList(SearchText(), &areas, &error)) {
        MsgBox(QStringLiteral("LoadAreaList Error: ") + error);
        return;
    }
    QList<Row> rows;
    for (const mdlVCArea::AreaRow& a : areas)
        rows << Row{QString::number(a.areaID), a.areaName, a.areaCode, a.officerName, a.remarks};
    FillList(rows);
}

void frmVCArea::ShowRecord(int id)
{
    mdlVCArea::AreaRow area;
    QString error;
    if (!mdlVCArea::LoadArea(id, &area, &error)) {
        // A failed read without an error text ends quietly; in both cases the boxes keep what they
        // held.
        if (!error.isEmpty())
            MsgBox(QStringLiteral("Row select Error: ") + error);
        return;
    }
    txtAreaName->setText(area.areaName);
    txtAreaCode->setText(area.areaCode);
    txtRemarks->setText(area.remarks);
    // The stored officer may no longer be among the active ones in the box. He is shown all the
    // same, by name or, if no name is found, as "(User 7)" for id 7, so that a save keeps him.
    const QString officer = mdlVCArea::OfficerName(area.officerUserID);
    VCAreaCombos::ShowStoredInCombo(cmbOfficer, area.officerUserID,
                                    officer.isEmpty() ? QStringLiteral("(User %1)").arg(area.officerUserID) : officer);
}

void frmVCArea::ClearEntry()
{
    for (QLineEdit* box : {txtAreaName, txtAreaCode, txtRemarks})
        box->clear();
    // The box can still be empty if nothing has filled it yet.
    if (cmbOfficer->count() > 0)
        cmbOfficer->setCurrentIndex(0);
}

bool frmVCArea::SaveEntry(int id, QString* message)
{
    // SaveArea wants a place for the new id, but this form only passes on success and message.
    int newId = 0;
    return mdlVCArea::SaveArea(id, txtAreaName->text().trimmed(), txtAreaCode->text().trimmed(),
                               ComboHelpers::GetComboID(cmbOfficer), txtRemarks->text().trimmed(), &newId, message);
}

bool frmVCArea::DeleteEntry(int id, QString* message)
{
    return mdlVCArea::DeleteArea(id, message);
}

QString frmVCArea::ShownName() const
{
    // Gives the name as it stands in the box, including changes not yet saved.
    return txtAreaName->text();
}
