#pragma once
// The tenant's vehicle types: the rows chosen on the car lines of ticket invoices. The
// services show nothing; the vehicle type screen and the invoice entry's quick-add call them.
#include "core/db/Currency.h"
#include <QList>
#include <QString>

namespace mdlVehicleType {

inline const QString kDeleteKey = QStringLiteral("VEHICLETYPE_DELETE");

struct VehicleType {
    int vehicleTypeId = 0; // 0: a new type
    QString code;
    QString name;
    QString description;
    Currency dailyRate;
    int seats = 0; // below 1: not given
    bool active = true;
};

// Inserts (VEHICLETYPE_CREATE) or updates (VEHICLETYPE_EDIT); true with `newId` set. False with `newId` 0 and `error`:
// "Vehicle type name required", "Vehicle type '<name>' already exists",
// "Save vehicle type error: ..." or the text of a type another user deleted meanwhile.
bool SaveVehicleType(const VehicleType& type, int* newId, QString* error);
// Refused while ticket lines use the type, without VEHICLETYPE_DELETE, or when it is gone.
bool DeleteVehicleType(int vehicleTypeId, QString* error);

// As the hotel list: name search, active ones unless `withInactive`, by name.
bool ListVehicleTypes(const QString& search, bool withInactive, QList<VehicleType>* rows, QString* error);
bool LoadVehicleType(int vehicleTypeId, VehicleType* type, QString* error);

} // namespace mdlVehicleType
