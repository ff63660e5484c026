/*
 * Builds and runs the one query behind the hotel, car and service lists, and holds the three
 * designs that make them differ. LoadList joins the shared part (tenant, period, customer, search)
 * with the design's own join, columns and search texts, and turns each record into a row through
 * the design's cells. The SQL pieces depend on fixed aliases: t for the line, i for the invoice, p
 * for the customer and m for the master row.
 */
#include "ticketing/mdlBookingList.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"

namespace mdlBookingList {

namespace {

// A missing or unreadable date becomes an empty cell; 5 March 2024 becomes 05/03/2024.
QString DateCell(const db::Recordset& rs, const char* field)
{
    const QDate date = rs.Date(QString::fromLatin1(field));
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A zero is shown as 0 and not as a blank, unlike an invalid date in DateCell.
QString NumberCell(const db::Recordset& rs, const char* field)
{
    return QString::number(rs.Int(QString::fromLatin1(field)));
}

QString AmountCell(const db::Recordset& rs, const char* field)
{
    return rs.Money(QString::fromLatin1(field)).Format();
}

QString TextCell(const db::Recordset& rs, const char* field)
{
    return rs.Text(QString::fromLatin1(field));
}

// The designs take this text in on their first call, which therefore has to come after the
// constants of this file are built.
const QString kDeleteNote = QStringLiteral("\r\n\r\nThe line will be marked deleted (soft-delete).");

} // namespace

bool LoadList(const Design& design, const Filter& filter, RowsOnDemand<Row>* rows, QString* error)
{
    mdlListQuery::Conditions c;
    // Four of these five conditions hold a placeholder; the one on IsDeleted has none and accepts
    // NULL as not deleted. The parameters below must keep the order of the placeholders.
    c.where << QStringLiteral("t.TenantID = ?") << QStringLiteral("t.ItemType = ?")
            << QStringLiteral("(t.IsDeleted = 0 OR t.IsDeleted IS NULL)") << QStringLiteral("i.DocumentDate >= ?")
            << QStringLiteral("i.DocumentDate < ?");
    // The end is the day after `to`, compared with "less than". For 1 to 31 March the dates run
    // from 1 March up to but not including 1 April, so an invoice of 31 March with a time of day
    // is still found.
    c.params << gTenantID << design.itemType << db::DateText(filter.from) << db::DateText(filter.to.addDays(1));
    // Condition and parameter are added together, so the placeholders and their values stay in
    // step. An id of 0 or below leaves the customer open.
    if (filter.customerId > 0) {
        c.where << QStringLiteral("i.CustomerPartyID = ?");
        c.params << filter.customerId;
    }
    // The design's texts are searched next to the invoice number and the customer's name, so each
    // of them must use an alias that the joins below provide.
    c.AddSearch(QStringList{QStringLiteral("i.DocumentNo")} + design.searched + QStringList{QStringLiteral("p.PartyName")},
                filter.search.trimmed());
    const QString where = c.Sql();
    // An inner join: a line without an invoice of the same tenant is left out. This part stands
    // alone because the count can do with it when there is no search.
    const QString lines = QStringLiteral("FROM tbl_TicketItem t JOIN tbl_TicketInvoice i ON i.InvoiceID = t.InvoiceID "
                                         "AND i.TenantID = t.TenantID ");
    db::WindowedQuery query;
    // Status and SellingPrice are selected for all three lists, and the cells of each design read
    // them from here. The design's own columns follow the last comma, so `selected` may not be
    // empty.
    query.columns = QStringLiteral("t.ItemID, t.InvoiceID, i.DocumentNo, i.DocumentDate, COALESCE(p.PartyName, '') AS "
                                   "CustomerName, i.Status, t.SellingPrice, ")
        + design.selected;
    // Outer joins drop no line, so a booking stays listed with blank names when its customer or
    // master row is gone. That is also why the count may leave these joins out.
    query.from = lines
        + QStringLiteral("LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerPartyID AND p.TenantID = i.TenantID ")
        + design.masterJoin + where;
    query.params = c.params;
    // A search looks in the customer's and the master row's names; without one the count needs neither.
    if (filter.search.trimmed().isEmpty())
        query.countFrom = lines + where;
    // The item id makes the order complete. With the date alone, lines of the same day could
    // change places between two windows, and a line would show twice or not at all.
    query.order = QStringLiteral("i.DocumentDate DESC, t.ItemID DESC");
    // The closure keeps its own copy of the cells function, as the rows are still being read after
    // LoadList has returned. The first three cells are the same in every list; the design's cells
    // follow.
    return db::WindowedRowsOf<Row>(std::move(query), [cells = design.cells](const db::Recordset& record) {
        return Row{record.Int(QStringLiteral("ItemID")), record.Int(QStringLiteral("InvoiceID")),
                   QStringList{TextCell(record, "DocumentNo"), DateCell(record, "DocumentDate"),
                               TextCell(record, "CustomerName")}
                       + cells(record)};
    }, rows, error);
}

std::optional<QString> InvoiceStatus(int invoiceId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT Status FROM tbl_TicketInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                          {invoiceId, gTenantID});
    if (!rs)
        return std::nullopt;
    // A blank status and a missing invoice both end up as DRAFT here, while a failed read has
    // already returned above. A status stored as "posted" is given back as "POSTED".
    const QString status = rs->Eof() ? QString() : rs->Text(QStringLiteral("Status"));
    return status.isEmpty() ? QStringLiteral("DRAFT") : status.toUpper();
}

mdlComboData::Source CustomerSource()
{
    // Put together on each call, unlike the designs, because it carries the tenant of the moment.
    return {QStringLiteral("tbl_Party"),
            QStringLiteral("PartyID"),
            QStringLiteral("PartyName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsCustomer"), 1}, {QStringLiteral("IsActive"), 1, true}}};
}

