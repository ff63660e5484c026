/*
 * Maintains a tenant's areas and streets and reads them back for lists, combos and single records.
 * Each save or delete first checks a permission, then runs its checks and writes through one
 * mdlVCWrite::Operation that ends in Refuse or Commit. Deleting clears IsActive and keeps the row,
 * so the lists and name checks filter on that flag while lookups by id still find deleted rows.
 * Reads build on two shared SELECT texts and bind the tenant first. The session's tenant, user and
 * connection are used throughout.
 */
#include "mdlVCArea.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "mdlVCUtils.h"
#include "mdlVCWrite.h"
#include <functional>

namespace mdlVCArea {

using mdlVCWrite::IdOrNull;

namespace {

const QString kAreaTable = QStringLiteral("tbl_VC_Area");
const QString kStreetTable = QStringLiteral("tbl_VC_Street");
const QString kAreaGone = QStringLiteral("The area no longer exists.");
const QString kStreetGone = QStringLiteral("The street no longer exists.");

// The families that are not cancelled under an area or street of the tenant.
int OpenFamilies(mdlVCWrite::Operation& op, const char* column, int id)
{
    // A column name cannot be bound as a parameter, so it is put into the text with arg and must
    // be a fixed name from this code, as the two delete methods pass. COALESCE makes a family with
    // a NULL flag count as not cancelled.
    return op
        .Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE TenantID = ? AND %1 = ? "
                               "AND COALESCE(IsCancelled, 0) = 0")
                    .arg(QLatin1String(column)),
                {gTenantID, id}, 0)
        .toInt();
}

QString StillRegistered(const QString& what, int count)
{
    // Each arg call fills the lowest marker left, so "area" and 3 give "Cannot delete this area -
    // 3 families are still registered under it."
    return QStringLiteral("Cannot delete this %1 - %2 families are still registered under it.").arg(what).arg(count);
}

// Expects a row of kAreaSelect, whose column aliases these names must match. The designated
// initializers have to stay in the order AreaRow declares its fields, or the code does not
// compile.
AreaRow AreaOf(const db::Recordset& rs)
{
    return {.areaID = rs.Int(QStringLiteral("AreaID")),
            .areaName = rs.Text(QStringLiteral("AreaName")),
            .areaCode = rs.Text(QStringLiteral("AreaCode")),
            .officerUserID = rs.Int(QStringLiteral("OfficerUserID")),
            .officerName = rs.Text(QStringLiteral("OfficerName")),
            .remarks = rs.Text(QStringLiteral("Remarks"))};
}

StreetRow StreetOf(const db::Recordset& rs)
{
    return {.streetID = rs.Int(QStringLiteral("StreetID")),
            .areaID = rs.Int(QStringLiteral("AreaID")),
            .areaName = rs.Text(QStringLiteral("AreaName")),
            .streetName = rs.Text(QStringLiteral("StreetName")),
            .remarks = rs.Text(QStringLiteral("Remarks"))};
}

// Ends inside the WHERE clause so that callers can append " AND ..." conditions; the tenant is
// therefore the first value to bind. The LEFT JOIN keeps an area that has no officer, and the
// tenant test sits in the ON part so that a user of another tenant yields no name instead of
// dropping the area.
const QString kAreaSelect = QStringLiteral(
    "SELECT a.AreaID, a.AreaName, a.AreaCode, a.OfficerUserID, u.FullName AS OfficerName, a.Remarks "
    "FROM tbl_VC_Area a LEFT JOIN tbl_User u ON u.UserID = a.OfficerUserID AND u.TenantID = a.TenantID "
    "WHERE a.TenantID = ?");
const QString kStreetSelect = QStringLiteral(
    "SELECT s.StreetID, s.AreaID, a.AreaName, s.StreetName, s.Remarks FROM tbl_VC_Street s "
    "LEFT JOIN tbl_VC_Area a ON a.AreaID = s.AreaID AND a.TenantID = s.TenantID WHERE s.TenantID = ?");

} // namespace

