/*
 * Exercises the ledger lookups: which head or name a party id yields, how an account head is found
 * by its code or made together with its group, which accounts count as cash or bank, and when a
 * record is said to exist. The tests seed rows through the fixture's Add helpers, call the lookup
 * and then check its answer or read the tables back by SQL. Several add a second tenant with
 * look-alike rows, so a lookup without its tenant filter would answer where 0 or an empty text is
 * due.
 */
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "schema/mdlGroupTypes.h"

using namespace mdlLedgerLookup;

namespace {
using LedgerLookupTest = LedgerTest;
}

TEST_F(LedgerLookupTest, FindsOnlyAPartysOwnHeadWithinTheTenant)
{
    const int group = GroupId(QStringLiteral("PARTY RECEIVABLE"));
    const int own = AddHead(QStringLiteral("OWN HEAD"), group);
    AddHead(QStringLiteral("CASH ACCOUNT"), GroupId(QStringLiteral("Cash & Bank")));
    const int otherTenant = AddTenant("OTHER");
    // The head and its group both belong to the other tenant, so a party LONELY of this tenant
    // must get 0 even if heads were matched by name.
    AddHead(QStringLiteral("LONELY"), AddGroup(QStringLiteral("G"), {}, false, true, otherTenant), otherTenant);

    EXPECT_EQ(GetPartyAccountHeadID(AddParty(QStringLiteral("WITH HEAD"), own)), own);
    EXPECT_EQ(GetPartyAccountHeadID(AddParty(QStringLiteral("CASH ACCOUNT"), 0)), 0) << "a head of its name is not its own";
    EXPECT_EQ(GetPartyAccountHeadID(AddParty(QStringLiteral("LONELY"), 0)), 0);
    // The head id is valid here, but the party row belongs to the other tenant, so the party
    // itself must not be found.
    EXPECT_EQ(GetPartyAccountHeadID(AddParty(QStringLiteral("ALIEN"), own, otherTenant)), 0);
    EXPECT_EQ(GetPartyAccountHeadID(0), 0);
    EXPECT_EQ(GetPartyAccountHeadID(99999), 0);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(LedgerLookupTest, GivesPartyNamesOfTheTenantOnly)
{
    EXPECT_EQ(GetPartyName(AddParty(QStringLiteral("O'BRIEN"), 0)), "O'BRIEN");
    EXPECT_EQ(GetPartyName(AddParty(QStringLiteral("ALIEN"), 0, AddTenant("OTHER"))), "");
    EXPECT_EQ(GetPartyName(-1), "");
    EXPECT_EQ(GetPartyName(99999), "");
}

TEST_F(LedgerLookupTest, CreatesAHeadByCodeOnceWithItsGroupByMainType)
{
    const int first = GetOrCreateAccountHead("CHQ_IN_HAND", "Cheques in Hand", "CURRENT ASSETS");
    ASSERT_GT(first, 0);
    // The code alone identifies a head: the differing name and main type are ignored and the
    // stored head comes back.
    EXPECT_EQ(GetOrCreateAccountHead("CHQ_IN_HAND", "Another name", "EXPENSES"), first);
    const int group = GroupId(QStringLiteral("CURRENT ASSETS"));
    ASSERT_GT(group, 0);
    EXPECT_EQ(ExecScalar("SELECT MainType FROM tbl_AccountGroup WHERE AccountGroupID = ?", {group}).toString(),
              "CURRENT ASSETS");

    // The same main type in another letter case reuses the group; a quote is kept.
    const int cash = GetOrCreateAccountHead("O'CASH", "Cash 'main'", "current assets");
    ASSERT_GT(cash, 0);
    EXPECT_NE(cash, first);
    auto rs = gConn.Query("SELECT AccountGroupID, AccountName, AccountCode, OpeningType, IsSystem, IsActive, TenantID "
                          "FROM tbl_AccountHead WHERE AccountHeadID = ?",
                          {cash});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("AccountGroupID"), group);
    EXPECT_EQ(rs->Text("AccountName"), "Cash 'main'");
    EXPECT_EQ(rs->Text("AccountCode"), "O'CASH");
    EXPECT_EQ(rs->Text("OpeningType"), "DR");
    EXPECT_FALSE(rs->Bool("IsSystem"));
    EXPECT_TRUE(rs->Bool("IsActive"));
    EXPECT_EQ(rs->Int("TenantID"), tenant);
    EXPECT_EQ(GetOrCreateAccountHead("O'CASH", "x", "y"), cash);

    // A head of the same name under another code is not found by name.
    EXPECT_NE(GetOrCreateAccountHead("CASH2", "Cash 'main'", "CURRENT ASSETS"), cash);

    // Another tenant's code does not count.
    const int otherTenant = AddTenant("OTHER");
    // Moving the stored head to the other tenant leaves its code in the table, so the same call
    // must now miss it and not return its id.
    Exec("UPDATE tbl_AccountHead SET TenantID = ? WHERE AccountHeadID = ?", {otherTenant, first});
    EXPECT_NE(GetOrCreateAccountHead("CHQ_IN_HAND", "Cheques in Hand", "CURRENT ASSETS"), first);
}

