/*
 * Adds a seeded chart of accounts to the administration fixture and gives tests direct access to
 * the ledger tables. The adders insert groups, heads, ledger rows, payment methods and parties,
 * taking 0 as the tenant to mean the signed-in one. GroupId and HeadId find seeded or added
 * accounts by name, and Lines and LedgerCount read what a posting wrote.
 */
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedChartOfAccounts.h"
#include "LedgerDay.h"

void LedgerTest::SetUp()
{
    // The base must run first, since the seeding needs its tenant. If the seeding fails, gtest
    // skips the test body.
    AdminFormTest::SetUp();
    ASSERT_TRUE(mdlSeedChartOfAccounts::SeedChartOfAccounts(tenant));
}

// An empty main type is stored as NULL, not as an empty text.
int LedgerTest::AddGroup(const QString& name, const QString& mainType, bool isSystem, bool active, int tenantId)
{
    return Insert(
        "INSERT INTO tbl_AccountGroup (TenantID, GroupName, MainType, IsSystem, IsActive) VALUES (?, ?, ?, ?, ?)",
        {tenantId ? tenantId : tenant, name, mainType.isEmpty() ? QVariant() : QVariant(mainType), isSystem ? 1 : 0,
         active ? 1 : 0},
        "AccountGroupID");
}

int LedgerTest::AddHead(const QString& name, int groupId, int tenantId)
{
    return Insert("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, OpeningBalance, OpeningType, "
                  "IsSystem, IsActive) VALUES (?, ?, ?, 0, 'DR', 0, 1)",
                  {tenantId ? tenantId : tenant, groupId, name}, "AccountHeadID");
}

// Writes a single row with both amounts as given; a test that needs a balanced entry calls this
// once for each side. LedgerDate is the day part of the entry stamp, its first ten characters.
void LedgerTest::AddLedgerRow(int head, Currency debit, Currency credit, const QString& refType, int refId,
                              int tenantId, int branchId)
{
    Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, RefType, RefID, "
         "LedgerDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {tenantId ? tenantId : tenant, branchId ? branchId : branch, db::NowText(), head, QVariant::fromValue(debit),
          QVariant::fromValue(credit), refType, refId, LedgerDayOf(db::NowText())});
}

// A head of 0 leaves the method without an account, stored as NULL; AddParty does the same.
int LedgerTest::AddMethod(const QString& name, const QString& type, int head, bool active, int tenantId)
{
    return Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                  "VALUES (?, ?, ?, ?, ?)",
                  {tenantId ? tenantId : tenant, name, type, head ? QVariant(head) : QVariant(), active ? 1 : 0},
                  "PaymentMethodID");
}

int LedgerTest::AddParty(const QString& name, int head, int tenantId)
{
    return Insert(
        "INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsCustomer, IsActive) VALUES (?, ?, ?, 1, 1)",
        {tenantId ? tenantId : tenant, name, head ? QVariant(head) : QVariant()}, "PartyID");
}

int LedgerTest::GroupId(const QString& name) const
{
    // MIN picks the lowest ID when a name occurs twice. With no match it still returns one row
    // holding NULL, which toInt turns into 0.
    return ExecScalar("SELECT MIN(AccountGroupID) FROM tbl_AccountGroup WHERE TenantID = ? AND GroupName = ?",
                      {tenant, name})
        .toInt();
}

int LedgerTest::HeadId(const QString& name) const
{
    return ExecScalar("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ?",
                      {tenant, name})
        .toInt();
}

QList<LedgerTest::LedgerLine> LedgerTest::Lines(const QString& refType, int refId) const
{
    QList<LedgerLine> lines;
    auto rs = gConn.Query("SELECT AccountHeadID, Debit, Credit, Narration, EntryDate FROM tbl_Ledger "
                          "WHERE TenantID = ? AND RefType = ? AND RefID = ? ORDER BY LedgerID",
                          {tenant, refType, refId});
    // A query that gives no recordset ends as an empty list, like a reference without rows.
    for (; rs && !rs->Eof(); rs->MoveNext())
        lines.append({rs->Int("AccountHeadID"), rs->Money("Debit"), rs->Money("Credit"), rs->Text("Narration"),
                      rs->DateTime("EntryDate")});
    return lines;
}

int LedgerTest::LedgerCount() const
{
    return ExecScalar("SELECT COUNT(*) FROM tbl_Ledger").toInt();
}
