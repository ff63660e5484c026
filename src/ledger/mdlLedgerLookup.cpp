/*
 * Answers small questions about the current tenant's account heads, parties and openings, and
 * makes an account head, or the group it belongs to, when a caller needs one that is missing.
 * Nothing is kept between calls, so every answer reflects the database at that moment. Failures
 * are quiet: an id comes back as 0, a name or a list as empty, a test as false, and callers must
 * check for that. The opening equity head is built on the general get-or-create, which in turn
 * finds or makes the group.
 */
#include "ledger/mdlLedgerLookup.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "schema/mdlGroupTypes.h"
#include "schema/mdlOpeningHeads.h"
#include "services/mdlLedgerDay.h"

namespace mdlLedgerLookup {

namespace {

// First column of the first row, null when there is none or the query failed.
QVariant Scalar(const QString& sql, const QVariantList& params)
{
    auto rs = gConn.Query(sql, params);
    // A failed query leaves rs empty, so it is tested before Eof. Failure and no row both give a
    // null value, which toInt turns into 0 and toString into an empty text.
    return (rs && !rs->Eof()) ? rs->Value(0) : QVariant();
}

// Both sides are compared in upper case, so "Current Assets" finds a group stored as CURRENT
// ASSETS; among several the lowest id wins. It runs inside the transaction of
// GetOrCreateAccountHead, so a group made here does not outlive a head that fails.
int GroupOfMainType(const QString& mainType)
{
    const QString upper = mainType.toUpper();
    auto found = gConn.Query(QStringLiteral("SELECT AccountGroupID FROM tbl_AccountGroup WHERE TenantID = ? "
                                            "AND UPPER(MainType) = ? ORDER BY AccountGroupID LIMIT 1"),
                             {gTenantID, upper});
    // A failed lookup is not "no group": going on to the insert could make a second group of the
    // same type.
    if (!found)
        return 0;
    if (!found->Eof())
        return found->Int(QStringLiteral("AccountGroupID"));
    return static_cast<int>(
        gConn.InsertReturningId(QStringLiteral("INSERT INTO tbl_AccountGroup (TenantID, GroupName, MainType, GroupType, "
                                               "IsActive) VALUES (?, ?, ?, ?, 1)"),
                                {gTenantID, mainType, upper, mdlGroupTypes::GroupTypeOfMainType(upper)},
                                QStringLiteral("AccountGroupID")));
}

// The two marks both take the tenant. The OR alternatives sit in one pair of parentheses, so a
// caller can append AND or ORDER BY to the end. The left join keeps a head without a group, which
// can still qualify by its code or through a payment method.
const QString kCashBankSql = QStringLiteral(
    "SELECT h.AccountHeadID, h.AccountCode, h.AccountName, g.GroupName FROM tbl_AccountHead h "
    "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
    "WHERE h.TenantID = ? AND COALESCE(h.IsActive, 1) = 1 AND (g.GroupName IN ('Cash & Bank', 'Bank Accounts') "
    "OR UPPER(COALESCE(h.AccountCode, '')) = 'CASH' OR h.AccountHeadID IN (SELECT m.AccountHeadID "
    "FROM tbl_PaymentMethod m WHERE m.TenantID = ? AND COALESCE(m.IsActive, 1) = 1 "
    "AND UPPER(m.MethodType) IN ('CASH', 'BANK')))");

} // namespace

int GetPartyAccountHeadID(int partyId)
{
    if (partyId <= 0)
        return 0;
    // Only the party's own head: a head that merely shares its name (a party called "Cash
    // Account") belongs to someone else.
    return Scalar(QStringLiteral("SELECT AccountHeadID FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                  {partyId, gTenantID})
        .toInt();
}

int GetOrCreateAccountHead(const QString& code, const QString& name, const QString& mainType)
{
    auto found = gConn.Query(QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? "
                                            "AND AccountCode = ? ORDER BY AccountHeadID LIMIT 1"),
                             {gTenantID, code});
    if (!found)
        return 0; // a lookup that failed must not make a second head
    if (!found->Eof())
        return found->Int(QStringLiteral("AccountHeadID"));
    // The group and the head stand or fall together: each early return below leaves the
    // transaction uncommitted.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return 0;
    const int group = GroupOfMainType(mainType);
    if (group <= 0)
        return 0;
    const auto head = gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountCode, AccountName, "
                       "OpeningBalance, OpeningType, IsActive) VALUES (?, ?, ?, ?, 0, 'DR', 1)"),
        {gTenantID, group, code, name}, QStringLiteral("AccountHeadID"));
    // The id is handed out only after the commit succeeded, so a caller never posts to a head that
    // was not kept.
    return (head > 0 && tx.Commit()) ? static_cast<int>(head) : 0;
}

