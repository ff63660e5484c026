/*
 * Checks how ledger rows of an older "OPENING BALANCE" head are brought to the "Opening Balance
 * Equity" head. Heads and rows are set up through the ledger fixture, BringOpeningHeadsTogether
 * runs over all tenants at once, and the balances, names and row counts show what it moved. Its
 * return value is the number of heads it dealt with, so 0 means that nothing was left to do.
 */
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "schema/mdlOpeningHeads.h"

namespace {

class OpeningHeadsTest : public LedgerTest {
protected:
    int Equity() { return mdlLedgerLookup::GetOpeningEquityHead(); }
    int GroupOf(int head) const
    {
        return ExecScalar("SELECT AccountGroupID FROM tbl_AccountHead WHERE AccountHeadID = ?", {head}).toInt();
    }
    QString NameOf(int head) const
    {
        return ExecScalar("SELECT AccountName FROM tbl_AccountHead WHERE AccountHeadID = ?", {head}).toString();
    }
};

TEST_F(OpeningHeadsTest, RowsOfTheOlderHeadJoinTheEquityHeadOnlyWithinItsGroup)
{
    const int equity = Equity();
    ASSERT_GT(equity, 0);
    const int cash = HeadId("Cash in Hand");
    // The older head is placed in the equity head's own group, the one condition under which its
    // rows may move.
    const int sameGroup = AddHead("OPENING BALANCE", GroupOf(equity));
    AddLedgerRow(cash, Units(300), {}, "OPENING", 5);
    AddLedgerRow(sameGroup, {}, Units(300), "OPENING", 5);
    AddLedgerRow(equity, {}, Units(50), "OPENING_BALANCE", 0);

    // The second tenant has both heads too, but in different groups, Expenses and Capital, so its
    // rows must stay where they are.
    const int other = AddTenant("OTHER");
    const int otherCash = AddHead("Cash", AddGroup("Cash", "ASSET", false, true, other), other);
    const int elsewhere = AddHead("OPENING BALANCE", AddGroup("Expenses", "EXPENSE", false, true, other), other);
    const int otherEquity = AddHead("Opening Balance Equity", AddGroup("Capital", "CAPITAL", false, true, other), other);
    AddLedgerRow(otherCash, Units(70), {}, "OPENING", 6, other);
    AddLedgerRow(elsewhere, {}, Units(70), "OPENING", 6, other);

    EXPECT_EQ(mdlOpeningHeads::BringOpeningHeadsTogether(), 1);
    // Credits count as negative: the 50 already on the equity head and the 300 moved to it give
    // -350. The emptied head is kept but switched off.
    EXPECT_EQ(mdlLedger::GetAccountBalance(equity), Units(-350));
    EXPECT_EQ(mdlLedger::GetAccountBalance(sameGroup), Currency());
    EXPECT_EQ(ExecScalar("SELECT IsActive FROM tbl_AccountHead WHERE AccountHeadID = ?", {sameGroup}).toInt(), 0);
    // Another group's head would move a group's figure: it stays as it was.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE AccountHeadID = ?", {elsewhere}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE AccountHeadID = ?", {otherEquity}), 0);
    EXPECT_EQ(mdlOpeningHeads::BringOpeningHeadsTogether(), 0) << "runs again harmlessly";
}

TEST_F(OpeningHeadsTest, WithoutAnEquityHeadTheOlderHeadBecomesIt)
{
    // With no equity head to move rows to, the older head is renamed and keeps its ID, so its
    // ledger row needs no change and the balance stays at -90.
    const int older = AddHead("OPENING BALANCE", AddGroup("Capital", "CAPITAL"));
    AddLedgerRow(older, {}, Units(90), "OPENING", 3);
    EXPECT_EQ(mdlOpeningHeads::BringOpeningHeadsTogether(), 1);
    EXPECT_EQ(NameOf(older), "Opening Balance Equity");
    // The lookup is asked after the run and not before, so it cannot influence what the run finds.
    EXPECT_EQ(Equity(), older);
    EXPECT_EQ(mdlLedger::GetAccountBalance(older), Units(-90));
}

} // namespace
