/*
 * Builds the lists behind the category, sub-category and unit pickers and adds a missing record on
 * request. ListPickRows takes the base SELECT, the searched columns and the order for a kind from
 * QueryOf, appends its own conditions and reads the aliased result columns into rows. QuickAdd
 * looks for a match with Existing, then tests the right, then runs Create and the audit row in one
 * transaction. Reads and writes go through the shared connection and take the tenant from the
 * session, so both must be set up before a call.
 */
#include "inventory/mdlCatalogPick.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "schema/mdlInitDBMasters.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlCatalogPick {

namespace {

// The SQL ends inside its WHERE clause with the tenant as its one placeholder, so a caller can
// append " AND ..." and must bind the tenant first.
struct PickQuery {
    QString sql;
    QStringList searched;
    QString order;
};

// The kinds share the aliases ID, Code, T1 and T2 (units also T3), which lets ListPickRows read
// them with one loop. A NULL IsActive counts as active throughout.
PickQuery QueryOf(Kind kind)
{
    switch (kind) {
    case Kind::Category:
        // The count is a subquery rather than a join, so a category without sub-categories is
        // still listed, with 0.
        return {QStringLiteral("SELECT c.CategoryID AS ID, c.CategoryCode AS Code, c.CategoryName AS T1, "
                               "(SELECT COUNT(*) FROM tbl_SubCategory s WHERE s.CategoryID = c.CategoryID "
                               "AND s.TenantID = c.TenantID AND COALESCE(s.IsActive, 1) = 1) AS T2 "
                               "FROM tbl_Category c WHERE c.TenantID = ? AND COALESCE(c.IsActive, 1) = 1"),
                {QStringLiteral("c.CategoryName"), QStringLiteral("c.CategoryCode")},
                QStringLiteral("c.CategoryName")};
    case Kind::SubCategory:
        // The inner join drops a sub-category whose category does not exist for the tenant. The
        // parent's own IsActive is not tested, so sub-categories of an inactive category are
        // listed.
        return {QStringLiteral("SELECT s.SubCategoryID AS ID, s.SubCategoryCode AS Code, s.SubCategoryName AS T1, "
                               "c.CategoryName AS T2 FROM tbl_SubCategory s JOIN tbl_Category c "
                               "ON c.CategoryID = s.CategoryID AND c.TenantID = s.TenantID "
                               "WHERE s.TenantID = ? AND COALESCE(s.IsActive, 1) = 1"),
                {QStringLiteral("s.SubCategoryName"), QStringLiteral("s.SubCategoryCode")},
                QStringLiteral("s.SubCategoryName")};
    case Kind::Unit:
        break;
    }
    return {QStringLiteral("SELECT UnitID AS ID, UnitCode AS Code, UnitName AS T1, UnitSymbol AS T2, UnitType AS T3 "
                           "FROM tbl_Unit WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1"),
            {QStringLiteral("UnitCode"), QStringLiteral("UnitName"), QStringLiteral("UnitSymbol")},
            QStringLiteral("UnitCode")};
}

// The tenant's record of that name (units: code or name), an active one first:
// {id, active}; {0, false} when there is none, nothing when it cannot be read.
std::optional<std::pair<int, bool>> Existing(Kind kind, int parentID, const QString& name, const QString& code)
{
    QString sql;
    QVariantList params{gTenantID};
    switch (kind) {
    case Kind::Category:
        sql = QStringLiteral("SELECT CategoryID AS ID, COALESCE(IsActive, 1) AS A FROM tbl_Category "
                             "WHERE TenantID = ? AND CategoryName = ?");
        params << name;
        break;
    case Kind::SubCategory:
        sql = QStringLiteral("SELECT SubCategoryID AS ID, COALESCE(IsActive, 1) AS A FROM tbl_SubCategory "
                             "WHERE TenantID = ? AND CategoryID = ? AND SubCategoryName = ?");
        params << parentID << name;
        break;
    case Kind::Unit:
        // Either match is enough: asking for code "BX" with name "Box" finds a stored unit "CTN"
        // named "Box".
        sql = QStringLiteral("SELECT UnitID AS ID, COALESCE(IsActive, 1) AS A FROM tbl_Unit "
                             "WHERE TenantID = ? AND (UnitCode = ? OR UnitName = ?)");
        params << code << name;
        break;
    }
    // A is 1 or 0, so descending order puts an active record ahead of an inactive one, and the
    // lowest ID settles ties. With 7 inactive and 9 active under the same name, the result is {9,
    // true}.
    const auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY A DESC, ID LIMIT 1"), params);
    // A failed read is kept apart from "none found", otherwise QuickAdd would go on to create a
    // record that may already exist.
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return std::pair{0, false};
    return std::pair{rs->Int(QStringLiteral("ID")), rs->Int(QStringLiteral("A")) == 1};
}

// The parent matters for sub-categories and the code for units; the other kinds ignore them.
// QuickAdd takes a result of 0 or less as failure.
int Create(Kind kind, int parentID, const QString& name, const QString& code)
{
    switch (kind) {
    case Kind::Category:
        return mdlInitDBMasters::GetOrCreateCategory(gTenantID, name);
    case Kind::SubCategory:
        return mdlInitDBMasters::GetOrCreateSubCategory(gTenantID, parentID, name);
    case Kind::Unit:
        break;
    }
    return mdlInitDBMasters::GetOrCreateUnit(gTenantID, code, name);
}

QString TableOf(Kind kind)
{
    return kind == Kind::Category ? QStringLiteral("tbl_Category")
        : kind == Kind::SubCategory ? QStringLiteral("tbl_SubCategory")
                                    : QStringLiteral("tbl_Unit");
}

} // namespace

