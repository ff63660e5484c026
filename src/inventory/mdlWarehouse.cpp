/*
 * Keeps the tenant's warehouses through SQL on gConn, with gTenantID bound into each statement so
 * that rows of other tenants are neither read nor changed. Reading needs no right here, while
 * SaveWarehouse and DeactivateWarehouse pass ManagesOrSays before they touch the database. A form
 * would take a record from LoadWarehouse, edit it and hand it back to SaveWarehouse, which inserts
 * or updates by whether the id is 0. Failures come back as text: the readers pass on the database
 * error, the writers build a sentence for the user.
 */
#include "inventory/mdlWarehouse.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "services/mdlPermission.h"

namespace mdlWarehouse {

namespace {

// Both writers call this first, so a refused user gets the message before a field is checked or a
// statement runs.
bool ManagesOrSays(QString* message)
{
    if (MayManage())
        return true;
    *message = mdlPermission::DeniedRight(kManageRight);
    return false;
}

// A branch of the tenant: an active one, or the one the warehouse is stored with.
bool BranchUsable(const Warehouse& w, QString* error)
{
    // The EXISTS part lets a warehouse keep a branch that has since become inactive. If warehouse
    // 7 is stored in inactive branch 3, saving it with branch 3 passes, but moving warehouse 8
    // there is refused. A new warehouse has id 0 and so needs an active branch.
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT COUNT(*) FROM tbl_Branch b WHERE b.BranchID = ? AND b.TenantID = ? AND "
                       "(COALESCE(b.IsActive, 1) = 1 OR EXISTS (SELECT 1 FROM tbl_Warehouse w WHERE "
                       "w.WarehouseID = ? AND w.TenantID = ? AND w.BranchID = b.BranchID))"),
        {w.branchID, gTenantID, w.warehouseID, gTenantID}, error);
    // A failed query also answers false; SaveWarehouse tells the two apart by whether the error
    // text is empty.
    return rs && !rs->Eof() && rs->Value(0).toInt() > 0;
}

} // namespace

bool MayManage()
{
    return mdlPermission::IsActionAllowed(kManageRight);
}

// PRIMARY stands first because it is also the default in Warehouse and the type the list shows for
// a row that has none.
QStringList Types()
{
    return {QStringLiteral("PRIMARY"), QStringLiteral("TRANSIT"), QStringLiteral("RETURN"), QStringLiteral("DAMAGED"),
            QStringLiteral("OTHER")};
}

mdlComboData::Source BranchChoices()
{
    return {QStringLiteral("tbl_Branch"), QStringLiteral("BranchID"), QStringLiteral("BranchName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1, true}}};
}

mdlComboData::Source WarehouseChoices()
{
    return {QStringLiteral("tbl_Warehouse"), QStringLiteral("WarehouseID"), QStringLiteral("WarehouseName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1, true}}};
}

std::optional<mdlListRows::Table> ListWarehouses(const QString& search, QString* error)
{
    // The LEFT JOIN keeps a warehouse in the list when its branch is not found; it then shows an
    // empty branch name. The tenant is compared in the join as well, so a branch name never comes
    // from another tenant.
    QString sql = QStringLiteral("SELECT w.WarehouseID, w.WarehouseCode, w.WarehouseName, b.BranchName, "
                                 "w.WarehouseType, w.IsActive FROM tbl_Warehouse w LEFT JOIN tbl_Branch b "
                                 "ON b.BranchID = w.BranchID AND b.TenantID = w.TenantID WHERE w.TenantID = ?");
    QVariantList params{gTenantID};
    if (!search.trimmed().isEmpty()) {
        // Two placeholders, so the pattern is bound twice below. ESCAPE makes the backslash the
        // escape character inside the pattern.
        sql += QStringLiteral(" AND (w.WarehouseName LIKE ? ESCAPE '\\' OR w.WarehouseCode LIKE ? ESCAPE '\\')");
        const QString pattern = db::ContainsPattern(search.trimmed());
        params << pattern << pattern;
    }
    // The id breaks ties, so warehouses with equal branch and name keep the same order on each
    // load.
    sql += QStringLiteral(" ORDER BY b.BranchName, w.WarehouseName, w.WarehouseID");
    const std::optional<db::Recordset> rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("ID"), false, 600},     {QStringLiteral("Code"), false, 1200},
                     {QStringLiteral("Name"), false, 2800},  {QStringLiteral("Branch"), false, 2200},
                     {QStringLiteral("Type"), false, 1100},  {QStringLiteral("Active"), false, 800}};
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        // NULL counts as active, here, in LoadWarehouse and in the branch check alike; a change to
        // one has to be made in all three.
        const bool active = r.Value(QStringLiteral("IsActive")).isNull() || r.Int(QStringLiteral("IsActive")) == 1;
        const QString type = r.Text(QStringLiteral("WarehouseType"));
        const int id = r.Int(QStringLiteral("WarehouseID"));
        // The cells follow the order of the columns above.
        table.rows.append({{QString::number(id), r.Text(QStringLiteral("WarehouseCode")),
                            r.Text(QStringLiteral("WarehouseName")), r.Text(QStringLiteral("BranchName")),
                            type.isEmpty() ? QStringLiteral("PRIMARY") : type,
                            active ? QStringLiteral("Y") : QStringLiteral("N")},
                           active ? mdlListRows::Colour::Normal : mdlListRows::Colour::Grey,
                           id,
                           {0, 1, 2, 3, 4, 5}});
    }
    return table;
}

std::optional<Warehouse> LoadWarehouse(int warehouseID, QString* error)
{
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT w.WarehouseID, w.BranchID, b.BranchName, w.WarehouseCode, w.WarehouseName, w.Address, "
                       "w.WarehouseType, w.IsActive FROM tbl_Warehouse w LEFT JOIN tbl_Branch b "
                       "ON b.BranchID = w.BranchID AND b.TenantID = w.TenantID WHERE w.WarehouseID = ? AND w.TenantID = ?"),
        {warehouseID, gTenantID}, error);
    // Nothing comes back for a failed query and for an unknown id; only the first sets an error.
    if (!rs || rs->Eof())
        return std::nullopt;
    Warehouse w;
    w.warehouseID = rs->Int(QStringLiteral("WarehouseID"));
    w.branchID = rs->Int(QStringLiteral("BranchID"));
    w.branchName = rs->Text(QStringLiteral("BranchName"));
    w.code = rs->Text(QStringLiteral("WarehouseCode"));
    w.name = rs->Text(QStringLiteral("WarehouseName"));
    w.address = rs->Text(QStringLiteral("Address"));
    // An empty stored type leaves the PRIMARY of the struct in place, so the next save writes
    // PRIMARY into the row.
    if (const QString type = rs->Text(QStringLiteral("WarehouseType")); !type.isEmpty())
        w.type = type;
    w.active = rs->Value(QStringLiteral("IsActive")).isNull() || rs->Int(QStringLiteral("IsActive")) == 1;
    return w;
}

