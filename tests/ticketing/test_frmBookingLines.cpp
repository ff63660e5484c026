/*
 * Drives the hotel, car and service line dialogs of a ticket invoice and checks what they show,
 * what they store and what they refuse. A typical test opens a dialog with ShowDialog, fills its
 * boxes by name, presses cmdSave and then reads the line and its invoice from the database.
 * Saved() gives the ID of the stored line, or 0 when the dialog stored nothing. Dialogs depend on
 * order: choosing a hotel, vehicle or service type fills other boxes with defaults, so values that
 * should last are entered after it.
 */
#include "BookingLineDialogFixture.h"
#include "services/mdlPermission.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketBookingLines.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Colour of the profit label as ProfitColour() returns it: green from 0.00 upwards, red for a
// loss.
const QString kGreen = QStringLiteral("0,102,51");
const QString kRed = QStringLiteral("192,0,0");

class BookingLinesTest : public BookingLineDialogTest {
public: // the cases of a table drive the fixture too
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    QString Box(const char* name) const { return Control<QLineEdit>(name)->text(); }
    // Setting a date emits dateChanged as a pick by the user does, but only when it differs from
    // the date already shown.
    void SetDate(const char* name, const QDate& date) const { Control<QDateEdit>(name)->setDate(date); }
    // A hotel line of 2 rooms for 3 nights at 100, sold at 700, ready to save.
    void FillHotel() const
    {
        // Comes first because it also sets the supplier to the hotel's default, BLUE SKY, over any
        // earlier choice. A caller that wants another supplier chooses it after this method.
        Choose("cmbHotel", "GRAND PALM (DUBAI)");
        Type("txtRooms", "2");
        Type("txtNights", "3");
        Type("txtRatePerNight", "100");
        Type("txtSelling", "700");
    }
    // Each dialog's master and supplier chosen, so that only the spoiled field fails.
    void FillMasters(const char* formName) const
    {
        const QString name = QString::fromLatin1(formName);
        if (name == "frmHotelLineEntry")
            FillHotel();
        else if (name == "frmCarLineEntry")
            Choose("cmbVehicleType", "SEDAN");
        else
            Choose("cmbServiceType", "VISA [DOCUMENT]");
        // Has to stay behind the master, whose default supplier would otherwise replace it.
        Choose("cmbSupplier", "SUN TRAVEL");
    }
    // Stores a line through the service instead of the dialog, so a room type can be written that
    // the dialog might not offer. Cost is 1 room x 2 nights x 90 = 180. If the save fails, the
    // test is marked failed and the returned ID stays 0.
    int StoredHotelLine(const char* roomType)
    {
        int id = 0;
        QString message;
        EXPECT_TRUE(mdlTicketBookingLines::SaveHotelLine(
            0, invoice,
            {.hotelID = hotel, .roomType = QString::fromLatin1(roomType), .numberOfRooms = 1, .numberOfNights = 2,
             .checkInDate = QDate(2026, 5, 1), .checkOutDate = QDate(2026, 5, 3), .ratePerNight = Amt("90"),
             .guestName = QStringLiteral("MR ALI"), .confirmation = QStringLiteral("HX-77"),
             .charges = {.supplierPartyID = sunTravel, .sellingPrice = Amt("200")}},
            id, message))
            << message.toStdString();
        return id;
    }
};

} // namespace

