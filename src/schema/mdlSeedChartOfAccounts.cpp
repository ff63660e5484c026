/*
 * Gives a tenant its account groups and standard accounts, and can add single standard accounts to
 * a chart the tenant built itself. SeedChartOfAccounts works in one transaction: party groups
 * first, then, unless the tenant has a chart of its own, the standard groups and the accounts that
 * refer to them. GiveSeededHeads is the way for the other tenants and fits the accounts into their
 * groups, while LacksSeededHeadSql finds the tenants that need it. All three treat an account as
 * present when either its name or its code is taken.
 */
#include "mdlSeedChartOfAccounts.h"
#include "SeedTable.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QHash>
#include <QSet>
#include <algorithm>

namespace mdlSeedChartOfAccounts {

namespace {

struct Group {
    const char* name;
    const char* type; // the nature the financial statements read
};

// The party master files each party's account under one of these, found by name.
const Group kPartyGroups[] = {
    {"PARTY RECEIVABLE", "ASSET"},
    {"PARTY PAYABLE", "LIABILITY"},
};

// Every group named in kAccounts must be listed here: SeedStandardAccounts skips an account whose
// group it cannot find, and GroupForSeededHead reads the group's type from this table.
const Group kStandardGroups[] = {
    {"Assets", "ASSET"},
    {"Liabilities", "LIABILITY"},
    {"Income", "INCOME"},
    {"Expenses", "EXPENSE"},
    {"Cash & Bank", "ASSET"},
    {"Accounts Receivable", "ASSET"},
    {"Sales Income", "INCOME"},
    {"Operating Expenses", "EXPENSE"},
    {"Capital", "EQUITY"},
};

// The group is referred to by name, since its id differs from tenant to tenant.
struct Account {
    const char* code;
    const char* name;
    const char* group;
};

// Codes have to be written in upper case if they ever contain letters, because they are compared
// unchanged with a set of upper-cased codes.
const Account kAccounts[] = {
    {"1001", "Cash in Hand", "Cash & Bank"},
    {"1002", "Petty Cash", "Cash & Bank"},
    {"1101", "Bank Account - Main", "Cash & Bank"},
    {"1201", "Accounts Receivable", "Accounts Receivable"},
    {"1202", "Interest-free Loans", "Accounts Receivable"},
    {"3001", "Owner's Capital", "Capital"}, // what the owner puts in or draws, on a voucher
    {"4001", "Sales Revenue", "Sales Income"},
    {"4002", "Commission Income", "Sales Income"},
    {"4003", "Service Charges", "Sales Income"},
    {"5001", "Office Expenses", "Operating Expenses"},
    {"5002", "Bank Charges", "Operating Expenses"},
    {"5003", "Staff Salaries", "Operating Expenses"},
    {"5004", "Petty Cash Expenses", "Operating Expenses"},
    {"5005", "Cash Over/Short", "Operating Expenses"},
};

// A tenant with more groups than this keeps its own chart.
constexpr int kOwnChartGroupCount = 8;

// 0 stands for the tenant of the current session, which may itself be 0.
int ResolveTenant(int tenantID)
{
    return tenantID != 0 ? tenantID : gTenantID;
}

// Adds the missing groups and gives a type to those of these names that have none,
// so every seeded account sits in a group the statements can classify.
template <std::size_t N>
bool EnsureGroups(const Group (&groups)[N], int tenant)
{
    // The values follow the column list below: name, type, IsSystem, IsActive.
    QList<QVariantList> rows;
    for (const Group& g : groups)
        rows << QVariantList{QString::fromUtf8(g.name), QString::fromLatin1(g.type), 1, 1};
    if (SeedTable::InsertMissing(QStringLiteral("tbl_AccountGroup"),
                                 {QStringLiteral("GroupName"), QStringLiteral("GroupType"),
                                  QStringLiteral("IsSystem"), QStringLiteral("IsActive")},
                                 1, rows, {{QStringLiteral("TenantID"), tenant}})
        < 0)
        return false;
    // InsertMissing leaves an existing group untouched, so one without a type needs this second
    // pass. A type the tenant has set is not overwritten.
    for (const Group& g : groups)
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_AccountGroup SET GroupType = ? WHERE TenantID = ? "
                                          "AND GroupName = ? AND COALESCE(GroupType, '') = ''"),
                           {QString::fromLatin1(g.type), tenant, QString::fromUtf8(g.name)}))
            return false;
    return true;
}

