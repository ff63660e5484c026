/*
 * Reads, checks and writes the tenant's account groups, which form a tree through ParentGroupID,
 * and imports the default chart. A save goes through a fixed order: duplicate name, right, parent
 * chain, then the audited write. A delete asks for the right, looks for heads and sub-groups, and
 * only then asks the user. The group queries are bound to gTenantID, so another tenant's group
 * counts as not found. Load, save and delete report database errors in a message box themselves,
 * while AccountGroupExists and ImportDefaultChart hand the error text to the caller.
 */
#include "ledger/mdlAccountGroup.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"
#include "schema/mdlSeedChartOfAccounts.h"
#include "ledger/mdlAuditedWrite.h"
#include "services/mdlPermission.h"
#include <QSet>

namespace mdlAccountGroup {

namespace {

const QString kTable = QStringLiteral("tbl_AccountGroup");

// The statements classify groups by GroupType; a group made here gets the nature of
// its main type so that it is never left out of them.
QString NatureOf(const QString& mainType)
{
    // Only CAPITAL is renamed, to EQUITY; the other main types are their own nature, so ASSET
    // stays ASSET.
    return mainType == QLatin1String("CAPITAL") ? QStringLiteral("EQUITY") : mainType;
}

void ShowError(const QString& operation, const QString& error)
{
    MsgBox(operation + QStringLiteral(" Error: ") + error);
}

// True when the parent is a group of the tenant whose chain of parents never reaches
// the group itself. Fills `message` with the refusal otherwise.
bool ParentFits(int groupId, int parentId, QString* message)
{
    // Walks up one parent per query until it reaches 0, the mark for no parent. Example: group 5
    // lies under 3, and 3 under 1. Placing 1 under 5 walks 5, 3, 1 and is refused at 1. `seen`
    // ends the walk when the stored chain already loops without touching this group, which would
    // otherwise never finish. A new group has the id 0, which the loop never compares, so it can
    // only fail on a missing parent, a looped chain or a failed query.
    QSet<int> seen;
    for (int current = parentId; current != 0;) {
        if (current == groupId || seen.contains(current)) {
            *message = QStringLiteral("A group cannot be placed under itself or one of its sub-groups");
            return false;
        }
        seen.insert(current);
        QString error;
        auto rs = gConn.Query(QStringLiteral("SELECT ParentGroupID FROM tbl_AccountGroup WHERE AccountGroupID = ? "
                                             "AND TenantID = ?"),
                              {current, gTenantID}, &error);
        if (!rs) {
            *message = QStringLiteral("SaveAccountGroup Error: ") + error;
            return false;
        }
        if (rs->Eof()) {
            *message = QStringLiteral("Parent group not found");
            return false;
        }
        // A top group's empty parent has to read as 0 here, since that is what ends the loop.
        current = rs->Int(QStringLiteral("ParentGroupID"));
    }
    return true;
}

QVariant ParentValue(int parentId)
{
    // The invalid QVariant stands for SQL NULL, so a top group is stored without a parent and not
    // as a child of a group 0.
    return parentId == 0 ? QVariant() : QVariant(parentId);
}

bool Write(const AccountGroup& g, QString* error)
{
    // These six values match the first six placeholders of both statements below, and each
    // statement appends its own ids after them. A new column must therefore go into this list and
    // into both statements at the same position.
    const QVariantList values{g.name, g.mainType, ParentValue(g.parentId), g.isSystem ? 1 : 0, g.isActive ? 1 : 0,
                              NatureOf(g.mainType)};
    // A GroupType already stored is kept: NULLIF turns an empty text into NULL, and COALESCE then
    // takes the nature given here. So 'EQUITY' stays 'EQUITY', while '' or NULL is filled in.
    if (g.id != 0)
        return mdlAuditedWrite::Write(
            QStringLiteral("UPDATE tbl_AccountGroup SET GroupName = ?, MainType = ?, ParentGroupID = ?, IsSystem = ?, "
                           "IsActive = ?, GroupType = COALESCE(NULLIF(GroupType, ''), ?) "
                           "WHERE AccountGroupID = ? AND TenantID = ?"),
            values + QVariantList{g.id, gTenantID},
            {kTable, QStringLiteral("UPDATE"), g.id, g.id, QStringLiteral("Account Group updated | By: ") + gUsername},
            error);
    // The update passes the group's id where this passes 0, as a new row has no id before the
    // insert.
    return mdlAuditedWrite::Write(
        QStringLiteral("INSERT INTO tbl_AccountGroup (GroupName, MainType, ParentGroupID, IsSystem, IsActive, "
                       "GroupType, TenantID, BranchID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        values + QVariantList{gTenantID, gBranchID},
        {kTable, QStringLiteral("INSERT"), 0, 0, QStringLiteral("Account Group saved | By: ") + gUsername}, error);
}

} // namespace

QStringList MainTypes()
{
    // NatureOf compares against CAPITAL by its text, so a change of that name has to be made in
    // both places.
    return {QStringLiteral("ASSET"), QStringLiteral("LIABILITY"), QStringLiteral("INCOME"), QStringLiteral("EXPENSE"),
            QStringLiteral("CAPITAL")};
}

bool AccountGroupExists(const QString& name, int excludeId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_AccountGroup WHERE TenantID = ? AND GroupName = ? "
                                         "AND AccountGroupID <> ? LIMIT 1"),
                          {gTenantID, name, excludeId}, error);
    // A failed query also answers true, so that a save stops when the check could not be made; the
    // caller tells the cases apart by whether `error` was filled. excludeId leaves out the group
    // being saved, which may keep its own name.
    return !rs || !rs->Eof();
}

