/*
 * Checks two inventory reports, the age of stock since its last receipt and the list of products
 * at or below their reorder level. Each test first writes products, stock rows and ledger rows
 * through the inherited helpers, then reads the result from the screen opened by its menu key or
 * straight from mdlStockAging. Ages are counted back from today, so the expected dates are
 * computed in the same way as the seeded ones. Screen tests set listName before they open the form
 * and read its rows.
 */
#include "StockScreenFixture.h"
#include "ScreenChecks.h"
#include "core/base/AppPaths.h"
#include "inventory/mdlReorderAlertsCsv.h"
#include "inventory/mdlStockAging.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QLabel>
#include <QTreeWidget>

namespace {

class StockAgingTest : public StockScreenTest {
protected:
    // The right comes after the base set-up. Both screens opened here are admitted by this one
    // key.
    void SetUp() override
    {
        StockScreenTest::SetUp();
        Grant({"STOCKLEVEL_REPORT"});
    }
    // The time is fixed at 10:00, so only the day count tells two stamps apart, and the text form
    // is what goes into the ledger rows.
    static QString DaysAgo(int days)
    {
        return QDateTime(QDate::currentDate().addDays(-days), QTime(10, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // Gives the texts of the row, or an empty list when no row is found. Callers that index into
    // the result must check its size first.
    QStringList Row(const char* code) const
    {
        const QTreeWidgetItem* row = AdminFormTest::Row(QString::fromLatin1(code), 0);
        QStringList cells;
        for (int c = 0; row && c < row->columnCount(); ++c)
            cells << row->text(c);
        return cells;
    }
};

} // namespace

TEST_F(StockAgingTest, DaysSinceTheLastStockInFallIntoBuckets)
{
    // The ages stand on both sides of each bucket limit: 30 and 31, 60 and 61, 90 and 91, 180 and
    // 181. A limit moved by one day fails one of them.
    const struct {
        const char* code;
        int days; // -1: never received
        const char* type;
        const char* bucket;
    } cases[] = {
        {"D30", 30, "IN", "0-30"},          {"D31", 31, "OPENING", "31-60"}, {"D60", 60, "IN", "31-60"},
        {"D61", 61, "IN", "61-90"},         {"D90", 90, "IN", "61-90"},      {"D91", 91, "IN", "91-180"},
        {"D180", 180, "IN", "91-180"},      {"D181", 181, "IN", "180+"},
        // A stock take gain and a transfer receipt without a type reset the age too.
        {"TAKE", 200, "ADJUSTMENT", "180+"}, {"XFER", 5, "", "0-30"},   {"NEVER", -1, "", "0-30"},
    };
    // Every product gets 3 on hand and an issue dated yesterday. If issues counted as receipts,
    // D30 would show an age of 1 instead of 30.
    for (const auto& c : cases) {
        const int product = AddProduct(QString::fromLatin1(c.code), "1");
        AddStock(product, "3", "1");
        // NEVER skips this and keeps only its issue row, so it has stock but no receipt date.
        if (c.days >= 0)
            AddLedger(product, "3", DaysAgo(c.days), QString::fromLatin1(c.type));
        AddLedger(product, "-1", DaysAgo(1), QStringLiteral("OUT")); // issues never count
    }
    // EMPTY has a stock row of 0 and ELSEWHERE has stock only in the north branch. Neither may be
    // listed, which is why the count below is 11, the number of cases.
    const int empty = AddProduct(QStringLiteral("EMPTY"), "1");
    AddStock(empty, "0", "1");
    const int elsewhere = AddProduct(QStringLiteral("ELSEWHERE"), "1");
    AddStock(elsewhere, "5", "1", "0", {}, north);

    listName = "lvAging";
    ASSERT_TRUE(OpenMenuRow("INV_STOCK_AGING"));
    ExpectTidyLayout(form);
    for (const auto& c : cases) {
        const QStringList row = Row(c.code);
        // Stops the test before the cells are indexed, since a missing row comes back as an empty
        // list.
        ASSERT_EQ(row.size(), 6) << c.code;
        EXPECT_EQ(row[2], "3");
        EXPECT_EQ(row[3], c.days < 0 ? QStringLiteral("(none)") : QDate::currentDate().addDays(-c.days).toString("yyyy-MM-dd"));
        // Without a receipt the -1 becomes an age of 0, which also puts the product in the 0-30
        // bucket.
        EXPECT_EQ(row[4], QString::number(std::max(c.days, 0))) << c.code;
        EXPECT_EQ(row[5], QString::fromLatin1(c.bucket)) << c.code;
    }
    // Oldest first: TAKE with 200 days leads, and NEVER with age 0 comes after XFER with 5.
    EXPECT_EQ(ColumnTexts(0).first(), "TAKE");
    EXPECT_EQ(ColumnTexts(0).last(), "NEVER");
    EXPECT_EQ(Control<QLabel>("lblCount")->text(), "11 product(s)");
}

TEST_F(StockAgingTest, ReorderAlertsListShortagesAndExportThemSafely)
{
    // A reorder level of 0 keeps ZERO off the list even at -5 on hand, while EQUAL is listed with
    // a shortage of 0. Codes and names starting with =, - or @ and the quoted name are there for
    // the export.
    const struct {
        const char* code;
        const char* name;
        const char* reorder;
        const char* onHand; // none: no stock row
        bool listed;
    } products[] = {
        {"ZERO", "Never listed", "0", "-5", false}, {"EQUAL", "At level", "5", "5", true},
        {"NEG", "Below zero", "5", "-2.5", true},   {"ABOVE", "Plenty", "5", "6", false},
        {"=SUM(A1)", "Nuts, \"big\"", "1200", nullptr, true},
        {"-CMD", "@home +more", "3", "1", true},
    };
    for (const auto& p : products) {
        const int id = AddProduct(QString::fromLatin1(p.code), "1");
        Exec("UPDATE tbl_Product SET ProductName = ? WHERE ProductID = ?", {QString::fromLatin1(p.name), id});
        SetReorder(id, p.reorder);
        // The product without a stock row counts as 0 on hand, so its shortage is the whole 1200.
        if (p.onHand)
            AddStock(id, p.onHand, "1");
    }
    QList<mdlStockAging::AlertRow> alerts;
    QString error;
    ASSERT_TRUE(mdlStockAging::GetReorderAlerts(&alerts, &error)) << error.toStdString();
    QStringList order;
    for (const auto& a : alerts)
        order << a.code;
    // Largest shortage first: 1200, then 5 - (-2.5) = 7.5, then 3 - 1 = 2, then 0.
    EXPECT_EQ(order, (QStringList{"=SUM(A1)", "NEG", "-CMD", "EQUAL"}));

    listName = "lvAlerts";
    ASSERT_TRUE(OpenMenuRow("INV_REORDER_ALERTS"));
    ExpectTidyLayout(form);
    // The shortage of 7.5 is measured from the reorder level 5, not from the minimum stock 2 shown
    // beside it.
    EXPECT_EQ(Row("NEG"), (QStringList{"NEG", "Below zero", "-2.5", "5", "2", "7.5"}));
    EXPECT_EQ(Row("EQUAL").last(), "0");
    EXPECT_EQ(Control<QLabel>("lblCount")->text(), "4 alert(s)");

    Click("cmdExport");
    ASSERT_EQ(msgs.texts.size(), 1);
    // The file name is known only from the message, so the path is what follows the fixed prefix.
    const QString path = msgs.texts.first().mid(QStringLiteral("Exported to: ").size());
    EXPECT_TRUE(path.startsWith(AppPaths::ExportDir())) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("ReorderAlerts_"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the three bytes of the UTF-8 byte order mark, which the text comparison
    // below skips with mid(3).
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Texts starting with =, - or @ get an apostrophe in front, so that a spreadsheet does not
    // read them as formulas, and inner quotes are doubled. The number -2.5 stays bare. The empty
    // last item shows that the final row also ends in CRLF.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n")),
              (QStringList{"Code,Product,OnHand,Reorder,MinStock,Shortage",
                           "\"'=SUM(A1)\",\"Nuts, \"\"big\"\"\",0,1200,2,1200",
                           "\"NEG\",\"Below zero\",-2.5,5,2,7.5",
                           "\"'-CMD\",\"'@home +more\",1,3,2,2",
                           "\"EQUAL\",\"At level\",5,5,2,0",
                           ""}));

    // Nothing listed: nothing written.
    Exec("UPDATE tbl_Product SET ReorderLevel = 0");
    // The refresh empties the list after the levels were set to 0. Messages are cleared next, so
    // the earlier export message cannot mix with the new one.
    Click("cmdRefresh");
    EXPECT_EQ(Control<QLabel>("lblCount")->text(), "0 alert(s)");
    msgs.Clear();
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{"Nothing to export."});
}

TEST_F(StockAgingTest, TheLastReceiptIsTheLoginBranchsOwnAmongTheTenantsRows)
{
    const int stranger = AddTenant("OTHER17");
    // LATE has one receipt of its own branch, 40 days old. The three later rows, 3, 2 and 1 days
    // old, must each leave that age alone.
    const int late = AddProduct(QStringLiteral("LATE"), "1");
    AddStock(late, "3", "1");
    AddLedger(late, "2", DaysAgo(40));
    AddLedger(late, "5", DaysAgo(3), QStringLiteral("IN"), north);   // another branch's receipt
    AddLedger(late, "-1", DaysAgo(2), QStringLiteral("OUT"));        // an issue
    // Written by hand because the row carries another tenant's id with the same branch and product
    // ids.
    Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, ProductID, TransactionType, QuantityMoved, TransactionDate, "
         "CreatedDate) VALUES (?, ?, ?, 'IN', 4, ?, ?)",
         {stranger, branch, late, DaysAgo(1), DaysAgo(1)});          // another tenant's row of the same id
    const int split = AddProduct(QStringLiteral("SPLIT"), "1");
    // Two stock rows make one line, -1 + 4 = 3, and the later of its two receipts, 20 days, gives
    // the age.
    AddStock(split, "-1", "1");
    AddStock(split, "4", "1", "0", QStringLiteral("B1"));
    AddLedger(split, "1", DaysAgo(25));
    AddLedger(split, "1", DaysAgo(20));
    // In stock here but received only in the north branch: listed with no date and age 0.
    const int far = AddProduct(QStringLiteral("FAR"), "1");
    AddStock(far, "2", "1");
    AddLedger(far, "2", DaysAgo(10), QStringLiteral("IN"), north);
    // The two rows cancel out, 2 - 2 = 0, so the product is left out although it was received
    // yesterday.
    const int soldOut = AddProduct(QStringLiteral("SOLDOUT"), "1");
    AddStock(soldOut, "2", "1");
    AddStock(soldOut, "-2", "1", "0", QStringLiteral("B1"));
    AddLedger(soldOut, "2", DaysAgo(1));
    const int issued = AddProduct(QStringLiteral("ISSUED"), "1"); // its branch rows only took stock out
    AddStock(issued, "1", "1");
    AddLedger(issued, "-1", DaysAgo(4), QStringLiteral("OUT"));
    AddLedger(issued, "3", DaysAgo(2), QStringLiteral("IN"), north);

    QList<mdlStockAging::AgingRow> rows;
    QString error;
    ASSERT_TRUE(mdlStockAging::GetStockAging(&rows, &error)) << error.toStdString();
    QStringList shown;
    for (const auto& r : rows)
        shown << QStringLiteral("%1|%2|%3|%4").arg(r.code, r.onHand.ToString(2),
                                                  r.lastIn.isValid() ? r.lastIn.toString(QStringLiteral("yyyy-MM-dd"))
                                                                     : QStringLiteral("none"))
                     .arg(r.daysOld);
    const auto day = [](int days) { return QDate::currentDate().addDays(-days).toString(QStringLiteral("yyyy-MM-dd")); };
    // The dated products come first by age, 40 then 20, and the two without a receipt of this
    // branch follow.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("LATE|3.00|%1|40").arg(day(40)),
                                  QStringLiteral("SPLIT|3.00|%1|20").arg(day(20)), QStringLiteral("FAR|2.00|none|0"),
                                  QStringLiteral("ISSUED|1.00|none|0")}));
}