TEST_F(LedgerLookupTest, GroupsMadeOnDemandCarryTheirNatureAndOldOnesAreRepaired)
{
    struct Case {
        const char* mainType;
        const char* groupType;
    };
    const Case cases[] = {
        {"CURRENT ASSETS", "ASSET"},  {"Fixed Assets", "ASSET"},   {"CURRENT LIABILITIES", "LIABILITY"},
        {"CAPITAL", "EQUITY"},        {"EQUITY", "EQUITY"},        {"OTHER INCOME", "INCOME"},
        {"REVENUE", "INCOME"},        {"EXPENSES", "EXPENSE"},     {"SUNDRY", ""},
    };
    for (const Case& c : cases) {
        // Turns "Fixed Assets" into T_FIXED_ASSETS. Every row needs a code of its own, because a
        // known code would return the earlier head and its group without looking at the main type.
        const QString code = QStringLiteral("T_%1").arg(QString::fromLatin1(c.mainType).toUpper().replace(' ', '_'));
        const int head = GetOrCreateAccountHead(code, code, QString::fromLatin1(c.mainType));
        ASSERT_GT(head, 0) << c.mainType;
        // Reads the type through the head's own link, so the group's name does not matter. For
        // SUNDRY, which maps to no type, a NULL column passes as well, since it reads as an empty
        // text.
        EXPECT_EQ(ExecScalar("SELECT g.GroupType FROM tbl_AccountGroup g JOIN tbl_AccountHead h "
                             "ON h.AccountGroupID = g.AccountGroupID WHERE h.AccountHeadID = ?",
                             {head})
                      .toString(),
                  QString::fromLatin1(c.groupType))
            << c.mainType;
    }

    // Groups made before the nature was filled get it from their main type; a set one stays.
    const int bare = AddGroup(QStringLiteral("OLD LIABILITIES"), QStringLiteral("CURRENT LIABILITIES"));
    const int set = AddGroup(QStringLiteral("OWNER"), QStringLiteral("CAPITAL"));
    Exec("UPDATE tbl_AccountGroup SET GroupType = NULL WHERE AccountGroupID = ?", {bare});
    // CAPITAL would map to EQUITY, so LIABILITY here is a value the repair could change only by
    // overwriting it.
    Exec("UPDATE tbl_AccountGroup SET GroupType = 'LIABILITY' WHERE AccountGroupID = ?", {set});
    ASSERT_TRUE(mdlGroupTypes::RepairGroupTypes());
    const QString sql = QStringLiteral("SELECT GroupType FROM tbl_AccountGroup WHERE AccountGroupID = ?");
    EXPECT_EQ(ExecScalar(sql, {bare}).toString(), "LIABILITY");
    EXPECT_EQ(ExecScalar(sql, {set}).toString(), "LIABILITY");
}

