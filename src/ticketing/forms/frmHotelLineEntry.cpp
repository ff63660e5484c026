/*
 * Adds the stay fields to the shared booking line form and moves them between the screen and a
 * HOTEL item. Choosing a hotel can preselect its default supplier, and Recalc shows the cost from
 * rate, rooms and nights. CheckEntry has to pass before SaveItem, which reads the same boxes again
 * and relies on their being valid. SaveItem then hands a HotelLine to mdlTicketBookingLines, with
 * the fee and discount supplied by its caller.
 */
#include "frmHotelLineEntry.h"
#include "ticketing/mdlHotel.h"
#include "frmHotelQuickAdd.h"
#include "ticketing/mdlTicketBookingLines.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QGroupBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmHotelLineEntry);

// These are suggestions: the combo is editable, so another room type can be typed.
const QStringList kRoomTypes = {QStringLiteral("STANDARD"), QStringLiteral("DELUXE"), QStringLiteral("SUITE"),
                                QStringLiteral("FAMILY"),   QStringLiteral("TWIN"),   QStringLiteral("SINGLE"),
                                QStringLiteral("DOUBLE")};

} // namespace

frmHotelLineEntry::frmHotelLineEntry(QWidget* parent)
    : frmBookingLineBase(QStringLiteral("frmHotelLineEntry"),
                         {.itemType = QStringLiteral("HOTEL"),
                          .newCaption = QStringLiteral(" Hotel Booking Line"),
                          .editCaption = QStringLiteral(" Edit Hotel Booking"),
                          .title = QStringLiteral("HOTEL BOOKING"),
                          .subtitle = QStringLiteral("Add hotel line item to ticket invoice"),
                          .masterFrame = QStringLiteral("  HOTEL & SUPPLIER  "),
                          .masterLabel = QStringLiteral("Hotel: *"),
                          .masterPlaceholder = QStringLiteral("-- Select Hotel --"),
                          .masterName = "cmbHotel",
                          .addName = "cmdAddHotel",
                          .refreshName = "cmdRefreshHotels",
                          .detailsFrame = QStringLiteral("  STAY DETAILS  "),
                          .saveCaption = QStringLiteral("SAVE HOTEL LINE"),
                          .notFound = QStringLiteral("Hotel item not found"),
                          .loadError = QStringLiteral("Load hotel item error: "),
                          .saved = QStringLiteral("Hotel line saved."),
                          .updated = QStringLiteral("Hotel line updated.")},
                         parent)
{
    QGroupBox* stay = DetailsFrame();
    cmbRoomType = NamedControls::MakeChoice(stay, "cmbRoomType", kRoomTypes);
    // Must come before the lineEdit() call below, since a combo that is not editable has no line
    // edit and returns null.
    cmbRoomType->setEditable(true);
    cmbRoomType->lineEdit()->setMaxLength(50);
    AddField(stay, QStringLiteral("Room Type:"), cmbRoomType);
    txtRooms = AddCountBox(stay, "txtRooms", QStringLiteral("Rooms:"));
    txtNights = AddCountBox(stay, "txtNights", QStringLiteral("Nights:"));
    dtpCheckIn = AddDateBox(stay, "dtpCheckIn", QStringLiteral("Check-in:"),
                            new QLabel(QStringLiteral("(Pick dates - nights auto-calculated)"), stay));
    dtpCheckOut = AddDateBox(stay, "dtpCheckOut", QStringLiteral("Check-out:"));
    // Starts at tomorrow because CheckEntry refuses a check-out that is not later than the
    // check-in.
    dtpCheckOut->setDate(QDate::currentDate().addDays(1));
    // Ties the two date boxes to the nights box, which is what the hint beside the check-in date
    // promises.
    LinkDatesToCount(dtpCheckIn, dtpCheckOut, txtNights);
    txtRatePerNight = AddAmountBox(stay, "txtRatePerNight", QStringLiteral("Rate / Night:"));
    lblCost = AddShownAmount(stay, "lblCost", QStringLiteral("Supplier Cost:"), QStringLiteral("(Rooms x Nights x Rate)"));
    txtConfirmation = AddUpperBox(stay, "txtConfirmation", QStringLiteral("Confirmation:"), 20);
    txtGuestName = AddUpperBox(stay, "txtGuestName", QStringLiteral("Guest Name:"), 200);
    BuildPricing();
}

void frmHotelLineEntry::LoadMasters(int selectID)
{
    QList<mdlHotel::Hotel> hotels;
    QString error;
    // The false stands where the hotel register passes its "Show Inactive" tick, so the list is
    // the one seen there with the box unticked.
    mdlHotel::ListHotels({}, false, &hotels, &error);
    QList<QPair<int, QString>> masters;
    // The city tells hotels of the same name apart: "PLAZA" in ROME reads "PLAZA (ROME)", and
    // without a city just "PLAZA".
    for (const mdlHotel::Hotel& hotel : hotels)
        masters.append({hotel.hotelId, hotel.city.isEmpty() ? hotel.name
                                                            : hotel.name + QStringLiteral(" (") + hotel.city + u')'});
    FillMasters(masters, selectID);
}

