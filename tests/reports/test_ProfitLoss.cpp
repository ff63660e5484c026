/*
 * Checks the profit and loss statement on two levels. The tests without a fixture hand
 * ReadStatement pairs of key and text and need no stored data, while the fixture tests load a
 * month of business and look at the exported file and at a failed load. Keys ending in _N carry
 * plain numbers for the rows and their shares; the others carry formatted texts for totals and the
 * net caption. The breakdown has sixteen rows in a fixed order, so several checks pick a row by
 * its index.
 */
#include "TicketPLFixture.h"
#include "reports/mdlProfitLoss.h"
#include "core/base/AppPaths.h"
#include <QDir>
#include <QFile>

namespace {

using mdlProfitLoss::PrintData;
using mdlProfitLoss::Statement;

// "section|category|amount|percent" per row.
QStringList RowTexts(const Statement& s)
{
    QStringList rows;
    for (const mdlProfitLoss::BreakdownRow& r : s.rows)
        rows << QStringList{r.section, r.category, r.amount.Format(), r.percent}.join(QLatin1Char('|'));
    return rows;
}

// Keys may be left out on purpose: a missing figure reads as zero and its row still appears.
PrintData Numbers(std::initializer_list<std::pair<const char*, const char*>> values)
{
    PrintData data;
    for (const auto& [key, value] : values)
        data.Add(QString::fromLatin1(key), QString::fromLatin1(value));
    return data;
}

// Gives the tests with stored data a suite of their own, since GoogleTest does not let TEST and
// TEST_F share a suite name.
class ProfitLossTest : public TicketPLTest {};

} // namespace

TEST(ProfitLossStatement, EachRowIsAShareOfItsTotalAndLineProfitsOfTheirPositiveSum)
{
    // The totals are taken as given and not added up from the rows: costs and expenses here come
    // to 17,900.50, yet their shares are of the 18,000 handed in, so the ticket cost is 10,000 /
    // 18,000 = 55.6%.
    const Statement s = mdlProfitLoss::ReadStatement(Numbers({{"TICKET_SALES_N", "12500"},
                                                              {"HOTEL_SALES_N", "7500"},
                                                              {"TICKET_COST_N", "10000"},
                                                              {"HOTEL_COST_N", "7700"},
                                                              {"CAR_COST_N", "300.5"},
                                                              {"ADM_N", "-100"},
                                                              {"TOTAL_INCOME_N", "20000"},
                                                              {"TOTAL_EXPENSES_N", "18000"},
                                                              {"NET_PROFIT_N", "2000"},
                                                              {"NET_PROFIT", "2,000.00"},
                                                              {"TOTAL_INCOME", "20,000.00"}}));
    // A line's profit is its sales less its cost: 2,500, -200, -300.50 and 0, which add up to
    // 1,999.50. Ticket Profit is therefore 2,500 / 1,999.50 = 125.0%; a share passes 100% when
    // other lines lose money.
    EXPECT_EQ(RowTexts(s), (QStringList{"INCOME|Ticket Sales|12,500.00|62.5%",
                                        "INCOME|Hotel Sales|7,500.00|37.5%",
                                        "INCOME|Car Rental Sales|0.00|0.0%",
                                        "INCOME|Service Sales (Visa/Tour/etc.)|0.00|0.0%",
                                        "INCOME|Other Income (Vouchers)|0.00|0.0%",
                                        "COST|Ticket Cost|10,000.00|55.6%",
                                        "COST|Hotel Cost|7,700.00|42.8%",
                                        "COST|Car Rental Cost|300.50|1.7%",
                                        "COST|Service Cost|0.00|0.0%",
                                        "EXPENSE|Operating Expenses|0.00|0.0%",
                                        "EXPENSE|Agent Commissions|0.00|0.0%",
                                        "EXPENSE|ADM Penalties (net)|-100.00|-0.6%",
                                        "PROFIT/MARGIN|Ticket Profit|2,500.00|125.0%",
                                        "PROFIT/MARGIN|Hotel Profit|-200.00|-10.0%",
                                        "PROFIT/MARGIN|Car Rental Profit|-300.50|-15.0%",
                                        "PROFIT/MARGIN|Service Profit|0.00|0.0%"}));
    EXPECT_EQ(s.totalIncome, "20,000.00");
    EXPECT_EQ(s.ticketingRevenue, "0.00") << "a missing text reads as 0.00";
    EXPECT_EQ(s.netCaption, "NET PROFIT: 2,000.00");
    EXPECT_FALSE(s.loss);
}