bool SaveAccountGroup(const AccountGroup& group)
{
    QString error;
    if (AccountGroupExists(group.name, group.id, &error)) {
        if (error.isEmpty())
            MsgBox(QStringLiteral("Account Group already exists"));
        else
            ShowError(QStringLiteral("SaveAccountGroup"), error);
        return false;
    }
    const bool isNew = group.id == 0;
    if (!mdlPermission::CheckAction(isNew ? QStringLiteral("ACCOUNTGROUP_ADD") : QStringLiteral("ACCOUNTGROUP_EDIT")))
        return false;
    QString refusal;
    // The refusal is a complete message, with its own prefix when the query failed, so it is shown
    // as it stands and not through ShowError.
    if (!ParentFits(group.id, group.parentId, &refusal)) {
        MsgBox(refusal);
        return false;
    }
    if (!Write(group, &error)) {
        ShowError(QStringLiteral("SaveAccountGroup"), error);
        return false;
    }
    MsgBox(isNew ? QStringLiteral("Saved Successfully") : QStringLiteral("Updated Successfully"));
    return true;
}

QList<GroupRow> LoadAccountGroups(const QString& search, const QString& statusFilter)
{
    // The SQL in front of c.Sql() holds no placeholder, so c.params has to match the conditions
    // alone, in the order they are added. A placeholder put into the select or the join would
    // shift every value.
    mdlListQuery::Conditions c;
    c.where << QStringLiteral("g.TenantID = ?");
    c.params << gTenantID;
    c.AddSearch({QStringLiteral("g.GroupName")}, search);
    c.AddStatus(QStringLiteral("g.IsActive"), statusFilter);
    QString error;
    // The left join keeps groups without a parent in the list. The parent's tenant is compared in
    // the ON part, because the same test in the WHERE part would drop those groups. The id in the
    // ORDER BY gives equal names a fixed order.
    auto rs = gConn.Query(QStringLiteral("SELECT g.AccountGroupID, g.GroupName, g.MainType, g.IsSystem, g.IsActive, "
                                         "p.GroupName AS ParentName FROM tbl_AccountGroup g "
                                         "LEFT JOIN tbl_AccountGroup p ON p.AccountGroupID = g.ParentGroupID "
                                         "AND p.TenantID = g.TenantID")
                              + c.Sql() + QStringLiteral(" ORDER BY g.GroupName, g.AccountGroupID"),
                          c.params, &error);
    QList<GroupRow> rows;
    // After a failed query the caller gets an empty list, the same as when no group matches; only
    // the message tells the two apart.
    if (!rs) {
        ShowError(QStringLiteral("LoadAccountGroups"), error);
        return rows;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("AccountGroupID")), rs->Text(QStringLiteral("GroupName")),
                     rs->Text(QStringLiteral("MainType")), rs->Text(QStringLiteral("ParentName")),
                     rs->Bool(QStringLiteral("IsSystem")), rs->Bool(QStringLiteral("IsActive"))});
    return rows;
}

