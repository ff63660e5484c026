/*
 * Enters or edits one car rental line by filling in the parts that frmBookingLineBase leaves to
 * each kind of line. The constructor passes the base its texts and adds the rental fields; the
 * base then calls the overrides to fill the vehicle types, show a stored line, recalculate, check
 * and save. CheckEntry and SaveItem belong together, since the save reads the required amounts
 * without testing them again.
 */
#include "frmCarLineEntry.h"
#include "ticketing/mdlVehicleType.h"
#include "frmVehicleTypeQuickAdd.h"
#include "ticketing/mdlTicketBookingLines.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmCarLineEntry);

} // namespace

frmCarLineEntry::frmCarLineEntry(QWidget* parent)
    : frmBookingLineBase(QStringLiteral("frmCarLineEntry"),
                         {.itemType = QStringLiteral("CAR"),
                          .newCaption = QStringLiteral(" Car Rental Line"),
                          .editCaption = QStringLiteral(" Edit Car Rental"),
                          .title = QStringLiteral("CAR RENTAL"),
                          .subtitle = QStringLiteral("Add car rental line item to ticket invoice"),
                          .masterFrame = QStringLiteral("  VEHICLE & SUPPLIER  "),
                          .masterLabel = QStringLiteral("Vehicle Type: *"),
                          .masterPlaceholder = QStringLiteral("-- Select Vehicle Type --"),
                          .masterName = "cmbVehicleType",
                          .addName = "cmdAddType",
                          .refreshName = "cmdRefreshTypes",
                          .detailsFrame = QStringLiteral("  RENTAL DETAILS  "),
                          .saveCaption = QStringLiteral("SAVE CAR LINE"),
                          .notFound = QStringLiteral("Car item not found"),
                          .loadError = QStringLiteral("Load car item error: "),
                          .saved = QStringLiteral("Car line saved."),
                          .updated = QStringLiteral("Car line updated.")},
                         parent)
{
    // The order of the Add calls is the order of the fields in the details frame. BuildPricing is
    // called without a first box because the cost of a rental is worked out from days and rate,
    // not typed.
    QGroupBox* rental = DetailsFrame();
    dtpPickupDate = AddDateBox(rental, "dtpPickupDate", QStringLiteral("Pickup Date: *"));
    dtpReturnDate = AddDateBox(rental, "dtpReturnDate", QStringLiteral("Return Date: *"));
    // One day ahead, because CheckEntry refuses a return on the pickup date itself.
    dtpReturnDate->setDate(QDate::currentDate().addDays(1));
    txtDays = AddCountBox(rental, "txtDays", QStringLiteral("Days:"));
    LinkDatesToCount(dtpPickupDate, dtpReturnDate, txtDays);
    txtRatePerDay = AddAmountBox(rental, "txtRatePerDay", QStringLiteral("Rate / Day: *"));
    txtPickupLoc = AddUpperBox(rental, "txtPickupLoc", QStringLiteral("Pickup Loc:"), 200);
    txtReturnLoc = AddUpperBox(rental, "txtReturnLoc", QStringLiteral("Return Loc:"), 200);
    txtDriver = AddUpperBox(rental, "txtDriver", QStringLiteral("Driver:"), 200);
    txtConfirmation = AddUpperBox(rental, "txtConfirmation", QStringLiteral("Confirmation:"), 20);
    lblCost = AddShownAmount(rental, "lblCost", QStringLiteral("Supplier Cost:"), QStringLiteral("(Days x Rate)"));
    BuildPricing();
}

void frmCarLineEntry::LoadMasters(int selectID)
{
    QList<mdlVehicleType::VehicleType> types;
    QString error;
    mdlVehicleType::ListVehicleTypes({}, false, &types, &error);
    QList<QPair<int, QString>> masters;
    for (const mdlVehicleType::VehicleType& type : types)
        masters.append({type.vehicleTypeId, type.name});
    FillMasters(masters, selectID);
}

// Offers the type's daily rate as a starting value. A type with a rate of 45.00 replaces what is
// in the rate box, while one with a rate of 0, or one that cannot be loaded, leaves the box alone.
// The base does not call this while loading, so an edited line keeps its stored rate.
void frmCarLineEntry::MasterChosen(int vehicleTypeID)
{
    mdlVehicleType::VehicleType type;
    QString error;
    if (mdlVehicleType::LoadVehicleType(vehicleTypeID, &type, &error) && type.dailyRate > Currency())
        SetAmount(txtRatePerDay, type.dailyRate);
}

