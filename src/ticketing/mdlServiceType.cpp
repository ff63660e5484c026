/*
 * Keeps the tenant's service types by handing table, column and message names to the shared row
 * functions of mdlBookingMaster, so the only SQL condition here is the one on the name. Reads go
 * through FromRow, which turns a row holding kColumns into a ServiceType. A save checks the name
 * first and then passes a SaveSpec on; a delete passes on the column by which usage is looked up.
 * Each of these operations answers false on failure.
 */
#include "mdlServiceType.h"
#include "mdlBookingMaster.h"
#include "core/db/mdlDB.h"

namespace mdlServiceType {

namespace {

using mdlBookingMaster::TextValue;

const QString kTable = QStringLiteral("tbl_ServiceType");
const QString kKey = QStringLiteral("ServiceTypeID");
// FromRow reads these columns by name, so a column it needs must be listed here too.
const QString kColumns
    = QStringLiteral("ServiceTypeID, TypeCode, TypeName, Category, Description, DefaultPrice, IsActive");

ServiceType FromRow(const db::Recordset& rs)
{
    // The fallback of 1 makes a row without an IsActive value count as active.
    return {.serviceTypeId = rs.Int(kKey),
            .code = rs.Text(QStringLiteral("TypeCode")),
            .name = rs.Text(QStringLiteral("TypeName")),
            .category = rs.Text(QStringLiteral("Category")),
            .description = rs.Text(QStringLiteral("Description")),
            .defaultPrice = rs.Money(QStringLiteral("DefaultPrice")),
            .active = rs.Int(QStringLiteral("IsActive"), 1) != 0};
}

} // namespace

const QStringList& SuggestedCategories()
{
    // Built once on the first call and kept for the whole run, so the returned reference stays
    // valid.
    static const QStringList categories = {"VISA", "INSURANCE", "TOUR", "TRANSFER",
                                           "MEALS", "ACTIVITY", "DOCUMENT", "OTHER"};
    return categories;
}

bool SaveServiceType(const ServiceType& type, int* newId, QString* error)
{
    *newId = 0;
    // A name of blanks only counts as missing.
    if (type.name.trimmed().isEmpty()) {
        *error = QStringLiteral("Service type name required");
        return false;
    }
    // The type's own id is passed along so that saving type 7 under its unchanged name does not
    // clash with itself.
    const int other = mdlBookingMaster::OtherRowId(kTable, kKey, QStringLiteral("TypeName = ?"), {type.name},
                                                  type.serviceTypeId);
    // 0 means the name is free, a negative result that the lookup failed, and a positive one that
    // another row has the name.
    if (other != 0) {
        *error = other < 0 ? QStringLiteral("Save service type error: ") + gConn.LastError()
                           : QStringLiteral("Service type '%1' already exists").arg(type.name);
        return false;
    }
    // Values pair with columns by position, so both lists must change together and in the same
    // order.
    const mdlBookingMaster::SaveSpec spec{
        .table = kTable,
        .keyColumn = kKey,
        .entity = QStringLiteral("service type"),
        .errorPrefix = QStringLiteral("Save service type error: "),
        .columns = {QStringLiteral("TypeCode"), QStringLiteral("TypeName"), QStringLiteral("Category"),
                    QStringLiteral("Description"), QStringLiteral("DefaultPrice"), QStringLiteral("IsActive")},
        .values = {TextValue(type.code), TextValue(type.name), TextValue(type.category), TextValue(type.description),
                   type.defaultPrice.ToColumn2().ToString(2), type.active ? 1 : 0},
        .addKey = QStringLiteral("SERVICETYPE_CREATE"),
        .editKey = QStringLiteral("SERVICETYPE_EDIT"),
    };
    return mdlBookingMaster::SaveRow(spec, type.serviceTypeId, type.name, newId, error);
}

bool DeleteServiceType(int serviceTypeId, QString* error)
{
    return mdlBookingMaster::DeleteUnused({.table = kTable,
                                          .keyColumn = kKey,
                                          .deleteKey = kDeleteKey,
                                          .usageColumn = kKey,
                                          .usedPrefix = QStringLiteral("Cannot delete: used in "),
                                          .errorPrefix = QStringLiteral("Delete service type error: "),
                                          .auditText = QStringLiteral("Deleted service type")},
                                         serviceTypeId, error);
}

bool ListServiceTypes(const QString& search, bool withInactive, QList<ServiceType>* rows, QString* error)
{
    rows->clear();
    auto rs = mdlBookingMaster::ListRows(kTable, kColumns, QStringLiteral("TypeName"), search, withInactive, error);
    // After a failed read `rs` is empty, the loop is skipped and `rows` stays cleared. A search
    // without matches leaves the list empty too, but returns true.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows->append(FromRow(*rs));
    return rs.has_value();
}

bool LoadServiceType(int serviceTypeId, ServiceType* type, QString* error)
{
    auto rs = mdlBookingMaster::LoadRow(kTable, kColumns, kKey, serviceTypeId, error);
    // `type` is written only from a row that was read, so a failure leaves the caller's value as
    // it was.
    if (rs)
        *type = FromRow(*rs);
    return rs.has_value();
}

} // namespace mdlServiceType
