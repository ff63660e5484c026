#pragma once
// The tenant's hotels: the rows chosen on the hotel lines of ticket invoices. The
// services show nothing; the hotel screen and the invoice entry's quick-add call them.
#include <QList>
#include <QString>

namespace mdlHotel {

inline const QString kDeleteKey = QStringLiteral("HOTEL_DELETE");

struct Hotel {
    int hotelId = 0; // 0: a new hotel
    QString code;
    QString name;
    QString address;
    QString city;
    QString country;
    int starRating = 0; // below 1: none
    QString phone;
    QString email;
    int supplierId = 0; // below 1: none
    QString notes;
    bool active = true;
};

// Inserts (HOTEL_CREATE) or updates (HOTEL_EDIT); true with `newId` set. False with `newId` 0 and `error`:
// "Hotel name required", "Hotel '<name>' already exists in <city>",
// "Save Hotel error: ..." or the text of a hotel another user deleted meanwhile.
bool SaveHotel(const Hotel& hotel, int* newId, QString* error);
// Refused while ticket lines use the hotel, without HOTEL_DELETE, or when it is gone.
bool DeleteHotel(int hotelId, QString* error);

// The current tenant's hotels whose name matches `search` (trimmed; "%" and "_" act as
// wildcards), active ones unless `withInactive`, by name. False with `error` on failure.
bool ListHotels(const QString& search, bool withInactive, QList<Hotel>* rows, QString* error);
// False when the hotel is not the current tenant's or could not be read (`error` set).
bool LoadHotel(int hotelId, Hotel* hotel, QString* error);

// The tenant's active suppliers by name: "(none)" is the caller's.
struct Supplier {
    int partyId = 0;
    QString name;
};
QList<Supplier> ListSuppliers();

} // namespace mdlHotel
