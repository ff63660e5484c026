#include "BankFixture.h"
#include "books/mdlBankBook.h"
#include "core/db/RecordsetRows.h"

namespace {

class BankBookTest : public BankTest {
public:
    static QStringList Rows(const mdlBankBook::Book& book)
    {
        QStringList rows;
        for (const mdlBankBook::Entry& e : book.entries)
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(e.entryDate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), e.accountName, e.refNo,
                             e.description, e.debit.Format(), e.credit.Format());
        return rows;
    }

    static mdlBankBook::Book Load(int account, const char* from, const char* to)
    {
        mdlBankBook::Book book;
        QString error;
        EXPECT_TRUE(mdlBankBook::LoadBook(account, Day(from), Day(to), &book, &error)) << error.toStdString();
        return book;
    }
};

} // namespace

TEST_F(BankBookTest, OneAccountOverWholeDaysOnlyTheRangesRows)
{
    Post({bank, "2025-02-28 23:59:59", "1000"});                         // before the range: not brought forward
    Post({bank, "2025-03-10 09:00:00", "0", "200.10", "CHQ-7", "Rent"}); // posted first, dated later
    Post({bank, "2025-03-01 00:00:00", "50.20", "0", "DEP-1"});
    Post({bank, "2025-03-10 09:00:00", "0.30"});                         // same moment: by ledger id
    Post({bank, "2025-03-31 23:59:59", "0", "0", {}, "Nothing moved"});
    Post({bank, "2025-04-01 00:00:00", "999"});                          // the day after the range
    Post({cash, "2025-03-05 10:00:00", "70"});                           // another account
    const int otherTenant = AddTenant("OTHER");
    Post({bank, "2025-03-06 10:00:00", "5000", "0", {}, {}, otherTenant}); // another tenant, even on this head
    Exec("UPDATE tbl_Ledger SET Description = 'From the description' WHERE RefNo = 'DEP-1'");

    const mdlBankBook::Book book = Load(bank, "2025-03-01", "2025-03-31");
    EXPECT_EQ(Rows(book), (QStringList{
                              "2025-03-01 00:00:00|Bank Account - Main|DEP-1|From the description|50.20|0.00",
                              "2025-03-10 00:00:00|Bank Account - Main|CHQ-7|Rent|0.00|200.10",
                              "2025-03-10 00:00:00|Bank Account - Main|||0.30|0.00",
                              "2025-03-31 00:00:00|Bank Account - Main||Nothing moved|0.00|0.00",
                          }));
    EXPECT_EQ(book.totalIn, Money("50.50"));
    EXPECT_EQ(book.totalOut, Money("200.10"));
    EXPECT_EQ(book.Net(), Money("-149.60"));

    const mdlBankBook::Book reversed = Load(bank, "2025-03-31", "2025-03-01");
    EXPECT_TRUE(reversed.entries.isEmpty()) << "a start after the end";
    EXPECT_TRUE(reversed.totalIn.IsZero() && reversed.totalOut.IsZero());
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(BankBookTest, AllAccountsFollowTheOneCashAndBankRule)
{
    Post({bank, "2025-03-02 08:00:00", "0", "300", {}, "To the till"});
    Post({cash, "2025-03-02 08:00:00", "300", "0", {}, "From the bank"});
    Post({charges, "2025-03-03 08:00:00", "15"}); // an expense head, whatever its name says
    Post({charges, "2025-02-01 08:00:00", "40"});

    const mdlBankBook::Book book = Load(0, "2025-03-01", "2025-03-31");
    ASSERT_EQ(book.entries.size(), 2) << Rows(book).join('\n').toStdString();
    EXPECT_EQ(book.entries[0].accountHeadId, bank);
    EXPECT_EQ(book.entries[1].accountHeadId, cash);
    EXPECT_EQ(book.totalIn, Money("300"));
    EXPECT_EQ(book.totalOut, Money("300"));
    EXPECT_TRUE(book.Net().IsZero()) << "a transfer between two of them";

    // Asked for by id, a head outside the rule has no book.
    EXPECT_TRUE(Load(charges, "2025-01-01", "2025-12-31").entries.isEmpty());
}

TEST_F(BankBookTest, TheNumberOfQueriesDoesNotGrowWithTheRows)
{
    const auto statementsFor = [this](int rows) {
        Exec("DELETE FROM tbl_Ledger");
        for (int i = 0; i < rows; ++i)
            Post({bank, QStringLiteral("2025-03-%1 10:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), "1.25"});
        std::vector<db::TracedStatement> trace;
        gConn.SetTrace(&trace);
        const mdlBankBook::Book book = Load(bank, "2025-03-01", "2025-03-31");
        gConn.SetTrace(nullptr);
        EXPECT_EQ(book.entries.size(), rows);
        EXPECT_EQ(book.totalIn, Money("1.25") * rows);
        return trace.size();
    };
    EXPECT_EQ(statementsFor(3), statementsFor(40));
}

TEST_F(BankBookTest, ATenantWithoutCashOrBankHeadsHasAnEmptyBook)
{
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE TenantID = ?", {tenant});
    Post({bank, "2025-03-02 08:00:00", "10"});
    const mdlBankBook::Book book = Load(0, "2025-03-01", "2025-03-31");
    EXPECT_TRUE(book.entries.isEmpty());
}

// A bank's years of rows: the screen is handed one window of them, with the totals of them all.
TEST_F(BankBookTest, TheScreensBookIsReadAWindowAtATime)
{
    for (int i = 0; i < 450; ++i)
        Post({bank, QStringLiteral("2025-03-%1 10:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), "1.25",
              i % 3 == 2 ? "2" : "0"});
    std::vector<db::TracedStatement> trace;
    gConn.SetTrace(&trace);
    mdlBankBook::ShownBook book;
    QString error;
    ASSERT_TRUE(mdlBankBook::LoadShownBook(bank, Day("2025-03-01"), Day("2025-03-31"), &book, &error))
        << error.toStdString();
    const mdlBankBook::Entry first = book.entries.at(0);
    gConn.SetTrace(nullptr);
    ASSERT_EQ(book.entries.size(), 450);
    int windows = 0;
    for (const db::TracedStatement& statement : trace) {
        if (!statement.sql.contains(QStringLiteral(" ORDER BY ")))
            continue;
        const qsizetype limit = statement.sql.indexOf(QStringLiteral("LIMIT 200 OFFSET 0"));
        windows += limit >= 0 ? 1 : 100;
        // A cheque's number is looked up for the window's rows, not for every row of the range.
        const qsizetype window = statement.sql.indexOf(QStringLiteral(" FROM (SELECT "));
        EXPECT_FALSE(statement.sql.mid(window, limit - window).contains(QStringLiteral("tbl_Cheque d")));
    }
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(first.entryDate.date(), QDate(2025, 3, 1));
    EXPECT_EQ(book.entries.at(449).entryDate.date(), QDate(2025, 3, 28));
    EXPECT_EQ(book.totalIn, Money("1.25") * 450);
    EXPECT_EQ(book.totalOut, Money("300"));
    // What the whole book reads, the screen's book reads too.
    const mdlBankBook::Book whole = Load(bank, "2025-03-01", "2025-03-31");
    EXPECT_EQ(whole.entries.at(301).ledgerId, book.entries.at(301).ledgerId);
}

// Every account's rows read in their own order and merged: each window, from the first and from
// the last, holds the rows the whole book holds there, ties on a day by their moment then by id.
TEST_F(BankBookTest, TheScreensBookOfEveryAccountHoldsTheWholeBooksRowsInItsOrder)
{
    const int otherBank = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, IsActive) "
                                 "SELECT TenantID, AccountGroupID, 'Bank Account - Second', 1 FROM tbl_AccountHead "
                                 "WHERE AccountHeadID = ?",
                                 {bank}, "AccountHeadID");
    const int heads[] = {bank, cash, otherBank};
    for (int i = 0; i < 700; ++i)
        Post({heads[i % 3], QStringLiteral("2025-03-%1 %2:00:00").arg(i % 13 + 1, 2, 10, QLatin1Char('0')).arg(i % 5 + 10),
              "1", "0", QStringLiteral("R%1").arg(i)});
    Post({charges, "2025-03-02 10:00:00", "9"}); // not a cash or bank head
    const mdlBankBook::Book whole = Load(0, "2025-03-01", "2025-03-31");
    ASSERT_EQ(whole.entries.size(), 700);
    const quint64 unread = db::UnreadRowCount();
    mdlBankBook::ShownBook book;
    QString error;
    ASSERT_TRUE(mdlBankBook::LoadShownBook(0, Day("2025-03-01"), Day("2025-03-31"), &book, &error))
        << error.toStdString();
    ASSERT_EQ(book.entries.size(), 700);
    EXPECT_EQ(book.totalIn, Money("700"));
    const auto same = [&](qsizetype i) {
        const mdlBankBook::Entry shown = book.entries.at(i);
        const mdlBankBook::Entry& read = whole.entries.at(i);
        return shown.ledgerId == read.ledgerId && shown.refNo == read.refNo && shown.accountName == read.accountName
            && shown.entryDate == read.entryDate;
    };
    // The last rows first, as the scroll bar dragged to the end reads them, then every row forward.
    for (qsizetype i = 699; i >= 600; --i)
        ASSERT_TRUE(same(i)) << "row " << i;
    for (qsizetype i = 0; i < 700; ++i)
        ASSERT_TRUE(same(i)) << "row " << i;
    EXPECT_EQ(db::UnreadRowCount(), unread);
}
