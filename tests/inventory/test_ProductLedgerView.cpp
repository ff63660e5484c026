/*
 * Tests the product ledger: an opening balance, the movements of a date range with a running
 * balance, and closing totals. SetUp lays down movements around the edges of March 2026, and the
 * first two tests pick the product on the screen, set the dates and compare the list as text. The
 * last test calls LoadProductLedger directly and traces the SQL, to show that a long ledger is
 * fetched in parts.
 */
#include "StockScreenFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductLedger.h"
#include "widgets/TextRowsModel.h"
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace {

// Provides one product with a known history, plus readers that turn the ledger list into plain
// strings, so that a whole range can be compared in one go.
class ProductLedgerTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the rights, product and branches below are
        // added on top of it.
        StockScreenTest::SetUp();
        Grant({"STOCKLEVEL_REPORT"});
        product = AddProduct(QStringLiteral("BOLT"), "2");
        // This row and the next fall before March and give the opening balance, 10 - 3 = 7. The
        // second one lies a second before midnight, so a range that starts too early would show
        // it.
        AddLedger(product, "10", QStringLiteral("2026-02-27 09:00:00"));
        AddLedger(product, "-3", QStringLiteral("2026-02-28 23:59:59"), QStringLiteral("OUT"), north);
        AddLedger(product, "5", QStringLiteral("2026-03-01 00:00:00")); // midnight of From: in the range
        AddLedger(product, "-2.5", QStringLiteral("2026-03-10 12:30:00"), QStringLiteral("OUT"), north);
        AddLedger(product, "1", QStringLiteral("2026-03-10 12:30:00"));  // same time: kept in recorded order
        AddLedger(product, "4", QStringLiteral("2026-03-31 23:59:00"));
        AddLedger(product, "7", QStringLiteral("2026-04-01 00:00:00")); // after To
        // The branch is deleted once its movement exists. Such a movement must still be listed and
        // counted, with an empty branch name.
        const int gone = AddBranch(QStringLiteral("GONE"));
        AddLedger(product, "-1", QStringLiteral("2026-03-15 08:00:00"), QStringLiteral("OUT"), gone);
        Exec("DELETE FROM tbl_Branch WHERE BranchID = ?", {gone});
        // Gives each movement a narration built from its own document type, so the narration
        // column has known text.
        Exec("UPDATE tbl_StockLedger SET Narration = ReferenceDocType || ' narration' WHERE ProductID = ?", {product});
    }
    TextRowsModel* Ledger() const { return TextRows::ModelOf(Control<QTreeView>("lvLedger")); }
    QVariant Cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return Ledger()->index(row, column).data(role);
    }
    // Joins the first seven columns of each row with bars. The narration in column 7 is left out
    // and checked separately.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < Ledger()->rowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << Cell(i, c).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Changing the dates is followed by the show button, which loads the list for the new range.
    void Show(const QDate& from, const QDate& to)
    {
        Control<QDateEdit>("dtpFrom")->setDate(from);
        Control<QDateEdit>("dtpTo")->setDate(to);
        Click("cmdShow");
    }
    int product = 0;
};

} // namespace