// A base of zero or less has two outcomes: a share of the total income reads 0.0%, while a share
// of the line profits reads n/a. In the last case the profits are 50 and 50, half of 100 each, and
// the sales share is 100 / 150 = 66.7%.
TEST(ProfitLossStatement, PercentagesOfABaseThatIsNotPositive)
{
    struct Case {
        const char* ticketSales;
        const char* ticketCost;
        const char* hotelSales;
        const char* totalIncome;
        const char* ticketShare;   // of the total income
        const char* ticketProfit;  // of the sum of the line profits
        const char* hotelProfit;
    };
    const Case cases[] = {
        {"0", "0", "0", "0", "0.0%", "n/a", "n/a"},               // nothing at all
        {"100", "150", "50", "0", "0.0%", "n/a", "n/a"},          // profits sum to exactly 0
        {"100", "250", "50", "-10", "0.0%", "n/a", "n/a"},        // a negative sum and income base
        {"100", "50", "50", "150", "66.7%", "50.0%", "50.0%"},
    };
    for (const Case& c : cases) {
        const Statement s = mdlProfitLoss::ReadStatement(Numbers({{"TICKET_SALES_N", c.ticketSales},
                                                                  {"TICKET_COST_N", c.ticketCost},
                                                                  {"HOTEL_SALES_N", c.hotelSales},
                                                                  {"TOTAL_INCOME_N", c.totalIncome}}));
        // ASSERT stops the test here, because the fixed indexes below would run past the end of a
        // shorter list. Five income, four cost and three expense rows come first, which puts
        // Ticket Profit at 12 and Hotel Profit at 13.
        ASSERT_EQ(s.rows.size(), 16);
        EXPECT_EQ(s.rows.at(0).percent, c.ticketShare) << c.ticketSales << "/" << c.totalIncome;
        EXPECT_EQ(s.rows.at(12).percent, c.ticketProfit) << c.ticketSales << "-" << c.ticketCost;
        EXPECT_EQ(s.rows.at(13).percent, c.hotelProfit) << c.ticketSales << "-" << c.ticketCost;
    }
    EXPECT_EQ(mdlProfitLoss::PercentOf(Currency::FromString("1"), Currency::FromString("16")), "6.3%")
        << "6.25 rounds away from zero";
    // The same half below zero goes to -6.3 and not to -6.2, so rounding is symmetric about zero.
    EXPECT_EQ(mdlProfitLoss::PercentOf(Currency::FromString("-1"), Currency::FromString("16")), "-6.3%");
}

// The word LOSS carries the sign, so the caption drops the minus: -1,234.50 reads as NET LOSS:
// 1,234.50. Empty input is no error; it gives the full set of rows and a profit of 0.00.
TEST(ProfitLossStatement, ANetLossReadsWithoutItsSignAndNoFiguresReadAsZero)
{
    const Statement loss = mdlProfitLoss::ReadStatement(
        Numbers({{"NET_PROFIT_N", "-1234.5"}, {"NET_PROFIT", "-1,234.50"}}));
    EXPECT_TRUE(loss.loss);
    EXPECT_EQ(loss.netCaption, "NET LOSS: 1,234.50");

    const Statement nothing = mdlProfitLoss::ReadStatement({});
    EXPECT_FALSE(nothing.loss);
    EXPECT_EQ(nothing.netCaption, "NET PROFIT: 0.00");
    EXPECT_EQ(nothing.totalExpenses, "0.00");
    EXPECT_EQ(nothing.rows.size(), 16);
}

