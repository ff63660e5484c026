#include "frmTravelMaster.h"
#include "core/base/MsgBox.h"
#include "widgets/ComboHelpers.h"
#include <QComboBox>

void frmTravelMaster::AddListControls()
{
    AddButtons(Save | New | Delete);
    AddListFilters(true);
}

QComboBox* frmTravelMaster::AddCountryBox()
{
    return AddChoiceBox("cmbCountry", QStringLiteral("Country"));
}

void frmTravelMaster::FillCountries(QComboBox* countries)
{
    ComboHelpers::FillCountryCombo(countries);
    // The country is asked for, never taken from the list's order.
    countries->setCurrentIndex(-1);
}

void frmTravelMaster::ShowChoice(QComboBox* box, int id)
{
    box->setCurrentIndex(-1);
    ComboHelpers::SelectComboByID(box, id);
}

void frmTravelMaster::NewRecord()
{
    frmChartRegister::NewRecord();
    FocusFirstInput();
}

void frmTravelMaster::AfterWrite()
{
    ReloadAll();
    SetCurrentId(0);
    ClearEntry(); // the focus goes where the form's clearing puts it, not where NEW does
}

void frmTravelMaster::DeleteCurrent(const QString& selectText, const std::function<bool(int id)>& remove)
{
    if (!Permits(Right::Delete) || !Require(CurrentId() != 0, selectText))
        return;
    remove(CurrentId());
    AfterWrite();
}

void frmTravelMaster::ShowLoadError(const QString& label, const QString& error)
{
    MsgBox(label + QStringLiteral(" Error: ") + error);
}