TEST_F(ProductLedgerTest, RunningBalanceFromTheBalanceBroughtForward)
{
    ASSERT_TRUE(OpenMenuRow("INV_PRODUCT_LEDGER"));
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblSummary")->text(), "Pick a product to view its ledger.");
    EXPECT_EQ(Ledger()->rowCount(), 0);
    // Sets what the picker will return, so it must come before the button is clicked.
    ChooseProduct(product);
    Click("cmdPickProduct");
    EXPECT_EQ(Control<QLineEdit>("txtProduct")->text(), "BOLT - BOLT NAME");
    Show(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The balance runs 7, +5 = 12, -2.5 = 9.5, +1 = 10.5, -1 = 9.5, +4 = 13.5. In is 5 + 1 + 4 =
    // 10 and out is 2.5 + 1 = 3.5, so 7 + 10 - 3.5 gives the closing 13.5. The movement at
    // midnight on 1 April stays out, while the one late on 31 March is in.
    EXPECT_EQ(Rows(), (QStringList{
                          "< Opening >||||||7",
                          "2026-03-01 00:00|IN|TEST T-1|MAIN BRANCH|5||12",
                          "2026-03-10 12:30|OUT|TEST T-1|NORTH||2.5|9.5",
                          "2026-03-10 12:30|IN|TEST T-1|MAIN BRANCH|1||10.5",
                          "2026-03-15 08:00|OUT|TEST T-1|||1|9.5",
                          "2026-03-31 23:59|IN|TEST T-1|MAIN BRANCH|4||13.5",
                          "< Closing >||||10|3.5|13.5",
                      }));
    EXPECT_EQ(Cell(0, 7).toString(), "Balance before 2026-03-01");
    EXPECT_EQ(Cell(1, 7).toString(), "TEST narration");
    EXPECT_TRUE(Cell(0, 0, Qt::FontRole).value<QFont>().bold());
    // Quantities in are green and quantities out red, each in its own column.
    EXPECT_EQ(Cell(1, 4, Qt::ForegroundRole).value<QBrush>().color(), QColor(51, 102, 0));
    EXPECT_EQ(Cell(2, 5, Qt::ForegroundRole).value<QBrush>().color(), QColor(178, 26, 26));
    EXPECT_EQ(Control<QLabel>("lblSummary")->text(),
              "Product: BOLT - BOLT NAME    |    Opening: 7   In: 10   Out: 3.5   Closing: 13.5    (5 movements)");
}

TEST_F(ProductLedgerTest, EmptyAndReversedRangesKeepTheOpeningBalance)
{
    ASSERT_TRUE(OpenMenuRow("INV_PRODUCT_LEDGER"));
    ChooseProduct(product);
    Click("cmdPickProduct");
    // By May the balance is 13.5 plus the 7 of 1 April, 20.5. In the reversed range the opening
    // still follows the From date, 7 + 5 = 12 before 2 March, and with no movements the closing
    // equals the opening.
    const struct {
        QDate from, to;
        QStringList rows;
    } cases[] = {
        {QDate(2026, 5, 1), QDate(2026, 5, 31), {"< Opening >||||||20.5", "< Closing >||||0|0|20.5"}},
        {QDate(2026, 3, 2), QDate(2026, 2, 1), {"< Opening >||||||12", "< Closing >||||0|0|12"}},
    };
    for (const auto& c : cases) {
        Show(c.from, c.to);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_TRUE(Control<QLabel>("lblSummary")->text().endsWith("(0 movements)"));
    }
    // Cancelling the picker keeps the product and its list.
    ChooseProduct(0);
    Click("cmdPickProduct");
    EXPECT_EQ(Control<QLineEdit>("txtProduct")->text(), "BOLT - BOLT NAME");
    // The opening and closing rows of the last range are still there.
    EXPECT_EQ(Ledger()->rowCount(), 2);
}

// Years of movements: the screen is handed one window of them, and a row far down still
// carries its running balance from the balance brought forward.
TEST_F(ProductLedgerTest, ALongLedgerIsReadAWindowAtATime)
{
    const int busy = AddProduct(QStringLiteral("NUT"), "1");
    AddLedger(busy, "100", QStringLiteral("2025-12-31 09:00:00"));
    // Every third movement takes 1 out and the others bring 2 in: 300 x 2 = 600 in and 150 out.
    // Starting from 100, that closes at 550. The times are a minute apart, so the order is never
    // in doubt.
    for (int i = 0; i < 450; ++i)
        AddLedger(busy, i % 3 == 2 ? "-1" : "2",
                  QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(60 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    std::vector<db::TracedStatement> statements;
    gConn.SetTrace(&statements);
    mdlProductLedger::Ledger ledger;
    QString error;
    ASSERT_TRUE(mdlProductLedger::LoadProductLedger(busy, QDate(2026, 1, 1), QDate(2026, 12, 31), &ledger, &error))
        << error.toStdString();
    // Read while the trace is still on, so that fetching the first rows is recorded even if it
    // happens on access.
    const mdlProductLedger::Movement first = ledger.movements.at(0);
    // The trace writes into a local vector, so it is switched off before that goes out of scope.
    gConn.SetTrace(nullptr);
    ASSERT_EQ(ledger.movements.size(), 450);
    // The expected query for the first 200 rows counts 1 and a windowed query with another range
    // counts 100. A total of 1 therefore means exactly one such query, and the right one.
    int windows = 0;
    for (const db::TracedStatement& statement : statements)
        if (statement.sql.contains(QStringLiteral(" OVER ")))
            windows += statement.sql.endsWith(QStringLiteral("LIMIT 200 OFFSET 0")) ? 1 : 100;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(first.balance, Currency::FromUnits(102));
    // Lies beyond the first 200 rows, so its balance can't come from the window already read.
    EXPECT_EQ(ledger.movements.at(301).balance, Currency::FromUnits(404)); // 202 of 2 and 100 of -1 on 100
    EXPECT_EQ(ledger.totalIn, Currency::FromUnits(600));
    EXPECT_EQ(ledger.totalOut, Currency::FromUnits(150));
    EXPECT_EQ(ledger.closing, Currency::FromUnits(550));
}