// An areaID of 0 adds an area, any other value edits that one, and the permission asked for
// follows the same split. newAreaID is written after a successful commit, so on a false return the
// caller's value is unchanged.
bool SaveArea(int areaID, const QString& areaName, const QString& areaCode, int officerUserID,
              const QString& remarks, int* newAreaID, QString* message)
{
    if (!mdlVCWrite::Allowed(areaID == 0 ? QStringLiteral("VCAREA_ADD") : QStringLiteral("VCAREA_EDIT"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("SaveArea"), message);
    if (areaName.trimmed().isEmpty())
        return op.Refuse(QStringLiteral("Area name is required."));
    // Excluding the area's own id lets an edit keep its name: saving area 7 under its present name
    // counts 0 others. Deleted areas are left out, so their names can be used again.
    const int taken = op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Area WHERE TenantID = ? AND IsActive = 1 "
                                               "AND AreaName = ? AND AreaID <> ?"),
                                {gTenantID, areaName, areaID}, 0)
                          .toInt();
    if (taken > 0)
        return op.Refuse(QStringLiteral("An area with this name already exists."));
    const QString now = db::NowText();
    int id = areaID;
    if (areaID == 0) {
        id = op.Insert(QStringLiteral("INSERT INTO tbl_VC_Area (TenantID, AreaName, AreaCode, OfficerUserID, Remarks, "
                                      "IsActive, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
                       {gTenantID, areaName, areaCode, IdOrNull(officerUserID), remarks, gUserID, now},
                       QStringLiteral("AreaID"));
        if (!op.Commit(kAreaTable, QStringLiteral("INSERT"), 0, id, QStringLiteral("Area created: ") + areaName))
            return false;
    } else {
        // The IsActive condition keeps an edit from changing an area that was deleted after the
        // form was opened; kAreaGone is the message for that case.
        op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Area SET AreaName = ?, AreaCode = ?, OfficerUserID = ?, "
                                       "Remarks = ?, UpdatedBy = ?, UpdatedDate = ? "
                                       "WHERE AreaID = ? AND TenantID = ? AND IsActive = 1"),
                        {areaName, areaCode, IdOrNull(officerUserID), remarks, gUserID, now, areaID, gTenantID},
                        kAreaGone);
        if (!op.Commit(kAreaTable, QStringLiteral("UPDATE"), areaID, areaID, QStringLiteral("Area updated: ") + areaName))
            return false;
    }
    *newAreaID = id;
    return true;
}

// Families that are not cancelled block the deletion, counted before anything is changed. The area
// and its streets are then deactivated in the same operation, so one commit covers both.
bool DeleteArea(int areaID, QString* message)
{
    if (!mdlVCWrite::Allowed(QStringLiteral("VCAREA_MANAGE"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("DeleteArea"), message);
    // No area chosen is refused with an empty text, unlike the other refusals, which give a
    // reason.
    if (areaID == 0)
        return op.Refuse({});
    const int families = OpenFamilies(op, "AreaID", areaID);
    if (families > 0)
        return op.Refuse(StillRegistered(QStringLiteral("area"), families));
    const QString now = db::NowText();
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Area SET IsActive = 0, UpdatedBy = ?, UpdatedDate = ? "
                                   "WHERE AreaID = ? AND TenantID = ? AND IsActive = 1"),
                    {gUserID, now, areaID, gTenantID}, kAreaGone);
    // Without this the streets would stay active under a deleted area and still appear where
    // streets of every area are offered. Plain Exec is used because an area may have no streets,
    // and changing no rows is then a normal outcome.
    op.Exec(QStringLiteral("UPDATE tbl_VC_Street SET IsActive = 0 WHERE AreaID = ? AND TenantID = ?"),
            {areaID, gTenantID});
    return op.Commit(kAreaTable, QStringLiteral("DELETE"), areaID, areaID, QStringLiteral("Area soft-deleted"));
}