// The first group of that name, 0 when there is none; -1 when the query failed.
int GroupId(const QString& name, int tenant)
{
    // Names need not be unique within a tenant; the smallest id keeps the choice stable.
    auto rs = gConn.Query(QStringLiteral("SELECT AccountGroupID FROM tbl_AccountGroup WHERE TenantID = ? "
                                         "AND GroupName = ? ORDER BY AccountGroupID LIMIT 1"),
                          {tenant, name});
    if (!rs)
        return -1;
    return rs->Eof() ? 0 : rs->Value(0).toInt();
}

// Upper-cased names and codes of the tenant's accounts; false when the query failed.
bool ExistingAccounts(int tenant, QSet<QString>& names, QSet<QString>& codes)
{
    // Inactive accounts are read too, so a deactivated standard account is not created a second
    // time.
    auto rs = gConn.Query(QStringLiteral("SELECT AccountName, AccountCode FROM tbl_AccountHead WHERE TenantID = ?"),
                          {tenant});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        names.insert(rs->Text(QStringLiteral("AccountName")).toUpper());
        codes.insert(rs->Text(QStringLiteral("AccountCode")).toUpper());
    }
    return true;
}

// Expects the standard groups to be in place, and collects all missing accounts before inserting
// them together.
bool SeedStandardAccounts(int tenant)
{
    QSet<QString> names;
    QSet<QString> codes;
    if (!ExistingAccounts(tenant, names, codes))
        return false;
    // Remembers each group's id, 0 included, so the 14 accounts cost five lookups.
    QHash<QString, int> groupIds;
    QList<QVariantList> rows;
    for (const Account& a : kAccounts) {
        const QString group = QString::fromUtf8(a.group);
        if (!groupIds.contains(group)) {
            const int id = GroupId(group, tenant);
            if (id < 0)
                return false;
            groupIds.insert(group, id);
        }
        const QString name = QString::fromUtf8(a.name);
        const QString code = QString::fromLatin1(a.code);
        // An account renamed by the tenant keeps its code; a second one would clash with it.
        if (groupIds.value(group) < 1 || names.contains(name.toUpper()) || codes.contains(code))
            continue;
        rows << QVariantList{name, groupIds.value(group), code, 0, QStringLiteral("DR"), 1, 1};
    }
    return SeedTable::InsertMissing(QStringLiteral("tbl_AccountHead"),
                                    {QStringLiteral("AccountName"), QStringLiteral("AccountGroupID"),
                                     QStringLiteral("AccountCode"), QStringLiteral("OpeningBalance"),
                                     QStringLiteral("OpeningType"), QStringLiteral("IsSystem"),
                                     QStringLiteral("IsActive")},
                                    1, rows, {{QStringLiteral("TenantID"), tenant}})
        >= 0;
}

// The seeded group of the name; else the tenant's first group of its nature; else one made
// under that name. 0 when a statement failed.
int GroupForSeededHead(const QString& name, int tenant)
{
    // Three outcomes are told apart here: an id such as 12 is returned, -1 for a failed query
    // becomes 0, and only 0, for no such group, goes on to the search by type.
    const int named = GroupId(name, tenant);
    if (named != 0)
        return std::max(named, 0);
    QString type;
    for (const Group& g : kStandardGroups)
        if (name == QString::fromUtf8(g.name))
            type = QString::fromLatin1(g.type);
    // MIN without GROUP BY returns a row even when nothing matches; its NULL reads as 0 and leads
    // on to the insert.
    auto rs = gConn.Query(QStringLiteral("SELECT MIN(AccountGroupID) FROM tbl_AccountGroup WHERE TenantID = ? "
                                         "AND UPPER(COALESCE(GroupType, '')) = ?"),
                          {tenant, type});
    if (!rs || rs->Eof())
        return 0;
    if (const int ofType = rs->Value(0).toInt(); ofType > 0)
        return ofType;
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsSystem, IsActive) "
                       "VALUES (?, ?, ?, 1, 1)"),
        {tenant, name, type}, QStringLiteral("AccountGroupID")));
}

} // namespace

