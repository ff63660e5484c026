/*
 * Tests that a period lock holds for the ledger however a row gets there, and that opening
 * balances land in the right place in the reports. A row in tbl_PeriodLock closes the days up to
 * 31 March 2025; receipts, openings, cheques and direct ledger postings are then tried against it,
 * with and without the override right. The last three tests do without a lock and follow openings
 * into the trial balance, the party statement and the cash flow. Within a test the order of
 * posting and locking matters, since what is posted first belongs to the closed month.
 */
#include "ReceiptsFixture.h"
#include "books/mdlAccountOpening.h"
#include "books/mdlOpeningCheque.h"
#include "books/mdlOpeningPartyBalance.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "receipts/mdlCheque.h"
#include "receipts/mdlReceipt.h"
#include "reports/mdlCashFlow.h"
#include "reports/mdlPartyStatement.h"
#include "reports/mdlTrialBalance.h"
#include <functional>

namespace {

// A day in the middle of the locked month, and below it the last day locked; the first open day is
// 1 April 2025.
const QDate kLockedDay(2025, 3, 15);
const QDate kLock(2025, 3, 31);
// The refusal of a row of `day` ("15-Mar-2025"), as the vouchers give it.
QString Refusal(const char* day)
{
    // The line breaks are part of the text, because the tests look for it whole.
    return QStringLiteral("Cannot post on %1\r\n\r\nThis date is in a LOCKED period (locked up to 31-Mar-2025).\r\n"
                          "Contact your administrator to unlock or to post with override permission.")
        .arg(QLatin1String(day));
}

class LedgerLockTest : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        Grant({"RECEIPT_ADD", "RECEIPT_EDIT", "OPENING_BALANCE_ENTRY", "OPENING_BALANCE_POST", "OPENING_CHEQUE_ENTRY"});
    }
    // Not part of SetUp, so a test can post into March first and close the month afterwards.
    void Lock() const
    {
        Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, ?, 'Month-end close', ?)",
             {tenant, db::DateText(kLock), user});
    }
    // An id of 0 makes a new receipt, another id edits that one. The result is above 0 only when
    // the receipt was saved. Units are whole amounts, so 501 after 500 is 1.00 more.
    int ReceiptOn(const QDate& day, qint64 units, int id = 0) const
    {
        return mdlReceipt::SaveReceipt({.id = id, .date = day.startOfDay(), .partyId = party,
                                        .referenceType = QStringLiteral("GENERAL")},
                                       {Line(cash, units)});
    }
    // "debit|credit" of the trial balance of the month.
    static QString MonthTotals(const QDate& first)
    {
        // The month's last day is the day before the first of the next: 1 March leads to 1 April
        // and back to 31 March.
        mdlTrialBalance::TrialBalance tb;
        QString error;
        EXPECT_TRUE(mdlTrialBalance::LoadTrialBalance(first, first.addMonths(1).addDays(-1), false, &tb, &error))
            << error.toStdString();
        return tb.totalDebit.Format() + QLatin1Char('|') + tb.totalCredit.Format();
    }
    // The trial balance of a month as "head:debit:credit" of each head that moved.
    static QStringList MonthLines(const QDate& first)
    {
        // Gives one entry per line of the report, such as "Cash in Hand:100.00:0.00". A line can
        // be 0.00 on both sides.
        mdlTrialBalance::TrialBalance tb;
        QString error;
        EXPECT_TRUE(mdlTrialBalance::LoadTrialBalance(first, first.addMonths(1).addDays(-1), false, &tb, &error));
        QStringList lines;
        for (const mdlTrialBalance::Line& line : tb.lines)
            lines << QStringLiteral("%1:%2:%3").arg(line.accountName, line.debit.Format(), line.credit.Format());
        return lines;
    }
    int LedgerCount() const { return Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {tenant}); }
    // A receivable, so the amount is what the party owes on the given day.
    mdlOpeningPartyBalance::Entry PartyOpening(const QDate& day, const char* amount,
                                               const char* refNo = "OB-1") const
    {
        return {.direction = mdlOpeningPartyBalance::Direction::Receivable, .partyId = party,
                .amount = Money(amount), .date = day, .refNo = QString::fromLatin1(refNo)};
    }
    // The cheque number and the bank are fixed; only day and amount vary between tests.
    mdlOpeningCheque::Entry OpeningCheque(const QDate& day, const char* amount) const
    {
        return {.chequeType = mdlCheque::kReceivable, .partyId = party, .chequeNo = QStringLiteral("000123"),
                .bankAccountHeadId = bankHead, .bankName = QStringLiteral("Bank Account - Main"),
                .amount = Money(amount), .chequeDate = day};
    }
};