bool SaveWarehouse(Warehouse* w, QString* message)
{
    if (!ManagesOrSays(message))
        return false;
    // The trimmed name goes back into the caller's record, even if the save is refused further on.
    // Code and address are trimmed only in the values bound below.
    w->name = w->name.trimmed();
    if (w->name.isEmpty()) {
        *message = QStringLiteral("Name is required.");
        return false;
    }
    QString error;
    // An id of 0 or less is refused without a query and leaves the error empty, which selects the
    // "Select a branch." message.
    if (w->branchID <= 0 || !BranchUsable(*w, &error)) {
        *message = error.isEmpty() ? QStringLiteral("Select a branch.") : QStringLiteral("Save error: ") + error;
        return false;
    }
    // These six values fill the first six placeholders of the INSERT and of the UPDATE, so both
    // column lists must keep this order.
    const QVariantList values{w->branchID, w->code.trimmed(), w->name, w->address.trimmed(), w->type, w->active ? 1 : 0};
    if (w->warehouseID == 0) {
        const qint64 id = gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_Warehouse (BranchID, WarehouseCode, WarehouseName, Address, WarehouseType, "
                           "IsActive, TenantID, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{gTenantID, db::NowText()}, QStringLiteral("WarehouseID"), &error);
        // The caller's record takes the new id, so saving the same record again updates the row
        // instead of adding a second one.
        if (id > 0) {
            w->warehouseID = static_cast<int>(id);
            return true;
        }
    } else {
        int changed = 0;
        if (gConn.Execute(QStringLiteral("UPDATE tbl_Warehouse SET BranchID = ?, WarehouseCode = ?, WarehouseName = ?, "
                                         "Address = ?, WarehouseType = ?, IsActive = ? WHERE WarehouseID = ? AND TenantID = ?"),
                          values + QVariantList{w->warehouseID, gTenantID}, &error, &changed)) {
            // The statement can succeed and still match no row, when the id is unknown or belongs
            // to another tenant. That is reported as an error, through the same message as a
            // database failure.
            if (changed == 1)
                return true;
            error = QStringLiteral("Warehouse not found.");
        }
    }
    *message = QStringLiteral("Save error: ") + error;
    return false;
}

// The row itself stays: LoadWarehouse still finds it and ListWarehouses shows it in grey with N.
// Saving the record with active set brings it back.
bool DeactivateWarehouse(int warehouseID, QString* message)
{
    if (!ManagesOrSays(message))
        return false;
    QString error;
    if (gConn.Execute(QStringLiteral("UPDATE tbl_Warehouse SET IsActive = 0 WHERE WarehouseID = ? AND TenantID = ?"),
                      {warehouseID, gTenantID}, &error))
        return true;
    *message = QStringLiteral("Save error: ") + error;
    return false;
}

} // namespace mdlWarehouse