TEST(ProfitLossStatement, TheCsvHoldsTheShownRowsTotalsAndNetWithoutThousandsSeparators)
{
    Statement s = mdlProfitLoss::ReadStatement(Numbers({{"TICKET_SALES_N", "12500"},
                                                        {"TICKET_COST_N", "11265.5"},
                                                        {"TOTAL_INCOME_N", "12500"},
                                                        {"TOTAL_EXPENSES_N", "11265.5"},
                                                        {"NET_PROFIT_N", "1234.5"},
                                                        {"NET_PROFIT", "1,234.50"},
                                                        {"TOTAL_INCOME", "12,500.00"},
                                                        {"TOTAL_EXPENSES", "11,265.50"}}));
    // The comma in the category turns into a space, which leaves two spaces in a row. That keeps
    // the line at four cells without quoting.
    s.rows[4].category = QStringLiteral("Other, Income");
    const QStringList lines = mdlProfitLoss::CsvLines(QDate(2024, 3, 1), QDate(2024, 3, 31), s);
    // Four heading lines, sixteen rows, a blank and three closing lines make 24. Row n stands at
    // index n + 4, so the category changed in row 4 is found at 8.
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"Profit & Loss Statement", "Period,01-Mar-2024 to 31-Mar-2024", "",
                                            "Section,Category,Amount,Percent", "INCOME,Ticket Sales,12500.00,100.0%",
                                            "INCOME,Hotel Sales,0.00,0.0%"}));
    EXPECT_EQ(lines.at(8), "INCOME,Other  Income,0.00,0.0%");
    EXPECT_EQ(lines.at(19), "PROFIT/MARGIN,Service Profit,0.00,0.0%");
    // The net caption is a single cell, so its thousands separator has to go as well or the amount
    // would split in two.
    EXPECT_EQ(lines.mid(20), (QStringList{"", "TOTAL INCOME,12500.00", "TOTAL EXPENSES,11265.50",
                                          "NET PROFIT: 1234.50"}));
}

TEST_F(ProfitLossTest, TheExportIsWrittenIntoTheExportFolder)
{
    MarchBusiness();
    Statement s;
    QString error;
    ASSERT_TRUE(mdlProfitLoss::LoadProfitLoss(Day("2024-03-01"), Day("2024-03-31"), {}, &s, &error));
    EXPECT_EQ(s.netCaption, "NET LOSS: 70.00");
    const QString path = mdlProfitLoss::ExportCsv(Day("2024-03-01"), Day("2024-03-31"), s, &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(AppPaths::ExportDir()).absolutePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("PL_Statement_"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the UTF-8 mark and compares the rest as a whole: CR LF stands
    // between the lines and after the last one.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              mdlProfitLoss::CsvLines(Day("2024-03-01"), Day("2024-03-31"), s).join("\r\n") + "\r\n");
    EXPECT_TRUE(bytes.endsWith("NET LOSS: 70.00\r\n"));
}

// After a failed load the totals and the net caption go back to zero while the breakdown rows stay
// from the load before. A caller showing both has to go by the false result, since the rows alone
// look like good figures.
TEST_F(ProfitLossTest, AFailedLoadResetsTheFiguresAndKeepsTheRows)
{
    MarchBusiness();
    Statement s;
    QString error;
    ASSERT_TRUE(mdlProfitLoss::LoadProfitLoss(Day("2024-03-01"), Day("2024-03-31"), {}, &s, &error));
    // Copied as text before the second load, which works on the same Statement.
    const QStringList rows = RowTexts(s);
    gConn.FailNthStatement(3); // the heads' figures, after the branch and the question of the months kept
    EXPECT_FALSE(mdlProfitLoss::LoadProfitLoss(Day("2024-03-01"), Day("2024-03-31"), {}, &s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(s.totalIncome, "0.00");
    EXPECT_EQ(s.netCaption, "NET PROFIT: 0.00");
    EXPECT_EQ(RowTexts(s), rows);
}
