/*
 * Checks and describes hotel rows, leaving the actual saving, deleting and reading to the shared
 * helpers in mdlBookingMaster. SaveHotel tests the name and looks for a duplicate before it hands
 * a SaveSpec to SaveRow. ListHotels and LoadHotel ask for the same kColumns and turn the result
 * into Hotel values through FromRow. Only the supplier list is queried here directly.
 */
#include "mdlHotel.h"
#include "mdlBookingMaster.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlHotel {

namespace {

using mdlBookingMaster::PositiveOrNull;
using mdlBookingMaster::TextValue;

// Each name read here has to appear in kColumns. The fallback 1 for IsActive makes a hotel without
// a stored value count as active.
Hotel FromRow(const db::Recordset& rs)
{
    return {.hotelId = rs.Int(QStringLiteral("HotelID")),
            .code = rs.Text(QStringLiteral("HotelCode")),
            .name = rs.Text(QStringLiteral("HotelName")),
            .address = rs.Text(QStringLiteral("Address")),
            .city = rs.Text(QStringLiteral("City")),
            .country = rs.Text(QStringLiteral("Country")),
            .starRating = rs.Int(QStringLiteral("StarRating")),
            .phone = rs.Text(QStringLiteral("ContactPhone")),
            .email = rs.Text(QStringLiteral("ContactEmail")),
            .supplierId = rs.Int(QStringLiteral("DefaultSupplierPartyID")),
            .notes = rs.Text(QStringLiteral("Notes")),
            .active = rs.Int(QStringLiteral("IsActive"), 1) != 0};
}

// Used by the two read functions; the save and delete descriptions spell the table name out
// themselves, so a rename has to reach those too.
const QString kTable = QStringLiteral("tbl_Hotel");
const QString kColumns = QStringLiteral("HotelID, HotelCode, HotelName, Address, City, Country, StarRating, "
                                        "ContactPhone, ContactEmail, DefaultSupplierPartyID, Notes, IsActive");

} // namespace

// `newId` is cleared first, so every early return leaves it at 0. The permission keys travel in
// the SaveSpec, which means the name and duplicate checks answer before SaveRow is called.
bool SaveHotel(const Hotel& hotel, int* newId, QString* error)
{
    *newId = 0;
    if (hotel.name.trimmed().isEmpty()) {
        *error = QStringLiteral("Hotel name required");
        return false;
    }
    // A hotel counts as the same when name and city both match, so one name may exist in two
    // cities. COALESCE lets rows with a NULL city take part, as NULL would never equal the
    // parameter. The hotel's own id is excepted, so saving it unchanged is no duplicate.
    const int other = mdlBookingMaster::OtherRowId(QStringLiteral("tbl_Hotel"), QStringLiteral("HotelID"),
                                                  QStringLiteral("HotelName = ? AND COALESCE(City, '') = ?"),
                                                  {hotel.name, TextValue(hotel.city)}, hotel.hotelId);
    // A failed lookup stops the save, as it leaves open whether the hotel exists.
    if (other < 0) {
        *error = QStringLiteral("Save Hotel error: ") + gConn.LastError();
        return false;
    }
    // The two-argument arg() fills both places in one pass, so a hotel name that itself contains
    // "%2" is not filled with the city.
    if (other > 0) {
        *error = QStringLiteral("Hotel '%1' already exists in %2").arg(hotel.name, hotel.city);
        return false;
    }
    // Columns and values pair up by position, eleven of each, and the two update lists pair up
    // likewise. A new field must go into the same place in both lists, and into kColumns and
    // FromRow to be read back. Star rating and supplier pass through PositiveOrNull because 0
    // means none in Hotel.
    const mdlBookingMaster::SaveSpec spec{
        .table = QStringLiteral("tbl_Hotel"),
        .keyColumn = QStringLiteral("HotelID"),
        .entity = QStringLiteral("hotel"),
        .errorPrefix = QStringLiteral("Save Hotel error: "),
        .columns = {QStringLiteral("HotelCode"), QStringLiteral("HotelName"), QStringLiteral("Address"),
                    QStringLiteral("City"), QStringLiteral("Country"), QStringLiteral("StarRating"),
                    QStringLiteral("ContactPhone"), QStringLiteral("ContactEmail"),
                    QStringLiteral("DefaultSupplierPartyID"), QStringLiteral("Notes"), QStringLiteral("IsActive")},
        .values = {TextValue(hotel.code), TextValue(hotel.name), TextValue(hotel.address), TextValue(hotel.city),
                   TextValue(hotel.country), PositiveOrNull(hotel.starRating), TextValue(hotel.phone),
                   TextValue(hotel.email), PositiveOrNull(hotel.supplierId), TextValue(hotel.notes),
                   hotel.active ? 1 : 0},
        .updateColumns = {QStringLiteral("ModifiedBy"), QStringLiteral("ModifiedDate")},
        .updateValues = {gUserID, db::NowText()},
        .addKey = QStringLiteral("HOTEL_CREATE"),
        .editKey = QStringLiteral("HOTEL_EDIT"),
    };
    return mdlBookingMaster::SaveRow(spec, hotel.hotelId, hotel.name, newId, error);
}

// The usage column is the one by which lines refer to a hotel; DeleteUnused gets it along with the
// right's key and the texts for each outcome.
bool DeleteHotel(int hotelId, QString* error)
{
    return mdlBookingMaster::DeleteUnused({.table = QStringLiteral("tbl_Hotel"),
                                          .keyColumn = QStringLiteral("HotelID"),
                                          .deleteKey = kDeleteKey,
                                          .usageColumn = QStringLiteral("HotelID"),
                                          .usedPrefix = QStringLiteral("Cannot delete: hotel used in "),
                                          .errorPrefix = QStringLiteral("Delete hotel error: "),
                                          .auditText = QStringLiteral("Deleted hotel")},
                                         hotelId, error);
}

// The loop tests `rs` itself, so a failed read skips it and leaves the list empty. The return
// value is what tells that apart from a search without matches.
bool ListHotels(const QString& search, bool withInactive, QList<Hotel>* rows, QString* error)
{
    rows->clear();
    auto rs = mdlBookingMaster::ListRows(kTable, kColumns, QStringLiteral("HotelName"), search, withInactive, error);
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows->append(FromRow(*rs));
    return rs.has_value();
}

// `hotel` is assigned only when a row was read; on false it keeps its former content.
bool LoadHotel(int hotelId, Hotel* hotel, QString* error)
{
    auto rs = mdlBookingMaster::LoadRow(kTable, kColumns, QStringLiteral("HotelID"), hotelId, error);
    if (rs)
        *hotel = FromRow(*rs);
    return rs.has_value();
}

// A NULL IsActive counts as active, in line with FromRow. A failed read gives an empty list, which
// the caller can't tell from a tenant without suppliers.
QList<Supplier> ListSuppliers()
{
    QList<Supplier> suppliers;
    auto rs = gConn.Query(QStringLiteral("SELECT PartyID, PartyName FROM tbl_Party WHERE TenantID = ? "
                                         "AND IsSupplier = 1 AND COALESCE(IsActive, 1) = 1 ORDER BY PartyName"),
                          {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        suppliers.append({rs->Int(QStringLiteral("PartyID")), rs->Text(QStringLiteral("PartyName"))});
    return suppliers;
}

} // namespace mdlHotel
