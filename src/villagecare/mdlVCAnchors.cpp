/*
 * Finds or creates the account group, head and party rows of one tenant, in lookup-then-insert
 * steps that share the caller's Operation. EnsureHead goes first, drawing on EnsureGroup, FreeCode
 * and InsertHead, because EnsureParty needs the head id it returns. Nothing here commits, so the
 * rows depend on the caller finishing the operation. LockTenant belongs before these steps, since
 * two sessions could otherwise both find nothing and both insert.
 */
#include "mdlVCAnchors.h"
#include "core/base/Session.h"
#include <QSet>

namespace mdlVCAnchors {

bool LockTenant(mdlVCWrite::Operation& op)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return true;
    return op.Query(QStringLiteral("SELECT TenantID FROM tbl_Tenant WHERE TenantID = ? FOR UPDATE"), {gTenantID})
        .has_value();
}

int EnsureGroup(mdlVCWrite::Operation& op, const QString& groupType, const QString& groupName)
{
    const int group = op.Scalar(QStringLiteral("SELECT MIN(AccountGroupID) FROM tbl_AccountGroup "
                                               "WHERE TenantID = ? AND GroupType = ?"),
                                {gTenantID, groupType}, 0)
                          .toInt();
    // MIN over no rows is NULL and reads as 0, the same as a failed query; the Ok test keeps a
    // failed read from being taken for a missing group.
    if (group > 0 || !op.Ok())
        return group;
    return op.Insert(QStringLiteral("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsSystem, IsActive) "
                                    "VALUES (?, ?, ?, 1, 1)"),
                     {gTenantID, groupName, groupType}, QStringLiteral("AccountGroupID"));
}

int InsertHead(mdlVCWrite::Operation& op, int groupId, const QString& name, const QString& code,
               const QString& openingType)
{
    return op.Insert(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, AccountCode, "
                                    "OpeningBalance, OpeningType, IsSystem, IsActive) VALUES (?, ?, ?, ?, 0, ?, 1, 1)"),
                     {gTenantID, groupId, name, code, openingType}, QStringLiteral("AccountHeadID"));
}

int InsertParty(mdlVCWrite::Operation& op, const QString& name, int headId)
{
    return op.Insert(
        QStringLiteral("INSERT INTO tbl_Party (TenantID, BranchID, PartyName, Phone, Email, Address, NIC, PassportNo, "
                       "IsCustomer, IsAgent, IsSupplier, IsStaff, CommissionPercent, CreditLimit, OpeningBalance, "
                       "OpeningType, AccountHeadID, Notes, IsActive) "
                       "VALUES (?, ?, ?, '', '', '', '', '', 0, 0, 0, 0, 0, 0, 0, 'DR', ?, "
                       "'Auto-created by VillageCare module', 1)"),
        {gTenantID, gBranchID, name, headId}, QStringLiteral("PartyID"));
}

bool LinkParty(mdlVCWrite::Operation& op, int partyId, int headId)
{
    // NULL <> ? is not true in SQL, so a party without an account needs the IS NULL test to be
    // linked. headId is bound twice, for the new value and the comparison.
    return op.Exec(QStringLiteral("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ? AND TenantID = ? "
                                  "AND (AccountHeadID IS NULL OR AccountHeadID <> ?)"),
                   {headId, partyId, gTenantID, headId});
}

QString FreeCode(mdlVCWrite::Operation& op, int first)
{
    // Codes of inactive heads count as taken too, as the query has no IsActive condition. With
    // first 5100 and heads holding "5100" and " 5101 ", trimming makes both match and the result
    // is "5102".
    QSet<QString> taken;
    if (auto rs = op.Query(QStringLiteral("SELECT AccountCode FROM tbl_AccountHead WHERE TenantID = ? "
                                          "AND AccountCode IS NOT NULL"),
                           {gTenantID}))
        for (; !rs->Eof(); rs->MoveNext())
            taken.insert(rs->Text(QStringLiteral("AccountCode")).trimmed());
    int code = first;
    while (taken.contains(QString::number(code)))
        ++code;
    return QString::number(code);
}

int EnsureHead(mdlVCWrite::Operation& op, const HeadSpec& head)
{
    const int found = op.Scalar(QStringLiteral("SELECT MIN(AccountHeadID) FROM tbl_AccountHead "
                                               "WHERE TenantID = ? AND AccountName = ?"),
                                {gTenantID, head.name}, 0)
                          .toInt();
    // A head found by name is returned as it is; its group, code and opening type are not compared
    // with the spec.
    if (found > 0 || !op.Ok())
        return found;
    const int group = EnsureGroup(op, head.groupType, head.groupName);
    return InsertHead(op, group, head.name, FreeCode(op, head.firstCode), head.openingType);
}

int EnsureParty(mdlVCWrite::Operation& op, const QString& name, int headId)
{
    const int party = op.Scalar(QStringLiteral("SELECT MIN(PartyID) FROM tbl_Party WHERE TenantID = ? AND PartyName = ?"),
                                {gTenantID, name}, 0)
                          .toInt();
    // An existing party counts as success once its link holds; a failed update turns the result
    // into 0.
    if (party > 0)
        return LinkParty(op, party, headId) ? party : 0;
    if (!op.Ok())
        return 0;
    return InsertParty(op, name, headId);
}

} // namespace mdlVCAnchors
