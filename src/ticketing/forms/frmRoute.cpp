#include "frmRoute.h"
#include "core/base/MsgBox.h"
#include "ticketing/mdlRoute.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmRoute);

} // namespace

frmRoute::frmRoute(QWidget* parent)
    : RegisterForm(QStringLiteral("frmRoute"), QStringLiteral(" ROUTE MANAGEMENT"),
                   {.view = QStringLiteral("ROUTE_VIEW"), .add = QStringLiteral("ROUTE_ADD"),
                    .edit = mdlRoute::kEditKey, .del = mdlRoute::kDeleteKey},
                   {}, parent)
{
    cmbOrigin = AddComboBox("cmbOrigin", QStringLiteral("Origin Airport"));
    cmbDest = AddComboBox("cmbDest", QStringLiteral("Dest Airport"));
    txtRouteName = AddTextBox("txtRouteName", QStringLiteral("Route Name"));
    AddButtons(Save | New | Delete);
    AddSearchWidget(new QLabel(QStringLiteral("Search")));
    QLineEdit* txtSearch = AddSearchBox();
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Route Name"), 3000},
                {QStringLiteral("Origin"), 3000},
                {QStringLiteral("Destination"), 3000},
                {QStringLiteral("Status"), 1500}});
    for (QComboBox* combo : {cmbOrigin, cmbDest}) {
        InputHelpers::InstallKeyRule(combo, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
        FormLook::InstallFocusHighlight(combo);
    }
    for (QLineEdit* box : {txtRouteName, txtSearch})
        FormLook::InstallFocusHighlight(box);
    Load();
}

void frmRoute::FillChoices()
{
    ComboHelpers::FillAirportCombo(cmbOrigin, 0);
    ComboHelpers::FillAirportCombo(cmbDest, 0);
}

void frmRoute::LoadList()
{
    QList<mdlRoute::ListRow> routes;
    QString message;
    if (!mdlRoute::LoadRoutes(SearchText(), &routes, &message)) {
        MsgBox(message);
        return;
    }
    QList<Row> rows;
    for (const mdlRoute::ListRow& r : routes)
        rows << Row{QString::number(r.route.routeId), r.route.routeName, r.origin, r.destination,
                    r.route.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")};
    FillList(rows);
}

void frmRoute::ShowRecord(int id)
{
    mdlRoute::Route route;
    if (!mdlRoute::LoadRoute(id, &route))
        return;
    // An airport the list no longer offers shows as none, never as another airport.
    if (!ComboHelpers::SelectComboByID(cmbOrigin, route.originAirportId))
        cmbOrigin->setCurrentIndex(-1);
    if (!ComboHelpers::SelectComboByID(cmbDest, route.destAirportId))
        cmbDest->setCurrentIndex(-1);
    txtRouteName->setText(route.routeName);
}

void frmRoute::ClearEntry()
{
    cmbOrigin->setCurrentIndex(-1);
    cmbDest->setCurrentIndex(-1);
    txtRouteName->clear();
}

void frmRoute::NewRecord()
{
    RegisterForm::NewRecord();
    for (QComboBox* combo : {cmbOrigin, cmbDest})
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    cmbOrigin->setFocus();
}

void frmRoute::SaveRecord()
{
    if (!Require(cmbOrigin->currentIndex() >= 0, QStringLiteral("Select Origin Airport"))
        || !Require(cmbDest->currentIndex() >= 0, QStringLiteral("Select Destination Airport"))
        || !Require(ComboHelpers::GetComboID(cmbOrigin) != ComboHelpers::GetComboID(cmbDest),
                    QStringLiteral("Origin and Destination cannot be the same")))
        return;
    mdlRoute::Route route{.routeId = CurrentId(),
                          .originAirportId = ComboHelpers::GetComboID(cmbOrigin),
                          .destAirportId = ComboHelpers::GetComboID(cmbDest),
                          .routeName = txtRouteName->text().trimmed()};
    if (route.routeName.isEmpty())
        route.routeName = mdlRoute::DefaultRouteName(cmbOrigin->currentText(), cmbDest->currentText());
    QString message;
    const bool saved = mdlRoute::SaveRoute(route, &message);
    MsgBox(message);
    if (!saved)
        return;
    LoadList();
    NewRecord();
    FocusFirstInput();
}

void frmRoute::DeleteRecord()
{
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a route"));
        return;
    }
    if (!Permits(Right::Delete)
        || MsgBox(QStringLiteral("Delete this route?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString message;
    const bool deleted = mdlRoute::DeleteRoute(CurrentId(), &message);
    MsgBox(message);
    if (!deleted)
        return;
    LoadList();
    NewRecord();
}