TEST_F(BookingLinesTest, EachDialogOpensWithItsDefaultsAndATidyLayout)
{
    const struct {
        const char* form;
        const char* caption;
        const char* master;
        const char* placeholder;
    } dialogs[] = {
        {"frmHotelLineEntry", " Hotel Booking Line", "cmbHotel", "-- Select Hotel --"},
        {"frmCarLineEntry", " Car Rental Line", "cmbVehicleType", "-- Select Vehicle Type --"},
        {"frmServiceLineEntry", " Service Line", "cmbServiceType", "-- Select Service --"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.form);
        ShowDialog(d.form);
        EXPECT_EQ(form->windowTitle(), d.caption);
        // The placeholder is an entry of the list, which lets other tests choose it again to clear
        // the field.
        EXPECT_EQ(Control<QComboBox>(d.master)->currentText(), d.placeholder);
        EXPECT_EQ(Control<QComboBox>("cmbSupplier")->currentText(), "-- Select Supplier --");
        EXPECT_EQ(Label("lblProfit"), "0.00");
        EXPECT_EQ(ProfitColour(), kGreen);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        ExpectTidyLayout(form);
    }
    // Opened again because the loop ended on the service dialog.
    ShowDialog("frmHotelLineEntry");
    EXPECT_EQ(Control<QDateEdit>("dtpCheckIn")->date(), QDate::currentDate());
    EXPECT_EQ(Control<QDateEdit>("dtpCheckOut")->date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(Box("txtRooms"), "1");
    EXPECT_EQ(Control<QComboBox>("cmbRoomType")->currentText(), "STANDARD");
    ShowDialog("frmServiceLineEntry");
    EXPECT_EQ(Control<QDateEdit>("dtpValidTo")->date(), QDate::currentDate().addMonths(1));
}

TEST_F(BookingLinesTest, HotelLineShowsCostAndProfitAsTypedAndSavesThem)
{
    ShowDialog("frmHotelLineEntry");
    // Chosen before the hotel, so that the next check can show the hotel's default replacing it.
    Choose("cmbSupplier", "SUN TRAVEL");
    FillHotel();
    EXPECT_EQ(Control<QComboBox>("cmbSupplier")->currentText(), "BLUE SKY") << "the hotel's default supplier";
    // The fee goes to a column of its own and stays out of the profit, which remains 700 - 600 =
    // 100.
    Type("txtServiceFee", "50");
    Type("txtDiscount", "");
    // 2 rooms x 3 nights x 100.
    EXPECT_EQ(Label("lblCost"), "600.00");
    EXPECT_EQ(Label("lblProfit"), "100.00");
    EXPECT_EQ(ProfitColour(), kGreen);
    // 500 - 600 = -100; a loss changes the colour while typing, before any save.
    Type("txtSelling", "500");
    EXPECT_EQ(Label("lblProfit"), "-100.00");
    EXPECT_EQ(ProfitColour(), kRed);
    Type("txtSelling", "700");
    // Typed in lower case to show below that names and confirmations are stored in capitals.
    Type("txtGuestName", "mr ali");
    Type("txtConfirmation", "hx-77");
    Click("cmdSave");
    ASSERT_GT(Saved(), 0) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(msgs.texts, QStringList{"Hotel line saved."});
    // A successful save closes the dialog; a refused one leaves it open.
    EXPECT_FALSE(form->isVisible());
    const int id = Saved();
    EXPECT_EQ(LineField(id, "ItemType"), "HOTEL");
    EXPECT_EQ(LineField(id, "SupplierPartyID").toInt(), blueSky);
    // Compared as amounts, so the number of decimals in the database's text does not matter.
    EXPECT_EQ(Currency::FromString(LineField(id, "SupplierAmount")), Amt("600"));
    EXPECT_EQ(Currency::FromString(LineField(id, "Profit")), Amt("100"));
    EXPECT_EQ(Currency::FromString(LineField(id, "ServiceFeeAmt")), Amt("50"));
    EXPECT_EQ(Currency::FromString(LineField(id, "Discount")), Amt("0")) << "an empty discount is none";
    // The guest goes into the passenger column, the confirmation into PNRNo, and the hotel's name
    // without its city into Remarks.
    EXPECT_EQ(LineField(id, "PaxName"), "MR ALI");
    EXPECT_EQ(LineField(id, "PNRNo"), "HX-77");
    EXPECT_EQ(LineField(id, "Remarks"), "GRAND PALM");
    // This is the invoice's only line, so the totals equal its amounts; the save must have updated
    // the invoice too.
    EXPECT_EQ(Currency::FromString(InvoiceField(invoice, "TotalCost")), Amt("600"));
    EXPECT_EQ(Currency::FromString(InvoiceField(invoice, "TotalSelling")), Amt("700"));
    EXPECT_EQ(Currency::FromString(InvoiceField(invoice, "TotalProfit")), Amt("100"));
}

TEST_F(BookingLinesTest, NightsAndDaysFollowThePickedDatesButTypedCountsAreSaved)
{
    ShowDialog("frmHotelLineEntry");
    FillHotel();
    SetDate("dtpCheckIn", QDate(2026, 7, 10));
    SetDate("dtpCheckOut", QDate(2026, 7, 14));
    // 10 to 14 July is four nights, and the cost follows at once: 2 x 4 x 100 = 800.
    EXPECT_EQ(Box("txtNights"), "4");
    EXPECT_EQ(Label("lblCost"), "800.00");
    SetDate("dtpCheckOut", QDate(2026, 7, 10));
    EXPECT_EQ(Box("txtNights"), "4") << "a check-out on or before check-in leaves the nights";
    // This date alone would give 3 nights. The 5 typed afterwards wins and is what gets stored, so
    // the count need not agree with the dates.
    SetDate("dtpCheckOut", QDate(2026, 7, 13));
    Type("txtNights", "5");
    Click("cmdSave");
    ASSERT_GT(Saved(), 0);
    EXPECT_EQ(LineField(Saved(), "NumberOfNights").toInt(), 5);

    ShowDialog("frmCarLineEntry");
    SetDate("dtpPickupDate", QDate(2026, 7, 10));
    SetDate("dtpReturnDate", QDate(2026, 7, 14));
    // Days are counted like nights, as the difference between the dates: 4, not 5.
    EXPECT_EQ(Box("txtDays"), "4");
}

TEST_F(BookingLinesTest, CarLineCostsDaysTimesRateWithDecimalRatesAndKeepsTheDriver)
{
    ShowDialog("frmCarLineEntry");
    Choose("cmbVehicleType", "SEDAN");
    // Choosing the type overwrites the rate, so the rates below are typed after it.
    EXPECT_EQ(Box("txtRatePerDay"), "2500.00") << "the type's default rate";
    Choose("cmbSupplier", "SUN TRAVEL");
    Type("txtDays", "3");
    // A thousands separator is accepted: 3 x 1,500 = 4,500, leaving 500 of the 5,000.
    Type("txtRatePerDay", "1,500.00");
    Type("txtSelling", "5000");
    EXPECT_EQ(Label("lblCost"), "4,500.00");
    EXPECT_EQ(Label("lblProfit"), "500.00");
    Type("txtSelling", "4000");
    EXPECT_EQ(Label("lblProfit"), "-500.00");
    EXPECT_EQ(ProfitColour(), kRed);
    Type("txtDays", "4");
    // A decimal rate must not be rounded: 4 x 35.5 = 142, and 150 - 142 leaves a profit of 8.
    Type("txtRatePerDay", "35.5");
    Type("txtSelling", "150");
    EXPECT_EQ(Label("lblCost"), "142.00");
    Type("txtDriver", "john");
    Type("txtConfirmation", "car-9");
    Click("cmdSave");
    const int id = Saved();
    ASSERT_GT(id, 0) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Currency::FromString(LineField(id, "RatePerDay")), Amt("35.5"));
    EXPECT_EQ(Currency::FromString(LineField(id, "Profit")), Amt("8"));

    msgs.Clear();
    // Makes the default differ from the stored 35.5, so the box shows which of the two an edit
    // loads.
    Exec("UPDATE tbl_VehicleType SET DefaultDailyRate = 999 WHERE VehicleTypeID = ?", {vehicle});
    ShowDialog("frmCarLineEntry", id);
    EXPECT_EQ(form->windowTitle(), " Edit Car Rental");
    EXPECT_EQ(Box("txtRatePerDay"), "35.50") << "the stored rate, not the type's default";
    EXPECT_EQ(Box("txtDriver"), "JOHN");
    EXPECT_EQ(Box("txtConfirmation"), "CAR-9");
    Click("cmdSave");
    // The same ID means the line was updated and no second one was added.
    EXPECT_EQ(Saved(), id);
    EXPECT_EQ(msgs.texts, QStringList{"Car line updated."});
}