const Design& Hotel()
{
    // Built on the first call and then shared. The item type is compared with the ItemType of the
    // lines, so its spelling decides which lines the list finds.
    static const Design design{
        .formName = "frmHotelBookingList",
        .caption = QStringLiteral(" Hotel Bookings"),
        .viewKey = QStringLiteral("HOTEL_BOOKING_LIST_VIEW"),
        .title = QStringLiteral("HOTEL BOOKINGS"),
        .sub = QStringLiteral("List of all hotel bookings across invoices"),
        .listCaption = QStringLiteral("  HOTEL BOOKINGS  "),
        .itemType = QStringLiteral("HOTEL"),
        .lineDialog = "frmHotelLineEntry",
        .deleteQuestion = QStringLiteral("Delete this hotel booking line?") + kDeleteNote,
        .deletedText = QStringLiteral("Hotel line deleted."),
        .columns = {{QStringLiteral("Hotel"), 2500},
                    {QStringLiteral("Rooms"), 800, true},
                    {QStringLiteral("Nights"), 800, true},
                    {QStringLiteral("Check In"), 1100},
                    {QStringLiteral("Check Out"), 1100},
                    {QStringLiteral("Amount"), 1400, true},
                    {QStringLiteral("Inv Status"), 1100}},
        .masterJoin = QStringLiteral("LEFT JOIN tbl_Hotel m ON m.HotelID = t.HotelID AND m.TenantID = t.TenantID"),
        .selected = QStringLiteral("m.HotelName, t.NumberOfRooms, t.NumberOfNights, t.CheckInDate, t.CheckOutDate"),
        .searched = {QStringLiteral("m.HotelName")},
        .cells =
            [](const db::Recordset& rs) {
                // One cell for each of the seven columns, in the same order. The amount and the
                // status come from the columns LoadList selects itself, the others from
                // `selected`.
                return QStringList{TextCell(rs, "HotelName"),    NumberCell(rs, "NumberOfRooms"),
                                   NumberCell(rs, "NumberOfNights"), DateCell(rs, "CheckInDate"),
                                   DateCell(rs, "CheckOutDate"), AmountCell(rs, "SellingPrice"),
                                   TextCell(rs, "Status")};
            },
    };
    return design;
}

