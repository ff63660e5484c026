/*
 * Saves hotel, car and service lines, which differ in their own columns and in how the cost arises
 * but share one path to the table. Each public save checks its required fields, settles the cost,
 * reads the master's name and hands its columns to the common Save. That adds the charges, runs
 * the checks that need the rights, the column widths or the database, and lets mdlTicketLines
 * write the line. The message doubles as the state of the checks: while it is empty, the save goes
 * on.
 */
#include "mdlTicketBookingLines.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "mdlTicketColumns.h"
#include "mdlTicketLines.h"
#include "services/mdlAuditLog.h"

namespace mdlTicketBookingLines {

namespace {

// Amounts beyond this fit no money column of a line.
constexpr __int128 kLargestRaw = static_cast<__int128>(100'000'000'000'000LL) * 10000;

// rate × first × second, worked out wide, so no count or rate can wrap the cost around;
// false when the cost fits no money column.
bool WideCost(Currency rate, int64_t first, int64_t second, Currency* cost)
{
    // Raw amounts carry 4 decimals: 150.00 a night for 2 rooms and 3 nights is 1,500,000 × 2 × 3 =
    // 9,000,000, or 900.00. The callers pass int counts, so even the largest product stays within
    // 128 bits, and the range check comes before the cast back to 64.
    const __int128 raw = static_cast<__int128>(rate.Raw()) * first * second;
    if (raw > kLargestRaw || raw < -kLargestRaw)
        return false;
    *cost = Currency::FromRaw(static_cast<int64_t>(raw));
    return true;
}

// An invalid date becomes a null QVariant, so the column receives NULL and not an empty text.
QVariant DateValue(const QDate& date)
{
    return date.isValid() ? QVariant(db::DateText(date)) : QVariant();
}

QVariant Money(Currency amount)
{
    return QVariant::fromValue(amount.ToColumn2());
}

// The name of a master row of the current tenant; empty when it is gone.
QString MasterName(const char* sql, int id)
{
    // The statement must take two parameters, the row's id first and the tenant second.
    return ExecScalar(QString::fromLatin1(sql), {id, gTenantID}).toString();
}

// One kind of line: its type, texts, and the fields only it has.
struct Kind {
    QString itemType;
    // Put before texts of the width check, a failed lookup and WriteLine, but not before refusals
    // of rights or of a foreign row.
    QString errorPrefix;
    QString updatedText;
    QString insertedText; // followed by the master's name
};

// Expects `write` to hold the kind's own columns and takes it by value, so it can complete it
// without touching the caller's. The checks run from the cheapest to those that query, and the
// first refusal is the one reported.
bool Save(const Kind& kind, db::RowId master, int itemID, int invoiceID, const Charges& charges,
          Currency supplierAmount, const QString& remarks, const QString& masterName, mdlTicketLines::LineWrite write,
          int& newItemID, QString& message)
{
    write.invoiceID = invoiceID;
    write.itemType = kind.itemType;
    write.errorPrefix = kind.errorPrefix;
    // Names and values are matched by position, so a column added here needs its value at the same
    // place in the list below.
    write.columns << QStringLiteral("SupplierPartyID") << QStringLiteral("SupplierAmount")
                  << QStringLiteral("ServiceFeeAmt") << QStringLiteral("Discount") << QStringLiteral("SellingPrice")
                  << QStringLiteral("Profit") << QStringLiteral("Remarks");
    // Profit is selling price less cost alone: a line sold at 1,000.00 that costs 900.00 stores
    // 100.00, whatever fee and discount stand beside it.
    write.values << charges.supplierPartyID << Money(supplierAmount) << Money(charges.serviceFee)
                 << Money(charges.discount) << Money(charges.sellingPrice)
                 << Money(charges.sellingPrice - supplierAmount) << remarks;
    // An `itemID` of 0 or less asks for the right to add a line, any other for the right to change
    // one.
    message = mdlTicketLines::RightsRefusal(itemID <= 0);
    if (message.isEmpty()) {
        // Runs once the columns are complete, so the kind's own texts and the remarks are measured
        // together.
        const QString overlong = mdlTicketColumns::OverlongText(QStringLiteral("tbl_TicketItem"), write.columns, write.values);
        if (!overlong.isEmpty())
            message = kind.errorPrefix + overlong;
    }
    // Two outcomes are kept apart: a refusal comes back as the message itself, while a lookup that
    // failed fills `error` and gets the kind's prefix.
    if (QString error; message.isEmpty()) {
        message = db::ForeignRowRefusal({master, {db::TenantRow::Party, charges.supplierPartyID}}, &error);
        if (!error.isEmpty())
            message = kind.errorPrefix + error;
    }
    if (!message.isEmpty())
        return false;
    // Captures by reference, which holds because `write` is a local of this call and `kind` and
    // `masterName` outlive it. The audit text of a new line names the master; that of an edit does
    // not.
    write.written = [&kind, &masterName](int id, bool isNew) {
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_TicketItem"), isNew ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"),
                                   isNew ? 0 : id, id, isNew ? kind.insertedText + masterName : kind.updatedText);
    };
    // WriteLine works on a copy, so the caller's `newItemID` is set on success alone and otherwise
    // keeps the 0 it was given at the start.
    int id = itemID;
    if (!mdlTicketLines::WriteLine(id, write, message))
        return false;
    newItemID = id;
    return true;
}

