/*
 * Keeps vehicle types by describing the table to the shared mdlBookingMaster functions, which do
 * the reading and writing. Saving tests the name and looks for a duplicate before it hands over a
 * SaveSpec; listing and loading turn recordset rows into VehicleType through FromRow. Errors are
 * returned as text to the caller, and no message is shown here.
 */
#include "mdlVehicleType.h"
#include "mdlBookingMaster.h"
#include "core/db/mdlDB.h"

namespace mdlVehicleType {

namespace {

using mdlBookingMaster::TextValue;

const QString kTable = QStringLiteral("tbl_VehicleType");
const QString kKey = QStringLiteral("VehicleTypeID");
// FromRow reads these columns by name, so a field added there must be listed here too; both
// ListVehicleTypes and LoadVehicleType select with this list.
const QString kColumns
    = QStringLiteral("VehicleTypeID, TypeCode, TypeName, Description, DefaultDailyRate, Seats, IsActive");

VehicleType FromRow(const db::Recordset& rs)
{
    return {.vehicleTypeId = rs.Int(kKey),
            .code = rs.Text(QStringLiteral("TypeCode")),
            .name = rs.Text(QStringLiteral("TypeName")),
            .description = rs.Text(QStringLiteral("Description")),
            .dailyRate = rs.Money(QStringLiteral("DefaultDailyRate")),
            .seats = rs.Int(QStringLiteral("Seats")),
            .active = rs.Int(QStringLiteral("IsActive"), 1) != 0};
}

} // namespace

bool SaveVehicleType(const VehicleType& type, int* newId, QString* error)
{
    *newId = 0;
    // The id is cleared before this test, so the early returns leave the caller with 0 and not an
    // old id.
    if (type.name.trimmed().isEmpty()) {
        *error = QStringLiteral("Vehicle type name required");
        return false;
    }
    // The type's own id is passed along so that saving it under an unchanged name is not taken for
    // a duplicate.
    const int other = mdlBookingMaster::OtherRowId(kTable, kKey, QStringLiteral("TypeName = ?"), {type.name},
                                                  type.vehicleTypeId);
    // Three outcomes: 0 means the name is free, a negative number means the lookup failed, and a
    // positive one means another row has the name.
    if (other != 0) {
        *error = other < 0 ? QStringLiteral("Save vehicle type error: ") + gConn.LastError()
                           : QStringLiteral("Vehicle type '%1' already exists").arg(type.name);
        return false;
    }
    // Columns and values are paired by position, six of each, so a new column needs its value at
    // the same place. The rate is passed as text with two decimals.
    const mdlBookingMaster::SaveSpec spec{
        .table = kTable,
        .keyColumn = kKey,
        .entity = QStringLiteral("vehicle type"),
        .errorPrefix = QStringLiteral("Save vehicle type error: "),
        .columns = {QStringLiteral("TypeCode"), QStringLiteral("TypeName"), QStringLiteral("Description"),
                    QStringLiteral("DefaultDailyRate"), QStringLiteral("Seats"), QStringLiteral("IsActive")},
        .values = {TextValue(type.code), TextValue(type.name), TextValue(type.description),
                   type.dailyRate.ToColumn2().ToString(2), mdlBookingMaster::PositiveOrNull(type.seats),
                   type.active ? 1 : 0},
        .addKey = QStringLiteral("VEHICLETYPE_CREATE"),
        .editKey = QStringLiteral("VEHICLETYPE_EDIT"),
    };
    return mdlBookingMaster::SaveRow(spec, type.vehicleTypeId, type.name, newId, error);
}

bool DeleteVehicleType(int vehicleTypeId, QString* error)
{
    return mdlBookingMaster::DeleteUnused({.table = kTable,
                                          .keyColumn = kKey,
                                          .deleteKey = kDeleteKey,
                                          .usageColumn = kKey,
                                          .usedPrefix = QStringLiteral("Cannot delete: used in "),
                                          .errorPrefix = QStringLiteral("Delete vehicle type error: "),
                                          .auditText = QStringLiteral("Deleted vehicle type")},
                                         vehicleTypeId, error);
}

bool ListVehicleTypes(const QString& search, bool withInactive, QList<VehicleType>* rows, QString* error)
{
    rows->clear();
    auto rs = mdlBookingMaster::ListRows(kTable, kColumns, QStringLiteral("TypeName"), search, withInactive, error);
    // A failed read skips the loop and returns false with the list already emptied; a read that
    // finds nothing returns true with an empty list.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows->append(FromRow(*rs));
    return rs.has_value();
}

bool LoadVehicleType(int vehicleTypeId, VehicleType* type, QString* error)
{
    auto rs = mdlBookingMaster::LoadRow(kTable, kColumns, kKey, vehicleTypeId, error);
    // The caller's object is overwritten only when a recordset came back, and otherwise keeps its
    // contents.
    if (rs)
        *type = FromRow(*rs);
    return rs.has_value();
}

} // namespace mdlVehicleType