void frmHotelLineEntry::MasterChosen(int hotelID)
{
    mdlHotel::Hotel hotel;
    QString error;
    // A hotel that fails to load or has no default supplier leaves the supplier selection alone.
    if (mdlHotel::LoadHotel(hotelID, &hotel, &error) && hotel.supplierId > 0)
        SelectComboItem(cmbSupplier, hotel.supplierId);
}

int frmHotelLineEntry::AddMaster()
{
    frmHotelQuickAdd add(this);
    // Blocks until the dialog closes. ResultHotelID starts at 0, so closing it without a saved
    // hotel returns 0.
    add.exec();
    return add.ResultHotelID;
}

void frmHotelLineEntry::ShowItem(const db::Recordset& row)
{
    SelectComboItem(cmbMaster, row.Int(QStringLiteral("HotelID")));
    // A room type outside the list stays as stored.
    cmbRoomType->setEditText(row.Text(QStringLiteral("RoomType")));
    txtRooms->setText(QString::number(row.Int(QStringLiteral("NumberOfRooms"), 1)));
    txtNights->setText(QString::number(row.Int(QStringLiteral("NumberOfNights"), 1)));
    // A row without a valid date keeps the date already in the box; the check-out below works the
    // same way.
    if (const QDate in = row.Date(QStringLiteral("CheckInDate")); in.isValid())
        dtpCheckIn->setDate(in);
    if (const QDate out = row.Date(QStringLiteral("CheckOutDate")); out.isValid())
        dtpCheckOut->setDate(out);
    SetAmount(txtRatePerNight, row.Money(QStringLiteral("RatePerNight")));
    // The confirmation is read from the item's PNRNo column and the guest name from PaxName; there
    // are no hotel columns of their own for them here.
    txtConfirmation->setText(row.Text(QStringLiteral("PNRNo")));
    txtGuestName->setText(row.Text(QStringLiteral("PaxName")));
}

void frmHotelLineEntry::Recalc()
{
    // The cost is rooms x nights x rate: 2 rooms for 3 nights at 100.00 come to 600.00.
    ShowCostAndProfit(lblCost, ShownAmount(txtRatePerNight), ShownCount(txtRooms), ShownCount(txtNights));
}

// Stops at the first failing field and passes that field's control to Refuse, so one problem is
// reported at a time. The checks run from the hotel down to the selling price.
bool frmHotelLineEntry::CheckEntry()
{
    if (MasterID() <= 0)
        return Refuse(QStringLiteral("Select hotel"), cmbMaster);
    if (SupplierID() <= 0)
        return Refuse(QStringLiteral("Select supplier"), cmbSupplier);
    if (ValidCount(txtRooms) <= 0)
        return Refuse(QStringLiteral("Rooms must be > 0"), txtRooms);
    if (ValidCount(txtNights) <= 0)
        return Refuse(QStringLiteral("Nights must be > 0"), txtNights);
    // Equal dates are refused too, so a stay covers at least one night.
    if (dtpCheckIn->date() >= dtpCheckOut->date())
        return Refuse(QStringLiteral("Check-out date must be after check-in date"), dtpCheckOut);
    if (!RequiredAmount(txtRatePerNight))
        return Refuse(QStringLiteral("Rate must be numeric"), txtRatePerNight);
    if (!RequiredAmount(txtSelling))
        return Refuse(QStringLiteral("Selling price must be numeric"), txtSelling);
    return true;
}

bool frmHotelLineEntry::SaveItem(const Currency& fee, const Currency& discount, int& itemID, QString& message)
{
    // Call this after CheckEntry has returned true: the rate and selling price are dereferenced
    // without a test, and an amount that does not parse has no value to read. The shown cost is
    // not passed on, just the rate and the two counts behind it.
    const mdlTicketBookingLines::HotelLine line{
        .hotelID = MasterID(),
        .roomType = cmbRoomType->currentText(),
        .numberOfRooms = ValidCount(txtRooms),
        .numberOfNights = ValidCount(txtNights),
        .checkInDate = dtpCheckIn->date(),
        .checkOutDate = dtpCheckOut->date(),
        .ratePerNight = *RequiredAmount(txtRatePerNight),
        .guestName = txtGuestName->text(),
        .confirmation = txtConfirmation->text(),
        .charges = {.supplierPartyID = SupplierID(),
                    .serviceFee = fee,
                    .discount = discount,
                    .sellingPrice = *RequiredAmount(txtSelling)}};
    // EditItemID tells the module which item is being edited, while itemID and message carry the
    // outcome back to the caller.
    return mdlTicketBookingLines::SaveHotelLine(EditItemID, invoiceID, line, itemID, message);
}
