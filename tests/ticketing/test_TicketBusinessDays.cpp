/*
 * Sells invoices dated in March, settles and refunds them today, and checks that each report
 * places every amount on the day of its own document. Two sales and a supplier payment fall in
 * March, while the customer's money and the refund fall in the current month. The trial balance,
 * profit and loss, balance sheet, cash flow, party statement and aging read the same ledger, so
 * their figures have to agree. A second test locks March and shows that a commit dated there is
 * refused until an override is granted and confirmed.
 */
#include "TicketMoneyFixture.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "reports/mdlBalanceSheet.h"
#include "reports/mdlCashFlow.h"
#include "reports/mdlLedgerStatement.h"
#include "reports/mdlPartyAging.h"
#include "reports/mdlProfitLoss.h"
#include "reports/mdlTrialBalance.h"
#include "ticketing/mdlSupplierTicketPayment.h"
#include "ticketing/mdlTicketRefund.h"
#include "ticketing/mdlTicketSettlement.h"

namespace {

// Invoices dated 5 March and paid for today: each row counts on the day of its own document.
const QDate kMarch1(2026, 3, 1);
const QDate kMarch31(2026, 3, 31);

// The helpers run one report each and turn its result into text or a single amount. A report that
// fails to load is recorded as a test failure there, with its error.
class TicketBusinessDaysTest : public TicketMoneyTest {
protected:
    void SetUp() override
    {
        // The base setup creates the tenant, the parties and the account heads that the statements
        // below regroup, so it must come first.
        TicketMoneyTest::SetUp();
        Grant({QStringLiteral("CUSTOMER_AGING_VIEW"), QStringLiteral("SUPPLIER_AGING_VIEW"),
               QStringLiteral("LEDGERSTATEMENT_VIEW")});
        thisMonth = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        // The aging is run for the customer side, so the party has to be marked as a customer.
        Exec("UPDATE tbl_Party SET IsCustomer = 1 WHERE PartyID = ?", {customer});
        // The money and the parties' heads in the balance sheet's sections.
        const int assets = Insert("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType) VALUES (?, 'Current Assets', 'ASSET')",
                                  {tenant}, "AccountGroupID");
        const int liabilities = Insert("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType) "
                                       "VALUES (?, 'Current Liabilities', 'LIABILITY')",
                                       {tenant}, "AccountGroupID");
        // The balance sheet sorts heads by the type of their group. The customer, cash and bank go
        // to the assets; the supplier and agent below go to the liabilities.
        Exec("UPDATE tbl_AccountHead SET AccountGroupID = ? WHERE AccountHeadID IN (?, ?, ?)",
             {assets, HeadOf(customer), MethodHead(cash), MethodHead(bank)});
        Exec("UPDATE tbl_AccountHead SET AccountGroupID = ? WHERE AccountHeadID IN (?, ?)",
             {liabilities, HeadOf(supplier), HeadOf(agent)});
    }
    // "head:debit:credit" of the heads that moved in the period.
    static QStringList TrialBalance(const QDate& from, const QDate& to)
    {
        mdlTrialBalance::TrialBalance tb;
        QString error;
        EXPECT_TRUE(mdlTrialBalance::LoadTrialBalance(from, to, false, &tb, &error)) << error.toStdString();
        QStringList lines;
        // Only name, debit and credit are kept, with amounts formatted as "2,500.00", so a test
        // can look for one head's line without knowing its position.
        for (const mdlTrialBalance::Line& line : tb.lines)
            lines << QStringLiteral("%1:%2:%3").arg(line.accountName, line.debit.Format(), line.credit.Format());
        return lines;
    }
    static mdlProfitLoss::Statement ProfitLoss(const QDate& from, const QDate& to, const QString& scope)
    {
        mdlProfitLoss::Statement s;
        QString error;
        EXPECT_TRUE(mdlProfitLoss::LoadProfitLoss(from, to, scope, &s, &error)) << error.toStdString();
        return s;
    }
    static Currency NetCash(const QDate& from, const QDate& to)
    {
        mdlCashFlow::Statement s;
        QString error;
        EXPECT_TRUE(mdlCashFlow::LoadStatement(from, to, &s, &error)) << error.toStdString();
        return s.NetChange();
    }
    // "day|debit|credit" of the party's ledger statement lines.
    static QStringList Statement(int party, const QDate& from, const QDate& to)
    {
        mdlLedgerStatement::Statement s;
        QString error;
        EXPECT_TRUE(mdlLedgerStatement::LoadLedgerStatement(party, from, to, &s, &error)) << error.toStdString();
        QStringList lines;
        for (const mdlLedgerStatement::Line& line : s.lines)
            lines << QStringLiteral("%1|%2|%3").arg(db::DateText(line.entryDate), line.debit.Format(), line.credit.Format());
        return lines;
    }
    // The aging is limited to this one customer, so its total is what the customer owed on the
    // given day.
    Currency Owed(const QDate& asOf) const
    {
        mdlPartyAging::Aging aging;
        QString error;
        EXPECT_TRUE(mdlPartyAging::Run(mdlPartyAging::Side::Customer, asOf, customer, false, &aging, &error))
            << error.toStdString();
        return aging.total;
    }
    void Settle(int invoice) const
    {
        QString message;
        // A failed ASSERT ends only this helper, not the test that called it; the reports that
        // follow would then show wrong figures as well.
        ASSERT_TRUE(mdlTicketSettlement::SettleTicketInvoice(invoice, {Payment(cash, "1250")}, message))
            << message.toStdString();
    }
    void Lock(const QDate& day) const
    {
        // The lock is written straight to its table and holds for all days up to and including the
        // given one.
        Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, ?, 'close', ?)",
             {tenant, db::DateText(day), user});
    }

    QDate thisMonth;
};