TEST_F(BookingLinesTest, ServiceTypeFillsItsDefaultPriceOnlyIntoAnEmptyOrZeroSellingPrice)
{
    ShowDialog("frmServiceLineEntry");
    EXPECT_NE(Control<QComboBox>("cmbServiceType")->findText("VISA [DOCUMENT]"), -1);
    // A price typed before the type is chosen must survive the choice.
    Type("txtSelling", "200");
    Choose("cmbServiceType", "VISA [DOCUMENT]");
    EXPECT_EQ(Box("txtSelling"), "200");
    // Going back to the placeholder makes the next choice of VISA a change again, so the default
    // is applied anew.
    Choose("cmbServiceType", "-- Select Service --");
    Type("txtSelling", "");
    Choose("cmbServiceType", "VISA [DOCUMENT]");
    EXPECT_EQ(Box("txtSelling"), "150.00");
    Type("txtSelling", "300");
    // Unlike a plain choice of type, Refresh replaces even a price already typed, here 300.
    Click("cmdRefreshTypes");
    EXPECT_EQ(Box("txtSelling"), "150.00") << "Refresh brings the price back";

    Choose("cmbSupplier", "SUN TRAVEL");
    // 150 - 170 = -20. A loss is shown but does not prevent the save.
    Type("txtSupplierCost", "170");
    EXPECT_EQ(Label("lblProfit"), "-20.00");
    Type("txtReference", "ref-1");
    // A service may begin and end on the same day, while a hotel stay or a car rental must end on
    // a later day than it starts.
    SetDate("dtpValidFrom", QDate(2026, 8, 1));
    SetDate("dtpValidTo", QDate(2026, 8, 1));
    Type("txtServiceFee", "");
    Click("cmdSave");
    const int id = Saved();
    ASSERT_GT(id, 0) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(LineField(id, "PNRNo"), "REF-1");
    // The type's name alone, without the bracketed part shown in the list.
    EXPECT_EQ(LineField(id, "Remarks"), "VISA");
    EXPECT_EQ(Currency::FromString(LineField(id, "Profit")), Amt("-20"));
}

