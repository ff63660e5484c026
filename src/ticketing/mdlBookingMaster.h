#pragma once
// What the hotel, vehicle type and service type masters share: the audited insert or
// update of one row of the current tenant, the name test and the delete that refuses a
// row ticket lines still use.
#include "core/db/Recordset.h"
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace mdlBookingMaster {

// Said when an update or delete finds that another user deleted the row meanwhile.
inline const QString kGoneText = QStringLiteral("This record no longer exists; another user deleted it.");

// A text bound as given: an empty text is stored as an empty text, never as NULL.
QVariant TextValue(const QString& text);
// A number that means none below 1 is stored as NULL.
QVariant PositiveOrNull(int value);

struct SaveSpec {
    QString table;
    QString keyColumn;
    QString entity;      // "hotel": the audit texts "Added hotel: " / "Updated hotel: " + name
    QString errorPrefix; // "Save Hotel error: "
    QStringList columns; // written by insert and update
    QVariantList values;
    QStringList updateColumns; // written by an update only (ModifiedBy ...)
    QVariantList updateValues;
    QString addKey;  // the right of a new row
    QString editKey; // the right of a change
};
// Id 0 inserts with TenantID, CreatedBy and CreatedDate; another id updates that row of
// the current tenant. True with `newId` set; false with `error` set ("Add Permission
// Denied" or "Edit Permission Denied" without `spec`'s right, kGoneText when the row to
// update is gone).
bool SaveRow(const SaveSpec& spec, int id, const QString& name, int* newId, QString* error);

// The id of a row of the current tenant that `condition` (on the table, with `params`)
// matches, leaving out `exceptId`: 0 when none, -1 when the test could not be read.
int OtherRowId(const QString& table, const QString& keyColumn, const QString& condition, const QVariantList& params,
               int exceptId);

// The current tenant's rows whose `nameColumn` matches `search` (trimmed; "%" and "_"
// act as wildcards; all when blank), only active ones (NULL counts as active) unless
// `withInactive`, by name. Nothing with `error` set when they could not be read.
std::optional<db::Recordset> ListRows(const QString& table, const QString& columns, const QString& nameColumn,
                                      const QString& search, bool withInactive, QString* error);
// The current tenant's row of that id; nothing when there is none or it could not be
// read (`error` set then).
std::optional<db::Recordset> LoadRow(const QString& table, const QString& columns, const QString& keyColumn, int id,
                                     QString* error);

struct DeleteSpec {
    QString table;
    QString keyColumn;
    QString deleteKey;    // the right
    QString usageColumn;  // of tbl_TicketItem
    QString usedPrefix;   // "Cannot delete: used in "
    QString errorPrefix;  // "Delete vehicle type error: "
    QString auditText;    // "Deleted vehicle type"
};
// Deletes the row of the current tenant unless the right is refused, its ticket lines
// cannot be counted, a line uses it or the row is gone; `error` says which.
bool DeleteUnused(const DeleteSpec& spec, int id, QString* error);

} // namespace mdlBookingMaster