std::optional<AccountGroup> LoadAccountGroupByID(int id)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT GroupName, MainType, ParentGroupID, IsSystem, IsActive "
                                         "FROM tbl_AccountGroup WHERE AccountGroupID = ? AND TenantID = ?"),
                          {id, gTenantID}, &error);
    if (!rs) {
        ShowError(QStringLiteral("LoadAccountGroupByID"), error);
        return std::nullopt;
    }
    // Ends like a failed query for the caller, but without a message: a missing group is not
    // treated as an error here.
    if (rs->Eof())
        return std::nullopt;
    return AccountGroup{id,
                        rs->Text(QStringLiteral("GroupName")),
                        rs->Text(QStringLiteral("MainType")),
                        rs->Int(QStringLiteral("ParentGroupID")),
                        rs->Bool(QStringLiteral("IsSystem")),
                        rs->Bool(QStringLiteral("IsActive"))};
}

bool DeleteAccountGroup(int id)
{
    if (!mdlPermission::CheckAction(QStringLiteral("ACCOUNTGROUP_DELETE")))
        return false;
    QString error;
    // One query brings the system mark and both counts. A group that is its own parent is left out
    // of Children, so a row that points only at itself counts 0 and is not held back by it.
    auto rs = gConn.Query(
        QStringLiteral("SELECT g.IsSystem, "
                       "(SELECT COUNT(*) FROM tbl_AccountHead h WHERE h.AccountGroupID = g.AccountGroupID "
                       "AND h.TenantID = g.TenantID) AS Heads, "
                       "(SELECT COUNT(*) FROM tbl_AccountGroup c WHERE c.ParentGroupID = g.AccountGroupID "
                       "AND c.TenantID = g.TenantID AND c.AccountGroupID <> g.AccountGroupID) AS Children "
                       "FROM tbl_AccountGroup g WHERE g.AccountGroupID = ? AND g.TenantID = ?"),
        {id, gTenantID}, &error);
    if (!rs) {
        ShowError(QStringLiteral("DeleteAccountGroup"), error);
        return false;
    }
    if (rs->Eof()) {
        MsgBox(QStringLiteral("Select Account Group"));
        return false;
    }
    if (rs->Bool(QStringLiteral("IsSystem"))) {
        MsgBox(QStringLiteral("System Group cannot be deleted"));
        return false;
    }
    // Heads and sub-groups would be left pointing at nothing and drop out of the statements.
    if (rs->Int(QStringLiteral("Heads")) > 0 || rs->Int(QStringLiteral("Children")) > 0) {
        MsgBox(QStringLiteral("Account Group is in use and cannot be deleted"));
        return false;
    }
    // Asked after the checks above, so the user does not confirm a delete that they would refuse.
    if (MsgBox(QStringLiteral("Delete Account Group?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_AccountGroup WHERE AccountGroupID = ? AND TenantID = ?"),
                       {id, gTenantID}, &error)) {
        ShowError(QStringLiteral("DeleteAccountGroup"), error);
        return false;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    return true;
}

bool ImportDefaultChart(QString* error)
{
    // The chart's groups and heads together: both screens' add rights.
    if (!mdlPermission::CheckAction(QStringLiteral("ACCOUNTGROUP_ADD"), error)
        || !mdlPermission::CheckAction(QStringLiteral("ACCOUNTHEAD_ADD"), error))
        return false;
    // The seeder answers with a bool alone, so the reason for a failure is taken from the
    // connection. `error` must not be null, as it is written to here.
    if (mdlSeedChartOfAccounts::SeedChartOfAccounts(gTenantID))
        return true;
    *error = gConn.LastError();
    return false;
}

mdlComboData::Source AllGroups()
{
    return {kTable,
            QStringLiteral("AccountGroupID"),
            QStringLiteral("GroupName"),
            {{QStringLiteral("TenantID"), gTenantID}}};
}

mdlComboData::Source ActiveGroups()
{
    // Starts from AllGroups so that the tenant filter stays in place, and narrows the choice to
    // active groups.
    mdlComboData::Source source = AllGroups();
    source.filters.append({QStringLiteral("IsActive"), 1});
    return source;
}

} // namespace mdlAccountGroup
