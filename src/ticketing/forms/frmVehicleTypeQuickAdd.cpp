/*
 * Takes a name, a seat count and a rate, and stores them as a new vehicle type through the same
 * SaveVehicleType call as the full master. SaveEntry tests the rate first, then the seats, and
 * returns 0 as soon as one is refused, so nothing is written from a bad entry.
 */
#include "frmVehicleTypeQuickAdd.h"
#include "core/db/TypedAmount.h"
#include "ticketing/mdlVehicleType.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmVehicleTypeQuickAdd);

constexpr int kMostSeats = 32767;

} // namespace

// The base gets the address of ResultTypeID before that member is initialised; its 0 is set once
// the base constructor has finished.
frmVehicleTypeQuickAdd::frmVehicleTypeQuickAdd(QWidget* parent)
    : frmQuickAddBase(QStringLiteral("frmVehicleTypeQuickAdd"),
                      {.caption = QStringLiteral(" Quick Add Vehicle Type"),
                       .title = QStringLiteral("QUICK ADD VEHICLE TYPE"),
                       .subtitle = QStringLiteral("Add new vehicle type without leaving the ticket"),
                       .hint = QStringLiteral("Tip: Use the full Vehicle Type master to add description and custom "
                                              "fields."),
                       .rightKey = QStringLiteral("VEHICLETYPE_CREATE"),
                       .nameRequired = QStringLiteral("Type name required")},
                      QStringLiteral("Type Name: *"), &ResultTypeID, parent)
{
    txtSeats = AddTextBox("txtSeats", QStringLiteral("Seats:"));
    // Five digits still allow 99999, so SaveEntry has to test the range as well.
    txtSeats->setMaxLength(5);
    InputHelpers::InstallKeyRule(txtSeats, [](int key, const QString&) { return InputHelpers::FilterDigitKey(key); });
    txtRate = AddAmountBox("txtRate", QStringLiteral("Default Rate:"));
}

int frmVehicleTypeQuickAdd::SaveEntry()
{
    // A blank rate is refused just like text that is no number, whereas blank seats count as 0.
    const auto rate = txtRate->text().trimmed().isEmpty() ? std::nullopt : TypedAmount::Whole(txtRate->text());
    if (!rate) {
        Refuse(QStringLiteral("Rate must be numeric"), txtRate);
        return 0;
    }
    // ok starts true because toInt, which would set it, is skipped for a blank box.
    bool ok = true;
    const QString seatsText = txtSeats->text().trimmed();
    const int seats = seatsText.isEmpty() ? 0 : seatsText.toInt(&ok);
    if (!ok || seats < 0 || seats > kMostSeats) {
        Refuse(QStringLiteral("Seats must be numeric"), txtSeats);
        return 0;
    }
    int id = 0;
    QString error;
    // The fields not named here, such as the code and the description, keep the defaults of the
    // record.
    return mdlVehicleType::SaveVehicleType({.name = txtName->text(), .dailyRate = *rate, .seats = seats}, &id, &error)
        ? id
        : Failed(error);
}