TEST_F(BookingLinesTest, BadInputIsRefusedWithTheFieldFocusedAndNothingStored)
{
    // A case starts from a complete entry and spoils one field, so the message can have one cause
    // only. An empty room count is treated like 0, whereas an empty rate has its own message.
    const struct {
        const char* form;
        std::function<void(BookingLinesTest*)> spoil;
        const char* message;
        const char* focus;
    } cases[] = {
        {"frmHotelLineEntry", [](BookingLinesTest* t) { t->Choose("cmbHotel", "-- Select Hotel --"); }, "Select hotel",
         "cmbHotel"},
        {"frmHotelLineEntry", [](BookingLinesTest* t) { t->Choose("cmbSupplier", "-- Select Supplier --"); },
         "Select supplier", "cmbSupplier"},
        {"frmHotelLineEntry", [](BookingLinesTest* t) { t->Type("txtRooms", ""); }, "Rooms must be > 0", "txtRooms"},
        {"frmHotelLineEntry", [](BookingLinesTest* t) { t->Type("txtRooms", "0"); }, "Rooms must be > 0", "txtRooms"},
        {"frmHotelLineEntry", [](BookingLinesTest* t) { t->Type("txtNights", "0"); }, "Nights must be > 0",
         "txtNights"},
        {"frmHotelLineEntry",
         [](BookingLinesTest* t) {
             // Equal dates leave the nights above 0, so the date rule answers here and not the one
             // for nights.
             t->SetDate("dtpCheckIn", QDate(2026, 7, 10));
             t->SetDate("dtpCheckOut", QDate(2026, 7, 10));
         },
         "Check-out date must be after check-in date", "dtpCheckOut"},
        {"frmHotelLineEntry", [](BookingLinesTest* t) { t->Type("txtRatePerNight", ""); }, "Rate must be numeric",
         "txtRatePerNight"},
        {"frmCarLineEntry",
         [](BookingLinesTest* t) {
             t->SetDate("dtpPickupDate", QDate(2026, 7, 10));
             t->SetDate("dtpReturnDate", QDate(2026, 7, 10));
         },
         "Return date must be after pickup date", "dtpReturnDate"},
        {"frmServiceLineEntry",
         [](BookingLinesTest* t) {
             t->SetDate("dtpValidFrom", QDate(2026, 7, 10));
             // One day early, since the same day would be accepted.
             t->SetDate("dtpValidTo", QDate(2026, 7, 9));
         },
         "Valid To must be on or after Valid From", "dtpValidTo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ShowDialog(c.form);
        FillMasters(c.form);
        // After FillMasters, which would otherwise repair the field.
        c.spoil(this);
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)});
        // value(0) gives a default request when none was recorded, so a missing message fails the
        // test instead of reading past the end.
        EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
        // Asks the dialog for its own focus widget, which does not depend on the window being the
        // active one.
        EXPECT_EQ(form->focusWidget() ? form->focusWidget()->objectName() : QString(), c.focus);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Saved(), 0);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 0);
}

