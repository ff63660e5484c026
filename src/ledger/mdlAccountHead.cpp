/*
 * Reads and changes the tbl_AccountHead rows of the tenant in gTenantID over the shared connection
 * gConn. A save passes the duplicate-name test, the permission check and Refusal in turn, and the
 * first that fails ends it; only then does Write hand the statement to mdlAuditedWrite, which
 * pairs it with an audit row. A deletion reads the head's system flag and its uses in one query
 * before it asks the user. The statements bind the tenant, so an id that belongs to another tenant
 * finds no row.
 */
#include "ledger/mdlAccountHead.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"
#include "ledger/mdlAuditedWrite.h"
#include "services/mdlPermission.h"

namespace mdlAccountHead {

namespace {

const QString kTable = QStringLiteral("tbl_AccountHead");

void ShowError(const QString& operation, const QString& error)
{
    MsgBox(operation + QStringLiteral(" Error: ") + error);
}

// Empty when the head may be written, else the refusal.
QString Refusal(const AccountHead& h, QString* error)
{
    if (h.openingType != QLatin1String("DR") && h.openingType != QLatin1String("CR"))
        return QStringLiteral("Select Opening Type");
    // The tenant is part of the lookup, so a group that exists only under another tenant is
    // refused like a group that was never chosen.
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_AccountGroup WHERE AccountGroupID = ? AND TenantID = ?"),
                          {h.groupId, gTenantID}, error);
    // A failed read also comes back as refusal text, already prefixed, because the caller shows
    // any non-empty result as it stands. `error` is dereferenced here, so it must not be null.
    if (!rs)
        return QStringLiteral("SaveAccountHead Error: ") + *error;
    return rs->Eof() ? QStringLiteral("Select Account Group") : QString();
}

// The id decides the statement: 0 inserts, anything else updates that row. Only the insert sets
// BranchID, so an edit made from another branch leaves the head's branch as it was.
bool Write(const AccountHead& h, QString* error)
{
    // These six values fill the first six placeholders of both statements, so their order must
    // match both column lists. The update then appends id and tenant, the insert tenant and
    // branch.
    const QVariantList values{h.groupId, h.name, QVariant::fromValue(h.openingBalance), h.openingType,
                              h.isSystem ? 1 : 0, h.isActive ? 1 : 0};
    if (h.id != 0)
        return mdlAuditedWrite::Write(
            QStringLiteral("UPDATE tbl_AccountHead SET AccountGroupID = ?, AccountName = ?, OpeningBalance = ?, "
                           "OpeningType = ?, IsSystem = ?, IsActive = ? WHERE AccountHeadID = ? AND TenantID = ?"),
            values + QVariantList{h.id, gTenantID},
            {kTable, QStringLiteral("UPDATE"), h.id, h.id, QStringLiteral("Account Head updated | By: ") + gUsername},
            error);
    // The new id is not known when this audit record is built, so both of its references stay 0.
    return mdlAuditedWrite::Write(
        QStringLiteral("INSERT INTO tbl_AccountHead (AccountGroupID, AccountName, OpeningBalance, OpeningType, "
                       "IsSystem, IsActive, TenantID, BranchID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        values + QVariantList{gTenantID, gBranchID},
        {kTable, QStringLiteral("INSERT"), 0, 0, QStringLiteral("Account Head saved | By: ") + gUsername}, error);
}

} // namespace

// `excludeId` keeps a head that is saved under its unchanged name from clashing with itself. Since
// a failed query counts as a match, a caller that passes no `error` still stops, but cannot tell
// the two cases apart.
bool AccountHeadExists(const QString& name, int excludeId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ? "
                                         "AND AccountHeadID <> ? LIMIT 1"),
                          {gTenantID, name, excludeId}, error);
    return !rs || !rs->Eof();
}

bool SaveAccountHead(const AccountHead& head)
{
    QString error;
    // The error text separates the two meanings of true: empty is a real duplicate, filled is a
    // lookup that failed.
    if (AccountHeadExists(head.name, head.id, &error)) {
        if (error.isEmpty())
            MsgBox(QStringLiteral("Account already exists"));
        else
            ShowError(QStringLiteral("SaveAccountHead"), error);
        return false;
    }
    const bool isNew = head.id == 0;
    if (!mdlPermission::CheckAction(isNew ? QStringLiteral("ACCOUNTHEAD_ADD") : QStringLiteral("ACCOUNTHEAD_EDIT")))
        return false;
    if (const QString refusal = Refusal(head, &error); !refusal.isEmpty()) {
        MsgBox(refusal);
        return false;
    }
    if (!Write(head, &error)) {
        ShowError(QStringLiteral("SaveAccountHead"), error);
        return false;
    }
    MsgBox(isNew ? QStringLiteral("Saved Successfully") : QStringLiteral("Updated Successfully"));
    return true;
}

