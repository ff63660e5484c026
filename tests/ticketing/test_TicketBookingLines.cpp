/*
 * Saves hotel, car and service lines on a ticket invoice and checks the cost, profit and remarks
 * worked out for them. Hotel and car costs are a rate times a count, a service gives its cost
 * directly, and the profit is the selling price less that cost. Each kind has its own save
 * function, but all store into tbl_TicketItem, take the next line number on the invoice and feed
 * its totals. An id of 0 adds a line; another id edits that line if it is of the same kind.
 * Refused saves return the id 0 and store nothing.
 */
#include "TicketInvoiceFixture.h"
#include "services/mdlPermission.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketBookingLines.h"
#include <functional>

using namespace mdlTicketBookingLines;

namespace {

class TicketBookingLinesTest : public TicketInvoiceTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first: the inserts below need its tenant, and the rights are
        // granted on top of it.
        TicketInvoiceTest::SetUp();
        Grant({QStringLiteral("TICKET_INVOICE_CREATE"), QStringLiteral("TICKET_INVOICE_EDIT")});
        invoice = AddInvoice();
        hotel = Insert("INSERT INTO tbl_Hotel (TenantID, HotelName, IsActive) VALUES (?, 'GRAND PALM', 1)", {tenant},
                       "HotelID");
        vehicle = Insert("INSERT INTO tbl_VehicleType (TenantID, TypeName, IsActive) VALUES (?, 'SEDAN', 1)", {tenant},
                         "VehicleTypeID");
        service = Insert("INSERT INTO tbl_ServiceType (TenantID, TypeName, IsActive) VALUES (?, 'VISA', 1)", {tenant},
                         "ServiceTypeID");
        supplier = AddParty(QStringLiteral("LAND SUPPLIER"));
    }
    // By default the cost is 2 rooms x 3 nights x 80 = 480 and the profit 560 - 480 = 80. The
    // nights come from the argument, not from the dates: Hotel(1, 1) keeps the same dates and
    // costs 80.
    HotelLine Hotel(int rooms = 2, int nights = 3) const
    {
        return {.hotelID = hotel, .roomType = QStringLiteral("DOUBLE"), .numberOfRooms = rooms, .numberOfNights = nights,
                .checkInDate = QDate(2026, 3, 1), .checkOutDate = QDate(2026, 3, 4), .ratePerNight = Amt("80"),
                .charges = {.supplierPartyID = supplier, .serviceFee = Amt("20"), .discount = Amt("10"),
                            .sellingPrice = Amt("560")}};
    }
    // Filled anew by SetUp for each test; 0 is never a valid id here, which is why the refusal
    // cases use it for a missing choice.
    int invoice = 0;
    int hotel = 0;
    int supplier = 0;
    int vehicle = 0;
    int service = 0;
};

} // namespace

