#include "StockScreenFixture.h"
#include "ScreenChecks.h"
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class ProductLedgerTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        Grant({"STOCKLEVEL_REPORT"});
        listName = "lvLedger";
        product = AddProduct(QStringLiteral("BOLT"), "2");
        AddLedger(product, "10", QStringLiteral("2026-02-27 09:00:00"));
        AddLedger(product, "-3", QStringLiteral("2026-02-28 23:59:59"), QStringLiteral("OUT"), north);
        AddLedger(product, "5", QStringLiteral("2026-03-01 00:00:00")); // midnight of From: in the range
        AddLedger(product, "-2.5", QStringLiteral("2026-03-10 12:30:00"), QStringLiteral("OUT"), north);
        AddLedger(product, "1", QStringLiteral("2026-03-10 12:30:00"));  // same time: kept in recorded order
        AddLedger(product, "4", QStringLiteral("2026-03-31 23:59:00"));
        AddLedger(product, "7", QStringLiteral("2026-04-01 00:00:00")); // after To
        const int gone = AddBranch(QStringLiteral("GONE"));
        AddLedger(product, "-1", QStringLiteral("2026-03-15 08:00:00"), QStringLiteral("OUT"), gone);
        Exec("DELETE FROM tbl_Branch WHERE BranchID = ?", {gone});
        Exec("UPDATE tbl_StockLedger SET Narration = ReferenceDocType || ' narration' WHERE ProductID = ?", {product});
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = List()->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << item->text(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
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
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    ChooseProduct(product);
    Click("cmdPickProduct");
    EXPECT_EQ(Control<QLineEdit>("txtProduct")->text(), "BOLT - BOLT NAME");
    Show(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(Rows(), (QStringList{
                          "< Opening >||||||7",
                          "2026-03-01 00:00|IN|TEST T-1|MAIN BRANCH|5||12",
                          "2026-03-10 12:30|OUT|TEST T-1|NORTH||2.5|9.5",
                          "2026-03-10 12:30|IN|TEST T-1|MAIN BRANCH|1||10.5",
                          "2026-03-15 08:00|OUT|TEST T-1|||1|9.5",
                          "2026-03-31 23:59|IN|TEST T-1|MAIN BRANCH|4||13.5",
                          "< Closing >||||10|3.5|13.5",
                      }));
    EXPECT_EQ(List()->topLevelItem(0)->text(7), "Balance before 2026-03-01");
    EXPECT_EQ(List()->topLevelItem(1)->text(7), "TEST narration");
    EXPECT_TRUE(List()->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(List()->topLevelItem(1)->foreground(4).color(), QColor(51, 102, 0));
    EXPECT_EQ(List()->topLevelItem(2)->foreground(5).color(), QColor(178, 26, 26));
    EXPECT_EQ(Control<QLabel>("lblSummary")->text(),
              "Product: BOLT - BOLT NAME    |    Opening: 7   In: 10   Out: 3.5   Closing: 13.5    (5 movements)");
}

TEST_F(ProductLedgerTest, EmptyAndReversedRangesKeepTheOpeningBalance)
{
    ASSERT_TRUE(OpenMenuRow("INV_PRODUCT_LEDGER"));
    ChooseProduct(product);
    Click("cmdPickProduct");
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
    EXPECT_EQ(List()->topLevelItemCount(), 2);
}
