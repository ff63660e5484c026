/*
 * Writes and reads the asset rows of the current tenant. The three writers share one path: the
 * right is checked first, then an mdlVCWrite::Operation is opened, the SQL runs through it, and
 * Commit ends it with the audit text. A refusal or failure leaves that path with false. The
 * readers skip the Operation and query gConn directly. Disposal clears IsActive and keeps the row
 * for the lists, while deletion removes it.
 */
#include "mdlVCAsset.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "mdlVCWrite.h"
#include <algorithm>

namespace mdlVCAsset {

using mdlVCWrite::DateOrNull;
using mdlVCWrite::IdOrNull;

namespace {

// Passed to Commit for the audit row only; the SQL texts spell the table name out themselves, so a
// rename has to touch both.
const QString kTable = QStringLiteral("tbl_VC_MemberAsset");
// The refusal given to ExecExisting for an UPDATE or DELETE that finds no row with this id in the
// tenant.
const QString kGone = QStringLiteral("Asset not found.");

} // namespace

// Besides filling lists, this is the set SaveAsset checks against, so a code added here also
// becomes one that can be stored.
QStringList AssetCategories(bool includeAll)
{
    QStringList codes{QStringLiteral("VEHICLE"), QStringLiteral("PROPERTY"), QStringLiteral("EQUIPMENT"),
                      QStringLiteral("OTHER")};
    // "ALL" is a filter word and no category: SaveAsset asks for the list without it, so it can't
    // be stored.
    if (includeAll)
        codes.prepend(QStringLiteral("ALL"));
    return codes;
}

// Checks the input, settles which family the row belongs to, then updates or inserts. `newID` is
// written only after the commit, so on false the caller's value is unchanged.
bool SaveAsset(const Asset& asset, int* newID, QString* message)
{
    // Id 0 selects the right to add, another id the right to edit; the same test later selects
    // INSERT or UPDATE, and the two must agree.
    if (!mdlVCWrite::Allowed(asset.assetID == 0 ? QStringLiteral("VCASSET_ADD") : QStringLiteral("VCASSET_EDIT"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("SaveAsset"), message);
    // Either owner is enough, and 0 and negative ids both count as not given.
    if (asset.memberID <= 0 && asset.familyID <= 0)
        return op.Refuse(QStringLiteral("Pick a member or a family."));
    if (asset.assetName.trimmed().isEmpty())
        return op.Refuse(QStringLiteral("Asset name is required."));
    // Folded before the check, so "vehicle" passes and is stored as VEHICLE. The list filter
    // compares upper-case codes, so the column has to hold them that way.
    const QString category = asset.category.toUpper();
    if (!AssetCategories(false).contains(category))
        return op.Refuse(QStringLiteral("Invalid asset category."));
    // Negative ids become 0 here, so the later tests need to know only one value for "none".
    int familyID = asset.familyID > 0 ? asset.familyID : 0;
    if (asset.memberID > 0) {
        // The member must be the tenant's; with no family given it brings its own.
        const int memberFamily = op.Scalar(QStringLiteral("SELECT m.FamilyID FROM tbl_VC_Member m JOIN tbl_VC_Family f "
                                                          "ON f.FamilyID = m.FamilyID WHERE m.MemberID = ? AND f.TenantID = ?"),
                                           {asset.memberID, gTenantID}, 0)
                                     .toInt();
        // Zero means "not found" only while `op` is still Ok; otherwise a failed read would be
        // reported as a missing member.
        if (op.Ok() && memberFamily == 0)
            return op.Refuse(QStringLiteral("Member not found."));
        // With family 0 and a member of family 12, the row is stored under 12. A family that was
        // given is kept.
        if (familyID == 0)
            familyID = memberFamily;
    }
    // Run for a family taken from the member as well as for one that was given. It is skipped once
    // `op` has failed, so that the first error stays the one reported.
    if (op.Ok() && familyID > 0
        && op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                     {familyID, gTenantID}, 0)
                   .toInt()
               == 0)
        return op.Refuse(QStringLiteral("Family not found."));
    // The first nine placeholders of both statements, in this order. The last two land in
    // UpdatedBy and UpdatedDate for an edit, and in CreatedBy and CreatedDate for a new row, so a
    // column added to one statement must be added at the same place in the other.
    const QVariantList values{IdOrNull(asset.memberID), IdOrNull(familyID), category, asset.assetName,
                              QVariant::fromValue(asset.assetValue), DateOrNull(asset.acquiredDate), asset.notes, gUserID, db::NowText()};
    int id = asset.assetID;
    if (asset.assetID != 0) {
        // IsActive and the disposal columns are left out, so editing a disposed asset does not
        // bring it back.
        op.ExecExisting(QStringLiteral("UPDATE tbl_VC_MemberAsset SET MemberID = ?, FamilyID = ?, AssetCategory = ?, "
                                       "AssetName = ?, AssetValue = ?, AcquiredDate = ?, Notes = ?, UpdatedBy = ?, "
                                       "UpdatedDate = ? WHERE AssetID = ? AND TenantID = ?"),
                        values + QVariantList{asset.assetID, gTenantID}, kGone);
        if (!op.Commit(kTable, QStringLiteral("UPDATE"), id, id, QStringLiteral("Asset updated | ") + asset.assetName))
            return false;
    } else {
        // Ten values are bound: the shared nine and the tenant. IsActive is the literal 1, so a
        // new asset starts as held.
        id = op.Insert(QStringLiteral("INSERT INTO tbl_VC_MemberAsset (MemberID, FamilyID, AssetCategory, AssetName, "
                                      "AssetValue, AcquiredDate, Notes, CreatedBy, CreatedDate, TenantID, IsActive) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                       values + QVariantList{gTenantID}, QStringLiteral("AssetID"));
        // The three texts go into one arg call, which fills all places in a single pass; an asset
        // name that contains "%2" is therefore left as typed.
        const QString description = QStringLiteral("Asset added | %1 | %2 | Value: %3")
                                        .arg(asset.assetName, asset.category, asset.assetValue.Format());
        if (!op.Commit(kTable, QStringLiteral("INSERT"), 0, id, description))
            return false;
    }
    *newID = id;
    return true;
}

// Needs the edit right, not the delete right, since the row stays and can still be read and
// listed.
bool DisposeAsset(int assetID, const QString& reason, QString* message)
{
    if (!mdlVCWrite::Allowed(QStringLiteral("VCASSET_EDIT"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("DisposeAsset"), message);
    // Id 0 stands for an asset not saved yet, so it is refused before any SQL runs.
    if (assetID == 0)
        return op.Refuse({});
    // Taken once, so DisposedDate and UpdatedDate hold the same moment.
    const QString now = db::NowText();
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_MemberAsset SET IsActive = 0, DisposedDate = ?, DisposedReason = ?, "
                                   "UpdatedBy = ?, UpdatedDate = ? WHERE AssetID = ? AND TenantID = ?"),
                    {now, reason, gUserID, now, assetID, gTenantID}, kGone);
    return op.Commit(kTable, QStringLiteral("DISPOSE"), assetID, assetID, QStringLiteral("Disposed | ") + reason);
}

bool DeleteAsset(int assetID, QString* message)
{
    if (!mdlVCWrite::Allowed(QStringLiteral("VCASSET_DELETE"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("DeleteAsset"), message);
    if (assetID == 0)
        return op.Refuse({});
    // Read before the DELETE, because the audit text needs the name and the row is gone
    // afterwards.
    const QString name = op.Scalar(QStringLiteral("SELECT AssetName FROM tbl_VC_MemberAsset WHERE AssetID = ? AND TenantID = ?"),
                                   {assetID, gTenantID}, QString())
                             .toString();
    op.ExecExisting(QStringLiteral("DELETE FROM tbl_VC_MemberAsset WHERE AssetID = ? AND TenantID = ?"), {assetID, gTenantID},
                    kGone);
    return op.Commit(kTable, QStringLiteral("DELETE"), assetID, assetID, QStringLiteral("Hard deleted | ") + name);
}

// Disposed assets are found too, as the query doesn't test IsActive.
bool ReadAsset(int assetID, StoredAsset* stored, QString* error)
{
    // Cleared first, so that after a false result an empty text means "no such asset" and a filled
    // one a failed query.
    error->clear();
    // The outer joins keep an asset that has no member or no family. The member's tenant is
    // checked through its family, and a member that fails the check only leaves the name out.
    auto rs = gConn.Query(QStringLiteral("SELECT a.MemberID, a.FamilyID, a.AssetCategory, a.AssetName, a.AssetValue, "
                                         "a.AcquiredDate, a.Notes, f.TokenNo, f.FamilyName, m.FullName "
                                         "FROM tbl_VC_MemberAsset a "
                                         "LEFT JOIN tbl_VC_Family f ON f.FamilyID = a.FamilyID AND f.TenantID = a.TenantID "
                                         "LEFT JOIN tbl_VC_Member m ON m.MemberID = a.MemberID AND m.FamilyID IN "
                                         "(SELECT t.FamilyID FROM tbl_VC_Family t WHERE t.TenantID = a.TenantID) "
                                         "WHERE a.AssetID = ? AND a.TenantID = ?"),
                          {assetID, gTenantID}, error);
    if (!rs || rs->Eof())
        return false;
    stored->asset = {.assetID = assetID,
                     .memberID = rs->Int(QStringLiteral("MemberID")),
                     .familyID = rs->Int(QStringLiteral("FamilyID")),
                     .category = rs->Text(QStringLiteral("AssetCategory")),
                     .assetName = rs->Text(QStringLiteral("AssetName")),
                     .assetValue = rs->Money(QStringLiteral("AssetValue")),
                     .acquiredDate = rs->Date(QStringLiteral("AcquiredDate")),
                     .notes = rs->Text(QStringLiteral("Notes"))};
    stored->familyText = rs->Text(QStringLiteral("TokenNo")) + QStringLiteral(" - ") + rs->Text(QStringLiteral("FamilyName"));
    stored->memberName = rs->Text(QStringLiteral("FullName"));
    return true;
}

// A family without active members gives true and an empty list; false means the query failed.
bool LoadMemberChoices(int familyID, mdlComboData::Items* items)
{
    items->clear();
    // COALESCE sorts an unset IsHead with the members who are not head, and MemberID fixes the
    // order of equal names.
    auto rs = gConn.Query(QStringLiteral("SELECT m.MemberID, m.FullName, m.IsHead FROM tbl_VC_Member m JOIN tbl_VC_Family f "
                                         "ON f.FamilyID = m.FamilyID WHERE m.FamilyID = ? AND f.TenantID = ? AND m.IsActive = 1 "
                                         "ORDER BY COALESCE(m.IsHead, 0) DESC, m.FullName, m.MemberID"),
                          {familyID, gTenantID});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        items->append({rs->Int(QStringLiteral("MemberID")),
                       rs->Text(QStringLiteral("FullName"))
                           + (rs->Int(QStringLiteral("IsHead")) != 0 ? QStringLiteral("  (Head)") : QString())});
    return true;
}

// Conditions are appended to the SQL one by one. The placeholders are positional, so each value
// must be added to `params` in the same order as its condition.
bool LoadAssetsGlobal(const QString& category, const QString& nameFilter, bool includeDisposed, int rowLimit,
                      QList<AssetListRow>* rows, QString* error)
{
    rows->clear();
    QString sql = QStringLiteral(
        "SELECT a.AssetID, a.AssetCategory, a.AssetName, a.AssetValue, a.AcquiredDate, a.IsActive, f.TokenNo, "
        "f.FamilyName, m.FullName FROM tbl_VC_MemberAsset a "
        "LEFT JOIN tbl_VC_Family f ON f.FamilyID = a.FamilyID AND f.TenantID = a.TenantID "
        "LEFT JOIN tbl_VC_Member m ON m.MemberID = a.MemberID WHERE a.TenantID = ?");
    QVariantList params{gTenantID};
    const QString code = category.toUpper();
    if (!code.isEmpty() && code != QLatin1String("ALL")) {
        sql += QStringLiteral(" AND a.AssetCategory = ?");
        params << code;
    }
    if (!nameFilter.trimmed().isEmpty()) {
        // The doubled backslash is C++ escaping: SQL receives a single one as the LIKE escape
        // character, which the pattern bound below relies on.
        sql += QStringLiteral(" AND a.AssetName LIKE ? ESCAPE '\\'");
        params << db::ContainsPattern(nameFilter.trimmed());
    }
    if (!includeDisposed)
        sql += QStringLiteral(" AND a.IsActive = 1");
    // The limit counts over the whole sorted list, not per category: with a limit of 100 and 120
    // EQUIPMENT rows, no VEHICLE row is returned. A negative limit becomes 0 and gives no rows.
    sql += QStringLiteral(" ORDER BY a.AssetCategory, a.CreatedDate DESC, a.AssetID DESC LIMIT %1").arg(std::max(rowLimit, 0));
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.assetID = rs->Int(QStringLiteral("AssetID")),
                      .category = rs->Text(QStringLiteral("AssetCategory")),
                      .assetName = rs->Text(QStringLiteral("AssetName")),
                      .familyText = rs->Text(QStringLiteral("TokenNo")) + u' ' + rs->Text(QStringLiteral("FamilyName")),
                      .memberName = rs->Text(QStringLiteral("FullName")),
                      .assetValue = rs->Money(QStringLiteral("AssetValue")),
                      .acquiredDate = rs->Date(QStringLiteral("AcquiredDate")),
                      .isActive = rs->Int(QStringLiteral("IsActive")) != 0});
    return true;
}

} // namespace mdlVCAsset
