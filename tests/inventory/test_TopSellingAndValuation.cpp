/*
 * Checks a sales ranking and a stock valuation by inserting rows into the test database, running
 * each report's Load and comparing the result as text. Each fixture has a helper that expects Load
 * to succeed and joins the Shown columns of a row with bars, so one string pins sums, rounding and
 * column order, and the list pins row order. Products come first in each test, because sales,
 * credits and stock rows refer to their ids. The CSV checks skip Shown and format the loaded rows
 * themselves, as export text follows other rules than screen text.
 */
#include "InventoryReportFixture.h"
#include "reports/mdlStockValuation.h"
#include "reports/mdlTopSelling.h"

namespace {

// Fixes the report period at 1 to 10 March 2026 for the ranking tests. Sales dated outside it
// serve as rows that must not show up, so moving the period means moving those dates too.
class TopSellingTest : public InventoryReportTest {
protected:
    // A limit of 0 stands for no limit. With A, B and C sold, 0 returns three rows and 2 returns
    // the first two after sorting.
    QStringList Ranked(mdlTopSelling::SortBy sortBy, int limit = 0) const
    {
        QList<mdlTopSelling::Row> rows;
        QString error;
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a void function. After
        // a failed load the helper still returns whatever rows there are, and the caller's
        // comparison then fails as well.
        EXPECT_TRUE(mdlTopSelling::Load({QDate(2026, 3, 1), QDate(2026, 3, 10), sortBy, limit}, &rows, &error))
            << error.toStdString();
        QStringList shown;
        for (const auto& row : rows)
            shown << mdlTopSelling::Shown(row).join(QLatin1Char('|'));
        return shown;
    }
};

class StockValuationTest : public InventoryReportTest {
protected:
    // Returns the display text and, when out is given, the raw rows too, which CsvLines needs.
    // Whatever out held before is replaced, so one list can serve several calls.
    QStringList Valued(const mdlStockValuation::Filter& filter, QList<mdlStockValuation::Row>* out = nullptr) const
    {
        QList<mdlStockValuation::Row> rows;
        QString error;
        EXPECT_TRUE(mdlStockValuation::Load(filter, &rows, &error)) << error.toStdString();
        QStringList shown;
        for (const auto& row : rows)
            shown << mdlStockValuation::Shown(row).join(QLatin1Char('|'));
        if (out)
            *out = rows;
        return shown;
    }
};

} // namespace

// Row A merges two products: 10 + 2 = 12 sold for 100 + 20 = 120, cost 12 x 4 = 48, margin 72,
// which is 72 / 120 = 60%. B sells 5 for 40 at a cost of 5 x 10 = 50, so its margin is -10 and
// -25%. C has neither cost nor revenue, and its percentage must come out as 0.0% rather than
// divide by zero.
TEST_F(TopSellingTest, PostedSalesOfThePeriodRankByTheChosenMeasure)
{
    const int a = AddProduct(QStringLiteral("A"), "4");
    const int twin = AddProduct(QStringLiteral("A"), "4"); // same code, name and category: one row
    const int b = AddProduct(QStringLiteral("B"), "10");
    const int c = AddProduct(QStringLiteral("C"));
    // Both ends of the period count as whole days: 18:00 on the last day is in, and so is midnight
    // at the start of the first day.
    AddSale(a, "10", "100", QStringLiteral("2026-03-10 18:00:00"));
    AddSale(twin, "2", "20", QStringLiteral("2026-03-01 00:00:00"));
    AddSale(b, "5", "40", QStringLiteral("2026-03-05 10:00:00"));
    AddSale(c, "1", "0", QStringLiteral("2026-03-05 10:00:00"));
    // The next three sales must leave no trace: a draft inside the period, one at the first
    // instant after it and one a second before it. Their 99 pieces for 990 are large enough to
    // change both figures and ranking if one slipped in.
    AddSale(a, "99", "990", QStringLiteral("2026-03-05 10:00:00"), QStringLiteral("DRAFT"));
    AddSale(b, "99", "990", QStringLiteral("2026-03-11 00:00:00"));
    AddSale(b, "99", "990", QStringLiteral("2026-02-28 23:59:59"));

    const QString rowA = QStringLiteral("A|A NAME||12|120.00|48.00|72.00|60.0%");
    const QString rowB = QStringLiteral("B|B NAME||5|40.00|50.00|-10.00|-25.0%");
    const QString rowC = QStringLiteral("C|C NAME||1|0.00|0.00|0.00|0.0%");
    // B beats C on revenue (40 against 0) and on quantity (5 against 1), but its loss puts it
    // behind C's zero by margin and by margin percent. That swap shows that the sort measure is
    // really used.
    const struct {
        mdlTopSelling::SortBy sortBy;
        int limit;
        QStringList rows;
    } cases[] = {
        {mdlTopSelling::SortBy::Revenue, 0, {rowA, rowB, rowC}},
        {mdlTopSelling::SortBy::Quantity, 0, {rowA, rowB, rowC}},
        {mdlTopSelling::SortBy::Margin, 0, {rowA, rowC, rowB}},
        {mdlTopSelling::SortBy::MarginPercent, 0, {rowA, rowC, rowB}},
        {mdlTopSelling::SortBy::Revenue, 2, {rowA, rowB}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sortBy));
        EXPECT_EQ(Ranked(c.sortBy, c.limit), c.rows);
    }

    // Cost follows today's purchase price, the last purchase price only when there is none.
    SetProduct(b, {{QStringLiteral("PurchasePrice"), QVariant()}, {QStringLiteral("LastPurchasePrice"), 6}});
    // B keeps second place, as its revenue is unchanged. Its cost is now 5 x 6 = 30, leaving 10 of
    // 40, or 25%.
    EXPECT_EQ(Ranked(mdlTopSelling::SortBy::Revenue, 0).at(1), QStringLiteral("B|B NAME||5|40.00|30.00|10.00|25.0%"));
}