QList<AccountChoice> GetCashBankAccounts()
{
    QList<AccountChoice> accounts;
    // PostgreSQL sorts nulls last and SQLite first by default; NULLS FIRST gives uncoded heads the
    // same place on both.
    auto rs = gConn.Query(kCashBankSql + QStringLiteral(" ORDER BY h.AccountCode NULLS FIRST, h.AccountName"),
                          {gTenantID, gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        accounts.append({rs->Int(QStringLiteral("AccountHeadID")), rs->Text(QStringLiteral("AccountCode")),
                         rs->Text(QStringLiteral("AccountName")), rs->Text(QStringLiteral("GroupName"))});
    return accounts;
}

bool IsCashBankAccount(int accountHeadId)
{
    auto rs = gConn.Query(kCashBankSql + QStringLiteral(" AND h.AccountHeadID = ?"), {gTenantID, gTenantID, accountHeadId});
    return rs && !rs->Eof();
}

QString GetPartyName(int partyId)
{
    if (partyId <= 0)
        return {};
    return Scalar(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                  {partyId, gTenantID})
        .toString();
}

bool RecordExists(const QString& table, const QString& column, const QString& value)
{
    // Names cannot be bound as parameters and go into the SQL text, so they are checked before
    // anything is built from them; the value itself is bound.
    if (!db::IsSafeIdentifier(table) || !db::IsSafeIdentifier(column) || !db::TableExists(table)
        || !db::ColumnExists(table, column))
        return false;
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table, column), {value});
    return rs && !rs->Eof();
}

int GetOpeningEquityHead()
{
    const QString& code = mdlOpeningHeads::kEquityCode;
    // Earlier versions made the head by name without a code: that one is kept, so the
    // tenant never has two equity heads. A coded head comes first.
    auto rs = gConn.Query(mdlOpeningHeads::EquityHeadSql(), mdlOpeningHeads::EquityHeadParams(gTenantID));
    if (!rs)
        return 0;
    if (!rs->Eof()) {
        const int head = rs->Int(QStringLiteral("AccountHeadID"));
        if (!rs->Text(QStringLiteral("AccountCode")).isEmpty())
            return head;
        // The head counts as found only once it carries the code; when the update fails the answer
        // is 0.
        return gConn.Execute(QStringLiteral("UPDATE tbl_AccountHead SET AccountCode = ? WHERE AccountHeadID = ? "
                                            "AND TenantID = ?"),
                             {code, head, gTenantID})
            ? head
            : 0;
    }
    // A later main type is tried only when the one before it gave 0, since a missing group is made
    // on the way.
    for (const char* mainType : {"CAPITAL", "EQUITY", "CAPITAL ACCOUNT"})
        if (const int head = GetOrCreateAccountHead(code, mdlOpeningHeads::kEquityName, QString::fromLatin1(mainType));
            head > 0)
            return head;
    return 0;
}

QDate CutOverDay()
{
    const QStringList& types = mdlLedgerDay::OpeningRefTypes();
    // ValueMarks is given the number of types, so the IN list has one mark for each value bound
    // after the tenant.
    const QDate first = Scalar(QStringLiteral("SELECT MIN(%1) FROM tbl_Ledger l WHERE l.TenantID = ? AND l.RefType IN (%2)")
                                   .arg(mdlLedgerDay::BusinessDaySql(), db::ValueMarks(types.size())),
                               QVariantList{gTenantID} + QVariantList(types.cbegin(), types.cend()))
                            .toDate();
    // MIN over no rows is null and converts to an invalid date, as a failed query does; both fall
    // back to today.
    return first.isValid() ? first : QDate::currentDate();
}

QDate OpeningDay(const QDate& given)
{
    return given.isValid() ? given : CutOverDay();
}

} // namespace mdlLedgerLookup