// Works like SaveArea, with 0 for a new street, but a street's name has to be unique just within
// its area: "Main" may exist in areas 3 and 4, not twice in 3. The area lookup runs while the
// operation is still Ok, because a failed query also gives 0 and would otherwise be reported as a
// missing area.
bool SaveStreet(int streetID, int areaID, const QString& streetName, const QString& remarks, int* newStreetID,
                QString* message)
{
    if (!mdlVCWrite::Allowed(streetID == 0 ? QStringLiteral("VCSTREET_ADD") : QStringLiteral("VCSTREET_EDIT"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("SaveStreet"), message);
    if (streetName.trimmed().isEmpty())
        return op.Refuse(QStringLiteral("Street name is required."));
    if (areaID == 0)
        return op.Refuse(QStringLiteral("Please select an area."));
    // The area compared is the one being saved, so moving a street to another area checks the name
    // against the streets already there.
    const int taken = op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Street WHERE TenantID = ? AND AreaID = ? "
                                               "AND IsActive = 1 AND StreetName = ? AND StreetID <> ?"),
                                {gTenantID, areaID, streetName, streetID}, 0)
                          .toInt();
    if (taken > 0)
        return op.Refuse(QStringLiteral("A street with this name already exists in this area."));
    // The area must be the tenant's own, so no street hangs under a foreign area.
    if (op.Ok() && op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Area WHERE AreaID = ? AND TenantID = ?"),
                             {areaID, gTenantID}, 0)
                           .toInt()
                       == 0)
        return op.Refuse(kAreaGone);
    const QString now = db::NowText();
    int id = streetID;
    if (streetID == 0) {
        id = op.Insert(QStringLiteral("INSERT INTO tbl_VC_Street (TenantID, AreaID, StreetName, Remarks, IsActive, "
                                      "CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, 1, ?, ?)"),
                       {gTenantID, areaID, streetName, remarks, gUserID, now}, QStringLiteral("StreetID"));
        if (!op.Commit(kStreetTable, QStringLiteral("INSERT"), 0, id, QStringLiteral("Street created: ") + streetName))
            return false;
    } else {
        // AreaID is among the updated columns, so an edit can move the street to another area.
        op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Street SET AreaID = ?, StreetName = ?, Remarks = ?, UpdatedBy = ?, "
                                       "UpdatedDate = ? WHERE StreetID = ? AND TenantID = ? AND IsActive = 1"),
                        {areaID, streetName, remarks, gUserID, now, streetID, gTenantID}, kStreetGone);
        if (!op.Commit(kStreetTable, QStringLiteral("UPDATE"), streetID, streetID,
                       QStringLiteral("Street updated: ") + streetName))
            return false;
    }
    *newStreetID = id;
    return true;
}

// Same order as DeleteArea: permission, family count, then the flag. Families are matched by
// StreetID here, so others in the same area do not block it.
bool DeleteStreet(int streetID, QString* message)
{
    if (!mdlVCWrite::Allowed(QStringLiteral("VCSTREET_MANAGE"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("DeleteStreet"), message);
    if (streetID == 0)
        return op.Refuse({});
    const int families = OpenFamilies(op, "StreetID", streetID);
    if (families > 0)
        return op.Refuse(StillRegistered(QStringLiteral("street"), families));
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Street SET IsActive = 0, UpdatedBy = ?, UpdatedDate = ? "
                                   "WHERE StreetID = ? AND TenantID = ? AND IsActive = 1"),
                    {gUserID, db::NowText(), streetID, gTenantID}, kStreetGone);
    return op.Commit(kStreetTable, QStringLiteral("DELETE"), streetID, streetID, QStringLiteral("Street soft-deleted"));
}

bool ActiveAreas(mdlComboData::Items* items, QString* error)
{
    return mdlComboData::ReadItems({kAreaTable, QStringLiteral("AreaID"), QStringLiteral("AreaName"),
                                    {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1}}},
                                   items, error);
}

// Without an area the result depends on everyAreaForNone: false leaves the list empty and still
// returns true, so it is no error; true lists the active streets of the whole tenant.
bool ActiveStreets(int areaID, mdlComboData::Items* items, QString* error, bool everyAreaForNone)
{
    items->clear();
    if (areaID <= 0 && !everyAreaForNone)
        return true;
    QList<mdlComboData::Filter> filters{{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1}};
    // Added for a real area alone; a filter on AreaID 0 would otherwise take the place of "every
    // area".
    if (areaID > 0)
        filters.append({QStringLiteral("AreaID"), areaID});
    return mdlComboData::ReadItems({kStreetTable, QStringLiteral("StreetID"), QStringLiteral("StreetName"), filters}, items,
                                   error);
}