// What the till refunded and credit notes took back comes off what was sold, on its own day; a
// product refunded whole is no longer among the sellers, a void refund or note takes nothing.
TEST_F(TopSellingTest, RefundsAndCreditNotesComeOffWhatWasSold)
{
    // Shared by both lambdas, so each transaction and credit note gets a number of its own.
    int number = 0;
    // Refunds are stored with positive quantity and amount, and IsRefund alone tells the
    // direction. UnitPrice is written as 0, so the expected revenue can come from LineAmount only.
    const auto till = [&](int product, const char* quantity, const char* amount, const QString& when, bool refund,
                          const char* status = "COMPLETED") {
        const int sale = Insert("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TransactionNo, TransactionDate, "
                                "Status, IsRefund) VALUES (?, ?, ?, ?, ?, ?)",
                                {tenant, branch, QStringLiteral("T%1").arg(++number), when, QString::fromLatin1(status), refund ? 1 : 0}, "TransactionID");
        Exec("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, Quantity, UnitPrice, LineAmount) "
             "VALUES (?, 1, ?, ?, 0, ?)",
             {sale, product, QVariant::fromValue(Q(quantity)), QVariant::fromValue(Q(amount))});
    };
    const auto credit = [&](int product, const char* quantity, const char* amount, const QString& when,
                            const char* status = "ISSUED") {
        const int note = Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CreditDate, Status) "
                                "VALUES (?, ?, ?, ?)",
                                {tenant, QStringLiteral("CN%1").arg(++number), when, QString::fromLatin1(status)}, "CreditNoteID");
        Exec("INSERT INTO tbl_CreditNoteLine (CreditNoteID, LineNumber, ProductID, Quantity, UnitPrice, LineAmount) "
             "VALUES (?, 1, ?, ?, 0, ?)",
             {note, product, QVariant::fromValue(Q(quantity)), QVariant::fromValue(Q(amount))});
    };
    const int bread = AddProduct(QStringLiteral("BREAD"), "1");
    const int milk = AddProduct(QStringLiteral("MILK"), "2");
    const int soap = AddProduct(QStringLiteral("SOAP"), "3");
    // Bread nets to 1 - 1 = 0 pieces and 2 - 2 = 0 revenue, which is why the expected list has no
    // row for it.
    till(bread, "1", "2", QStringLiteral("2026-03-02 09:00:00"), false);
    till(bread, "1", "2", QStringLiteral("2026-03-02 09:10:00"), true);
    // Milk ends at 4 - 1 = 3 pieces and 20 - 5 = 15 revenue, with a cost of 3 x 2 = 6. Counting
    // the void refund would bring it to 0 pieces, and counting the one of 11 March would bring it
    // to 2.
    till(milk, "4", "20", QStringLiteral("2026-03-03 09:00:00"), false);
    till(milk, "1", "5", QStringLiteral("2026-03-04 09:00:00"), true);
    till(milk, "3", "15", QStringLiteral("2026-03-04 09:30:00"), true, "VOID");
    till(milk, "1", "5", QStringLiteral("2026-03-11 09:00:00"), true); // refunded after the period
    // Soap ends at 10 - 2 = 8 pieces and 100 - 20 = 80 revenue, cost 8 x 3 = 24, margin 56 or 70%.
    // The cancelled note for 5 pieces takes nothing off.
    AddSale(soap, "10", "100", QStringLiteral("2026-03-05 10:00:00"));
    credit(soap, "2", "20", QStringLiteral("2026-03-06 10:00:00"));
    credit(soap, "5", "50", QStringLiteral("2026-03-06 11:00:00"), "CANCELLED");
    EXPECT_EQ(Ranked(mdlTopSelling::SortBy::Revenue),
              (QStringList{QStringLiteral("SOAP|SOAP NAME||8|80.00|24.00|56.00|70.0%"),
                           QStringLiteral("MILK|MILK NAME||3|15.00|6.00|9.00|60.0%")}));
}