TEST_F(LedgerLookupTest, CashAndBankAccountsFollowOneRule)
{
    // All three groups share one main type, so it cannot be what tells cash and bank accounts
    // apart. Till and Current Account qualify by group, Main Cash by its code and Card Wallet by a
    // BANK payment method.
    const int cashBank = AddGroup(QStringLiteral("Cash & Bank"), QStringLiteral("ASSET"));
    const int banks = AddGroup(QStringLiteral("Bank Accounts"), QStringLiteral("ASSET"));
    const int assets = AddGroup(QStringLiteral("CURRENT ASSETS"), QStringLiteral("ASSET"));
    const int till = AddHead(QStringLiteral("Till"), cashBank);
    const int current = AddHead(QStringLiteral("Current Account"), banks);
    const int coded = AddHead(QStringLiteral("Main Cash"), assets);
    Exec("UPDATE tbl_AccountHead SET AccountCode = 'CASH' WHERE AccountHeadID = ?", {coded});
    const int wallet = AddHead(QStringLiteral("Card Wallet"), assets);
    AddMethod(QStringLiteral("WALLET"), QStringLiteral("BANK"), wallet);
    // Neither the name nor a payment method as such makes a bank account: this head has both, but
    // its method is of type CREDIT.
    const int stock = AddHead(QStringLiteral("Bank Stock Named Like A Bank"), assets);
    AddMethod(QStringLiteral("CREDIT"), QStringLiteral("CREDIT"), stock);
    const int closed = AddHead(QStringLiteral("Closed Bank"), banks);
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountHeadID = ?", {closed});
    const int otherTenant = AddTenant("OTHER");
    const int alien = AddHead(QStringLiteral("Alien Bank"), AddGroup(QStringLiteral("Bank Accounts"), {}, false, true,
                                                                     otherTenant),
                              otherTenant);

    QList<int> ids;
    for (const AccountChoice& account : GetCashBankAccounts())
        ids.append(account.id);
    // The list and the single check have to agree on each account; a head known to just one of
    // them fails here.
    for (const int id : {till, current, coded, wallet})
        EXPECT_TRUE(ids.contains(id) && IsCashBankAccount(id)) << id;
    for (const int id : {stock, closed, alien})
        EXPECT_FALSE(ids.contains(id) || IsCashBankAccount(id)) << id;
}

TEST_F(LedgerLookupTest, CreatingAHeadIsAllOrNothing)
{
    const int groups = Count("SELECT COUNT(*) FROM tbl_AccountGroup");
    gConn.FailNthStatement(4); // the head insert, after the code lookup, the group lookup and the group insert
    EXPECT_EQ(GetOrCreateAccountHead("DEP_EXP", "Depreciation Expense", "EXPENSES"), 0);
    // The group insert had already run when the head insert failed, so an equal count shows that
    // it was rolled back too.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup"), groups);
    EXPECT_EQ(HeadId(QStringLiteral("Depreciation Expense")), 0);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(LedgerLookupTest, RecordExistsOnlyForRealNamesOfTheSchema)
{
    const int party = AddParty(QStringLiteral("O'NEIL"), 0);
    struct Case {
        const char* table;
        const char* column;
        QString value;
        bool exists;
    };
    // Names and values match in any letter case. An unknown table or column, or a name with more
    // SQL attached, gives false without a message.
    const QList<Case> cases = {
        {"tbl_Party", "PartyName", QStringLiteral("O'NEIL"), true},
        {"tbl_Party", "PartyName", QStringLiteral("NOBODY"), false},
        {"TBL_PARTY", "partyname", QStringLiteral("o'neil"), true},
        {"tbl_Party", "PartyID", QString::number(party), true},
        {"tbl_NoSuchTable", "PartyName", QStringLiteral("O'NEIL"), false},
        {"tbl_Party", "NoSuchColumn", QStringLiteral("O'NEIL"), false},
        {"tbl_Party; DROP TABLE tbl_Party", "PartyName", QStringLiteral("x"), false},
        {"tbl_Party", "PartyName = PartyName OR 1", QStringLiteral("x"), false},
        {"", "PartyName", QStringLiteral("x"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordExists(QString::fromUtf8(c.table), QString::fromUtf8(c.column), c.value), c.exists)
            << c.table << " / " << c.column;
    // The table still stands with its one party after the names that carry SQL.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Party"), 1);
    EXPECT_TRUE(msgs.texts.isEmpty());
}
