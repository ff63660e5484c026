/*
 * Builds and runs the SQL for simple code-and-name tables from a Master, which supplies the table,
 * column and permission names, and a Query, which supplies the select. Save goes through the
 * right, the code test and then Insert or Update; Delete goes through the right, a confirmation
 * and the statement. The tenant condition is added wherever perTenant is set, so one code path
 * serves both shared and tenant lists. Names are joined into the SQL as text, while values are
 * bound as parameters.
 */
#include "ticketing/mdlTravelMaster.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlAuditedWrite.h"
#include "ledger/mdlListQuery.h"
#include "services/mdlPermission.h"

namespace mdlTravelMaster {

namespace {

using mdlPermission::Right;

// A shared list ignores the three keys and asks for the super scope instead. For a tenant's list,
// a right that is neither Add nor Edit falls to deleteKey.
bool Permits(const Master& master, Right right)
{
    if (!master.perTenant)
        return mdlPermission::CheckSuperScope(right);
    const QString& key = right == Right::Add ? master.addKey : right == Right::Edit ? master.editKey : master.deleteKey;
    return mdlPermission::CheckAction(key);
}

QString GoneText(const Master& master)
{
    return QStringLiteral("The ") + master.entity.toLower() + QStringLiteral(" no longer exists.");
}

// " WHERE <id> = ?" and, for a tenant's master, its tenant; `prefix` qualifies the columns.
QString ById(const Master& master, QVariantList* params, int id, const QString& prefix = {})
{
    *params << id;
    // The id is bound before the tenant, matching the text: with prefix "a." it reads " WHERE
    // a.AirlineID = ? AND a.TenantID = ?". Values for earlier placeholders must already be in the
    // list.
    QString sql = QStringLiteral(" WHERE ") + prefix + master.idColumn + QStringLiteral(" = ?");
    if (master.perTenant) {
        *params << gTenantID;
        sql += QStringLiteral(" AND ") + prefix + QStringLiteral("TenantID = ?");
    }
    return sql;
}

bool Insert(const Master& master, QStringList columns, QVariantList values, QString* error)
{
    // Names and values are extended in the same order, as they are paired by position alone. Two
    // caller columns become four here, with four question marks below.
    if (master.perTenant) {
        columns << QStringLiteral("TenantID") << QStringLiteral("BranchID");
        values << gTenantID << gBranchID;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(master.table, columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!master.auditInsert)
        return gConn.Execute(sql, values, error);
    return mdlAuditedWrite::Write(sql, values,
                                  {master.table, QStringLiteral("INSERT"), 0, 0,
                                   master.entity + QStringLiteral(" saved | By: ") + gUsername},
                                  error);
}

bool Update(const Master& master, int id, const QStringList& columns, QVariantList values, QString* error)
{
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    // The SET values are already in the list when ById appends the id and tenant, so the binding
    // order follows the statement. The list is this function's own copy.
    const QString sql = QStringLiteral("UPDATE ") + master.table + QStringLiteral(" SET ")
                        + sets.join(QStringLiteral(", ")) + ById(master, &values, id);
    int changed = 0;
    if (!gConn.Execute(sql, values, error, &changed))
        return false;
    // The statement ran without an error but changed no row; the text is set here so that Save has
    // a reason to show.
    if (changed == 0)
        *error = GoneText(master);
    return changed > 0;
}

} // namespace

bool ReadList(const Master& master, const Query& query, const QString& search, const QString& status,
              const QString& order, const std::function<void(const db::Recordset&)>& add, QString* error)
{
    const QString alias = query.alias + QLatin1Char('.');
    mdlListQuery::Conditions where;
    if (master.perTenant) {
        where.where << alias + QStringLiteral("TenantID = ?");
        where.params << gTenantID;
    }
    QStringList columns;
    for (const QString& column : query.searchColumns)
        columns << alias + column;
    where.AddSearch(columns, search);
    where.AddStatus(alias + QStringLiteral("IsActive"), status);
    // The order text becomes part of the statement, so it must be valid SQL for the given select,
    // such as a qualified column name.
    auto rs = gConn.Query(query.select + where.Sql() + QStringLiteral(" ORDER BY ") + order, where.params, error);
    if (!rs)
        return false;
    // The same recordset moves on after each call, so the callback has to take what it needs
    // before it returns.
    for (; !rs->Eof(); rs->MoveNext())
        add(*rs);
    return true;
}

std::optional<db::Recordset> ReadById(const Master& master, const Query& query, int id)
{
    QVariantList params;
    const QString where = ById(master, &params, id, query.alias + QLatin1Char('.'));
    auto rs = gConn.Query(query.select + where, params);
    // A failed read and a missing row both give none, without an error text. A returned recordset
    // already stands on the row.
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs;
}

bool CodeExists(const Master& master, const QString& code, int excludedId, QString* error)
{
    QVariantList params{code, excludedId};
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 <> ?")
                      .arg(master.table, master.codeColumn, master.idColumn);
    if (master.perTenant) {
        sql += QStringLiteral(" AND TenantID = ?");
        params << gTenantID;
    }
    // False means either that the code is free or that the read failed, so a caller must also look
    // at the error before relying on it.
    const auto rs = gConn.Query(sql + QStringLiteral(" LIMIT 1"), params, error);
    return rs && !rs->Eof();
}

bool Save(const Master& master, int id, const QString& code, const QStringList& columns, const QVariantList& values)
{
    if (!Permits(master, id == 0 ? Right::Add : Right::Edit))
        return false;
    QString error;
    if (CodeExists(master, code, id, &error)) {
        MsgBox(master.entity + QStringLiteral(" Code already exists"));
        return false;
    }
    // A failed code test leaves its text in the error, which skips the write and is then shown by
    // the message below.
    const bool written = error.isEmpty()
                         && (id == 0 ? Insert(master, columns, values, &error)
                                     : Update(master, id, columns, values, &error));
    if (!written) {
        MsgBox(QStringLiteral("Save") + master.entity + QStringLiteral(" Error: ") + error);
        return false;
    }
    MsgBox(id == 0 ? QStringLiteral("Saved Successfully") : QStringLiteral("Updated Successfully"));
    return true;
}

bool Delete(const Master& master, int id)
{
    if (!Permits(master, Right::Delete))
        return false;
    if (MsgBox(QStringLiteral("Delete ") + master.entity + QLatin1Char('?'), MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return false;
    QString error;
    QVariantList params;
    int deleted = 0;
    if (!gConn.Execute(QStringLiteral("DELETE FROM ") + master.table + ById(master, &params, id), params, &error,
                       &deleted)
        || deleted == 0) {
        // An empty error here means the statement ran but removed nothing, so the text for a
        // vanished row is used.
        MsgBox(QStringLiteral("Delete") + master.entity + QStringLiteral(" Error: ")
               + (error.isEmpty() ? GoneText(master) : error));
        return false;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    return true;
}

} // namespace mdlTravelMaster
