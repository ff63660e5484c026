/*
 * Fits streets into the register screen of frmVCRegister: the constructor gives the permission
 * keys, prompts, inputs and columns, and the overrides load, show, clear, save and delete through
 * mdlVCArea. Two area combos are kept apart: cmbArea belongs to the street being edited,
 * cmbAreaFilter narrows the list.
 */
#include "frmVCStreet.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/VCAreaCombos.h"
#include "villagecare/mdlVCArea.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmVCStreet);

} // namespace

frmVCStreet::frmVCStreet(QWidget* parent)
    : frmVCRegister(QStringLiteral("frmVCStreet"), QStringLiteral(" VILLAGE CARE - STREETS"),
                    {.view = QStringLiteral("VCSTREET_VIEW"), .add = QStringLiteral("VCSTREET_ADD"),
                     .edit = QStringLiteral("VCSTREET_EDIT"), .manage = QStringLiteral("VCSTREET_MANAGE")},
                    {.selectFirst = QStringLiteral("Select a street first."),
                     .confirm = QStringLiteral("Delete street '%1'?")},
                    parent)
{
    cmbArea = AddChoice("cmbArea", QStringLiteral("Area"));
    txtStreetName = AddTextBox("txtStreetName", QStringLiteral("Street"));
    txtRemarks = AddTextBox("txtRemarks", QStringLiteral("Remarks"));
    cmbAreaFilter = AddComboBox("cmbAreaFilter", QStringLiteral("Show Area:"));
    // activated fires only on a choice by the user, so filling the filter from code in FillChoices
    // does not reload the list.
    connect(cmbAreaFilter, &QComboBox::activated, this, [this] { LoadList(); });
    FinishShape({{QStringLiteral("ID"), 700},
                 {QStringLiteral("Area"), 3500},
                 {QStringLiteral("Street"), 4000},
                 {QStringLiteral("Remarks"), 4500}});
}

void frmVCStreet::FillChoices()
{
    VCAreaCombos::LoadAreasCombo(cmbArea, false, 0);
    VCAreaCombos::LoadAreasCombo(cmbAreaFilter, true, 0);
}

// Combines the area filter with the search text. On failure it returns before FillList, so the
// rows already shown stay. The cell order must match the columns given to FinishShape, with the id
// first.
void frmVCStreet::LoadList()
{
    QList<mdlVCArea::StreetRow> streets;
    QString error;
    if (!mdlVCArea::LoadStreetList(ComboHelpers::GetComboID(cmbAreaFilter), SearchText(), &streets, &error)) {
        MsgBox(QStringLiteral("LoadStreetList Error: ") + error);
        return;
    }
    QList<Row> rows;
    for (const mdlVCArea::StreetRow& s : streets)
        rows << Row{QString::number(s.streetID), s.areaName, s.streetName, s.remarks};
    FillList(rows);
}

void frmVCStreet::ShowRecord(int id)
{
    mdlVCArea::StreetRow street;
    QString error;
    if (!mdlVCArea::LoadStreet(id, &street, &error)) {
        // A false result with an empty error is passed over silently; in both cases the entry
        // boxes keep their contents.
        if (!error.isEmpty())
            MsgBox(QStringLiteral("Row select Error: ") + error);
        return;
    }
    txtStreetName->setText(street.streetName);
    txtRemarks->setText(street.remarks);
    // Passes the stored area's name as well as its id, both taken from the loaded street and not
    // from the combo.
    VCAreaCombos::ShowStoredInCombo(cmbArea, street.areaID, street.areaName);
}

// Clears only the entry boxes; the area filter is left alone, so the list keeps its selection of
// streets.
void frmVCStreet::ClearEntry()
{
    txtStreetName->clear();
    txtRemarks->clear();
    if (cmbArea->count() > 0)
        cmbArea->setCurrentIndex(0);
}

bool frmVCStreet::SaveEntry(int id, QString* message)
{
    // SaveStreet requires a place for the new id, but this form does not use it and hands back
    // only success and the message.
    int newId = 0;
    return mdlVCArea::SaveStreet(id, ComboHelpers::GetComboID(cmbArea), txtStreetName->text().trimmed(),
                                 txtRemarks->text().trimmed(), &newId, message);
}

bool frmVCStreet::DeleteEntry(int id, QString* message)
{
    return mdlVCArea::DeleteStreet(id, message);
}

QString frmVCStreet::ShownName() const
{
    return txtStreetName->text();
}