int frmCarLineEntry::AddMaster()
{
    // exec returns once the quick add is closed, and only then is its result read; 0 tells the
    // base that no type was added.
    frmVehicleTypeQuickAdd add(this);
    add.exec();
    return add.ResultTypeID;
}

// A missing pickup or return date leaves the date box as it was. The driver is kept in the PaxName
// column and the confirmation in PNRNo, so a change to either name must follow the columns, not
// the captions.
void frmCarLineEntry::ShowItem(const db::Recordset& row)
{
    SelectComboItem(cmbMaster, row.Int(QStringLiteral("VehicleTypeID")));
    if (const QDate pickup = row.Date(QStringLiteral("PickupDate")); pickup.isValid())
        dtpPickupDate->setDate(pickup);
    if (const QDate back = row.Date(QStringLiteral("ReturnDate2")); back.isValid())
        dtpReturnDate->setDate(back);
    // Set after both dates so that the stored number of days is what stays in the box, even where
    // it differs from the span between them.
    txtDays->setText(QString::number(row.Int(QStringLiteral("NumberOfDays"), 1)));
    SetAmount(txtRatePerDay, row.Money(QStringLiteral("RatePerDay")));
    txtPickupLoc->setText(row.Text(QStringLiteral("PickupLocation")));
    txtReturnLoc->setText(row.Text(QStringLiteral("ReturnLocation")));
    txtDriver->setText(row.Text(QStringLiteral("PaxName")));
    txtConfirmation->setText(row.Text(QStringLiteral("PNRNo")));
}

void frmCarLineEntry::Recalc()
{
    // The base multiplies the rate by two counts; a rental has only its days, so the second is 1.
    // A rate of 45.00 for 3 days gives a cost of 135.00. A box without a number counts as 0 here,
    // so the total can be shown while the user is still typing.
    ShowCostAndProfit(lblCost, ShownAmount(txtRatePerDay), ShownCount(txtDays), 1);
}

// Stops at the first fault, so the user gets one message and the focus lands on the field it
// names.
bool frmCarLineEntry::CheckEntry()
{
    if (MasterID() <= 0)
        return Refuse(QStringLiteral("Select vehicle type"), cmbMaster);
    if (SupplierID() <= 0)
        return Refuse(QStringLiteral("Select supplier"), cmbSupplier);
    // Compares dates without times: pickup on 10 May with return on 10 May is refused, return on
    // 11 May passes.
    if (dtpPickupDate->date() >= dtpReturnDate->date())
        return Refuse(QStringLiteral("Return date must be after pickup date"), dtpReturnDate);
    if (ValidCount(txtDays) <= 0)
        return Refuse(QStringLiteral("Days must be > 0"), txtDays);
    if (!RequiredAmount(txtRatePerDay))
        return Refuse(QStringLiteral("Rate must be numeric"), txtRatePerDay);
    if (!RequiredAmount(txtSelling))
        return Refuse(QStringLiteral("Selling price must be numeric"), txtSelling);
    return true;
}

bool frmCarLineEntry::SaveItem(const Currency& fee, const Currency& discount, int& itemID, QString& message)
{
    // The rate and the selling price are dereferenced without a test, so CheckEntry must have
    // returned true for these same box contents. Fee and discount arrive already read by the base.
    const mdlTicketBookingLines::CarLine line{
        .vehicleTypeID = MasterID(),
        .pickupDate = dtpPickupDate->date(),
        .returnDate = dtpReturnDate->date(),
        .numberOfDays = ValidCount(txtDays),
        .ratePerDay = *RequiredAmount(txtRatePerDay),
        .pickupLocation = txtPickupLoc->text(),
        .returnLocation = txtReturnLoc->text(),
        .driver = txtDriver->text(),
        .confirmation = txtConfirmation->text(),
        .charges = {.supplierPartyID = SupplierID(),
                    .serviceFee = fee,
                    .discount = discount,
                    .sellingPrice = *RequiredAmount(txtSelling)}};
    // EditItemID above 0 stands for an edit, while a new line is tied to its invoice by invoiceID.
    // The line's id and any message go back to the base through the last two arguments.
    return mdlTicketBookingLines::SaveCarLine(EditItemID, invoiceID, line, itemID, message);
}
