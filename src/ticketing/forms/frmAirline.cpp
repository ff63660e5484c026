/*
 * Builds the airline master form on frmTravelMaster: the constructor lays out the entry boxes and
 * the list columns, and the overrides move data between those controls and mdlAirline. LoadRows
 * turns airline records into list rows, ShowRecord puts one stored record into the boxes, and
 * SaveRecord checks the boxes and sends them back under CurrentId(). The boxes are the only state
 * this class itself adds.
 */
#include "frmAirline.h"
#include "ticketing/mdlAirline.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmAirline);
}

frmAirline::frmAirline(QWidget* parent)
    : frmTravelMaster(QStringLiteral("frmAirline"), QStringLiteral("AIRLINES"),
                      {.view = QStringLiteral("AIRLINE_VIEW"),
                       .add = QStringLiteral("AIRLINE_ADD"),
                       .edit = QStringLiteral("AIRLINE_EDIT"),
                       .del = QStringLiteral("AIRLINE_DELETE"),
                       .denied = QStringLiteral("Access Denied")},
                      {}, parent)
{
    txtCode = AddTextBox("txtCode", QStringLiteral("Code"));
    txtName = AddTextBox("txtName", QStringLiteral("Name"));
    txtPhone = AddTextBox("txtPhone", QStringLiteral("Phone"));
    txtEmail = AddTextBox("txtEmail", QStringLiteral("Email"));
    cmbCountry = AddCountryBox();
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    UpperCaseOnChange(txtCode);
    UpperCaseOnChange(txtName);
    InputHelpers::InstallKeyRule(txtPhone, InputHelpers::FilterPhoneKey);
    AddListControls();
    SetColumns({{QStringLiteral("ID"), 800},
                {QStringLiteral("Airline"), 4000},
                {QStringLiteral("Code"), 1500},
                {QStringLiteral("Country"), 3500},
                {QStringLiteral("Phone"), 2000},
                {QStringLiteral("Status"), 1200}});
    // Load comes after the boxes and columns exist, and the country list is filled only when it
    // returns true.
    if (Load())
        FillCountries(cmbCountry);
}

void frmAirline::LoadRows(const QString& search, const QString& status)
{
    QList<mdlAirline::AirlineRecord> airlines;
    QString error;
    const bool read = mdlAirline::LoadAirlines(search, status, &airlines, &error);
    // The read result and error text go to ShowRows together with the records. The values in a Row
    // must keep the order given to SetColumns: ID, name, code, country, phone, status.
    ShowRows<mdlAirline::AirlineRecord>(QStringLiteral("LoadAirlines"), read, error, airlines, [](const auto& a) {
        return Row{QString::number(a.id), a.name, a.code, a.countryName, a.phone, ActiveText(a.active)};
    });
}

void frmAirline::ShowRecord(int id)
{
    const auto airline = mdlAirline::LoadAirlineByID(id);
    // An ID that yields no record leaves the boxes as they were.
    if (!airline)
        return;
    txtName->setText(airline->name);
    txtCode->setText(airline->code);
    ShowChoice(cmbCountry, airline->countryId);
    txtPhone->setText(airline->phone);
    txtEmail->setText(airline->email);
    chkActive->setChecked(airline->active);
}

void frmAirline::ClearEntry()
{
    txtCode->clear();
    txtName->clear();
    txtPhone->clear();
    txtEmail->clear();
    // Index -1 means no country is chosen, which is the state SaveRecord refuses.
    cmbCountry->setCurrentIndex(-1);
    chkActive->setChecked(true);
    txtName->setFocus();
}

void frmAirline::SaveRecord()
{
    // The tests stop at the first one that fails, so name is asked for before code, and code
    // before country.
    if (!Require(!txtName->text().isEmpty(), QStringLiteral("Enter Airline Name"), txtName)
        || !Require(!txtCode->text().isEmpty(), QStringLiteral("Enter Airline Code"), txtCode)
        || !Require(cmbCountry->currentIndex() >= 0, QStringLiteral("Select Country"), cmbCountry))
        return;
    // The record is filled by position, so these values must follow the field order of
    // AirlineRecord; the empty braces leave one field at its default.
    if (mdlAirline::SaveAirline({CurrentId(), txtName->text(), txtCode->text(), ComboHelpers::GetComboID(cmbCountry),
                                 {}, txtPhone->text(), txtEmail->text(), chkActive->isChecked()}))
        AfterWrite();
}

void frmAirline::DeleteRecord()
{
    DeleteCurrent(QStringLiteral("Select Airline"), mdlAirline::DeleteAirline);
}