bool ListPickRows(Kind kind, const QString& filter, int parentID, QList<PickRow>* rows)
{
    const PickQuery q = QueryOf(kind);
    QString sql = q.sql;
    QVariantList params{gTenantID};
    // Placeholders are positional, so the values are appended in the order the conditions join the
    // text: tenant, parent, then the patterns.
    if (kind == Kind::SubCategory && parentID > 0) {
        sql += QStringLiteral(" AND s.CategoryID = ?");
        params << parentID;
    }
    if (!filter.trimmed().isEmpty()) {
        // The same pattern is bound once per searched column: twice for categories and
        // sub-categories, three times for units.
        sql += QStringLiteral(" AND ") + db::AnyColumnLike(q.searched);
        for (int i = 0; i < q.searched.size(); ++i)
            params << db::ContainsPattern(filter);
    }
    const auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY ") + q.order, params);
    if (!rs)
        return false;
    // Cleared after the read succeeded, so a failure leaves the caller's list as it was.
    rows->clear();
    const QStringList texts = kind == Kind::Unit ? QStringList{"T1", "T2", "T3"} : QStringList{"T1", "T2"};
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        PickRow row{r.Int(QStringLiteral("ID")), r.Text(QStringLiteral("Code")), {}};
        for (const QString& t : texts)
            row.texts << r.Text(t);
        rows->append(row);
    }
    return true;
}

QString CategoryName(int categoryID)
{
    // IsActive is not tested, so an inactive category still gives its name. A failed read gives ""
    // too.
    const auto rs = gConn.Query(QStringLiteral("SELECT CategoryName FROM tbl_Category WHERE CategoryID = ? AND TenantID = ?"),
                                {categoryID, gTenantID});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("CategoryName")) : QString();
}

int QuickAdd(Kind kind, int parentID, const QString& name, const QString& code, QString* message)
{
    message->clear();
    // This runs before the right is tested, so a user without PRODUCT_ADD can still pick up a
    // record that exists.
    const auto existing = Existing(kind, parentID, name, code);
    if (!existing)
        return 0;
    if (existing->first > 0) {
        if (!existing->second)
            *message = QStringLiteral("'%1' exists but is inactive. Make it active again in its master first.")
                           .arg(kind == Kind::Unit && !code.isEmpty() ? code : name);
        return existing->second ? existing->first : 0;
    }
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_ADD"))) {
        *message = mdlPermission::DeniedText(mdlPermission::Right::Add, QStringLiteral("PRODUCT_ADD"));
        return 0;
    }
    db::Transaction tx(gConn);
    // When the transaction did not start, nothing is created and the id stays 0.
    const int id = tx.Active() ? Create(kind, parentID, name, code) : 0;
    if (id <= 0)
        return 0;
    mdlAuditLog::WriteAuditLog(TableOf(kind), QStringLiteral("INSERT"), 0, id, QStringLiteral("Quick add: ") + name);
    // The id is handed out after a successful commit, so the caller does not hold the id of a
    // record that was not stored.
    return tx.Commit() ? id : 0;
}

} // namespace mdlCatalogPick