TEST_F(LedgerLockTest, EveryWriteAndRemovalOfALockedDayIsRefusedAndTheMonthStaysAsItWasClosed)
{
    // Posted while March is still open, so there is a receipt to raise, to cancel and to strip of
    // its rows once the month is closed.
    const int march = ReceiptOn(QDate(2025, 3, 14), 500);
    ASSERT_GT(march, 0);
    Lock();
    const QString closed = MonthTotals(QDate(2025, 3, 1));
    const int rows = LedgerCount();

    QString message;
    // Each attempt returns true if its write went through, so each must give false. They differ in
    // how the refusal arrives: with shown it is a message box, otherwise the called function hands
    // it back through message. The day is that of the row refused, which for the existing receipt
    // is 14 March.
    const struct {
        const char* what;
        std::function<bool()> attempt;
        bool shown;      // the refusal is a box of its own, else in `message`
        const char* day; // the locked day refused
    } attempts[] = {
        {"a receipt dated in the month", [&] { return ReceiptOn(kLockedDay, 100) > 0; }, true, "15-Mar-2025"},
        {"the month's receipt raised by 1.00", [&] { return ReceiptOn(QDate(2025, 3, 14), 501, march) > 0; }, true,
         "14-Mar-2025"},
        {"the month's receipt cancelled",
         [&] {
             // CancelWithin works inside the caller's transaction. When it is refused, Commit is
             // not reached and the transaction ends uncommitted.
             db::Transaction tx(gConn);
             return mdlMoneyDoc::CancelWithin(mdlMoneyDoc::Kind::Receipt, march, &message) && tx.Commit();
         },
         false, "14-Mar-2025"},
        {"a party opening balance",
         [&] {
             return mdlOpeningPartyBalance::PostOpening(PartyOpening(kLockedDay, "1200"), &message)
                    == mdlOpeningPartyBalance::PostResult::Posted;
         },
         false, "15-Mar-2025"},
        {"an opening cheque",
         [&] { return mdlOpeningCheque::AddOpeningCheque(OpeningCheque(kLockedDay, "200"), &message) > 0; }, false,
         "15-Mar-2025"},
        {"an account opening on its cut-over day",
         [&] {
             return mdlAccountOpening::PostOpening({bankHead, mdlAccountOpening::Side::Debit, QStringLiteral("3200"),
                                                    {}, kLockedDay},
                                                   &message)
                    == mdlAccountOpening::PostResult::Posted;
         },
         true, "15-Mar-2025"},
        {"any document posting through PostLedger (sales, POS, vouchers, cheques, depreciation, journals)",
         [&] {
             // One o'clock in the morning of the locked day: the time of day must not carry a
             // posting past the lock.
             return mdlLedger::PostLedger(kLockedDay.startOfDay().addSecs(3600), cashHead, Money("5"), {}, "TEST", 9,
                                          "posted late");
         },
         true, "15-Mar-2025"},
        {"any document row (ticket documents)",
         [&] {
             return mdlLedger::PostDocumentRow({.ledgerDate = kLockedDay, .accountHeadId = cashHead, .debit = Money("5"),
                                                .refType = QStringLiteral("TEST"), .refId = 9},
                                               &message);
         },
         false, "15-Mar-2025"},
        {"removing the month's rows", [&] { return mdlLedger::DeleteLedgerEntries("RECEIPT", march, &message); }, false,
         "14-Mar-2025"},
    };
    for (const auto& a : attempts) {
        SCOPED_TRACE(a.what);
        // Both places are emptied, so a refusal left by the previous attempt cannot pass for this
        // one.
        msgs.Clear();
        message.clear();
        EXPECT_FALSE(a.attempt());
        if (a.shown)
            EXPECT_TRUE(msgs.texts.contains(Refusal(a.day))) << msgs.texts.join('\n').toStdString();
        else
            EXPECT_TRUE(message.contains(Refusal(a.day))) << message.toStdString();
        // The row count catches a row added or removed, the totals below a changed amount.
        EXPECT_EQ(LedgerCount(), rows);
        EXPECT_EQ(MonthTotals(QDate(2025, 3, 1)), closed);
    }
    // The next month stays open.
    EXPECT_GT(ReceiptOn(QDate(2025, 4, 1), 100), 0);
}