TEST_F(TopSellingTest, AnEmptyPeriodListsNothingAndTheCsvQuotesEveryField)
{
    const int a = AddProduct(QStringLiteral("=CMD"), "1000");
    AddSale(a, "1500", "2000000.5", QStringLiteral("2026-03-02 10:00:00"));
    QList<mdlTopSelling::Row> rows;
    QString error;
    // The start lies after the end here. Load treats that as an empty period and succeeds, so
    // callers cannot take true to mean that there are rows.
    ASSERT_TRUE(mdlTopSelling::Load({QDate(2026, 3, 10), QDate(2026, 3, 1), mdlTopSelling::SortBy::Revenue, 25}, &rows,
                                    &error));
    EXPECT_TRUE(rows.isEmpty());

    ASSERT_TRUE(mdlTopSelling::Load({QDate(2026, 3, 1), QDate(2026, 3, 10), mdlTopSelling::SortBy::Revenue, 25}, &rows,
                                    &error));
    // The header goes out unquoted, the data fields quoted, numbers included and without thousands
    // separators. Text starting with an equals sign gets an apostrophe in front, so that a
    // spreadsheet does not read it as a formula. Cost is 1500 x 1000, and the margin 500000.50 of
    // 2000000.50 rounds to 25.0%.
    EXPECT_EQ(mdlTopSelling::CsvLines(rows),
              (QStringList{QStringLiteral("Code,Product Name,Category,Qty Sold,Revenue,Cost,Margin,Margin %"),
                           QStringLiteral("\"'=CMD\",\"'=CMD NAME\",\"\",\"1500\",\"2000000.50\",\"1500000.00\","
                                          "\"500000.50\",\"25.0%\"")}));
}