TEST_F(BookingLinesTest, EditingShowsWhatWasStoredAndKeepsAnUnlistedRoomType)
{
    // "deluxe" and "DELUXE" differ only in case, so matching the list without regard to case would
    // show one in place of the other and the save would then alter the stored text.
    for (const char* stored : {"Penthouse", "deluxe", "DELUXE"}) {
        SCOPED_TRACE(stored);
        const int id = StoredHotelLine(stored);
        ShowDialog("frmHotelLineEntry", id);
        EXPECT_EQ(form->windowTitle(), " Edit Hotel Booking");
        EXPECT_EQ(Control<QComboBox>("cmbRoomType")->currentText(), stored);
        EXPECT_EQ(Control<QComboBox>("cmbSupplier")->currentText(), "SUN TRAVEL")
            << "the stored supplier, not the hotel's default";
        EXPECT_EQ(Box("txtGuestName"), "MR ALI");
        EXPECT_EQ(Box("txtConfirmation"), "HX-77");
        // 1 room x 2 nights x 90, worked out again from the loaded values.
        EXPECT_EQ(Label("lblCost"), "180.00");
        Click("cmdSave");
        // Saved without a change, the line must come back as it was, under the same ID.
        EXPECT_EQ(Saved(), id) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(LineField(id, "RoomType"), stored);
        EXPECT_EQ(LineField(id, "PaxName"), "MR ALI");
    }
    ShowDialog("frmHotelLineEntry", StoredHotelLine("TWIN"));
    Click("cmdRefreshHotels");
    EXPECT_EQ(Control<QComboBox>("cmbSupplier")->currentText(), "BLUE SKY") << "Refresh applies the default again";
}

TEST_F(BookingLinesTest, ALineOfAnotherKindTenantOrLockedInvoiceIsNeverChanged)
{
    const int hotelLine = StoredHotelLine("TWIN");
    // Sits on the same invoice ID as the tenant's own lines, so TenantID is all that tells it
    // apart.
    const int otherTenantLine = Insert("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, SellingPrice) "
                                       "VALUES (?, ?, 'CAR', 10)",
                                       {AddTenant("OTHER"), invoice}, "ItemID");
    const struct {
        const char* form;
        int itemID;
        const char* message;
    } missing[] = {
        {"frmCarLineEntry", hotelLine, "Car item not found"},
        {"frmServiceLineEntry", hotelLine, "Service item not found"},
        {"frmCarLineEntry", otherTenantLine, "Car item not found"},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.message);
        msgs.Clear();
        // Opening reports the missing line but leaves the dialog usable, so the save has to look
        // for it again and refuse by itself.
        ShowDialog(m.form, m.itemID);
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(m.message)});
        FillMasters(m.form);
        // FillMasters sets no days for a car; with a count typed, the missing line is the only
        // reason left to refuse.
        if (QString::fromLatin1(m.form) == "frmCarLineEntry")
            Type("txtDays", "2");
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(m.message)});
        EXPECT_EQ(Saved(), 0);
    }
    EXPECT_EQ(LineField(hotelLine, "ItemType"), "HOTEL");
    // The insert gave this line no vehicle type, so a value here would mean the car dialog had
    // written to it.
    EXPECT_EQ(LineField(otherTenantLine, "VehicleTypeID"), "");

    // The hotel line itself is valid and of the right tenant; the invoice's status alone blocks
    // it.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'PAID' WHERE InvoiceID = ?", {invoice});
    ShowDialog("frmHotelLineEntry", hotelLine);
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Lines can be changed only on a DRAFT or SOLD invoice"});
    EXPECT_EQ(Saved(), 0);

    // SOLD allows changes again, so the refusal below can come only from the right. Being allowed
    // to create invoices does not include editing their lines.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'SOLD' WHERE InvoiceID = ?", {invoice});
    RevokeAll();
    Grant({"TICKET_INVOICE_CREATE"});
    ShowDialog("frmHotelLineEntry", hotelLine);
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{mdlPermission::DeniedText(mdlPermission::Right::Edit, "TICKET_INVOICE_EDIT")});
    EXPECT_EQ(Saved(), 0);
    // Covers all the refused saves above; a refusal leaves no trace of an update.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_TicketItem' AND Action = 'UPDATE'"), 0);
}

TEST_F(BookingLinesTest, CancelAndEscLeaveNothingSaved)
{
    // 0 presses the Cancel button, 1 presses Esc inside a text box, 2 closes the window.
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        ShowDialog("frmHotelLineEntry");
        // The entry is complete and could be saved, so an empty table shows that leaving the
        // dialog discards it.
        FillHotel();
        Choose("cmbSupplier", "SUN TRAVEL");
        if (way == 0)
            Click("cmdCancel");
        else if (way == 1)
            QTest::keyClick(Control<QLineEdit>("txtRooms"), Qt::Key_Escape);
        else
            form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(Saved(), 0);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 0);
}
