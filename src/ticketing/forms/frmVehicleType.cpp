/*
 * Lists the vehicle types, shows the chosen one in the entry boxes, checks what was typed and
 * hands it to mdlVehicleType to be stored or deleted. The class supplies the steps that
 * frmMasterRegister declares, and the constructor makes the boxes that those steps read and fill.
 * CheckEntry has to pass before SavePanel, because SavePanel converts the rate and the seats
 * without testing them again. A seat count below 1 is shown as blank, both in the list and in the
 * box.
 */
#include "frmVehicleType.h"
#include "core/base/MsgBox.h"
#include <QTreeWidget>
#include "ticketing/mdlVehicleType.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormRegistry.h"
#include <QLineEdit>
#include <cmath>
#include <limits>

namespace {

VORN_REGISTER_FORM(frmVehicleType);

const QString kZero = QStringLiteral("0.00");

} // namespace

frmVehicleType::frmVehicleType(QWidget* parent)
    : frmMasterRegister(
          QStringLiteral("frmVehicleType"), QStringLiteral(" Vehicle Type Master"),
          {.view = QStringLiteral("VEHICLETYPE_VIEW"), .add = QStringLiteral("VEHICLETYPE_CREATE"),
           .edit = QStringLiteral("VEHICLETYPE_EDIT"), .del = mdlVehicleType::kDeleteKey},
          {.title = QStringLiteral("VEHICLE TYPE MASTER"),
           .subtitle = QStringLiteral("Vehicle types for car rental line items (Sedan, SUV, Van...)"),
           .panel = QStringLiteral("  VEHICLE TYPE DETAILS  "),
           .searchLabel = QStringLiteral("Type Name:"),
           .listName = QStringLiteral("lvwTypes"),
           .customKey = QStringLiteral("frmVehicleType"),
           .listError = QStringLiteral("Load error: "),
           .recordError = QStringLiteral("Load record error: "),
           .nameRequired = QStringLiteral("Type name required"),
           .saved = QStringLiteral("Vehicle type saved."),
           .deleteWhat = QStringLiteral("vehicle type"),
           .deleted = QStringLiteral("Deleted."),
           .saveFirst = QStringLiteral("Save the record first.")},
          parent)
{
    txtCode = AddTextBox("txtCode", QStringLiteral("Code:"));
    // txtName is not among this class's own fields; it is inherited, while the other four boxes
    // are declared here.
    txtName = AddTextBox("txtName", QStringLiteral("Name: *"));
    txtDesc = AddTextBox("txtDesc", QStringLiteral("Description:"));
    txtDailyRate = AddTextBox("txtDailyRate", QStringLiteral("Default Daily Rate:"));
    txtSeats = AddTextBox("txtSeats", QStringLiteral("Seats:"));
    UpperCaseOnChange(txtCode);
    // The columns stand in the order in which LoadList builds its cells, so a change to one needs
    // the same change to the other. The ID has width 0 and takes no room in the list.
    FinishShape({{QStringLiteral("ID"), 0},
                 {QStringLiteral("Code"), 1000},
                 {QStringLiteral("Type Name"), 2800},
                 {QStringLiteral("Seats"), 800},
                 {QStringLiteral("Daily Rate"), 1500}});
    // Column 4, counted from 0, is the daily rate. Its header is aligned once here; the rows need
    // it after each fill.
    List()->headerItem()->setTextAlignment(4, Qt::AlignRight);
}

void frmVehicleType::LoadList()
{
    QList<mdlVehicleType::VehicleType> types;
    QString error;
    const bool ok = mdlVehicleType::ListVehicleTypes(SearchText(), ShowInactive(), &types, &error);
    QList<Row> rows;
    for (const mdlVehicleType::VehicleType& t : types)
        rows << Row{QString::number(t.vehicleTypeId), t.code, t.name,
                    t.seats > 0 ? QString::number(t.seats) : QString(), t.dailyRate.Format()};
    // The list is filled even after a failed read, so it never keeps rows of an earlier search;
    // the error is reported afterwards.
    FillList(rows);
    // Alignment belongs to the single item, so the items just made by the fill have to be given it
    // again.
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
        List()->topLevelItem(i)->setTextAlignment(4, Qt::AlignRight);
    if (!ok)
        ReportListError(error);
}

bool frmVehicleType::ShowRow(int id, QString* error)
{
    // The record is read into a local first, so a failed load returns before any box is changed.
    mdlVehicleType::VehicleType t;
    if (!mdlVehicleType::LoadVehicleType(id, &t, error))
        return false;
    txtCode->setText(t.code);
    txtName->setText(t.name);
    txtDesc->setText(t.description);
    txtDailyRate->setText(t.dailyRate.ToString(2));
    txtSeats->setText(t.seats >= 1 ? QString::number(t.seats) : QString());
    SetActive(t.active);
    return true;
}

void frmVehicleType::ClearPanel()
{
    for (QLineEdit* box : {txtCode, txtName, txtDesc, txtSeats})
        box->clear();
    // The rate starts at 0.00 and not blank, so a new entry whose rate is left alone brings a
    // number to CheckEntry.
    txtDailyRate->setText(kZero);
}

bool frmVehicleType::CheckEntry()
{
    if (!RequireNumber(txtDailyRate, QStringLiteral("Daily rate must be numeric")))
        return false;
    BoxAmounts typed; // seats are a count, never rounded to another
    const qint64 seats = typed.Whole(txtSeats);
    if (typed.Refused(QStringLiteral("Seats must be numeric")))
        return false;
    // The largest count is 32767: 32767 passes and 32768 is refused. The quick add form has the
    // same limit.
    if (std::abs(seats) > std::numeric_limits<qint16>::max()) {
        MsgBox(QStringLiteral("Save error: Overflow"));
        return false;
    }
    return true;
}

bool frmVehicleType::SavePanel(int id, int* newId, QString* error)
{
    // The seats go through a double to an int; the limit in CheckEntry keeps that cast within
    // range.
    const mdlVehicleType::VehicleType t{.vehicleTypeId = id,
                                        .code = txtCode->text(),
                                        .name = txtName->text(),
                                        .description = txtDesc->text(),
                                        .dailyRate = ReadNumber(txtDailyRate->text()),
                                        .seats = static_cast<int>(ReadNumber(txtSeats->text()).ToDouble()),
                                        .active = ActiveTicked()};
    return mdlVehicleType::SaveVehicleType(t, newId, error);
}

bool frmVehicleType::DeleteRow(int id, QString* error)
{
    return mdlVehicleType::DeleteVehicleType(id, error);
}