// Deleted areas still give their name, as IsActive is not tested. An empty result can mean no id,
// no such area in the tenant or a failed query, and the caller cannot tell these apart.
QString GetAreaName(int areaID)
{
    if (areaID == 0)
        return {};
    auto rs = gConn.Query(QStringLiteral("SELECT AreaName FROM tbl_VC_Area WHERE AreaID = ? AND TenantID = ?"),
                          {areaID, gTenantID});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("AreaName")) : QString();
}

// The SQL text and params grow together, and the values must be added in the order of their
// question marks. A search for " gar " is trimmed and binds the tenant, then the same pattern
// twice, for name and code. A blank search lists every active area.
bool LoadAreaList(const QString& search, QList<AreaRow>* rows, QString* error)
{
    rows->clear();
    QString sql = kAreaSelect + QStringLiteral(" AND a.IsActive = 1");
    QVariantList params{gTenantID};
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        // The doubled backslash is one in the SQL, where it names the escape character for LIKE;
        // it has to agree with the one db::ContainsPattern uses.
        sql += QStringLiteral(" AND (a.AreaName LIKE ? ESCAPE '\\' OR a.AreaCode LIKE ? ESCAPE '\\')");
        const QString pattern = db::ContainsPattern(text);
        params << pattern << pattern;
    }
    // The id settles the order of areas that share a name, so the list does not shuffle between
    // loads.
    sql += QStringLiteral(" ORDER BY a.AreaName, a.AreaID");
    return mdlVCUtils::ForEachRow(sql, params, error, [rows](const db::Recordset& rs) { rows->append(AreaOf(rs)); });
}

bool LoadStreetList(int areaID, const QString& search, QList<StreetRow>* rows, QString* error)
{
    rows->clear();
    // The join is a LEFT JOIN, so a street whose area is not found in the tenant has a NULL
    // a.AreaID; this condition drops it from the list, while LoadStreet can still read it.
    QString sql = kStreetSelect + QStringLiteral(" AND s.IsActive = 1 AND a.AreaID IS NOT NULL");
    QVariantList params{gTenantID};
    // The area's question mark comes before the search's, so its value has to be appended first.
    // An areaID of 0 or less leaves the condition out.
    if (areaID > 0) {
        sql += QStringLiteral(" AND s.AreaID = ?");
        params << areaID;
    }
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        sql += QStringLiteral(" AND s.StreetName LIKE ? ESCAPE '\\'");
        params << db::ContainsPattern(text);
    }
    sql += QStringLiteral(" ORDER BY a.AreaName, s.StreetName, s.StreetID");
    return mdlVCUtils::ForEachRow(sql, params, error, [rows](const db::Recordset& rs) { rows->append(StreetOf(rs)); });
}

// False means either a failed query or no such area in the tenant, and row is left untouched when
// nothing was read. Deleted areas load too, since IsActive is not tested.
bool LoadArea(int areaID, AreaRow* row, QString* error)
{
    bool found = false;
    const bool ok = mdlVCUtils::ForEachRow(kAreaSelect + QStringLiteral(" AND a.AreaID = ?"), {gTenantID, areaID}, error,
                         [&](const db::Recordset& rs) {
                             *row = AreaOf(rs);
                             found = true;
                         });
    return ok && found;
}

// The street counterpart of LoadArea, with the same two meanings of false. areaName may be empty
// here, because the join does not require the area to be found.
bool LoadStreet(int streetID, StreetRow* row, QString* error)
{
    bool found = false;
    const bool ok = mdlVCUtils::ForEachRow(kStreetSelect + QStringLiteral(" AND s.StreetID = ?"), {gTenantID, streetID}, error,
                         [&](const db::Recordset& rs) {
                             *row = StreetOf(rs);
                             found = true;
                         });
    return ok && found;
}

// Offers every active user of the tenant, with no test of role or permission.
bool ActiveOfficers(mdlComboData::Items* items, QString* error)
{
    return mdlComboData::ReadItems({QStringLiteral("tbl_User"), QStringLiteral("UserID"), QStringLiteral("FullName"),
                                    {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1}}},
                                   items, error);
}

// Inactive users are still resolved, so an area keeps showing its officer after that user has left
// the ActiveOfficers list. The result is empty when the user is not found or the query fails.
QString OfficerName(int userID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT FullName FROM tbl_User WHERE UserID = ? AND TenantID = ?"),
                          {userID, gTenantID});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("FullName")) : QString();
}

} // namespace mdlVCArea