TEST_F(TicketBusinessDaysTest, InvoicesPaymentsAndRefundsStandOnTheDaysOfTheirOwnDocuments)
{
    // Each invoice sells for 1,250 at a cost of 1,000, so March has sales of 2,500 and a cost of
    // 2,000.
    const int kept = SoldInvoice();
    const int refunded = SoldInvoice();
    Settle(kept);
    Settle(refunded);
    int note = 0;
    QString message;
    // The payout names cash with an amount of 0, yet 1,250 leaves the cash account: the refund
    // works out the sum itself.
    ASSERT_TRUE(mdlTicketRefund::RefundTicketInvoice({.invoiceID = refunded, .newStatus = QStringLiteral("REFUNDED"),
                                                      .reason = QStringLiteral("cancelled trip"),
                                                      .payoutMode = mdlTicketRefund::kCashBank,
                                                      .payout = Payment(cash, "0")},
                                                     note, message))
        << message.toStdString();
    const int line = Count("SELECT MIN(ItemID) FROM tbl_TicketItem WHERE InvoiceID = ?", {kept});
    int paymentId = 0;
    // Dated 20 March though it is saved today, so the 1,000 paid from the bank must show up in
    // March.
    ASSERT_TRUE(mdlSupplierTicketPayment::SaveSupplierTicketPayment(
        {.supplierPartyID = supplier, .paymentDate = QDate(2026, 3, 20), .notes = QStringLiteral("March"),
         .method = Payment(bank, "0", QStringLiteral("BANK")), .lines = {{line, Amt("1000")}}},
        paymentId, message))
        << message.toStdString();

    // March holds the two invoices and the supplier's payment, nothing paid by the customer.
    const QStringList march = TrialBalance(kMarch1, kMarch31);
    // The customer has no credit in March: the settlements and the refund were made today and may
    // not reach back to the invoice date.
    EXPECT_TRUE(march.contains(QStringLiteral("%1:2,500.00:0.00").arg(mdlLedgerLookup::GetPartyName(customer)))) << march.join(' ').toStdString();
    // The supplier is credited with 2 x 1,000 for the sales and debited with the 1,000 paid.
    EXPECT_TRUE(march.contains(QStringLiteral("%1:1,000.00:2,000.00").arg(mdlLedgerLookup::GetPartyName(supplier)))) << march.join(' ').toStdString();
    EXPECT_TRUE(march.contains("Bank Transfer Account:0.00:1,000.00")) << march.join(' ').toStdString();
    EXPECT_FALSE(march.join(' ').contains("Cash Account")) << march.join(' ').toStdString();
    // This month holds the money taken and paid back, none of the sales.
    const QStringList now = TrialBalance(thisMonth, QDate::currentDate());
    // Two settlements bring in 2 x 1,250 = 2,500 and the refund pays 1,250 back.
    EXPECT_TRUE(now.contains("Cash Account:2,500.00:1,250.00")) << now.join(' ').toStdString();

    for (const QString& scope : {QStringLiteral("TICKETING"), QStringLiteral("ALL")}) {
        SCOPED_TRACE(scope.toStdString());
        // The refund made later does not lower March: the profit stays 2,500 - 2,000 = 500 in both
        // scopes.
        const mdlProfitLoss::Statement inMarch = ProfitLoss(kMarch1, kMarch31, scope);
        EXPECT_EQ(inMarch.ticketingRevenue, "2,500.00");
        EXPECT_EQ(inMarch.ticketingCost, "2,000.00");
        EXPECT_EQ(inMarch.netCaption, "NET PROFIT: 500.00");
    }

    mdlBalanceSheet::BalanceSheet sheet;
    ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(kMarch31, &sheet, &message)) << message.toStdString();
    // March's profit of 500 appears as retained earnings. With 2,000 - 1,000 = 1,000 still owed to
    // the supplier it matches the assets of 1,500, so the sheet balances.
    EXPECT_EQ(sheet.retainedEarnings, Amt("500"));
    EXPECT_TRUE(sheet.balanced) << sheet.verdict.toStdString() << " " << sheet.totalAssets.Format().toStdString() << " "
                                << sheet.totalLiabilities.Format().toStdString() << " "
                                << sheet.equityAccounts.Format().toStdString();
    EXPECT_EQ(sheet.totalAssets, Amt("1500")); // owed 2,500.00 less the 1,000.00 paid out of the bank

    // Cash flow counts only money moved: the 1,000 to the supplier in March, then 2,500 - 1,250 =
    // 1,250 this month.
    EXPECT_EQ(NetCash(kMarch1, kMarch31), Amt("-1000"));
    EXPECT_EQ(NetCash(thisMonth, QDate::currentDate()), Amt("1250"));

    // The two lines are alike because each invoice posts its own debit; they are not merged into
    // 2,500.
    EXPECT_EQ(Statement(customer, kMarch1, kMarch31),
              (QStringList{"2026-03-05|1,250.00|0.00", "2026-03-05|1,250.00|0.00"}));
    // Seen from 31 March both invoices are open in full, although both have been settled since.
    EXPECT_EQ(Owed(kMarch31), Amt("2500"));
}

