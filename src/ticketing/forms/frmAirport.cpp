/*
 * Builds the airport master form on frmTravelMaster, with a city box whose list depends on the
 * chosen country. A country picked by the user goes through FillCities, while ShowRecord and
 * ClearEntry change the country in code and so bring the city box into line themselves. SaveRecord
 * stores the city ID and not the country, which is used to narrow the choice and to check the
 * entry.
 */
#include "frmAirport.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "ticketing/mdlAirport.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
VORN_REGISTER_FORM(frmAirport);
}

frmAirport::frmAirport(QWidget* parent)
    : frmTravelMaster(QStringLiteral("frmAirport"), QStringLiteral("AIRPORTS"),
                      {.view = QStringLiteral("AIRPORT_VIEW"),
                       .add = QStringLiteral("AIRPORT_ADD"),
                       .edit = QStringLiteral("AIRPORT_EDIT"),
                       .del = QStringLiteral("AIRPORT_DELETE"),
                       .denied = QStringLiteral("Access Denied")},
                      {}, parent)
{
    txtCode = AddTextBox("txtCode", QStringLiteral("Code"));
    txtAirport = AddTextBox("txtAirport", QStringLiteral("Name"));
    cmbCountry = AddCountryBox();
    // The city box with its "+" at the right.
    cmbCity = new QComboBox;
    cmbCity->setObjectName(QStringLiteral("cmbCity"));
    InputHelpers::InstallKeyRule(cmbCity, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    cmdAddCity = new QPushButton(QStringLiteral("+"));
    cmdAddCity->setObjectName(QStringLiteral("cmdAddCity"));
    // Without this a push button in a dialog can become the default and be pressed by Enter.
    cmdAddCity->setAutoDefault(false);
    auto* cityRow = new QWidget;
    auto* cityLayout = new QHBoxLayout(cityRow);
    cityLayout->setContentsMargins(0, 0, 0, 0);
    cityLayout->addWidget(cmbCity, 1);
    cityLayout->addWidget(cmdAddCity);
    AddField(cityRow, QStringLiteral("City"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    UpperCaseOnChange(txtCode);
    UpperCaseOnChange(txtAirport);
    // The activated signal is sent for a choice by the user, not for an index set in code, so
    // loading a record does not trigger a second fill from here.
    connect(cmbCountry, &QComboBox::activated, this, [this] { FillCities(); });
    connect(cmdAddCity, &QPushButton::clicked, this, [this] { AddCity(); });
    AddListControls();
    SetColumns({{QStringLiteral("ID"), 800},
                {QStringLiteral("Airport"), 3000},
                {QStringLiteral("Code"), 1500},
                {QStringLiteral("City"), 2500},
                {QStringLiteral("Country"), 2500},
                {QStringLiteral("Status"), 1200}});
    // Cities are not filled here, since they wait for a country.
    if (Load())
        FillCountries(cmbCountry);
}

// With no country chosen the city list is left as it is, so a caller that may have none must empty
// the box first, as ShowRecord does.
void frmAirport::FillCities()
{
    const int countryId = ComboHelpers::GetComboID(cmbCountry);
    if (countryId > 0)
        ComboHelpers::FillCityCombo(cmbCity, countryId);
}

// Checks the right to add cities before opening the city form. The city list is not refilled here;
// choosing the country again does that.
void frmAirport::AddCity()
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("CITY_ADD"))) {
        MsgBox(QStringLiteral("Access Denied"));
        return;
    }
    OpenWorkspaceForm(QStringLiteral("frmCity"));
}

void frmAirport::LoadRows(const QString& search, const QString& status)
{
    QList<mdlAirport::AirportRecord> airports;
    QString error;
    const bool read = mdlAirport::LoadAirports(search, status, &airports, &error);
    // Row values follow the order given to SetColumns: ID, name, code, city, country, status.
    ShowRows<mdlAirport::AirportRecord>(QStringLiteral("LoadAirports"), read, error, airports, [](const auto& a) {
        return Row{QString::number(a.id), a.name, a.code, a.cityName, a.countryName, ActiveText(a.active)};
    });
}

void frmAirport::ShowRecord(int id)
{
    const auto airport = mdlAirport::LoadAirportByID(id);
    if (!airport)
        return;
    // An airport whose city is gone (or inactive) loads with none chosen; saving it asks for one.
    ShowChoice(cmbCountry, airport->countryId);
    // The order matters: the country decides which cities are listed, and the city can be picked
    // only once they are. Clearing first drops the cities of the previous airport in case
    // FillCities finds no country.
    cmbCity->clear();
    FillCities();
    ShowChoice(cmbCity, airport->cityId);
    txtAirport->setText(airport->name);
    txtCode->setText(airport->code);
    chkActive->setChecked(airport->active);
}

void frmAirport::ClearEntry()
{
    cmbCountry->setCurrentIndex(-1);
    // Setting the country index in code sends no activated signal, so the old cities have to be
    // removed here.
    cmbCity->clear();
    txtAirport->clear();
    txtCode->clear();
    chkActive->setChecked(true);
    cmbCountry->setFocus();
}

void frmAirport::NewRecord()
{
    // The qualified call runs the RegisterForm version directly rather than by virtual dispatch.
    RegisterForm::NewRecord(); // the clearing puts the focus in the country box
}

void frmAirport::SaveRecord()
{
    // Tested in the order country, city, name, code; the first failure ends the save.
    if (!Require(cmbCountry->currentIndex() >= 0, QStringLiteral("Select Country"), cmbCountry)
        || !Require(cmbCity->currentIndex() >= 0, QStringLiteral("Select City"), cmbCity)
        || !Require(!txtAirport->text().isEmpty(), QStringLiteral("Enter Airport Name"), txtAirport)
        || !Require(!txtCode->text().isEmpty(), QStringLiteral("Enter Airport Code"), txtCode))
        return;
    // Filled by position, so the values must follow the field order of AirportRecord. CurrentId()
    // tells the save which record is meant.
    if (mdlAirport::SaveAirport({CurrentId(), ComboHelpers::GetComboID(cmbCity), txtAirport->text(), txtCode->text(),
                                 chkActive->isChecked()}))
        AfterWrite();
}

void frmAirport::DeleteRecord()
{
    DeleteCurrent(QStringLiteral("Select Airport"), mdlAirport::DeleteAirport);
    // Runs whether or not the deletion went through, since the result of DeleteCurrent is not
    // looked at.
    FocusFirstInput();
}