TEST_F(LedgerLockTest, TheOverrideHolderIsAskedOncePerDocumentAndALockThatCannotBeReadRefuses)
{
    Lock();
    Grant({"PERIOD_LOCK_OVERRIDE"});
    // The replies are queued ahead: Yes to the question, then the reason. The spaces around the
    // reason are trimmed before it is stored, as the description below shows.
    msgs.answers = {MsgResult::Yes};
    msgs.inputs = {QStringLiteral("  Bank charge missed in March  ")};
    const int receipt = ReceiptOn(kLockedDay, 100);
    EXPECT_GT(receipt, 0);
    // Who, when and why: the audit row of the override, beside the receipt's own.
    auto override = gConn.Query("SELECT UserID, LogDate, Description FROM tbl_AuditLog WHERE Action = 'OVERRIDE' "
                                "AND TableName = 'tbl_PeriodLock'");
    ASSERT_TRUE(override && !override->Eof());
    EXPECT_EQ(override->Int("UserID"), user);
    EXPECT_TRUE(override->DateTime("LogDate").isValid());
    EXPECT_EQ(override->Text("Description"), "Posted on 15-Mar-2025 into the period locked up to 31-Mar-2025 | "
                                             "Reason: Bank charge missed in March | By: BOSS");
    // The receipt moves two heads, cash and the customer, yet one prompt and one question cover
    // the whole document.
    EXPECT_EQ(msgs.prompts.size(), 1);
    ASSERT_EQ(msgs.requests.size(), 1) << msgs.texts.join('\n').toStdString();
    EXPECT_EQ(msgs.requests[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(msgs.texts[0], "Date 15-Mar-2025 is in a LOCKED period (locked up to 31-Mar-2025).\r\n\r\n"
                             "You have OVERRIDE permission. Continue posting?");
    EXPECT_EQ(MonthLines(QDate(2025, 3, 1)),
              (QStringList{"ACME TRADERS:0.00:100.00", "Cash in Hand:100.00:0.00"}));

    // Without a reason nothing is posted.
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    // Blanks alone count as no reason, although the question was answered with Yes.
    msgs.inputs = {QStringLiteral("   ")};
    // Counted after the successful receipt, so the comparison measures the refused one alone.
    const int rows = LedgerCount();
    EXPECT_EQ(ReceiptOn(kLockedDay, 40), 0);
    EXPECT_EQ(LedgerCount(), rows);
    EXPECT_TRUE(msgs.Contains("Posting date is locked: an override needs a reason.")) << msgs.texts.join('\n').toStdString();
    // Still only the entry of the first receipt: a refused override leaves no audit row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'OVERRIDE'"), 1);

    // A No writes nothing and says no more.
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    QString message;
    EXPECT_EQ(mdlOpeningPartyBalance::PostOpening(PartyOpening(kLockedDay, "1200"), &message),
              mdlOpeningPartyBalance::PostResult::Failed);
    // The question itself is the only request; no second box announces the refusal.
    EXPECT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_PARTY'"), 0);

    // A lock that cannot be read closes every day, an open one too.
    msgs.Clear();
    // The posting's first statement is the one that reads the lock. 1 June 2025 lies after the
    // locked period, so the refusal comes from the failed read alone.
    gConn.FailNthStatement(1);
    EXPECT_FALSE(mdlLedger::PostDocumentRow({.ledgerDate = QDate(2025, 6, 1), .accountHeadId = cashHead,
                                             .debit = Money("5"), .refType = QStringLiteral("TEST"), .refId = 9},
                                            &message));
    gConn.FailNthStatement(0);
    EXPECT_TRUE(message.startsWith("Cannot post on 01-Jun-2025\r\n\r\nThe period lock could not be read: "))
        << message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'TEST'"), 0);
}

TEST_F(LedgerLockTest, AnAccountOpeningCountsOnItsCutOverDay)
{
    const QDate cutOver(2025, 4, 1);
    QString message;
    ASSERT_EQ(mdlAccountOpening::PostOpening({bankHead, mdlAccountOpening::Side::Debit, QStringLiteral("3200"), {},
                                              cutOver},
                                             &message),
              mdlAccountOpening::PostResult::Posted)
        << message.toStdString();
    // The opening is posted with a counter row, hence two rows, both dated on the cut-over day.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_BALANCE' AND LedgerDate = ?",
                    {db::DateText(cutOver)}),
              2);
    // April shows the 3,200.00 as a movement of the bank head. In May the head is still listed,
    // but with 0.00 on both sides.
    EXPECT_TRUE(MonthLines(cutOver).contains("Bank Account - Main:3,200.00:0.00")) << MonthLines(cutOver).join(' ').toStdString();
    EXPECT_TRUE(MonthLines(cutOver.addMonths(1)).contains("Bank Account - Main:0.00:0.00"))
        << "a later month only brings it forward";
}