TEST_F(TicketBusinessDaysTest, ACommitDatedInALockedMonthIsRefusedUnlessOverridden)
{
    Lock(kMarch31);
    const int invoice = NewInvoice();
    SaveLine(invoice);
    // Counted after the line is saved and before the commit, so any row posted by the refused
    // commit would show.
    const int rows = LedgerRows();
    QString message;
    EXPECT_FALSE(Commit(invoice, &message));
    EXPECT_TRUE(message.contains("This date is in a LOCKED period (locked up to 31-Mar-2026).")) << message.toStdString();
    EXPECT_EQ(LedgerRows(), rows);
    EXPECT_TRUE(TrialBalance(kMarch1, kMarch31).isEmpty());

    Grant({QStringLiteral("PERIOD_LOCK_OVERRIDE")});
    // Earlier messages are cleared so that the count below covers this commit only. The override
    // needs a Yes and a written reason, both supplied in advance because nobody is there to
    // answer.
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    msgs.inputs = {QStringLiteral("Invoice of March found late")};
    // The same invoice is committed again, so the refusal must have left it in a state that can
    // still be committed.
    EXPECT_TRUE(Commit(invoice, &message)) << message.toStdString();
    EXPECT_EQ(msgs.requests.size(), 1) << msgs.texts.join('\n').toStdString();
    EXPECT_FALSE(TrialBalance(kMarch1, kMarch31).isEmpty());
}

} // namespace
