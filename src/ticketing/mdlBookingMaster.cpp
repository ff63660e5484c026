/*
 * Saves, lists, loads and deletes rows of master tables that ticket lines refer to, for whichever
 * table the caller describes. Table and column names are put into the SQL text while values are
 * bound, so the names must be constants of the program and never typed text. Writes test the
 * user's right first and then go through mdlAuditedWrite with a text for the audit. Each statement
 * is limited to the current tenant.
 */
#include "mdlBookingMaster.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlAuditedWrite.h"
#include "ledger/mdlListQuery.h"
#include "services/mdlPermission.h"

namespace mdlBookingMaster {

using mdlAuditedWrite::Outcome;

// A null QString is turned into an empty one that is not null, so a column gets an empty text and
// not a missing value.
QVariant TextValue(const QString& text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// For optional numbers and references: 1 stays 1, while 0 and -1 become a null that still has the
// type int.
QVariant PositiveOrNull(int value)
{
    return value >= 1 ? QVariant(value) : QVariant(QMetaType(QMetaType::Int));
}

bool SaveRow(const SaveSpec& spec, int id, const QString& name, int* newId, QString* error)
{
    *newId = 0;
    // Id 0 means a new row and asks for the add right, any other id for the edit right. A refusal
    // leaves *newId at 0.
    if (!mdlPermission::CheckAction(id == 0 ? spec.addKey : spec.editKey, error))
        return false;
    QString dbError;
    if (id != 0) {
        // The placeholders run through `columns`, then `updateColumns`, then the key and the
        // tenant, and the parameters must do the same. With Code and Name in `columns`, the text
        // is "Code = ?, Name = ?".
        QStringList sets;
        for (const QString& column : spec.columns + spec.updateColumns)
            sets << column + QStringLiteral(" = ?");
        const QVariantList params = spec.values + spec.updateValues + QVariantList{id, gTenantID};
        const Outcome outcome = mdlAuditedWrite::WriteExisting(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND TenantID = ?")
                .arg(spec.table, sets.join(QStringLiteral(", ")), spec.keyColumn),
            params,
            {spec.table, QStringLiteral("UPDATE"), id, id, QStringLiteral("Updated %1: ").arg(spec.entity) + name},
            &dbError);
        // An update gives back the id it was called with, so the caller finds the saved row's id
        // in *newId after either kind of save.
        if (outcome == Outcome::Written)
            *newId = id;
        else
            *error = outcome == Outcome::Gone ? kGoneText : spec.errorPrefix + dbError;
        return outcome == Outcome::Written;
    }
    // `updateColumns` and `updateValues` play no part in an insert. The tenant goes first and the
    // creator and time last, in the same order as the parameters.
    const QStringList columns = QStringList{QStringLiteral("TenantID")} + spec.columns
                                + QStringList{QStringLiteral("CreatedBy"), QStringLiteral("CreatedDate")};
    const QVariantList params = QVariantList{gTenantID} + spec.values + QVariantList{gUserID, db::NowText()};
    // One mark for each column: two columns in the spec make five marks with the tenant, the
    // creator and the time.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    *newId = mdlAuditedWrite::Insert(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(spec.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        params, spec.keyColumn,
        {spec.table, QStringLiteral("INSERT"), 0, 0, QStringLiteral("Added %1: ").arg(spec.entity) + name}, &dbError);
    if (*newId == 0)
        *error = spec.errorPrefix + dbError;
    return *newId != 0;
}

// Gives the id of another row that meets the condition, 0 when there is none and -1 when the read
// failed. Callers must treat -1 apart from 0, or a failed read would pass for "no duplicate".
int OtherRowId(const QString& table, const QString& keyColumn, const QString& condition, const QVariantList& params,
               int exceptId)
{
    // The brackets keep an OR inside the condition from reaching past the tenant test. A negative
    // exceptId is bound as 0.
    auto rs = OpenRS(QStringLiteral("SELECT %2 FROM %1 WHERE TenantID = ? AND (%3) AND %2 <> ? LIMIT 1")
                         .arg(table, keyColumn, condition),
                     QVariantList{gTenantID} + params + QVariantList{exceptId > 0 ? exceptId : 0});
    if (!rs)
        return -1;
    return rs->Eof() ? 0 : rs->Int(keyColumn);
}

std::optional<db::Recordset> ListRows(const QString& table, const QString& columns, const QString& nameColumn,
                                      const QString& search, bool withInactive, QString* error)
{
    mdlListQuery::Conditions where;
    where.where << QStringLiteral("TenantID = ?");
    where.params << gTenantID;
    // A row whose IsActive is NULL counts as active.
    if (!withInactive)
        where.where << QStringLiteral("COALESCE(IsActive, 1) = 1");
    where.AddSearch({nameColumn}, search.trimmed());
    return gConn.Query(QStringLiteral("SELECT %1 FROM %2").arg(columns, table) + where.Sql()
                           + QStringLiteral(" ORDER BY %1").arg(nameColumn),
                       where.params, error);
}

std::optional<db::Recordset> LoadRow(const QString& table, const QString& columns, const QString& keyColumn, int id,
                                     QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND TenantID = ?").arg(columns, table, keyColumn),
                          {id, gTenantID}, error);
    // A failed read and a missing row both give none, so a returned recordset has a row to read.
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs;
}

bool DeleteUnused(const DeleteSpec& spec, int id, QString* error)
{
    if (!mdlPermission::IsActionAllowed(spec.deleteKey)) {
        *error = mdlPermission::DeniedText(mdlPermission::Right::Delete, spec.deleteKey);
        return false;
    }
    QString dbError;
    // The query has no condition on IsDeleted, so lines marked deleted also count as use and keep
    // the master row from being deleted.
    auto used = gConn.Query(QStringLiteral("SELECT COUNT(*) AS Lines FROM tbl_TicketItem WHERE %1 = ? AND TenantID = ?")
                                .arg(spec.usageColumn),
                            {id, gTenantID}, &dbError);
    // A use that could not be counted refuses the delete.
    if (!used || used->Eof()) {
        *error = spec.errorPrefix + dbError;
        return false;
    }
    const int lines = used->Int(QStringLiteral("Lines"));
    // With 3 lines, the message is the prefix followed by "3 ticket items. Set inactive instead."
    if (lines > 0) {
        *error = spec.usedPrefix + QString::number(lines) + QStringLiteral(" ticket items. Set inactive instead.");
        return false;
    }
    // Reached only with a count of 0. A row that is no longer there is reported with kGoneText,
    // other failures with the prefix and the database's reason.
    const Outcome outcome = mdlAuditedWrite::WriteExisting(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND TenantID = ?").arg(spec.table, spec.keyColumn), {id, gTenantID},
        {spec.table, QStringLiteral("DELETE"), id, id, spec.auditText}, &dbError);
    if (outcome == Outcome::Written)
        return true;
    *error = outcome == Outcome::Gone ? kGoneText : spec.errorPrefix + dbError;
    return false;
}

} // namespace mdlBookingMaster