TEST_F(TicketBookingLinesTest, EachKindStoresItsCostProfitAndRemarks)
{
    int id = -1;
    QString message;
    ASSERT_TRUE(SaveHotelLine(0, invoice, Hotel(), id, message)) << message.toStdString();
    EXPECT_EQ(LineField(id, "ItemType"), QStringLiteral("HOTEL"));
    EXPECT_EQ(Currency::FromString(LineField(id, "SupplierAmount")), Amt("480"));
    EXPECT_EQ(Currency::FromString(LineField(id, "Profit")), Amt("80")); // fee and discount enter nothing
    EXPECT_EQ(Currency::FromString(LineField(id, "ServiceFeeAmt")), Amt("20"));
    // No remarks are given, so the line takes the name of the hotel; the car and service lines
    // below do the same with their type names.
    EXPECT_EQ(LineField(id, "Remarks"), QStringLiteral("GRAND PALM"));
    EXPECT_EQ(LineField(id, "CheckInDate").left(10), QStringLiteral("2026-03-01"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'INSERT' AND Description = 'Hotel item: GRAND PALM' "
                    "AND NewRefID = ?",
                    {id}),
              1);

    int car = 0;
    ASSERT_TRUE(SaveCarLine(0, invoice,
                            {.vehicleTypeID = vehicle, .numberOfDays = 4, .ratePerDay = Amt("35.5"),
                             .pickupLocation = QStringLiteral("AIRPORT"),
                             .charges = {.supplierPartyID = supplier, .sellingPrice = Amt("150")}},
                            car, message))
        << message.toStdString();
    // 4 days x 35.5 = 142, so the rate's decimals survive the multiplication.
    EXPECT_EQ(Currency::FromString(LineField(car, "SupplierAmount")), Amt("142"));
    EXPECT_EQ(LineField(car, "Remarks"), QStringLiteral("SEDAN"));
    // Lines of different kinds share one numbering on the invoice: the hotel is 1 and the car 2.
    EXPECT_EQ(LineField(car, "LineNo1").toInt(), 2);

    int visa = 0;
    // Two kinds of empty input are tried. A description of blanks is stored as typed but does not
    // serve as the remarks, which fall back to VISA. The date 1899-12-30, day zero of OLE dates,
    // is stored as no date at all.
    ASSERT_TRUE(SaveServiceLine(0, invoice,
                                {.serviceTypeID = service, .description = QStringLiteral("   "),
                                 .validFrom = QDate(1899, 12, 30), .validTo = QDate(1899, 12, 30),
                                 .supplierCost = Amt("70"), .charges = {.supplierPartyID = supplier, .sellingPrice = Amt("65")}},
                                visa, message))
        << message.toStdString();
    EXPECT_EQ(LineField(visa, "ServiceDescription"), QStringLiteral("   "));
    EXPECT_EQ(LineField(visa, "Remarks"), QStringLiteral("VISA"));
    EXPECT_EQ(LineField(visa, "ValidityFrom"), QString());
    EXPECT_EQ(LineField(visa, "ValidityTo"), QString());
    // A line may be sold at a loss: 65 - 70 = -5 is stored with its sign.
    EXPECT_EQ(Currency::FromString(LineField(visa, "Profit")), Amt("-5"));
    // The invoice totals follow the saved lines: cost 480 + 142 + 70 = 692, selling 560 + 150 + 65
    // = 775.
    EXPECT_EQ(Currency::FromString(InvoiceField(invoice, "TotalCost")), Amt("692"));
    EXPECT_EQ(Currency::FromString(InvoiceField(invoice, "TotalSelling")), Amt("775"));
}

TEST_F(TicketBookingLinesTest, AnEditKeepsNumberTypeAndStatus)
{
    int id = 0;
    QString message;
    ASSERT_TRUE(SaveHotelLine(0, invoice, Hotel(), id, message));
    // A hotel gone to another tenant is no longer this tenant's to name.
    const int other = AddTenant("OTHER");
    Exec("UPDATE tbl_Hotel SET TenantID = ? WHERE HotelID = ?", {other, hotel});
    int edited = 0;
    // The hotel is looked up again on an edit, so a line saved earlier does not keep the right to
    // name it. The refusal leaves the cost at 480.
    EXPECT_FALSE(SaveHotelLine(id, invoice, Hotel(1, 1), edited, message));
    EXPECT_EQ(message, QStringLiteral("Hotel not found"));
    EXPECT_EQ(Currency::FromString(LineField(id, "SupplierAmount")), Amt("480"));
    Exec("UPDATE tbl_Hotel SET TenantID = ? WHERE HotelID = ?", {tenant, hotel});
    ASSERT_TRUE(SaveHotelLine(id, invoice, Hotel(1, 1), edited, message)) << message.toStdString();
    // An edit returns the id it was given and recalculates the cost, here 1 x 1 x 80 = 80, while
    // number, type and status stay.
    EXPECT_EQ(edited, id);
    EXPECT_EQ(LineField(id, "LineNo1").toInt(), 1);
    EXPECT_EQ(LineField(id, "ItemType"), QStringLiteral("HOTEL"));
    EXPECT_EQ(LineField(id, "Status"), QStringLiteral("SOLD"));
    EXPECT_EQ(LineField(id, "Remarks"), QStringLiteral("GRAND PALM"));
    EXPECT_EQ(Currency::FromString(LineField(id, "SupplierAmount")), Amt("80"));
    // One audit row for two attempts: the refused edit left none.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_TicketItem"), QStringLiteral("UPDATE")), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 1);
}

