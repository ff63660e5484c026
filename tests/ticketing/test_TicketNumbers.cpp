/*
 * Tests how ticket document numbers are formatted and drawn from the counters in tbl_NumberSeries.
 * Tests store series rows of various shapes, draw through the program's connection, and then read
 * the counters back to see which rows moved. LastNumber is the last number given out, so a draw
 * returns the one after it. The final test draws from two threads, each with a connection of its
 * own.
 */
#include "TicketInvoiceFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketNumbers.h"
#include <QSet>
#include <thread>
#include <vector>

namespace {

QString Year()
{
    return QString::number(QDate::currentDate().year());
}

// For draws that should succeed: an empty number is reported as a failure with the error text, and
// the test goes on. Draws meant to fail call GetNextTicketInvoiceNo directly.
QString DrawInvoiceNo(int tenantId, int branchId)
{
    QString error;
    const QString number = mdlTicketNumbers::GetNextTicketInvoiceNo(tenantId, branchId, &error);
    EXPECT_FALSE(number.isEmpty()) << error.toStdString();
    return number;
}

class TicketNumbersTest : public TicketInvoiceTest {
protected:
    // lastNumber is the number already used, so a series added with 41 gives 42 first. A branchId
    // of 0 stands for the fixture's branch.
    int AddSeries(const QVariant& prefix, int lastNumber, int padding, int useYear, int active = 1,
                  const char* docType = "TICKET_INV", int branchId = 0)
    {
        return Insert("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, "
                      "UseYear, IsActive) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      {tenant, branchId ? branchId : branch, QString::fromLatin1(docType), prefix, lastNumber, padding,
                       useYear, active},
                      "SeriesID");
    }
    // Returns the counters in order of SeriesID, so expected lists can be compared by position and
    // their length shows how many rows exist. The tenant is the session's gTenantID.
    static QList<int> Counters(const char* docType)
    {
        QList<int> counters;
        auto rs = OpenRS(QStringLiteral("SELECT LastNumber FROM tbl_NumberSeries WHERE TenantID = ? AND DocType = ? "
                                        "ORDER BY SeriesID"),
                         {gTenantID, QString::fromLatin1(docType)});
        for (; rs && !rs->Eof(); rs->MoveNext())
            counters << rs->Int(QStringLiteral("LastNumber"));
        return counters;
    }
};

} // namespace

TEST(TicketNumberFormat, PrefixYearAndPaddedCounter)
{
    // A fixed day makes the expected year independent of when the test runs.
    const QDate day(2026, 3, 1);
    using mdlTicketNumbers::FormatTicketNumber;
    EXPECT_EQ(FormatTicketNumber(QStringLiteral("INV-"), 1, 5, true, day), QStringLiteral("INV-2026-00001"));
    EXPECT_EQ(FormatTicketNumber(QStringLiteral("TI/"), 42, 3, false, day), QStringLiteral("TI/042"));
    // Padding is a least width and never cuts: 1000 with padding 3 keeps its four digits.
    EXPECT_EQ(FormatTicketNumber(QStringLiteral("TI/"), 1000, 3, false, day), QStringLiteral("TI/1000"));
    EXPECT_EQ(FormatTicketNumber(QStringLiteral("TI/"), 7, 0, false, day), QStringLiteral("TI/7"));
    EXPECT_EQ(FormatTicketNumber(QString(), 7, 2, false, day), QStringLiteral("07"));
}

TEST_F(TicketNumbersTest, FirstDrawCreatesTheTenantsDefaultSeries)
{
    EXPECT_EQ(DrawInvoiceNo(tenant, branch), QStringLiteral("INV-%1-00001").arg(Year()));
    EXPECT_EQ(DrawInvoiceNo(tenant, branch), QStringLiteral("INV-%1-00002").arg(Year()));
    auto rs = OpenRS(QStringLiteral("SELECT BranchID, Prefix, LastNumber, Padding, UseYear, IsActive "
                                    "FROM tbl_NumberSeries WHERE TenantID = ? AND DocType = 'TICKET_INV'"),
                     {tenant});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int(QStringLiteral("BranchID")), branch);
    EXPECT_EQ(rs->Text(QStringLiteral("Prefix")), QStringLiteral("INV-"));
    EXPECT_EQ(rs->Int(QStringLiteral("LastNumber")), 2);
    EXPECT_EQ(rs->Int(QStringLiteral("Padding")), 5);
    EXPECT_TRUE(rs->Bool(QStringLiteral("UseYear")));
    // Stepping past the first row shows that the two draws made one series and not one each.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    // The supplier payments count on their own.
    EXPECT_EQ(mdlTicketNumbers::GetNextSupplierPaymentNo(tenant, branch), QStringLiteral("SP-%1-00001").arg(Year()));
    EXPECT_EQ(Counters("TICKET_INV"), QList<int>{2});
}

