#pragma once
// Hotel, car and service lines of the current tenant's ticket invoices: a selling price
// given by the caller, a simple cost, and the master's name as the line's remarks.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QDate>
#include <QString>
#include <optional>

namespace mdlTicketBookingLines {

// What all three carry besides their own fields. The fee and discount are stored only.
struct Charges {
    int supplierPartyID = 0;
    Currency serviceFee;
    Currency discount;
    Currency sellingPrice;
};

struct HotelLine {
    int hotelID = 0;
    QString roomType;
    int numberOfRooms = 0;
    int numberOfNights = 0;
    QDate checkInDate;
    QDate checkOutDate;
    Currency ratePerNight;
    QString guestName;    // PaxName
    QString confirmation; // PNRNo
    Charges charges;
};

struct CarLine {
    int vehicleTypeID = 0;
    QDate pickupDate;
    QDate returnDate;
    int numberOfDays = 0;
    Currency ratePerDay;
    QString pickupLocation;
    QString returnLocation;
    QString driver;       // PaxName
    QString confirmation; // PNRNo
    Charges charges;
};

struct ServiceLine {
    int serviceTypeID = 0;
    QString description;
    QDate validFrom;
    QDate validTo;
    Currency supplierCost;
    QString reference; // PNRNo
    Charges charges;
};

// Each inserts a line (`itemID` 0) or rewrites the line of that id on the invoice, with
// its audit row, and recounts the invoice's totals; `newItemID` receives the line's id.
// Same rights and invoice states as an air-ticket line; an edit finds only a line of its
// own kind ("Line not found" otherwise). False with `message` set leaves nothing written.
// The tenant's line `itemID` of `itemType` with all its columns; an empty result when there is
// none. nullopt with `error` when it could not be read.
std::optional<db::Recordset> LoadBookingLine(int itemID, const QString& itemType, QString* error);

bool SaveHotelLine(int itemID, int invoiceID, const HotelLine& line, int& newItemID, QString& message);
bool SaveCarLine(int itemID, int invoiceID, const CarLine& line, int& newItemID, QString& message);
bool SaveServiceLine(int itemID, int invoiceID, const ServiceLine& line, int& newItemID, QString& message);

} // namespace mdlTicketBookingLines