QList<HeadRow> LoadAccountHeads(const QString& search, const QString& statusFilter)
{
    // Placeholders are bound by position, so conditions and parameters must be added in the same
    // order; the tenant comes first in both lists.
    mdlListQuery::Conditions c;
    c.where << QStringLiteral("h.TenantID = ?");
    c.params << gTenantID;
    c.AddSearch({QStringLiteral("h.AccountName")}, search);
    c.AddStatus(QStringLiteral("h.IsActive"), statusFilter);
    QString error;
    // The group's tenant is tested in the join, not in the WHERE clause, so a head without a
    // matching group is still listed, with a NULL GroupName. The id as second sort key keeps heads
    // of equal name in a stable order.
    auto rs = gConn.Query(QStringLiteral("SELECT h.AccountHeadID, h.AccountName, g.GroupName, h.OpeningBalance, "
                                         "h.OpeningType, h.IsSystem, h.IsActive FROM tbl_AccountHead h "
                                         "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                                         "AND g.TenantID = h.TenantID")
                              + c.Sql() + QStringLiteral(" ORDER BY h.AccountName, h.AccountHeadID"),
                          c.params, &error);
    QList<HeadRow> rows;
    if (!rs) {
        ShowError(QStringLiteral("LoadAccountHeads"), error);
        return rows;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("AccountHeadID")), rs->Text(QStringLiteral("AccountName")),
                     rs->Text(QStringLiteral("GroupName")), rs->Money(QStringLiteral("OpeningBalance")),
                     rs->Text(QStringLiteral("OpeningType")), rs->Bool(QStringLiteral("IsSystem")),
                     rs->Bool(QStringLiteral("IsActive"))});
    return rows;
}

// An unknown id gives nullopt silently, while a failed query gives it after a message; the return
// value alone does not tell them apart.
std::optional<AccountHead> LoadAccountHeadByID(int id)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT AccountName, AccountGroupID, OpeningBalance, OpeningType, IsSystem, "
                                         "IsActive FROM tbl_AccountHead WHERE AccountHeadID = ? AND TenantID = ?"),
                          {id, gTenantID}, &error);
    if (!rs) {
        ShowError(QStringLiteral("LoadAccountHeadByID"), error);
        return std::nullopt;
    }
    if (rs->Eof())
        return std::nullopt;
    return AccountHead{id,
                       rs->Text(QStringLiteral("AccountName")),
                       rs->Int(QStringLiteral("AccountGroupID")),
                       rs->Money(QStringLiteral("OpeningBalance")),
                       rs->Text(QStringLiteral("OpeningType")),
                       rs->Bool(QStringLiteral("IsSystem")),
                       rs->Bool(QStringLiteral("IsActive"))};
}

bool DeleteAccountHead(int id)
{
    if (!mdlPermission::CheckAction(QStringLiteral("ACCOUNTHEAD_DELETE")))
        return false;
    QString error;
    // Uses adds up three counts taken within the head's tenant: 3 ledger rows, no party and 1
    // payment method give 4, and anything above 0 blocks the deletion.
    auto rs = gConn.Query(
        QStringLiteral("SELECT h.IsSystem, "
                       "(SELECT COUNT(*) FROM tbl_Ledger l WHERE l.AccountHeadID = h.AccountHeadID "
                       "AND l.TenantID = h.TenantID) "
                       "+ (SELECT COUNT(*) FROM tbl_Party p WHERE p.AccountHeadID = h.AccountHeadID "
                       "AND p.TenantID = h.TenantID) "
                       "+ (SELECT COUNT(*) FROM tbl_PaymentMethod m WHERE m.AccountHeadID = h.AccountHeadID "
                       "AND m.TenantID = h.TenantID) AS Uses "
                       "FROM tbl_AccountHead h WHERE h.AccountHeadID = ? AND h.TenantID = ?"),
        {id, gTenantID}, &error);
    if (!rs) {
        ShowError(QStringLiteral("DeleteAccountHead"), error);
        return false;
    }
    if (rs->Eof()) {
        MsgBox(QStringLiteral("Select Account Head"));
        return false;
    }
    // Tested before the uses, so a system head that is also in use gets the system message.
    if (rs->Bool(QStringLiteral("IsSystem"))) {
        MsgBox(QStringLiteral("System Account cannot be deleted"));
        return false;
    }
    // Ledger rows, parties and payment methods would be left pointing at nothing.
    if (rs->Int(QStringLiteral("Uses")) > 0) {
        MsgBox(QStringLiteral("Account is in use and cannot be deleted"));
        return false;
    }
    // The question comes after the refusals, so the user is asked only about a head that passed
    // them.
    if (MsgBox(QStringLiteral("Delete Account?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_AccountHead WHERE AccountHeadID = ? AND TenantID = ?"),
                       {id, gTenantID}, &error)) {
        ShowError(QStringLiteral("DeleteAccountHead"), error);
        return false;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    return true;
}

} // namespace mdlAccountHead
