/*
 * Lists, shows, saves and deletes cities on top of frmTravelMaster, which holds the current
 * record's id and the list. The constructor builds the entry fields and columns before Load, since
 * the overrides work on them. Saving checks the fields first and calls AfterWrite only once the
 * city is stored.
 */
#include "frmCity.h"
#include "ticketing/mdlCity.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmCity);
}

frmCity::frmCity(QWidget* parent)
    : frmTravelMaster(QStringLiteral("frmCity"), QStringLiteral("CITY MANAGEMENT"),
                      {.view = QStringLiteral("CITY_VIEW"),
                       .add = QStringLiteral("CITY_ADD"),
                       .edit = QStringLiteral("CITY_EDIT"),
                       .del = QStringLiteral("CITY_DELETE"),
                       .denied = QStringLiteral("Access Denied")},
                      {}, parent)
{
    txtCityCode = AddTextBox("txtCityCode", QStringLiteral("Code"));
    txtCity = AddTextBox("txtCity", QStringLiteral("Name"));
    cmbCountry = AddCountryBox();
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    UpperCaseOnChange(txtCityCode);
    UpperCaseOnChange(txtCity);
    AddListControls();
    SetColumns({{QStringLiteral("ID"), 800},
                {QStringLiteral("City"), 3000},
                {QStringLiteral("Code"), 1500},
                {QStringLiteral("Country"), 2500},
                {QStringLiteral("Status"), 1200}});
    // The countries are read only when Load succeeds.
    if (Load())
        FillCountries(cmbCountry);
}

void frmCity::LoadRows(const QString& search, const QString& status)
{
    QList<mdlCity::CityRecord> cities;
    QString error;
    const bool read = mdlCity::LoadCities(search, status, &cities, &error);
    ShowRows<mdlCity::CityRecord>(QStringLiteral("LoadCities"), read, error, cities, [](const auto& c) {
        // The cells must follow the order given to SetColumns: id, name, code, country, status.
        return Row{QString::number(c.id), c.name, c.code, c.countryName, ActiveText(c.active)};
    });
}

void frmCity::ShowRecord(int id)
{
    const auto city = mdlCity::LoadCityByID(id);
    // A city that can no longer be read leaves the entry fields unchanged.
    if (!city)
        return;
    txtCity->setText(city->name);
    txtCityCode->setText(city->code);
    ShowChoice(cmbCountry, city->countryId);
    chkActive->setChecked(city->active);
}

void frmCity::ClearEntry()
{
    txtCity->clear();
    txtCityCode->clear();
    // Index -1 means no country, which SaveRecord refuses, so a new city needs a deliberate
    // choice.
    cmbCountry->setCurrentIndex(-1);
    chkActive->setChecked(true);
    txtCity->setFocus();
}

void frmCity::SaveRecord()
{
    // The || chain stops at the first missing field, so only one message appears.
    if (!Require(!txtCity->text().isEmpty(), QStringLiteral("Enter City Name"), txtCity)
        || !Require(!txtCityCode->text().isEmpty(), QStringLiteral("Enter City Code"), txtCityCode)
        || !Require(cmbCountry->currentIndex() >= 0, QStringLiteral("Select Country"), cmbCountry))
        return;
    // The country is passed by its id; the slot for its name stays empty.
    if (mdlCity::SaveCity({CurrentId(), txtCity->text(), txtCityCode->text(), ComboHelpers::GetComboID(cmbCountry), {},
                           chkActive->isChecked()}))
        AfterWrite();
}

void frmCity::DeleteRecord()
{
    DeleteCurrent(QStringLiteral("Select City"), mdlCity::DeleteCity);
}