// Returns false so that a check can set its message and leave in one statement.
bool Refuse(const char* text, QString& message)
{
    message = QString::fromLatin1(text);
    return false;
}

} // namespace

// The cost is rate × rooms × nights from the counts given; the check-in and check-out dates are
// stored but take no part in it.
bool SaveHotelLine(int itemID, int invoiceID, const HotelLine& line, int& newItemID, QString& message)
{
    static const Kind kHotel{QStringLiteral("HOTEL"), QStringLiteral("Save hotel item error: "),
                             QStringLiteral("Hotel item updated"), QStringLiteral("Hotel item: ")};
    newItemID = 0;
    message.clear();
    if (line.hotelID <= 0)
        return Refuse("Hotel required", message);
    if (line.charges.supplierPartyID <= 0)
        return Refuse("Supplier required", message);
    if (line.numberOfNights < 1 || line.numberOfRooms < 1)
        return Refuse("Rooms and nights must be > 0", message);
    Currency cost;
    if (!WideCost(line.ratePerNight, line.numberOfRooms, line.numberOfNights, &cost))
        return Refuse("Save hotel item error: the stay costs more than an amount can hold", message);
    // Serves as the line's remarks and in the audit text. Whether the hotel belongs to the tenant
    // is not decided here but by the row check in Save.
    const QString name =
        MasterName("SELECT HotelName FROM tbl_Hotel WHERE HotelID = ? AND TenantID = ?", line.hotelID);
    mdlTicketLines::LineWrite write{
        .columns = {QStringLiteral("HotelID"), QStringLiteral("RoomType"), QStringLiteral("NumberOfRooms"),
                    QStringLiteral("NumberOfNights"), QStringLiteral("CheckInDate"), QStringLiteral("CheckOutDate"),
                    QStringLiteral("RatePerNight"), QStringLiteral("PaxName"), QStringLiteral("PNRNo")},
        .values = {line.hotelID, line.roomType, line.numberOfRooms, line.numberOfNights, DateValue(line.checkInDate),
                   DateValue(line.checkOutDate), Money(line.ratePerNight), line.guestName, line.confirmation}};
    return Save(kHotel, {db::TenantRow::Hotel, line.hotelID}, itemID, invoiceID, line.charges, cost, name, name, write,
                newItemID, message);
}