TEST_F(StockValuationTest, ActiveProductsAreValuedAtTheirCostWithFilters)
{
    const int category = Insert("INSERT INTO tbl_Category (TenantID, CategoryName, IsActive) VALUES (?, 'Tools', 1)",
                                {tenant}, "CategoryID");
    // Its last purchase price of 12.5 is a decoy: the stock row costs 0, so the value has to stay
    // 0.00.
    const int zeroCost = AddProduct(QStringLiteral("ZERO"));
    SetProduct(zeroCost, {{QStringLiteral("PurchasePrice"), 0}, {QStringLiteral("LastPurchasePrice"), 12.5},
                          {QStringLiteral("CategoryID"), category}});
    const int lastCost = AddProduct(QStringLiteral("LAST"));
    SetProduct(lastCost, {{QStringLiteral("PurchasePrice"), QVariant()}, {QStringLiteral("LastPurchasePrice"), 12.5}});
    const int negative = AddProduct(QStringLiteral("NEG"), "2");
    AddProduct(QStringLiteral("NONE"), "3");
    const int inactive = AddProduct(QStringLiteral("OFF"), "3");
    SetProduct(inactive, {{QStringLiteral("IsActive"), 0}});
    AddStock(zeroCost, "4", "0");
    // Valued at what the stock rows hold, not at the product's prices.
    AddStock(lastCost, "2", "12.5");
    AddStock(lastCost, "1000", "12.5", "0", {}, north);
    const int ignored = AddStock(lastCost, "50", "12.5");
    Exec("UPDATE tbl_Stock SET IsActive = 0 WHERE StockID = ?", {ignored});
    // A NULL active mark on a stock row counts as active, unlike the 0 set on the row of 50 above.
    const int nullActive = AddStock(lastCost, "0.5", "12.5");
    Exec("UPDATE tbl_Stock SET IsActive = NULL WHERE StockID = ?", {nullActive});
    AddStock(negative, "-3", "2");
    AddStock(inactive, "9", "3");

    QList<mdlStockValuation::Row> rows;
    // LAST adds up 2 + 1000 + 0.5 = 1,002.5 over both branches, worth 1,002.5 x 12.5 = 12,531.25.
    // Without the filter's third flag, products with zero or negative stock stay out, so NEG and
    // NONE are missing. OFF is missing because the product itself is inactive.
    EXPECT_EQ(Valued({}, &rows), (QStringList{QStringLiteral("LAST|LAST NAME|(uncategorized)|1,002.5|12.50|12,531.25"),
                                              QStringLiteral("ZERO|ZERO NAME|Tools|4|0.00|0.00")}));
    EXPECT_EQ(Valued({category, 0, false}), QStringList{QStringLiteral("ZERO|ZERO NAME|Tools|4|0.00|0.00")});
    // The filter holds category, branch and the flag for products without positive stock, with 0
    // meaning all. In north only LAST has stock, and the others show a unit cost of 0.00 there,
    // even NONE with its purchase price of 3.
    EXPECT_EQ(Valued({0, north, true}),
              (QStringList{QStringLiteral("LAST|LAST NAME|(uncategorized)|1,000|12.50|12,500.00"),
                           QStringLiteral("NEG|NEG NAME|(uncategorized)|0|0.00|0.00"),
                           QStringLiteral("NONE|NONE NAME|(uncategorized)|0|0.00|0.00"),
                           QStringLiteral("ZERO|ZERO NAME|Tools|0|0.00|0.00")}));
    EXPECT_EQ(Valued({0, 0, true}).at(1), QStringLiteral("NEG|NEG NAME|(uncategorized)|-3|2.00|-6.00"));

    // The comma and quotes test CSV escaping: inner quotes are doubled inside the quoted field.
    // The rows must be loaded again to pick up the new name.
    Exec("UPDATE tbl_Product SET ProductName = 'Bolt, \"big\"' WHERE ProductID = ?", {zeroCost});
    Valued({category, 0, false}, &rows);
    EXPECT_EQ(mdlStockValuation::CsvLines(rows),
              (QStringList{QStringLiteral("Code,Product Name,Category,Qty On Hand,Unit Cost,Total Value"),
                           QStringLiteral("\"ZERO\",\"Bolt, \"\"big\"\"\",\"Tools\",\"4\",\"0.00\",\"0.00\"")}));
}

TEST_F(StockValuationTest, ProductsWithoutAnActiveMarkCountAndNamesSortBlindToCase)
{
    // Almond is an inactive product and Aubergine has only an inactive stock row, so neither may
    // appear. A sort that heeds case would put CHERRY before apple pie, which the expected order
    // rules out.
    const struct {
        const char* code;
        const char* name;
        QVariant productActive;
        QVariant stockActive;
    } products[] = {
        {"B", "banana", 1, 1},          {"A", "Apple", QVariant(), 1}, {"C", "CHERRY", 1, QVariant()},
        {"AP", "apple pie", 1, 1},      {"OFF", "Almond", 0, 1},       {"GONE", "Aubergine", 1, 0},
    };
    for (const auto& p : products) {
        const int id = AddProduct(QString::fromLatin1(p.code), "2");
        SetProduct(id, {{QStringLiteral("ProductName"), QString::fromLatin1(p.name)},
                        {QStringLiteral("IsActive"), p.productActive}});
        const int stock = AddStock(id, "3", "2");
        Exec("UPDATE tbl_Stock SET IsActive = ? WHERE StockID = ?", {p.stockActive, stock});
    }
    EXPECT_EQ(Valued({}), (QStringList{QStringLiteral("A|Apple|(uncategorized)|3|2.00|6.00"),
                                       QStringLiteral("AP|apple pie|(uncategorized)|3|2.00|6.00"),
                                       QStringLiteral("B|banana|(uncategorized)|3|2.00|6.00"),
                                       QStringLiteral("C|CHERRY|(uncategorized)|3|2.00|6.00")}));
}