TEST_F(TicketBookingLinesTest, RoomsTimesNightsNeverOverflows)
{
    int id = 0;
    QString message;
    // 200 x 200 = 40,000 room nights at 80 give 3,200,000, a large amount that must still be
    // stored exactly.
    ASSERT_TRUE(SaveHotelLine(0, invoice, Hotel(200, 200), id, message)) << message.toStdString();
    EXPECT_EQ(Currency::FromString(LineField(id, "SupplierAmount")), Amt("3200000"));
    // The room nights alone come to 4 x 10^18, far beyond 32 bits, and the rate takes the cost to
    // 3.6 x 10^27, beyond 64 bits too. The save must fail with a message and not store a wrapped
    // number.
    HotelLine huge = Hotel(2'000'000'000, 2'000'000'000);
    huge.ratePerNight = Amt("900000000");
    EXPECT_FALSE(SaveHotelLine(0, invoice, huge, id, message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Save hotel item error: "))) << message.toStdString();
    // The variable still held the first line's id, so a failed save clears it and the caller
    // cannot mistake the old line for a new one.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 1);
}

TEST_F(TicketBookingLinesTest, RefusalsWriteNothing)
{
    HotelLine noHotel = Hotel();
    noHotel.hotelID = 0;
    HotelLine noSupplier = Hotel();
    noSupplier.charges.supplierPartyID = 0;
    HotelLine longRoom = Hotel();
    // One character more than the column's 50; the text is refused, not cut.
    longRoom.roomType = QString(51, QLatin1Char('D'));
    const int paid = AddInvoice(QStringLiteral("PAID"));
    // The three kinds have save functions with different parameters, so each case wraps its call
    // in a function that takes only the id and the message.
    const struct {
        std::function<bool(int&, QString&)> save;
        const char* message;
    } cases[] = {
        {[&](int& id, QString& m) { return SaveHotelLine(0, invoice, noHotel, id, m); }, "Hotel required"},
        {[&](int& id, QString& m) { return SaveHotelLine(0, invoice, noSupplier, id, m); }, "Supplier required"},
        {[&](int& id, QString& m) { return SaveHotelLine(0, invoice, Hotel(0, 3), id, m); }, "Rooms and nights must be > 0"},
        {[&](int& id, QString& m) { return SaveHotelLine(0, invoice, longRoom, id, m); },
         "Save hotel item error: RoomType is longer than 50 characters"},
        {[&](int& id, QString& m) { return SaveHotelLine(0, paid, Hotel(), id, m); },
         "Lines can be changed only on a DRAFT or SOLD invoice"},
        {[&](int& id, QString& m) {
             // The number of days is missing as well, but the vehicle type is checked first and
             // gives the message.
             return SaveCarLine(0, invoice, {.vehicleTypeID = 0, .charges = {.supplierPartyID = supplier}}, id, m);
         },
         "Vehicle type required"},
        {[&](int& id, QString& m) {
             // The number of days is left at its default, which is refused like 0 rooms, so a
             // forgotten count cannot become a line without cost.
             return SaveCarLine(0, invoice, {.vehicleTypeID = vehicle, .charges = {.supplierPartyID = supplier}}, id, m);
         },
         "Days must be > 0"},
        {[&](int& id, QString& m) { return SaveServiceLine(0, invoice, {.serviceTypeID = 0}, id, m); },
         "Service type required"},
        {[&](int& id, QString& m) { return SaveServiceLine(0, invoice, {.serviceTypeID = service}, id, m); },
         "Supplier required"},
    };
    for (const auto& c : cases) {
        // Starting from -1 proves that the save sets the id to 0 itself.
        int id = -1;
        QString message;
        EXPECT_FALSE(c.save(id, message));
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        EXPECT_EQ(id, 0);
    }
    // The rights go only after the cases above, which would otherwise be refused for the missing
    // right and not for their own fault. The line tried now is a valid one.
    RevokeAll();
    int id = 0;
    QString message;
    EXPECT_FALSE(SaveHotelLine(0, invoice, Hotel(), id, message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Add, "TICKET_INVOICE_CREATE"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 0);
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_TicketItem"), QStringLiteral("INSERT")), 0);
}

TEST_F(TicketBookingLinesTest, AnEditRewritesOnlyALineOfItsOwnKind)
{
    int car = 0;
    QString message;
    ASSERT_TRUE(SaveCarLine(0, invoice,
                            {.vehicleTypeID = vehicle, .numberOfDays = 2, .ratePerDay = Amt("10"),
                             .charges = {.supplierPartyID = supplier, .sellingPrice = Amt("30")}},
                            car, message));
    // The car line's id is passed to the hotel save. It is reported as not found, so the line gets
    // no hotel and keeps its cost of 2 x 10 = 20.
    int id = -1;
    EXPECT_FALSE(SaveHotelLine(car, invoice, Hotel(), id, message));
    EXPECT_EQ(message, QStringLiteral("Line not found"));
    EXPECT_EQ(LineField(car, "HotelID"), QString());
    EXPECT_EQ(Currency::FromString(LineField(car, "SupplierAmount")), Amt("20"));
}