bool SaveCarLine(int itemID, int invoiceID, const CarLine& line, int& newItemID, QString& message)
{
    static const Kind kCar{QStringLiteral("CAR"), QStringLiteral("Save car item error: "),
                           QStringLiteral("Car item updated"), QStringLiteral("Car item: ")};
    newItemID = 0;
    message.clear();
    if (line.vehicleTypeID <= 0)
        return Refuse("Vehicle type required", message);
    if (line.charges.supplierPartyID <= 0)
        return Refuse("Supplier required", message);
    if (line.numberOfDays <= 0)
        return Refuse("Days must be > 0", message);
    Currency cost;
    // A rental has a single count, so the second factor is 1: 40.00 a day for 5 days costs 200.00.
    if (!WideCost(line.ratePerDay, line.numberOfDays, 1, &cost))
        return Refuse("Save car item error: the rental costs more than an amount can hold", message);
    const QString name = MasterName("SELECT TypeName FROM tbl_VehicleType WHERE VehicleTypeID = ? AND TenantID = ?",
                                    line.vehicleTypeID);
    mdlTicketLines::LineWrite write{
        .columns = {QStringLiteral("VehicleTypeID"), QStringLiteral("PickupDate"), QStringLiteral("ReturnDate2"),
                    QStringLiteral("NumberOfDays"), QStringLiteral("RatePerDay"), QStringLiteral("PickupLocation"),
                    QStringLiteral("ReturnLocation"), QStringLiteral("PaxName"), QStringLiteral("PNRNo")},
        .values = {line.vehicleTypeID, DateValue(line.pickupDate), DateValue(line.returnDate), line.numberOfDays,
                   Money(line.ratePerDay), line.pickupLocation, line.returnLocation, line.driver, line.confirmation}};
    return Save(kCar, {db::TenantRow::VehicleType, line.vehicleTypeID}, itemID, invoiceID, line.charges, cost, name, name,
                write, newItemID, message);
}

bool SaveServiceLine(int itemID, int invoiceID, const ServiceLine& line, int& newItemID, QString& message)
{
    static const Kind kService{QStringLiteral("SERVICE"), QStringLiteral("Save service item error: "),
                               QStringLiteral("Service item updated"), QStringLiteral("Service item: ")};
    static const QDate kZeroDate(1899, 12, 30);
    newItemID = 0;
    message.clear();
    if (line.serviceTypeID <= 0)
        return Refuse("Service type required", message);
    if (line.charges.supplierPartyID <= 0)
        return Refuse("Supplier required", message);
    const QString name = MasterName("SELECT TypeName FROM tbl_ServiceType WHERE ServiceTypeID = ? AND TenantID = ?",
                                    line.serviceTypeID);
    // A date on or before the zero date is stored as NULL. An invalid QDate compares below any
    // valid one, so it takes the same way.
    const auto validity = [](const QDate& date) { return date > kZeroDate ? DateValue(date) : QVariant(); };
    mdlTicketLines::LineWrite write{
        .columns = {QStringLiteral("ServiceTypeID"), QStringLiteral("ServiceDescription"),
                    QStringLiteral("ValidityFrom"), QStringLiteral("ValidityTo"), QStringLiteral("PNRNo")},
        .values = {line.serviceTypeID, line.description, validity(line.validFrom), validity(line.validTo),
                   line.reference}};
    // A description of blanks alone counts as none and the service type's name stands in;
    // otherwise the description is kept as typed, outer blanks included.
    const QString remarks = line.description.trimmed().isEmpty() ? name : line.description;
    // The supplier's cost is taken as given, with no rate and count to multiply, so WideCost has
    // no part here.
    return Save(kService, {db::TenantRow::ServiceType, line.serviceTypeID}, itemID, invoiceID, line.charges,
                line.supplierCost, remarks, name, write, newItemID, message);
}

std::optional<db::Recordset> LoadBookingLine(int itemID, const QString& itemType, QString* error)
{
    return gConn.Query(QStringLiteral("SELECT * FROM tbl_TicketItem WHERE ItemID = ? AND TenantID = ? AND ItemType = ?"),
                       {itemID, gTenantID, itemType}, error);
}

} // namespace mdlTicketBookingLines