TEST_F(LedgerLockTest, TheStatementOfAccountBringsForwardWhatWasCarriedIn)
{
    // The last day of March, so the same postings are movements in the March statement and a
    // balance brought forward in April's.
    const QDate cutOver(2025, 3, 31);
    QString message;
    ASSERT_EQ(mdlOpeningPartyBalance::PostOpening(PartyOpening(cutOver, "1200"), &message),
              mdlOpeningPartyBalance::PostResult::Posted)
        << message.toStdString();
    ASSERT_GT(mdlOpeningCheque::AddOpeningCheque(OpeningCheque(cutOver, "200"), &message), 0) << message.toStdString();
    ASSERT_GT(ReceiptOn(cutOver, 50), 0);

    mdlPartyStatement::Statement s;
    ASSERT_TRUE(mdlPartyStatement::Load(mdlPartyStatement::Kind::Customer, party, QStringLiteral("ACME TRADERS"),
                                        QDate(2025, 4, 1), QDate(2025, 4, 30), &s, &message));
    // 1200 owed, less the cheque of 200 and the receipt of 50, leaves 950.
    EXPECT_EQ(s.opening, Money("950"));
    EXPECT_TRUE(s.lines.isEmpty());

    // Seen from March, the statement starts at zero, shows the three postings as lines and must
    // close at the 950 that April opened with.
    ASSERT_TRUE(mdlPartyStatement::Load(mdlPartyStatement::Kind::Customer, party, QStringLiteral("ACME TRADERS"),
                                        QDate(2025, 3, 1), QDate(2025, 3, 31), &s, &message));
    EXPECT_EQ(s.opening, Currency());
    ASSERT_EQ(s.lines.size(), 3);
    QStringList cells;
    for (const mdlPartyStatement::Line& line : s.lines)
        cells << mdlPartyStatement::LineCells(line).join(QLatin1Char('|'));
    // The opening balance and the opening cheque open the period, in either order.
    QStringList carriedIn{cells[0].section(QLatin1Char('|'), 0, 4), cells[1].section(QLatin1Char('|'), 0, 4)};
    // Sorting makes the order of the two openings irrelevant. The one with OB-1 then comes first,
    // as O sorts before the bar that follows an empty reference.
    carriedIn.sort();
    EXPECT_EQ(carriedIn, (QStringList{"2025-03-31|OPENING|OB-1|1,200.00|", "2025-03-31|OPENING|||200.00"}));
    EXPECT_TRUE(cells[2].startsWith("2025-03-31|RECEIPT|")) << cells[2].toStdString();
    EXPECT_EQ(s.Closing(), Money("950"));
}

TEST_F(LedgerLockTest, TheCashFlowLeavesEveryOpeningOutOfCapitalAndOtherCash)
{
    QString message;
    // Dated on the first day of the reported month, the 500 must still count as opening cash and
    // not as money that came in during April.
    ASSERT_EQ(mdlAccountOpening::PostOpening({cashHead, mdlAccountOpening::Side::Debit, QStringLiteral("500"), {},
                                              QDate(2025, 4, 1)},
                                             &message),
              mdlAccountOpening::PostResult::Posted);
    // The 32 is owed by the party and moves no cash, so none of the figures below may contain it.
    ASSERT_EQ(mdlOpeningPartyBalance::PostOpening(PartyOpening(QDate(2025, 4, 1), "32"), &message),
              mdlOpeningPartyBalance::PostResult::Posted);
    ASSERT_GT(ReceiptOn(QDate(2025, 4, 10), 30), 0);

    mdlCashFlow::Statement s;
    ASSERT_TRUE(mdlCashFlow::LoadStatement(QDate(2025, 4, 1), QDate(2025, 4, 30), &s, &message)) << message.toStdString();
    // 500 carried in plus the receipt of 30 gives the closing 530.
    EXPECT_EQ(s.openingCash, Money("500"));
    EXPECT_EQ(s.closingCash, Money("530"));
    EXPECT_EQ(s.receipts, Money("30"));
    // An opening mistaken for new capital or for other cash would move one of these two away from
    // zero.
    EXPECT_EQ(s.Contributions(), Currency());
    EXPECT_EQ(s.OtherCash(), Currency());
}

} // namespace