// Returns the number of accounts added, 0 for an id that names no tenant, and -1 on a failure. It
// opens no transaction, so a caller that wants all or nothing has to provide one.
int GiveSeededHeads(int tenantID)
{
    QSet<QString> names;
    QSet<QString> codes;
    if (tenantID <= 0 || !ExistingAccounts(tenantID, names, codes))
        return tenantID <= 0 ? 0 : -1;
    int given = 0;
    for (const Account& a : kAccounts) {
        const QString name = QString::fromUtf8(a.name);
        const QString code = QString::fromLatin1(a.code);
        if (names.contains(name.toUpper()) || codes.contains(code))
            continue;
        // Looked up afresh for each account, since the call may just have created the group that
        // the next account needs.
        const int group = GroupForSeededHead(QString::fromUtf8(a.group), tenantID);
        if (group <= 0
            || !gConn.Execute(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountName, AccountGroupID, "
                                             "AccountCode, OpeningBalance, OpeningType, IsSystem, IsActive) "
                                             "VALUES (?, ?, ?, ?, 0, 'DR', 1, 1)"),
                              {tenantID, name, group, code}))
            return -1;
        // Keeps the sets in step with the table, so a later entry with the same name or code would
        // be skipped.
        names.insert(name.toUpper());
        codes.insert(code);
        ++given;
    }
    return given;
}

// `tenant` is pasted in as SQL text, such as a column of the outer query, and is not bound as a
// value. The condition mirrors the skip test of GiveSeededHeads; if the two differed, a tenant
// could be selected again and again with nothing to add.
QString LacksSeededHeadSql(const QString& tenant)
{
    QStringList seeded;
    for (const Account& a : kAccounts)
        seeded << QStringLiteral("SELECT '%1' AS Code, '%2' AS Name")
                      .arg(QString::fromLatin1(a.code), QString::fromUtf8(a.name).toUpper().replace(u'\'', QStringLiteral("''")));
    // Doubling the quote turns Owner's Capital into 'OWNER''S CAPITAL', which keeps the literal
    // whole.
    return QStringLiteral("EXISTS (SELECT 1 FROM (%1) s WHERE NOT EXISTS (SELECT 1 FROM tbl_AccountHead h "
                          "WHERE h.TenantID = %2 AND (UPPER(h.AccountName) = s.Name OR h.AccountCode = s.Code)))")
        .arg(seeded.join(QStringLiteral(" UNION ALL ")), tenant);
}

// Without a tenant there is nothing to write, and that counts as success.
bool EnsurePartyAccountGroups(int tenantID)
{
    const int tenant = ResolveTenant(tenantID);
    return tenant == 0 || EnsureGroups(kPartyGroups, tenant);
}

bool SeedChartOfAccounts(int tenantID)
{
    const int tenant = ResolveTenant(tenantID);
    db::Transaction tx(gConn);
    if (!tx.Active() || !EnsurePartyAccountGroups(tenant))
        return false;
    // Counted after the party groups are in, so these count as well: six other groups make 8 and
    // the seeding goes on, seven make 9 and it stops. A new tenant ends with 2 + 9 = 11 groups, so
    // on a later run a standard account it has deleted is not brought back.
    auto count = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ?"), {tenant});
    if (!count || count->Eof())
        return false;
    // Commits here too, or the party groups just added would not be kept.
    if (count->Value(0).toInt() > kOwnChartGroupCount)
        return tx.Commit();
    // Groups come first, because the accounts need their ids.
    if (!EnsureGroups(kStandardGroups, tenant) || !SeedStandardAccounts(tenant))
        return false;
    return tx.Commit();
}

} // namespace mdlSeedChartOfAccounts
