#include "frmCountry.h"
#include "ticketing/mdlCountry.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmCountry);
}

frmCountry::frmCountry(QWidget* parent)
    : frmTravelMaster(QStringLiteral("frmCountry"), QStringLiteral("COUNTRY MANAGEMENT"),
                      {.view = QStringLiteral("COUNTRY_VIEW"),
                       .add = QStringLiteral("COUNTRY_ADD"),
                       .edit = QStringLiteral("COUNTRY_EDIT"),
                       .del = QStringLiteral("COUNTRY_DELETE"),
                       .superOnly = true,
                       .denied = QStringLiteral("Access Denied")},
                      {}, parent)
{
    txtCode = AddTextBox("txtCode", QStringLiteral("Code"));
    txtCountry = AddTextBox("txtCountry", QStringLiteral("Name"));
    txtISO = AddTextBox("txtISO", QStringLiteral("ISO"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    for (QLineEdit* box : {txtCode, txtCountry, txtISO})
        UpperCaseOnChange(box);
    AddListControls();
    SetColumns({{QStringLiteral("ID"), 800},
                {QStringLiteral("Country"), 3500},
                {QStringLiteral("Code"), 1500},
                {QStringLiteral("ISO"), 1200},
                {QStringLiteral("Status"), 1200}});
    Load();
}

void frmCountry::LoadRows(const QString& search, const QString& status)
{
    QList<mdlCountry::CountryRecord> countries;
    QString error;
    const bool read = mdlCountry::LoadCountries(search, status, &countries, &error);
    ShowRows<mdlCountry::CountryRecord>(QStringLiteral("LoadCountries"), read, error, countries, [](const auto& c) {
        return Row{QString::number(c.id), c.name, c.code, c.isoCode, ActiveText(c.active)};
    });
}

void frmCountry::ShowRecord(int id)
{
    const auto country = mdlCountry::LoadCountry(id);
    if (!country)
        return;
    txtCountry->setText(country->name);
    txtCode->setText(country->code);
    txtISO->setText(country->isoCode);
    chkActive->setChecked(country->active);
}

void frmCountry::ClearEntry()
{
    txtCountry->clear();
    txtCode->clear();
    txtISO->clear();
    chkActive->setChecked(true);
    txtCountry->setFocus();
}

void frmCountry::SaveRecord()
{
    if (!Require(!txtCountry->text().isEmpty(), QStringLiteral("Enter Country Name"), txtCountry)
        || !Require(!txtCode->text().isEmpty(), QStringLiteral("Enter Country Code"), txtCode))
        return;
    if (mdlCountry::SaveCountry(
            {CurrentId(), txtCountry->text(), txtCode->text(), txtISO->text(), chkActive->isChecked()}))
        AfterWrite();
}

void frmCountry::DeleteRecord()
{
    DeleteCurrent(QStringLiteral("Select Country"), mdlCountry::DeleteCountry);
}