const Design& Car()
{
    // Same shape as the hotel design, but m now stands for the vehicle type, so the search looks
    // in the type's name.
    static const Design design{
        .formName = "frmCarBookingList",
        .caption = QStringLiteral(" Car Rentals"),
        .viewKey = QStringLiteral("CAR_BOOKING_LIST_VIEW"),
        .title = QStringLiteral("CAR RENTALS"),
        .sub = QStringLiteral("List of all car rentals across invoices"),
        .listCaption = QStringLiteral("  CAR RENTALS  "),
        .itemType = QStringLiteral("CAR"),
        .lineDialog = "frmCarLineEntry",
        .deleteQuestion = QStringLiteral("Delete this car rental line?") + kDeleteNote,
        .deletedText = QStringLiteral("Car line deleted."),
        .columns = {{QStringLiteral("Vehicle Type"), 2500},
                    {QStringLiteral("Days"), 800, true},
                    {QStringLiteral("Rate/Day"), 1200, true},
                    {QStringLiteral("Pickup"), 1100},
                    {QStringLiteral("Return"), 1100},
                    {QStringLiteral("Amount"), 1400, true},
                    {QStringLiteral("Inv Status"), 1100}},
        .masterJoin = QStringLiteral(
            "LEFT JOIN tbl_VehicleType m ON m.VehicleTypeID = t.VehicleTypeID AND m.TenantID = t.TenantID"),
        .selected = QStringLiteral("m.TypeName, t.NumberOfDays, t.RatePerDay, t.PickupDate, t.ReturnDate2"),
        .searched = {QStringLiteral("m.TypeName")},
        .cells =
            [](const db::Recordset& rs) {
                // The seven cells follow the columns: the daily rate and the amount are both
                // money, and the return date is read from ReturnDate2.
                return QStringList{TextCell(rs, "TypeName"),   NumberCell(rs, "NumberOfDays"),
                                   AmountCell(rs, "RatePerDay"), DateCell(rs, "PickupDate"),
                                   DateCell(rs, "ReturnDate2"), AmountCell(rs, "SellingPrice"),
                                   TextCell(rs, "Status")};
            },
    };
    return design;
}

const Design& Service()
{
    // The only design that searches a text of the line itself besides the name of its master row.
    static const Design design{
        .formName = "frmServiceBookingList",
        .caption = QStringLiteral(" Other Services"),
        .viewKey = QStringLiteral("SERVICE_BOOKING_LIST_VIEW"),
        .title = QStringLiteral("OTHER SERVICES"),
        .sub = QStringLiteral("List of all service line items across invoices"),
        .listCaption = QStringLiteral("  OTHER SERVICES  "),
        .itemType = QStringLiteral("SERVICE"),
        .lineDialog = "frmServiceLineEntry",
        .deleteQuestion = QStringLiteral("Delete this service line?") + kDeleteNote,
        .deletedText = QStringLiteral("Service line deleted."),
        .columns = {{QStringLiteral("Service Type"), 2200},
                    {QStringLiteral("Description"), 2500},
                    {QStringLiteral("Valid From"), 1100},
                    {QStringLiteral("Valid To"), 1100},
                    {QStringLiteral("Amount"), 1400, true},
                    {QStringLiteral("Inv Status"), 1100}},
        .masterJoin = QStringLiteral(
            "LEFT JOIN tbl_ServiceType m ON m.ServiceTypeID = t.ServiceTypeID AND m.TenantID = t.TenantID"),
        .selected = QStringLiteral("m.TypeName, t.ServiceDescription, t.ValidityFrom, t.ValidityTo"),
        .searched = {QStringLiteral("m.TypeName"), QStringLiteral("t.ServiceDescription")},
        .cells =
            [](const db::Recordset& rs) {
                // The description is cut to 50 characters for display only. The search still looks
                // in the full text, so a row may match on a word that its cell does not show.
                return QStringList{TextCell(rs, "TypeName"), TextCell(rs, "ServiceDescription").left(50),
                                   DateCell(rs, "ValidityFrom"), DateCell(rs, "ValidityTo"),
                                   AmountCell(rs, "SellingPrice"), TextCell(rs, "Status")};
            },
    };
    return design;
}

} // namespace mdlBookingList