TEST_F(TicketNumbersTest, StoredSeriesGivesItsOwnShape)
{
    const int series = AddSeries(QStringLiteral("TI/"), 41, 3, 0);
    EXPECT_EQ(DrawInvoiceNo(tenant, branch), QStringLiteral("TI/042"));
    // Moves the counter to where the next number, 1000, outgrows the padding of 3.
    Exec("UPDATE tbl_NumberSeries SET LastNumber = 999 WHERE SeriesID = ?", {series});
    EXPECT_EQ(DrawInvoiceNo(tenant, branch), QStringLiteral("TI/1000"));
    // An empty prefix stays empty; a missing one is the default.
    Exec("UPDATE tbl_NumberSeries SET Prefix = '' WHERE SeriesID = ?", {series});
    EXPECT_EQ(DrawInvoiceNo(tenant, branch), QStringLiteral("1001"));
    // With all three NULL the defaults apply to the running counter: prefix INV-, the year and
    // five digits turn 1002 into 01002.
    Exec("UPDATE tbl_NumberSeries SET Prefix = NULL, Padding = NULL, UseYear = NULL WHERE SeriesID = ?", {series});
    EXPECT_EQ(DrawInvoiceNo(tenant, branch), QStringLiteral("INV-%1-01002").arg(Year()));
}

TEST_F(TicketNumbersTest, OneCounterForEveryBranchAndRow)
{
    // Two rows of one document type in different branches act as one counter: drawing 11 and then
    // 12 leaves both at 12, while the supplier payment series stays at 50.
    AddSeries(QStringLiteral("TI/"), 10, 3, 0);
    AddSeries(QStringLiteral("TI/"), 10, 3, 0, 1, "TICKET_INV", AddBranch(QStringLiteral("SECOND")));
    AddSeries(QStringLiteral("SP/"), 50, 3, 0, 1, "SUPP_PAY");
    EXPECT_EQ(DrawInvoiceNo(tenant, branch), QStringLiteral("TI/011"));
    EXPECT_EQ(DrawInvoiceNo(tenant, 0), QStringLiteral("TI/012"));
    EXPECT_EQ(Counters("TICKET_INV"), (QList<int>{12, 12}));
    EXPECT_EQ(Counters("SUPP_PAY"), QList<int>{50});
}

TEST_F(TicketNumbersTest, InactiveSeriesIsReplacedWithoutRepeatingItsNumbers)
{
    // The inactive series stopped at 7, so its replacement uses the default shape but goes on with
    // 8. Both rows end at 8.
    AddSeries(QStringLiteral("TI/"), 7, 3, 0, 0);
    EXPECT_EQ(DrawInvoiceNo(tenant, branch), QStringLiteral("INV-%1-00008").arg(Year()));
    EXPECT_EQ(Counters("TICKET_INV"), (QList<int>{8, 8}));
}

TEST_F(TicketNumbersTest, SeriesThatCannotDrawGivesNoNumber)
{
    // A negative padding cannot be formatted, and 2147483647 is the largest 32-bit integer, so
    // there is no next number.
    for (const auto& [lastNumber, padding] : {std::pair{5, -1}, std::pair{2147483647, 5}}) {
        Exec("DELETE FROM tbl_NumberSeries WHERE TenantID = ?", {tenant});
        AddSeries(QStringLiteral("TI/"), lastNumber, padding, 0);
        QString error;
        EXPECT_EQ(mdlTicketNumbers::GetNextTicketInvoiceNo(tenant, branch, &error), QString());
        EXPECT_FALSE(error.isEmpty());
        // A failed draw must leave the counter as it was, or a number would be used up without
        // being given out.
        EXPECT_EQ(Counters("TICKET_INV"), QList<int>{lastNumber});
    }
}

TEST_F(TicketNumbersTest, TwoConnectionsNeverShareANumber)
{
    constexpr int kDraws = 150;
    struct Client {
        QStringList numbers;
        QString error;
    };
    // Runs on a worker thread and only records numbers and errors in its own Client; the test
    // thread checks them after the joins. It stops at the first failure, which shows as a list
    // shorter than kDraws.
    auto draw = [&](Client* client) {
        db::Connection conn;
        if (!conn.Open(gConn.Settings(), &client->error))
            return;
        for (int i = 0; i < kDraws; ++i) {
            const QString number = mdlTicketNumbers::DrawTicketNumber(conn, mdlTicketNumbers::TicketSeries::Invoice,
                                                                      tenant, branch, &client->error);
            if (number.isEmpty())
                return;
            client->numbers << number;
        }
    };
    // No series yet: the two also race to create it.
    Client first, second;
    std::thread a(draw, &first), b(draw, &second);
    a.join();
    b.join();
    EXPECT_EQ(first.numbers.size(), kDraws) << first.error.toStdString();
    EXPECT_EQ(second.numbers.size(), kDraws) << second.error.toStdString();
    const QSet<QString> distinct(first.numbers.begin(), first.numbers.end());
    // The union reaches 300 only if no number occurs twice, within one client or across both.
    EXPECT_EQ((distinct + QSet<QString>(second.numbers.begin(), second.numbers.end())).size(), 2 * kDraws);
    // A single counter at 300 shows that the race to create the series left one row, and that no
    // number was skipped.
    EXPECT_EQ(Counters("TICKET_INV"), QList<int>{2 * kDraws});
}
